// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_CLEAR_H
#define SOLVER_CLEAR_H

// The removals of the rules that tie lines to blocks. The mask holds candidate bits only.

// Line claiming: the row's candidates in the mask lie in its segment k, so the other rows of
// the band lose them in that segment's columns. Places nothing and tests nothing.
void clearBlockOutsideRow(int row, int segment, int mask);
void clearBlockOutsideColumn(int col, int segment, int mask);

// Block pointing: the block's candidates in the mask lie in its row (or column) at the offset,
// so the rest of that line loses them. A cell left with one candidate gets it placed; one left
// with none is only traced, as the next singles pass that reaches it reports it.
void clearRowOutsideBlock(int blockTop, int blockLeft, int offset, int mask);
void clearColumnOutsideBlock(int blockTop, int blockLeft, int offset, int mask);

#endif
