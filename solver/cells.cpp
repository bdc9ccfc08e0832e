// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/cells.h"

#include "solver/cellcode.h"
#include "solver/dispatch.h"
#include "solver/state.h"

// Candidate reads go straight to the global board, while a placement goes through a grid that
// onGrid loads and writes back.
int singleOf(int row, int col)
{
    const int code = workBoard[row][col];
    const int candidates = code & candidateMaskOf(workSide);
    if (!candidates) {
        trace("Error in the sudoku! A cell don't have any possible values: \n", code);
        trace("i=", row);
        trace("j=", col);
        return -1;
    }
    // Candidates 4 and 7 make the mask 144, two bits, so 0; 16 alone gives 4.
    return isSingleMask(candidates) ? digitOfSingle(candidates) : 0;
}

void placeDigit(int row, int col, int digit)
{
    onGrid(false, 0, [=](auto& grid) {
        grid.placeAgain(row, col, digit);
        return 0;
    });
}

int countCandidates(int row, int col)
{
    return bitCount(workBoard[row][col] & candidateMaskOf(workSide));
}

bool sameCandidates(int a, int b) { return (a >> 1) == (b >> 1); }

int nextBlockCell(int& row, int& col)
{
    const int base = workBase;
    ++col;
    if (col % base != 0)
        return 0;
    // With base 3, (2, 5) becomes (3, 3) here; row 3 starts a band, so the cursor goes back up to
    // (0, 6).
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
