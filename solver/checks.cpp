// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/driver.h"

#include "solver/cellcode.h"
#include "solver/cells.h"
#include "solver/state.h"

namespace {

// Row and column sums alone would pass a board with a digit twice in a block, so every unit is
// checked for each digit: side cells whose values are all in 1..side and together cover every
// digit hold each digit exactly once.
bool everyUnitHoldsEachDigit(bool resolveOpenCells)
{
    const int side = workSide;
    const int base = workBase;
    const int everyDigit = candidateMaskOf(side);
    const auto valueOf = [&](int row, int col) {
        const int code = workBoard[row][col];
        return resolveOpenCells && isOpen(code, workOpenFlag) ? singleOf(row, col) : code;
    };
    for (int unit = 0; unit < side; ++unit) {
        int inRow = 0;
        int inColumn = 0;
        int inBlock = 0;
        const int top = unit / base * base;
        const int left = unit % base * base;
        for (int i = 0; i < side; ++i) {
            const int rowValue = valueOf(unit, i);
            const int columnValue = valueOf(i, unit);
            const int blockValue = valueOf(top + i / base, left + i % base);
            if (!digitBit(rowValue, side) || !digitBit(columnValue, side)
                || !digitBit(blockValue, side))
                return false;
            inRow |= digitBit(rowValue, side);
            inColumn |= digitBit(columnValue, side);
            inBlock |= digitBit(blockValue, side);
        }
        if (inRow != everyDigit || inColumn != everyDigit || inBlock != everyDigit)
            return false;
    }
    return true;
}

}

int countOpenCells()
{
    int count = 0;
    for (int row = 0; row < workSide; ++row) {
        for (int col = 0; col < workSide; ++col)
            count += isOpen(workBoard[row][col], workOpenFlag);
    }
    return count;
}

int allSingles()
{
    for (int row = 0; row < workSide; ++row) {
        for (int col = 0; col < workSide; ++col) {
            if (isOpen(workBoard[row][col], workOpenFlag) && singleOf(row, col) == 0)
                return 0;
        }
    }
    return 1;
}

int checkCandidateSums()
{
    if (!allSingles())
        return 0;
    return everyUnitHoldsEachDigit(true);
}

int checkDigitSums() { return everyUnitHoldsEachDigit(false); }
