// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/cells.h"

#include "solver/cellcode.h"
#include "solver/state.h"

int singleOf(int row, int col)
{
    const int code = workBoard[row][col];
    int found = 0;
    for (int digit = 1; digit <= workSide; ++digit) {
        if ((code >> digit) & 1) {
            if (found)
                return 0;
            found = digit;
        }
    }
    if (!found) {
        trace("Error in the sudoku! A cell don't have any possible values: \n", code);
        trace("i=", row);
        trace("j=", col);
        return -1;
    }
    return found;
}

void placeDigit(int row, int col, int digit)
{
    int** board = workBoard;
    const int base = workBase;
    const int openFlag = workOpenFlag;
    const int bit = digitBit(digit, workSide);

    // The cell holds the digit during the sweeps, so that they pass over it.
    const int kept = board[row][col];
    board[row][col] = digit;

    const int top = row - row % base;
    const int left = col - col % base;
    for (int r = top; r < top + base; ++r) {
        for (int c = left; c < left + base; ++c) {
            if (isOpen(board[r][c], openFlag))
                board[r][c] &= ~bit;
        }
    }
    for (int j = 0; j < workSide; ++j) {
        if (isOpen(board[j][col], openFlag))
            board[j][col] &= ~bit;
        if (isOpen(board[row][j], openFlag))
            board[row][j] &= ~bit;
    }

    if (!fillDigits)
        board[row][col] = kept;
}

int countCandidates(int row, int col)
{
    const int code = workBoard[row][col];
    int count = 0;
    for (int digit = 1; digit <= workSide; ++digit)
        count += (code >> digit) & 1;
    return count;
}

bool sameCandidates(int a, int b) { return (a >> 1) == (b >> 1); }

int nextBlockCell(int& row, int& col)
{
    const int base = workBase;
    ++col;
    if (col % base != 0)
        return 0;
    ++row;
    col -= base;
    if (row % base != 0)
        return 0;
    row -= base;
    col += base;
    if (col < workSide)
        return 1;
    col = 0;
    row += base;
    return row >= workSide ? 2 : 1;
}
