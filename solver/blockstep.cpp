// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/steps.h"

#include "solver/dispatch.h"
#include "solver/scratch.h"
#include "solver/sweeps.h"
#include "solver/unitrules.h"

#include <cstdlib>

namespace {

// The masks of the candidates that only one column, and only one row, of a block holds among
// its open cells.
template <int Base> struct Pointing
{
    int columns[Base];
    int rows[Base];
};

template <int Base>
Pointing<Base> pointingOf(const BlockOf<Base>& block, int* __restrict colMask,
    int* __restrict rowMask, int* __restrict colOthers, int* __restrict rowOthers)
{
    using G = Grid<Base>;
    // Each block row four cells at a time: across the lanes for the row's mask, lane by lane
    // down the rows for the columns' masks.
    const Four belowOpen = fourCopies(G::openFlag - 1);
    Four columns[(Base + 3) / 4] = {};
    for (int r = 0; r < Base; ++r) {
        int row = 0;
        for (int i = 0; i < Base; i += 4) {
            const Four code = andFour(
                loadFour(&block.grid.at(block.top + r, block.left + i)), firstLanes(Base - i));
            const Four open = andFour(code, greaterFour(code, belowOpen));
            row |= orAcross(open);
            columns[i / 4] = orFour(columns[i / 4], open);
        }
        rowMask[r] = row;
    }
    for (int i = 0; i < Base; i += 4) {
        int lanes[4];
        storeFour(lanes, columns[i / 4]);
        for (int l = 0; l < 4 && i + l < Base; ++l)
            colMask[i + l] = lanes[l];
    }
    for (int k = 0; k < Base; ++k) {
        int inColumns = 0;
        int inRows = 0;
        for (int l = 0; l < Base; ++l) {
            inColumns |= l == k ? 0 : colMask[l];
            inRows |= l == k ? 0 : rowMask[l];
        }
        colOthers[k] = inColumns;
        rowOthers[k] = inRows;
    }
    Pointing<Base> pointing;
    for (int m = 0; m < Base; ++m) {
        pointing.columns[m] = colMask[m] & ~colOthers[m] & G::candidates;
        pointing.rows[m] = rowMask[m] & ~rowOthers[m] & G::candidates;
    }
    return pointing;
}

// Block pointing: a candidate that the block holds in one of its columns (or rows) only must
// lie there, so the rest of that line loses it. All four arrays are filled before the first
// removal, as a placement made by a removal may reach back into the block.
//
// A placed cell's digit is in no other cell of the block, so it is always pointed out along
// the cell's column and row; but placing the cell cleared it from both lines already, and its
// removal changes nothing. Only the placements that the removal makes in the line matter: the
// line's resolved cells are placed whatever digits are pointed out.
//
// A run that fills in digits holds the placed cell as a digit, which points out nothing. So
// where its digit is all that this block points out along a line, only the run without
// digits places the line's resolved cells now; if that changes the board, the two runs part
// (see the handover), and it is noted.
template <int Base>
void pointLines(
    const BlockOf<Base>& block, int* colMask, int* rowMask, int* colOthers, int* rowOthers)
{
    using G = Grid<Base>;
    Grid<Base>& grid = block.grid;
    const Pointing<Base> pointing = pointingOf(block, colMask, rowMask, colOthers, rowOthers);
    int placedInColumn[Base] = {};
    int placedInRow[Base] = {};
    for (unsigned placed = grid.tracking ? block.placed() : 0; placed; placed &= placed - 1) {
        const int k = __builtin_ctz(placed);
        const int code = block.at(k);
        const int digit = code >= G::openFlag ? code & G::candidates : 0;
        placedInColumn[k % Base] |= digit;
        placedInRow[k / Base] |= digit;
    }
    const bool watch = grid.watchFilling && !grid.fill;
    // With nothing left to clear, a removal only places the line's resolved cells outside the
    // block, and is passed over when there are none.
    const auto clear = [&](int pointed, int placedDigits, auto resolvedOutside, auto removal) {
        const int changing = pointed & ~placedDigits;
        if (changing) {
            removal(changing);
            return;
        }
        if (!pointed || !resolvedOutside())
            return;
        if (!watch) {
            removal(0);
            return;
        }
        const bool changedBefore = grid.changed;
        grid.changed = false;
        removal(0);
        if (grid.changed)
            grid.fillWouldDiffer = true;
        grid.changed = grid.changed || changedBefore;
    };
    for (int m = 0; m < Base; ++m) {
        clear(
            pointing.columns[m], placedInColumn[m],
            [&] {
                return grid.unplacedSinglesInColumn(block.left + m) & ~(G::segment << block.top);
            },
            [&](int mask) { grid.clearColumnOutsideBlock(block.top, block.left, m, mask); });
        clear(
            pointing.rows[m], placedInRow[m],
            [&] { return grid.unplacedSinglesInRow(block.top + m) & ~(G::segment << block.left); },
            [&](int mask) { grid.clearRowOutsideBlock(block.top, block.left, m, mask); });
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
        grid.newlyPlacedBlocks &= ~bit;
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

        const int settled = singlesPass(block);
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
