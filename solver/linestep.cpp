// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/steps.h"

#include "solver/dispatch.h"
#include "solver/scratch.h"
#include "solver/sweeps.h"
#include "solver/unitrules.h"

#include <cstdlib>

namespace {

// Line claiming: a candidate that the line holds in one segment only must lie in that segment,
// so the rest of the segment's block loses it. The masks of every segment are taken before the
// first removal. A placed cell's digit is always claimed by its segment, but placing the cell
// cleared it from the whole block already, so it is left out.
template <int Base, template <int> class Line>
void claimSegments(const Line<Base>& line, int* segMask, int* segOthers)
{
    using G = Grid<Base>;
    int placedDigits[Base] = {};
    for (unsigned placed = line.grid.tracking ? line.placed() : 0; placed; placed &= placed - 1) {
        const int position = __builtin_ctz(placed);
        const int code = line.at(position);
        placedDigits[position / Base] |= code >= G::openFlag ? code & G::candidates : 0;
    }
    for (int k = 0; k < Base; ++k) {
        int mask = 0;
        for (int position = k * Base; position < k * Base + Base; ++position) {
            const int code = line.at(position);
            mask |= code >= G::openFlag ? code : 0;
        }
        segMask[k] = mask;
    }
    for (int k = 0; k < Base; ++k) {
        int others = 0;
        for (int l = 0; l < Base; ++l)
            others |= l == k ? 0 : segMask[l];
        segOthers[k] = others;
    }
    for (int k = 0; k < Base; ++k) {
        const int claimed = segMask[k] & ~segOthers[k] & G::candidates & ~placedDigits[k];
        if (!claimed)
            continue;
        if constexpr (Line<Base>::isColumn)
            line.grid.clearBlockOutsideColumn(line.index, k, claimed);
        else
            line.grid.clearBlockOutsideRow(line.index, k, claimed);
    }
}

// The row step and the column step are one algorithm; a column step reads the board as if it
// were transposed.
template <int Base, template <int> class Line>
int sweepLines(
    Grid<Base>& grid, int done, unsigned& dirty, unsigned& newlyPlaced, const char* failureMessage)
{
    int* scratch = allocateScratch(2 * Base, failureMessage);
    int* segMask = scratch;
    int* segOthers = scratch + Base;
    const bool laterRules = grid.cycle > 4;

    for (int index = 0; index < Grid<Base>::side; ++index) {
        if ((done >> index) & 1)
            continue;
        if (grid.tracking) {
            // Swept now or passed over as clean, the line would be clean with digits filled
            // in as well.
            newlyPlaced &= ~(1u << index);
            if (!((dirty >> index) & 1))
                continue;
            dirty &= ~(1u << index);
        }
        const Line<Base> line { grid, index };
        const int settled = singlesPass(line);
        if (settled < 0) {
            std::free(scratch);
            return -1;
        }
        if (laterRules) {
            if (grid.blockLine)
                claimSegments(line, segMask, segOthers);
            // The last position is never a pivot of a line.
            if (grid.subset)
                identicalSubsets(line, Grid<Base>::side - 1);
        }
        if (settled == Grid<Base>::side)
            done |= 1 << index;
    }

    std::free(scratch);
    return done;
}

}

template <int Base> int sweepRows(Grid<Base>& grid, int doneRows)
{
    return sweepLines<Base, RowOf>(
        grid, doneRows, grid.dirtyRows, grid.newlyPlacedRows, "Allocation error (4)\n");
}

template <int Base> int sweepColumns(Grid<Base>& grid, int doneColumns)
{
    return sweepLines<Base, ColumnOf>(
        grid, doneColumns, grid.dirtyColumns, grid.newlyPlacedColumns, "Allocation error (5)\n");
}

template int sweepRows(Grid<2>&, int);
template int sweepRows(Grid<3>&, int);
template int sweepRows(Grid<4>&, int);
template int sweepRows(Grid<5>&, int);
template int sweepColumns(Grid<2>&, int);
template int sweepColumns(Grid<3>&, int);
template int sweepColumns(Grid<4>&, int);
template int sweepColumns(Grid<5>&, int);

int rowStep(int doneRows)
{
    return onGrid(false, doneRows, [=](auto& grid) { return sweepRows(grid, doneRows); });
}

int columnStep(int doneColumns)
{
    return onGrid(false, doneColumns, [=](auto& grid) { return sweepColumns(grid, doneColumns); });
}
