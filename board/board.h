// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>

// The cell codes every part of the program shares, for a board of any base from 2 to 5:
// a digit cell holds its digit 1..side; an open cell holds the open flag (bit side + 1) and a
// candidate bit d for each digit d still possible; the empty code is the open flag, every
// candidate bit and bit 0. These are the only definitions of the codes in the program.
namespace cellcode {

constexpr int sideOf(int base) { return base * base; }
constexpr int openFlag(int side) { return 1 << (side + 1); }
constexpr int emptyCode(int side) { return (openFlag(side) << 1) - 1; }
constexpr bool isOpen(int code, int side) { return code >= openFlag(side); }
// The digit of a digit cell; 0 for an open cell.
constexpr int digitOf(int code, int side) { return isOpen(code, side) ? 0 : code; }
// The code of a digit 1..side, or of an empty cell for 0.
constexpr int codeOf(int digit, int side) { return digit == 0 ? emptyCode(side) : digit; }

}

// One puzzle of any base from 2 to 5, its cell codes row by row as the engine reads them.
struct Board
{
    static constexpr int maxSide = 25;

    int base = 3;
    std::array<int, maxSide * maxSide> cells {};

    int side() const { return cellcode::sideOf(base); }
    int openFlag() const { return cellcode::openFlag(side()); }
    int emptyCode() const { return cellcode::emptyCode(side()); }
    bool isOpen(int code) const { return cellcode::isOpen(code, side()); }
    int& at(int row, int column) { return cells[row * side() + column]; }
    int at(int row, int column) const { return cells[row * side() + column]; }
    int openCellCount() const
    {
        int open = 0;
        for (int index = 0; index < side() * side(); ++index)
            open += isOpen(cells[std::size_t(index)]) ? 1 : 0;
        return open;
    }

    // The table of row pointers that the engine and the file writer take.
    struct Rows
    {
        std::array<int*, maxSide> pointers {};
        int** matrix() { return pointers.data(); }
    };
    Rows rows()
    {
        Rows table;
        for (int row = 0; row < side(); ++row)
            table.pointers[row] = &at(row, 0);
        return table;
    }
};
