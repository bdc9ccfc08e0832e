// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/clear.h"

#include "solver/dispatch.h"

// Each removal gets a grid of its own, loaded from the board and written back by onGrid, so the
// grid's records, such as its dirty units, do not carry over from one call to the next.
void clearBlockOutsideRow(int row, int segment, int mask)
{
    onGrid(false, 0, [=](auto& grid) {
        grid.clearBlockOutsideRow(row, segment, mask);
        // onGrid hands back an int, so the work must return one; it is ignored here.
        return 0;
    });
}

void clearBlockOutsideColumn(int col, int segment, int mask)
{
    onGrid(false, 0, [=](auto& grid) {
        grid.clearBlockOutsideColumn(col, segment, mask);
        return 0;
    });
}

void clearRowOutsideBlock(int blockTop, int blockLeft, int offset, int mask)
{
    onGrid(false, 0, [=](auto& grid) {
        grid.clearRowOutsideBlock(blockTop, blockLeft, offset, mask);
        return 0;
    });
}

void clearColumnOutsideBlock(int blockTop, int blockLeft, int offset, int mask)
{
    onGrid(false, 0, [=](auto& grid) {
        grid.clearColumnOutsideBlock(blockTop, blockLeft, offset, mask);
        return 0;
    });
}
