// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/driver.h"

#include "solver/dispatch.h"
#include "solver/gridchecks.h"

// Each check is one scan through onGrid, whose second argument is the answer for a base outside
// 2..5: 0, except that allSingles then passes with 1.
int countOpenCells()
{
    return onGrid(false, 0, [](auto& grid) { return countOpenOn(grid); });
}

int allSingles()
{
    return onGrid(false, 1, [](auto& grid) { return allSinglesOn(grid); });
}

int checkCandidateSums()
{
    // The digit check runs only once allSinglesOn has passed.
    return onGrid(false, 0,
        [](auto& grid) { return allSinglesOn(grid) && eachDigitOnceOn(grid, true) ? 1 : 0; });
}

int checkDigitSums()
{
    return onGrid(false, 0, [](auto& grid) { return eachDigitOnceOn(grid, false) ? 1 : 0; });
}
