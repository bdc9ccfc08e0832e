// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/solver.h"

#include "solver/routines.h"
#include "solver/state.h"
#include "solver/steplog.h"

namespace {

constexpr int cycleLimit = 50;

// Codes and done masks are 32-bit ints: bit side + 1 must fit, which holds up to base 5.
bool supportedBase(int base) { return base >= 2 && base <= 5; }

// Every entry point starts here, so that nothing an earlier call left in the state reaches it:
// the board and its size come from the arguments, and each run sets its own switches and
// cycle count before it starts.
void startCall(int** board, int base)
{
    workBoard = board;
    workBase = base;
    workSide = base * base;
    workOpenFlag = cellcode::openFlag(workSide);
    cycleCount = 0;
}

// A selection outside the board counts as none, like -1.
bool isSelected(int row, int col)
{
    return row >= 0 && row < workSide && col >= 0 && col < workSide;
}

struct Verdict
{
    int result = 0;
    // Whether the board is as the first trial left it: no second trial ran.
    bool firstTrialStands = true;
};

// The verdict: a level-1 trial of the board as it stands and, when that fails, one with the
// selected cell emptied, whose success blames the selected cell. The selected cell gets back
// the code it had. With a record, the first trial keeps one.
Verdict judge(int row, int col, TrialRecord* record)
{
    Verdict verdict;
    resetOpenCells(workBoard);
    setPruningLevel(1);
    verdict.result = record ? runCycles(cycleLimit, *record) : runCycles(cycleLimit);
    if (verdict.result == 0 && isSelected(row, col)) {
        verdict.firstTrialStands = false;
        int& selected = workBoard[row][col];
        const int kept = selected;
        selected = workOpenFlag;
        resetOpenCells(workBoard);
        setPruningLevel(1);
        const int again = runCycles(cycleLimit);
        selected = kept;
        verdict.result = again != 0 ? -1 : 0;
    }
    return verdict;
}

// The last pass: a run at the caller's level from the board with every open cell emptied.
// When the first trial's board still stands, every open cell of it is still open, so emptying
// them gives the board the trial started from: at the trial's own rules the run would repeat
// the trial, and with digits written it can take over from the trial's record.
void lastPass(int level, const Verdict& verdict, const TrialRecord* record)
{
    setPruningLevel(level);
    const bool trialRules = hiddenSingleRule && blockLineRule && subsetRule;
    if (verdict.firstTrialStands && trialRules && !fillDigits)
        return;
    if (verdict.firstTrialStands && trialRules && record) {
        runCyclesWithDigits(cycleLimit, *record);
        return;
    }
    resetOpenCells(workBoard);
    runCycles(cycleLimit);
}

int finish(int level, int row, int col)
{
    if (level != 0) {
        const Verdict verdict = judge(row, col, nullptr);
        lastPass(level, verdict, nullptr);
        return verdict.result;
    }
    // Only a last pass that writes digits takes over from the trial. The record is the thread's
    // own, kept from one call to the next, so that its codes are not allocated and zeroed for
    // every board (every field is written before it is read). Instructions per solve in
    // velmoro2-bench (callgrind): simple 111.5k -> 105.0k, easy 165.3k -> 160.2k, intermediate
    // 384.0k -> 377.3k, expert 221.3k -> 216.2k.
    thread_local TrialRecord record;
    const Verdict verdict = judge(row, col, &record);
    lastPass(level, verdict, &record);
    return verdict.result;
}

}

int solve(int** board, int base, int row, int col)
{
    if (!supportedBase(base))
        return 0;
    startCall(board, base);
    return finish(0, row, col);
}

int prune(int** board, int base, int level, int row, int col)
{
    if (!supportedBase(base))
        return 0;
    startCall(board, base);
    return finish(level, row, col);
}

int solveWith(int** board, int base, RuleSet rules, StepObserver* observer)
{
    if (!supportedBase(base))
        return 0;
    startCall(board, base);
    resetOpenCells(board);
    setPruningLevel(pruningLevelOf(rules));
    fillDigits = 1;
    return runCycles(cycleLimit, observer);
}
