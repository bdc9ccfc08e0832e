// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/solver.h"

#include "solver/driver.h"
#include "solver/handover.h"
#include "solver/state.h"
#include "solver/steplog.h"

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

// What the trial leaves for the last pass to start from.
struct Trial
{
    int result = 0;
    // Whether the board is as the first trial left it: no second trial ran.
    bool stands = true;
};

// The verdict: a level-1 trial of the board as it stands and, when that fails, one with the
// selected cell emptied, whose success blames the selected cell. The selected cell gets back
// the code it had. With a handover, the first trial keeps one.
Trial judge(int row, int col, bool setLevelAgain, Handover* handover)
{
    Trial trial;
    resetOpenCells(workBoard);
    setPruningLevel(1);
    trial.result = handover ? runCycles(cycleLimit, *handover) : runCycles(cycleLimit);
    if (trial.result == 0 && isSelected(row, col)) {
        trial.stands = false;
        int& selected = workBoard[row][col];
        const int kept = selected;
        selected = workOpenFlag;
        resetOpenCells(workBoard);
        if (setLevelAgain)
            setPruningLevel(1);
        const int again = runCycles(cycleLimit);
        selected = kept;
        trial.result = again != 0 ? -1 : 0;
    }
    return trial;
}

// The last pass: a run at the caller's level from the board with every open cell emptied.
// When the first trial's board still stands, every open cell of it is still open, so emptying
// them gives the board the trial started from: at the trial's own rules the run would repeat
// the trial, and with digits filled in it can take over from the trial's handover.
void lastPass(int level, const Trial& trial, const Handover* handover)
{
    setPruningLevel(level);
    const bool trialRules = hiddenSingleRule && blockLineRule && subsetRule;
    if (trial.stands && trialRules && !fillDigits)
        return;
    if (trial.stands && trialRules && handover) {
        runCyclesWithDigits(cycleLimit, *handover);
        return;
    }
    resetOpenCells(workBoard);
    runCycles(cycleLimit);
}

int finish(int level, int row, int col, bool setLevelAgain)
{
    if (level != 0) {
        const Trial trial = judge(row, col, setLevelAgain, nullptr);
        lastPass(level, trial, nullptr);
        return trial.result;
    }
    // Only a last pass that fills in digits takes the handover.
    Handover handover;
    const Trial trial = judge(row, col, setLevelAgain, &handover);
    lastPass(level, trial, &handover);
    return trial.result;
}

}

int solve(int** board, int base, int row, int col)
{
    if (!supportedBase(base))
        return 0;
    startCall(board, base);
    return finish(0, row, col, true);
}

int prune(int** board, int base, int level, int row, int col)
{
    if (!supportedBase(base))
        return 0;
    startCall(board, base);
    // The second trial runs with the switches of the first, which are still in force.
    return finish(level, row, col, false);
}

int solveWith(int** board, int base, RuleSet rules, StepObserver* observer)
{
    if (!supportedBase(base))
        return 0;
    startCall(board, base);
    resetOpenCells(board);
    setPruningLevel(static_cast<int>(rules));
    fillDigits = 1;
    (void)observer;
    return runCycles(cycleLimit);
}
