// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/driver.h"

#include "solver/cycles.h"
#include "solver/dispatch.h"

// Keeps one grid and its done masks through all cycles, so later sweeps can skip settled units.
int runCycles(int limit)
{
    cycleCount = 0;
    trace("pruning:\n");
    return onGrid(true, 0, [=](auto& grid) {
        Done done;
        for (;;) {
            const CycleEnd end = runCycle(grid, done, limit);
            // A contradiction gives 0 without judging the board, which onGrid still writes back.
            if (end == CycleEnd::Contradiction)
                return 0;
            if (end == CycleEnd::Stopped)
                return verdictOf(grid, done);
        }
    });
}
