// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_CYCLES_H
#define SOLVER_CYCLES_H

#include "solver/cellcode.h"
#include "solver/grid.h"
#include "solver/state.h"
#include "solver/sweeps.h"

// The driver's cycles on a grid, one at a time.

// The done masks of a run.
struct Done
{
    int rows = 0;
    int columns = 0;
    int blocks = 0;

    bool operator==(const Done&) const = default;
};

enum class CycleEnd { Going, Stopped, Contradiction };

// One cycle: the row, column and block steps. Stopped when every block is settled or the
// limit is reached.
template <int Base> CycleEnd runCycle(Grid<Base>& grid, Done& done, int limit)
{
    // Whether the rules that wait for cycle 5 are on at all.
    const bool laterRules = grid.blockLine || grid.subset;
    ++cycleCount;
    grid.cycle = cycleCount;
    if (cycleCount == 5 && laterRules)
        grid.markAllDirty();
    grid.changed = false;
    const Done before = done;

    // Each step runs even after an earlier one has met a contradiction.
    done.rows = sweepRows(grid, done.rows);
    done.columns = sweepColumns(grid, done.columns);
    done.blocks = sweepBlocks(grid, done.blocks);
    if (done.rows == -1 || done.columns == -1 || done.blocks == -1)
        return CycleEnd::Contradiction;
    // Only the blocks decide the end; rows and columns only skip what they settled.
    if (done.blocks == static_cast<int>(Grid<Base>::everyUnit) || cycleCount >= limit)
        return CycleEnd::Stopped;

    // A cycle that changed no cell and settled no unit leaves everything as it found it, so
    // the cycles after it repeat it exactly until the rules change at cycle 5, or to the limit.
    if (!grid.changed && done == before) {
        cycleCount = cycleCount <= 4 && laterRules ? (limit < 4 ? limit : 4) : limit;
        if (cycleCount >= limit)
            return CycleEnd::Stopped;
    }
    return CycleEnd::Going;
}

// The judgement of a run that has stopped: countOpenCells, allSingles and the checks in one
// pass. An open cell counts as its one candidate; one without candidates, or a digit cell
// outside 1..side, fails the checks, and one with two or more fails allSingles.
template <int Base> int verdictOf(const Grid<Base>& grid, const Done& done)
{
    using G = Grid<Base>;
    if (done.blocks != static_cast<int>(G::everyUnit))
        return 0;
    bool anyOpen = false;
    bool unresolved = false;
    DigitCover<Base> cover;
    for (int row = 0; row < G::side; ++row) {
        for (int col = 0; col < G::side; ++col) {
            const int code = grid.cells[row * G::stride + col];
            const bool open = code >= G::openFlag;
            const int left = code & G::candidates;
            anyOpen |= open;
            unresolved |= open & (left != 0) & !isSingleMask(left);
            const int bit = open ? (isSingleMask(left) ? left : 0) : digitBit(code, G::side);
            if (!bit)
                return 0;
            cover.add(row, col, bit);
        }
    }
    if (!cover.complete())
        return 0;
    if (!anyOpen)
        return 2;
    return unresolved ? 0 : 1;
}

#endif
