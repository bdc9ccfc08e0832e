// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TESTS_EXACTNESS_REFERENCE_SOLVER_H
#define TESTS_EXACTNESS_REFERENCE_SOLVER_H

// A test oracle: the elimination engine written as plainly as it can be, routine by routine,
// with nothing skipped and nothing cached, and its own state. The solver library is checked
// cell by cell against it, so that any shortcut taken for speed has to leave every result as
// this version leaves it. Never link it into the program.
namespace reference {

struct State
{
    int** workBoard = nullptr;
    int workBase = 0;
    int workSide = 0;
    int workOpenFlag = 0;
    int cycleCount = 0;
    int fillDigits = 0;
    bool hiddenSingleRule = false;
    bool blockLineRule = false;
    bool subsetRule = false;
};

// The oracle's state, like the solver's: the entry points set the board and sizes, the
// switches persist from call to call.
extern State state;

void setPruningLevel(int level);
void resetOpenCells(int** board);
int singleOf(int row, int col);
void placeDigit(int row, int col, int digit);
int countCandidates(int row, int col);
bool sameCandidates(int a, int b);
int nextBlockCell(int& row, int& col);
void clearBlockOutsideRow(int row, int segment, int mask);
void clearBlockOutsideColumn(int col, int segment, int mask);
void clearRowOutsideBlock(int blockTop, int blockLeft, int offset, int mask);
void clearColumnOutsideBlock(int blockTop, int blockLeft, int offset, int mask);
int rowStep(int doneRows);
int columnStep(int doneColumns);
int blockStep(int doneBlocks);
int runCycles(int limit);
int countOpenCells();
int allSingles();
int checkCandidateSums();
int checkDigitSums();
int solve(int** board, int base, int row, int col);
int prune(int** board, int base, int level, int row, int col);

}

#endif
