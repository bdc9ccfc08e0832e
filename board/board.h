// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

// The cell codes every part of the program shares, for a board of any base from 2 to 5:
// a digit cell holds its digit 1..side; an open cell holds the open flag (bit side + 1) and a
// candidate bit d for each digit d still possible; the empty code is the open flag, every
// candidate bit and bit 0. These are the only definitions of the codes in the program.
namespace cellcode {

constexpr int sideOf(int base) { return base * base; }
constexpr int openFlag(int side) { return 1 << (side + 1); }
constexpr int emptyCode(int side) { return (openFlag(side) << 1) - 1; }
// Bits 1..side.
constexpr int candidateMask(int side) { return static_cast<int>(((1u << side) - 1) << 1); }

// Whether a code is an open cell: at or above the open flag, so that a negative code is never
// open, whatever its bits, and no stray code can pass for a cell full of candidates. The engine,
// the search, the generator and the companion all read a code this way.
constexpr bool isOpen(int code, int side) { return code >= openFlag(side); }
// The digit of a digit cell; 0 for an open cell.
constexpr int digitOf(int code, int side) { return isOpen(code, side) ? 0 : code; }
// The code of a digit 1..side, or of an empty cell for 0.
constexpr int codeOf(int digit, int side) { return digit == 0 ? emptyCode(side) : digit; }

// Two older readings that the window and its file format keep, since what a user sees rests on
// them; they differ from isOpen only for codes no engine run makes (negative ones, or the open
// flag alone). A cell widget shows a candidate block for a code with the open flag's bit set.
constexpr bool hasOpenFlag(int code, int openFlag) { return (code & openFlag) != 0; }
// A file writes "." only for a code above the open flag; the flag alone is written as a number.
constexpr bool writesAsOpen(int code, int openFlag) { return code > openFlag; }

}

// A row, column or block, as a kind of unit; units of each kind are numbered from 0, blocks row
// by row.
enum class UnitKind : unsigned char { row, column, block };

// A cell of the board, both counted from 0.
struct Cell
{
    int row;
    int col;

    bool operator==(const Cell&) const = default;
};

// The cell at position 0..side - 1 of a unit of a board of the base: a row's cells left to right,
// a column's top to bottom, a block's row by row, each left to right.
constexpr Cell cellOf(UnitKind kind, int base, int unit, int position)
{
    switch (kind) {
    case UnitKind::row:
        return { unit, position };
    case UnitKind::column:
        return { position, unit };
    case UnitKind::block:
        break;
    }
    return { unit / base * base + position / base, unit % base * base + position % base };
}

// One puzzle of any base from 2 to 5, its cell codes row by row as the engine reads them.
struct Board
{
    static constexpr int maxSide = 25;

    int base = 3;
    std::array<int, maxSide * maxSide> cells {};

    int side() const { return cellcode::sideOf(base); }
    int cellCount() const { return side() * side(); }
    int openFlag() const { return cellcode::openFlag(side()); }
    int emptyCode() const { return cellcode::emptyCode(side()); }
    bool isOpen(int code) const { return cellcode::isOpen(code, side()); }
    int& at(int row, int column) { return cells[std::size_t(row * side() + column)]; }
    int at(int row, int column) const { return cells[std::size_t(row * side() + column)]; }
    int openCellCount() const
    {
        int open = 0;
        for (int index = 0; index < cellCount(); ++index)
            open += isOpen(cells[std::size_t(index)]) ? 1 : 0;
        return open;
    }

    // A board of the base with every cell empty.
    static Board empty(int base)
    {
        Board board;
        board.base = base;
        for (int index = 0; index < board.cellCount(); ++index)
            board.cells[std::size_t(index)] = board.emptyCode();
        return board;
    }

    // A board from side * side digits row by row, 0 for an empty cell. Any other value is kept
    // as its code; extra digits are ignored and missing ones leave cells at 0.
    static Board fromDigits(int base, std::span<const int> digits)
    {
        Board board;
        board.base = base;
        const std::size_t count = std::min(digits.size(), std::size_t(board.cellCount()));
        for (std::size_t index = 0; index < count; ++index)
            board.cells[index] = cellcode::codeOf(digits[index], board.side());
        return board;
    }

    // The digits row by row, 0 for an open cell: the form the search takes.
    std::vector<int> digits() const
    {
        std::vector<int> out(static_cast<std::size_t>(cellCount()));
        for (std::size_t index = 0; index < out.size(); ++index)
            out[index] = cellcode::digitOf(cells[index], side());
        return out;
    }

    // A board from a row-pointer table of side rows, such as the engine or the window holds.
    static Board fromRows(const int* const* rows, int base)
    {
        Board board;
        board.base = base;
        for (int row = 0; row < board.side(); ++row) {
            for (int column = 0; column < board.side(); ++column)
                board.at(row, column) = rows[row][column];
        }
        return board;
    }

    // The table of row pointers that the engine and the file writer take; it points into this
    // board, so it is valid while the board is neither moved nor destroyed.
    struct Rows
    {
        std::array<int*, maxSide> pointers {};
        int** matrix() { return pointers.data(); }
        const int* const* matrix() const { return pointers.data(); }
    };
    Rows rows()
    {
        Rows table;
        for (int row = 0; row < side(); ++row)
            table.pointers[std::size_t(row)] = &at(row, 0);
        return table;
    }
};
