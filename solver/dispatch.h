// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_DISPATCH_H
#define SOLVER_DISPATCH_H

#include "solver/grid.h"
#include "solver/state.h"

// Runs work on a grid loaded from the solver state, for the base of the state, writes the grid
// back to the board and returns what the work returned. With tracking, the grid starts a run
// of the driver. A base outside 2..5 does nothing and returns the fallback.
template <int Base, class Work> int onGridOf(bool tracking, Work work)
{
    Grid<Base> grid;
    grid.load(workBoard);
    grid.cycle = cycleCount;
    grid.fill = fillDigits != 0;
    grid.hidden = hiddenSingleRule;
    grid.blockLine = blockLineRule;
    grid.subset = subsetRule;
    grid.tracking = tracking;
    const int result = work(grid);
    grid.store();
    return result;
}

template <class Work> int onGrid(bool tracking, int fallback, Work work)
{
    switch (workBase) {
    case 2:
        return onGridOf<2>(tracking, work);
    case 3:
        return onGridOf<3>(tracking, work);
    case 4:
        return onGridOf<4>(tracking, work);
    case 5:
        return onGridOf<5>(tracking, work);
    default:
        return fallback;
    }
}

#endif
