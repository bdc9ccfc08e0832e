// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/clear.h"

#include "solver/cellcode.h"
#include "solver/cells.h"
#include "solver/state.h"

namespace {

// Clears the mask in an open cell outside the block, then places the cell's digit when one
// candidate is left.
void clearAndPlace(int row, int col, int mask, const char* emptiedMessage)
{
    int& code = workBoard[row][col];
    if (!isOpen(code, workOpenFlag))
        return;
    code &= ~mask;
    const int count = countCandidates(row, col);
    if (count == 0)
        trace(emptiedMessage, mask);
    else if (count == 1)
        placeDigit(row, col, singleOf(row, col));
}

}

void clearBlockOutsideRow(int row, int segment, int mask)
{
    const int base = workBase;
    const int top = row - row % base;
    for (int r = top; r < top + base; ++r) {
        if (r == row)
            continue;
        for (int c = segment * base; c < segment * base + base; ++c) {
            if (isOpen(workBoard[r][c], workOpenFlag))
                workBoard[r][c] &= ~mask;
        }
    }
}

void clearBlockOutsideColumn(int col, int segment, int mask)
{
    const int base = workBase;
    const int left = col - col % base;
    for (int c = left; c < left + base; ++c) {
        if (c == col)
            continue;
        for (int r = segment * base; r < segment * base + base; ++r) {
            if (isOpen(workBoard[r][c], workOpenFlag))
                workBoard[r][c] &= ~mask;
        }
    }
}

void clearRowOutsideBlock(int blockTop, int blockLeft, int offset, int mask)
{
    const int base = workBase;
    const int row = blockTop + offset;
    for (int stack = 0; stack < base; ++stack) {
        if (stack * base == blockLeft)
            continue;
        for (int c = stack * base; c < stack * base + base; ++c)
            clearAndPlace(row, c, mask, "row error, value=");
    }
}

void clearColumnOutsideBlock(int blockTop, int blockLeft, int offset, int mask)
{
    const int base = workBase;
    const int col = blockLeft + offset;
    for (int band = 0; band < base; ++band) {
        if (band * base == blockTop)
            continue;
        for (int r = band * base; r < band * base + base; ++r)
            clearAndPlace(r, col, mask, "column error, value=");
    }
}
