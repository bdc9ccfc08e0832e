// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/driver.h"

#include "solver/state.h"
#include "solver/steps.h"

int runCycles(int limit)
{
    const int full = (workOpenFlag >> 1) - 1;
    cycleCount = 0;
    trace("pruning:\n");

    int rows = 0;
    int columns = 0;
    int blocks = 0;
    for (;;) {
        ++cycleCount;
        // Each step runs even after an earlier one has met a contradiction.
        rows = rowStep(rows);
        columns = columnStep(columns);
        blocks = blockStep(blocks);
        if (rows == -1 || columns == -1 || blocks == -1)
            return 0;
        // Only the blocks decide the end; rows and columns only skip what they settled.
        if (blocks == full || cycleCount >= limit)
            break;
    }
    if (blocks != full)
        return 0;
    if (countOpenCells() != 0)
        return allSingles() && checkCandidateSums() ? 1 : 0;
    return checkDigitSums() ? 2 : 0;
}
