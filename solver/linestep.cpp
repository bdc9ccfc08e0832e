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

// The row step and the column step are one algorithm; a column step reads the board as if it
// were transposed, so a line is a row or a column and a position is the index along it.
template <bool Columns> int& cellAt(int line, int position)
{
    return Columns ? workBoard[position][line] : workBoard[line][position];
}

template <bool Columns> int singleAt(int line, int position)
{
    return Columns ? singleOf(position, line) : singleOf(line, position);
}

template <bool Columns> void placeAt(int line, int position, int digit)
{
    if (Columns)
        placeDigit(position, line, digit);
    else
        placeDigit(line, position, digit);
}

// Line claiming: a candidate that the line holds in one segment only must lie in that segment,
// so the rest of the segment's block loses it. The masks of every segment are taken before the
// first removal.
template <bool Columns> void claimSegments(int line, int* segMask, int* segOthers)
{
    const int base = workBase;
    for (int k = 0; k < base; ++k) {
        segMask[k] = 0;
        for (int position = k * base; position < k * base + base; ++position) {
            const int code = cellAt<Columns>(line, position);
            if (isOpen(code, workOpenFlag))
                segMask[k] |= code;
        }
    }
    for (int k = 0; k < base; ++k) {
        segOthers[k] = 0;
        for (int l = 0; l < base; ++l) {
            if (l != k)
                segOthers[k] |= segMask[l];
        }
    }
    for (int k = 0; k < base; ++k) {
        const int claimed = segMask[k] & ~segOthers[k] & candidateMaskOf(workSide);
        if (!claimed)
            continue;
        if (Columns)
            clearBlockOutsideColumn(line, k, claimed);
        else
            clearBlockOutsideRow(line, k, claimed);
    }
}

// Identical subsets: n open cells with the same n candidates hold those digits between them,
// so the line's other open cells lose them. A pivot is compared with the cells after it only,
// and the last position is never a pivot.
template <bool Columns> void removeSubsets(int line)
{
    const int side = workSide;
    const int openFlag = workOpenFlag;
    for (int pivot = 0; pivot < side - 1; ++pivot) {
        const int code = cellAt<Columns>(line, pivot);
        if (!isOpen(code, openFlag))
            continue;
        int count = 1;
        for (int position = pivot + 1; position < side; ++position) {
            const int other = cellAt<Columns>(line, position);
            count += isOpen(other, openFlag) && sameCandidates(other, code);
        }
        const int candidates
            = Columns ? countCandidates(pivot, line) : countCandidates(line, pivot);
        if (count != candidates)
            continue;
        for (int position = 0; position < side; ++position) {
            int& other = cellAt<Columns>(line, position);
            if (isOpen(other, openFlag) && !sameCandidates(other, code))
                other &= ~(code & candidateMaskOf(side));
        }
    }
}

template <bool Columns> int lineStep(int done, const char* failureMessage)
{
    const int side = workSide;
    const int openFlag = workOpenFlag;
    const int candidates = candidateMaskOf(side);
    int* segMask = allocateScratch(workBase, failureMessage);
    int* segOthers = allocateScratch(workBase, failureMessage);

    for (int line = 0; line < side; ++line) {
        if ((done >> line) & 1)
            continue;

        // Both masks come from the line as it stands; the placements of the pass below reach
        // the later cells through placeDigit instead.
        int allowed = emptyCodeOf(openFlag);
        int once = 0;
        int twice = 0;
        for (int position = 0; position < side; ++position) {
            const int code = cellAt<Columns>(line, position);
            if (isOpen(code, openFlag)) {
                twice |= once & code;
                once ^= code;
            } else {
                allowed &= ~digitBit(code, side);
            }
        }
        const int unique = once & ~twice & candidates;

        int settled = 0;
        for (int position = 0; position < side; ++position) {
            int& code = cellAt<Columns>(line, position);
            if (!isOpen(code, openFlag)) {
                ++settled;
                continue;
            }
            code &= allowed;
            if (hiddenSingleRule && (code & unique))
                code = (code & ~candidates) | (code & unique);
            const int digit = singleAt<Columns>(line, position);
            if (digit < 0) {
                std::free(segMask);
                std::free(segOthers);
                return -1;
            }
            if (digit > 0) {
                placeAt<Columns>(line, position, digit);
                ++settled;
            }
        }

        if (cycleCount > 4) {
            if (blockLineRule)
                claimSegments<Columns>(line, segMask, segOthers);
            if (subsetRule)
                removeSubsets<Columns>(line);
        }
        if (settled == side)
            done |= 1 << line;
    }

    std::free(segMask);
    std::free(segOthers);
    return done;
}

}

int rowStep(int doneRows) { return lineStep<false>(doneRows, "Allocation error (4)\n"); }

int columnStep(int doneColumns) { return lineStep<true>(doneColumns, "Allocation error (5)\n"); }
