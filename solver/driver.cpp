// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/driver.h"

#include "solver/dispatch.h"
#include "solver/gridchecks.h"
#include "solver/state.h"
#include "solver/sweeps.h"

namespace {

template <int Base> int cycles(Grid<Base>& grid, int limit)
{
    // Whether the rules that wait for cycle 5 are on at all.
    const bool laterRules = grid.blockLine || grid.subset;
    int rows = 0;
    int columns = 0;
    int blocks = 0;
    for (;;) {
        ++cycleCount;
        grid.cycle = cycleCount;
        if (cycleCount == 5 && laterRules)
            grid.markAllDirty();
        grid.changed = false;
        const int rowsBefore = rows;
        const int columnsBefore = columns;
        const int blocksBefore = blocks;

        // Each step runs even after an earlier one has met a contradiction.
        rows = sweepRows(grid, rows);
        columns = sweepColumns(grid, columns);
        blocks = sweepBlocks(grid, blocks);
        if (rows == -1 || columns == -1 || blocks == -1)
            return 0;
        // Only the blocks decide the end; rows and columns only skip what they settled.
        if (blocks == static_cast<int>(Grid<Base>::everyUnit) || cycleCount >= limit)
            break;

        // A cycle that changed no cell and settled no unit leaves everything as it found it,
        // so the cycles after it repeat it exactly until the rules change at cycle 5, or to
        // the limit.
        if (!grid.changed && rows == rowsBefore && columns == columnsBefore
            && blocks == blocksBefore) {
            cycleCount = cycleCount <= 4 && laterRules ? (limit < 4 ? limit : 4) : limit;
            if (cycleCount >= limit)
                break;
        }
    }
    if (blocks != static_cast<int>(Grid<Base>::everyUnit))
        return 0;
    if (countOpenOn(grid) != 0)
        return allSinglesOn(grid) && eachDigitOnceOn(grid, true) ? 1 : 0;
    return eachDigitOnceOn(grid, false) ? 2 : 0;
}

}

int runCycles(int limit)
{
    cycleCount = 0;
    trace("pruning:\n");
    return onGrid(true, 0, [=](auto& grid) { return cycles(grid, limit); });
}
