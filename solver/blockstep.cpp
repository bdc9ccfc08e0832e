// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/steps.h"

#include "solver/cellcode.h"
#include "solver/cells.h"
#include "solver/clear.h"
#include "solver/scratch.h"
#include "solver/state.h"

#include <cstdlib>

namespace {

// The cells of a block in block order: row by row, each row left to right.
int& cellOfBlock(int top, int left, int index)
{
    return workBoard[top + index / workBase][left + index % workBase];
}

// Block pointing: a candidate that the block holds in one of its columns (or rows) only must
// lie there, so the rest of that line loses it. All four arrays are filled before the first
// removal, as a placement made by a removal may reach back into the block.
void pointLines(int top, int left, int* colMask, int* rowMask, int* colOthers, int* rowOthers)
{
    const int base = workBase;
    for (int i = 0; i < base; ++i) {
        colMask[i] = 0;
        rowMask[i] = 0;
        for (int j = 0; j < base; ++j) {
            const int inColumn = workBoard[top + j][left + i];
            if (isOpen(inColumn, workOpenFlag))
                colMask[i] |= inColumn;
            const int inRow = workBoard[top + i][left + j];
            if (isOpen(inRow, workOpenFlag))
                rowMask[i] |= inRow;
        }
    }
    for (int k = 0; k < base; ++k) {
        colOthers[k] = 0;
        rowOthers[k] = 0;
        for (int l = 0; l < base; ++l) {
            if (l == k)
                continue;
            colOthers[k] |= colMask[l];
            rowOthers[k] |= rowMask[l];
        }
    }
    const int candidates = candidateMaskOf(workSide);
    for (int m = 0; m < base; ++m) {
        const int inColumn = colMask[m] & ~colOthers[m] & candidates;
        const int inRow = rowMask[m] & ~rowOthers[m] & candidates;
        if (inColumn)
            clearColumnOutsideBlock(top, left, m, inColumn);
        if (inRow)
            clearRowOutsideBlock(top, left, m, inRow);
    }
}

// Identical subsets within the block. Unlike the lines, every cell is a pivot, the last one
// included, and the count starts at the pivot itself.
void removeSubsets(int top, int left)
{
    const int side = workSide;
    const int openFlag = workOpenFlag;
    for (int pivot = 0; pivot < side; ++pivot) {
        const int code = cellOfBlock(top, left, pivot);
        if (!isOpen(code, openFlag))
            continue;
        int count = 0;
        for (int index = pivot; index < side; ++index) {
            const int other = cellOfBlock(top, left, index);
            count += isOpen(other, openFlag) && sameCandidates(other, code);
        }
        if (count != countCandidates(top + pivot / workBase, left + pivot % workBase))
            continue;
        for (int index = 0; index < side; ++index) {
            int& other = cellOfBlock(top, left, index);
            if (isOpen(other, openFlag) && !sameCandidates(other, code))
                other &= ~(code & candidateMaskOf(side));
        }
    }
}

}

int blockStep(int doneBlocks)
{
    const char* failureMessage = "Allocation error (3)\n";
    int* colMask = allocateScratch(workBase, failureMessage);
    int* rowMask = allocateScratch(workBase, failureMessage);
    int* colOthers = allocateScratch(workBase, failureMessage);
    int* rowOthers = allocateScratch(workBase, failureMessage);
    const auto release = [&] {
        std::free(colMask);
        std::free(rowMask);
        std::free(colOthers);
        std::free(rowOthers);
    };

    const int base = workBase;
    const int side = workSide;
    const int openFlag = workOpenFlag;
    const int candidates = candidateMaskOf(side);
    int row = 0;
    int col = 0;
    for (int block = 0;; ++block) {
        const int top = row;
        const int left = col;
        if (!((doneBlocks >> block) & 1)) {
            int allowed = emptyCodeOf(openFlag);
            int once = 0;
            int twice = 0;
            for (int index = 0; index < side; ++index) {
                const int code = cellOfBlock(top, left, index);
                if (isOpen(code, openFlag)) {
                    twice |= once & code;
                    once ^= code;
                } else {
                    allowed &= ~digitBit(code, side);
                }
            }
            const int unique = once & ~twice & candidates;

            int settled = 0;
            for (int index = 0; index < side; ++index) {
                int& code = cellOfBlock(top, left, index);
                if (!isOpen(code, openFlag)) {
                    ++settled;
                    continue;
                }
                code &= allowed;
                if (hiddenSingleRule && (code & unique))
                    code = (code & ~candidates) | (code & unique);
                const int r = top + index / base;
                const int c = left + index % base;
                const int digit = singleOf(r, c);
                if (digit < 0) {
                    release();
                    return -1;
                }
                if (digit > 0) {
                    placeDigit(r, c, digit);
                    ++settled;
                }
            }

            if (cycleCount > 4) {
                if (blockLineRule)
                    pointLines(top, left, colMask, rowMask, colOthers, rowOthers);
                if (subsetRule)
                    removeSubsets(top, left);
            }
            if (settled == side)
                doneBlocks |= 1 << block;
        }

        int moved;
        do {
            moved = nextBlockCell(row, col);
        } while (moved == 0);
        if (moved == 2)
            break;
    }

    release();
    return doneBlocks;
}
