// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/steps.h"

#include "solver/dispatch.h"
#include "solver/scratch.h"
#include "solver/sweeps.h"
#include "solver/unitrules.h"

#include <cstdlib>

namespace {

// Block pointing: a candidate that the block holds in one of its columns (or rows) only must
// lie there, so the rest of that line loses it. All four arrays are filled before the first
// removal, as a placement made by a removal may reach back into the block.
template <int Base>
void pointLines(
    const BlockOf<Base>& block, int* colMask, int* rowMask, int* colOthers, int* rowOthers)
{
    using G = Grid<Base>;
    for (int i = 0; i < Base; ++i) {
        colMask[i] = 0;
        rowMask[i] = 0;
    }
    for (int k = 0; k < G::side; ++k) {
        const int code = block.at(k);
        const int open = code >= G::openFlag ? code : 0;
        colMask[k % Base] |= open;
        rowMask[k / Base] |= open;
    }
    for (int k = 0; k < Base; ++k) {
        int columns = 0;
        int rows = 0;
        for (int l = 0; l < Base; ++l) {
            columns |= l == k ? 0 : colMask[l];
            rows |= l == k ? 0 : rowMask[l];
        }
        colOthers[k] = columns;
        rowOthers[k] = rows;
    }
    for (int m = 0; m < Base; ++m) {
        const int inColumn = colMask[m] & ~colOthers[m] & G::candidates;
        const int inRow = rowMask[m] & ~rowOthers[m] & G::candidates;
        if (inColumn)
            block.grid.clearColumnOutsideBlock(block.top(), block.left(), m, inColumn);
        if (inRow)
            block.grid.clearRowOutsideBlock(block.top(), block.left(), m, inRow);
    }
}

}

template <int Base> int sweepBlocks(Grid<Base>& grid, int doneBlocks)
{
    int* scratch = allocateScratch(4 * Base, "Allocation error (3)\n");
    int* colMask = scratch;
    int* rowMask = scratch + Base;
    int* colOthers = scratch + 2 * Base;
    int* rowOthers = scratch + 3 * Base;
    const bool laterRules = grid.cycle > 4;

    for (int number = 0; number < Grid<Base>::side; ++number) {
        if ((doneBlocks >> number) & 1)
            continue;
        const BlockOf<Base> block { grid, number };
        const unsigned bit = 1u << number;
        if (grid.tracking && !(grid.dirtyBlocks & bit)) {
            // A clean block's singles pass and subsets would change nothing; its pointing
            // may still place a cell outside it that has been resolved since.
            if (laterRules && grid.blockLine) {
                pointLines(block, colMask, rowMask, colOthers, rowOthers);
                if (grid.subset && (grid.dirtyBlocks & bit))
                    identicalSubsets(block, Grid<Base>::side);
            }
            continue;
        }
        grid.dirtyBlocks &= ~bit;

        const int settled = singlesPass(block, masksOf(block));
        if (settled < 0) {
            std::free(scratch);
            return -1;
        }
        if (laterRules) {
            if (grid.blockLine)
                pointLines(block, colMask, rowMask, colOthers, rowOthers);
            // Unlike a line, a block takes every cell as a pivot, the last one included.
            if (grid.subset)
                identicalSubsets(block, Grid<Base>::side);
        }
        if (settled == Grid<Base>::side)
            doneBlocks |= 1 << number;
    }

    std::free(scratch);
    return doneBlocks;
}

template int sweepBlocks(Grid<2>&, int);
template int sweepBlocks(Grid<3>&, int);
template int sweepBlocks(Grid<4>&, int);
template int sweepBlocks(Grid<5>&, int);

int blockStep(int doneBlocks)
{
    return onGrid(false, doneBlocks, [=](auto& grid) { return sweepBlocks(grid, doneBlocks); });
}
