// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_GRIDCHECKS_H
#define SOLVER_GRIDCHECKS_H

#include "solver/cellcode.h"
#include "solver/grid.h"

// The judgement of a board at the end of a run: countOpenCells, allSingles and the two checks,
// on a grid.

template <int Base> int countOpenOn(const Grid<Base>& grid)
{
    using G = Grid<Base>;
    int count = 0;
    for (int row = 0; row < G::side; ++row) {
        for (int col = 0; col < G::side; ++col)
            count += grid.cells[row * G::stride + col] >= G::openFlag;
    }
    return count;
}

template <int Base> int allSinglesOn(const Grid<Base>& grid)
{
    using G = Grid<Base>;
    for (int row = 0; row < G::side; ++row) {
        for (int col = 0; col < G::side; ++col) {
            const int code = grid.cells[row * G::stride + col];
            const int left = code & G::candidates;
            if (code >= G::openFlag && left && !isSingleMask(left))
                return 0;
        }
    }
    return 1;
}

// Row and column sums alone would pass a board with a digit twice in a block, so every unit is
// checked for each digit: side cells whose values are all in 1..side and together cover every
// digit hold each digit exactly once. A cell's value is its code, or with resolveOpenCells the
// one candidate of an open cell.
template <int Base> bool eachDigitOnceOn(const Grid<Base>& grid, bool resolveOpenCells)
{
    using G = Grid<Base>;
    DigitCover<Base> cover;
    for (int row = 0; row < G::side; ++row) {
        for (int col = 0; col < G::side; ++col) {
            const int code = grid.cells[row * G::stride + col];
            const int left = code & G::candidates;
            const bool resolve = resolveOpenCells && code >= G::openFlag;
            const int bit = resolve ? (isSingleMask(left) ? left : 0) : digitBit(code, G::side);
            if (!bit)
                return false;
            cover.add(row, col, bit);
        }
    }
    return cover.complete();
}

#endif
