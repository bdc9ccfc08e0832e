// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>

// One puzzle of any base from 2 to 5, its cell codes row by row as the engine reads them.
struct Board
{
    static constexpr int maxSide = 25;

    int base = 3;
    std::array<int, maxSide * maxSide> cells {};

    int side() const { return base * base; }
    int openFlag() const { return 1 << (side() + 1); }
    int emptyCode() const { return (openFlag() << 1) - 1; }
    bool isOpen(int code) const { return code >= openFlag(); }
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
