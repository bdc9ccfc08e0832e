// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_CELLS_H
#define SOLVER_CELLS_H

// Routines on single cells of the board under work, shared by the elimination steps.

// For an open cell: its only candidate, 0 when it has two or more, -1 when it has none.
int singleOf(int row, int col);

// Rules the digit out of every open cell of the cell's row, column and block. The cell itself
// keeps the digit when digits are being filled in, and otherwise gets its code back. A digit
// outside 1..side rules nothing out.
void placeDigit(int row, int col, int digit);

// The number of candidate bits (1..side) of the cell.
int countCandidates(int row, int col);

// True when the two codes are equal once bit 0 is dropped from both.
bool sameCandidates(int a, int b);

// Moves the cursor to the next cell in block order (blocks left to right and bands top to
// bottom, each block row by row) and returns 0 inside the same block, 1 on entering the next
// block and 2 past the last one.
int nextBlockCell(int& row, int& col);

#endif
