// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_DRIVER_H
#define SOLVER_DRIVER_H

// Runs cycles of the row, column and block steps until every block is settled, a step meets
// a contradiction or the limit is reached, then judges the board: 2 when no cell is open and
// every unit holds each digit once, 1 when every open cell is resolved and so resolved every
// unit holds each digit once, 0 otherwise.
int runCycles(int limit);

// The number of open cells of the board under work.
int countOpenCells();

// 1 when no open cell has two or more candidates. A cell without candidates passes here; the
// checks below reject it.
int allSingles();

// 1 when every open cell is resolved and every row, column and block, counting an open cell as
// its one candidate, holds each digit 1..side exactly once.
int checkCandidateSums();

// 1 when every row, column and block holds each digit 1..side exactly once, every cell counted
// by its code; meant for a board without open cells.
int checkDigitSums();

#endif
