// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/solver.h"

#include "solver/driver.h"
#include "solver/state.h"

namespace {

constexpr int cycleLimit = 50;

// Codes and done masks are 32-bit ints: bit side + 1 must fit, which holds up to base 5.
bool supportedBase(int base) { return base >= 2 && base <= 5; }

void startCall(int** board, int base)
{
    workBoard = board;
    workBase = base;
    workSide = base * base;
    workOpenFlag = 1 << (workSide + 1);
}

// A selection outside the board counts as none, like -1.
bool isSelected(int row, int col)
{
    return row >= 0 && row < workSide && col >= 0 && col < workSide;
}

// The verdict: a level-1 trial of the board as it stands and, when that fails, one with the
// selected cell emptied, whose success blames the selected cell. The selected cell gets back
// the code it had.
int judge(int row, int col, bool setLevelAgain)
{
    resetOpenCells(workBoard);
    setPruningLevel(1);
    int result = runCycles(cycleLimit);
    if (result == 0 && isSelected(row, col)) {
        int& selected = workBoard[row][col];
        const int kept = selected;
        selected = workOpenFlag;
        resetOpenCells(workBoard);
        if (setLevelAgain)
            setPruningLevel(1);
        const int again = runCycles(cycleLimit);
        selected = kept;
        result = again != 0 ? -1 : 0;
    }
    return result;
}

void finalRun(int level)
{
    resetOpenCells(workBoard);
    setPruningLevel(level);
    runCycles(cycleLimit);
}

}

int solve(int** board, int base, int row, int col)
{
    if (!supportedBase(base))
        return 0;
    startCall(board, base);
    const int result = judge(row, col, true);
    finalRun(0);
    return result;
}

int prune(int** board, int base, int level, int row, int col)
{
    if (!supportedBase(base))
        return 0;
    startCall(board, base);
    // The second trial runs with the switches of the first, which are still in force.
    const int result = judge(row, col, false);
    finalRun(level);
    return result;
}
