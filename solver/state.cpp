// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/state.h"

#include "solver/cellcode.h"

thread_local constinit int** workBoard = nullptr;
thread_local constinit int workBase = 0;
thread_local constinit int workSide = 0;
thread_local constinit int workOpenFlag = 0;
thread_local constinit int cycleCount = 0;
thread_local constinit int fillDigits = 0;
thread_local constinit bool hiddenSingleRule = false;
thread_local constinit bool blockLineRule = false;
thread_local constinit bool subsetRule = false;

void setPruningLevel(int level)
{
    // Rejected before the first assignment, so the four switches keep their previous setting
    // together.
    if (level < 0 || level > 4) {
        trace("Valore di pruning invalido: ", level);
        return;
    }
    fillDigits = level == 0;
    // From level 1 up, each level drops one more rule: level 2 leaves hidden singles and
    // block-line work on but subsets off.
    hiddenSingleRule = level <= 3;
    blockLineRule = level <= 2;
    subsetRule = level <= 1;
}

// workSide and workOpenFlag must already describe this board: a flag left from a larger one would
// take open cells for digits.
void resetOpenCells(int** board)
{
    const int emptyCode = emptyCodeOf(workOpenFlag);
    for (int row = 0; row < workSide; ++row) {
        for (int col = 0; col < workSide; ++col) {
            if (board[row][col] >= workOpenFlag)
                board[row][col] = emptyCode;
        }
    }
}
