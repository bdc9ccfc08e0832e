// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_SOLVER_H
#define SOLVER_SOLVER_H

// The elimination engine: it prunes or solves a board in place and never guesses.
//
// base           the side of a block, 2 to 5; the board is side x side with side = base * base,
//                and side is also the number of rows, columns, blocks and digits.
// board          a table of side row pointers, each to side cell codes: board[row][col], both
//                counted from 0. The caller allocates, owns and frees it.
// cell code      one int per cell: either a digit cell or an open cell.
// digit cell     a code below the open flag: the digit 1..side itself (a given and a placed
//                digit look the same). Other codes below the open flag, negative ones included,
//                stay as they are, rule nothing out and make their units fail the checks.
// open flag      bit side + 1 (1024 on a 9 x 9 board); a code at or above it is an open cell.
// candidate bit  bit d of an open cell, d = 1..side: digit d is still possible there.
// empty code     the open flag, every candidate bit and bit 0, (open flag << 1) - 1 (2047 on a
//                9 x 9 board). Bit 0 carries no candidate; no rule reads or changes it.
// unit           a row, a column or a block; blocks are the base x base squares, numbered
//                row-major: (row / base) * base + col / base.
// band, stack    the base rows of one horizontal strip of blocks, the base columns of a vertical
//                one.
// segment        the base cells that a row or a column shares with one block.
// selected cell  row and col of the cell the user changed last; -1 in either means none.
//
// The engine's own words, for reading solver/:
// resolved       an open cell with exactly one candidate left.
// placing        ruling a resolved cell's digit out of the open cells of its row, column and
//                block (placeDigit); the cell then holds the digit when digits are written,
//                and otherwise stays open and resolved.
// rules          naked singles (a resolved cell is placed), hidden singles (a candidate that
//                one open cell of a unit alone holds), block pointing and line claiming
//                (candidates confined to where a line crosses a block leave the rest of the
//                line or of the block), identical subsets (n open cells of a unit with the same
//                n candidates); the digits of a unit's digit cells always leave its open cells.
// pruning level  0..4, the rules switched on (state.h); 0 alone writes digits.
// step           a sweep of every row, column or block not yet settled (rowStep, columnStep,
//                blockStep), applying the rules on.
// settled        a unit whose every cell was a digit or resolved when its step swept it; the
//                done mask of a kind of unit has a bit for each settled one.
// cycle          the three steps in order; a run counts them from 1, and the pointing,
//                claiming and subset rules act from cycle 5 on.
// run            cycles from a board whose open cells hold the empty code, until every block is
//                settled, a step meets an open cell without candidates (a contradiction), or
//                50 cycles have passed (runCycles); it ends with a verdict, below.
// trial          a run at level 1, which writes nothing but candidates: the verdict comes from
//                trials, and a last pass at the caller's level leaves the board.
// A run with a rule set of the caller's choice that tells an observer every step it makes is
// solveWith, in steplog.h.
//
// Both entry points first give every open cell the empty code, then judge the board in a trial
// that never writes a digit, and answer:
//    2  the board has no open cell and every unit holds each digit 1..side once;
//    1  elimination resolves every open cell to one candidate, and so resolved every unit holds
//       each digit once;
//    0  elimination fails (an open cell without candidates, cells left unresolved after 50
//       cycles, or a unit without some digit), or the base is not 2 to 5;
//   -1  elimination fails as the board stands but succeeds once the selected cell is emptied.
// Calls must not overlap on one thread; each thread has a solver state of its own.

// Solves the board as far as elimination goes and writes every digit it places. A board it
// cannot solve keeps the digits placed before the contradiction or the cycle limit, and its
// other open cells the candidates they had then. The selected cell's digit is never changed.
// With a base outside 2..5 it returns 0 and leaves the board untouched.
int solve(int** board, int base, int row, int col);

// Leaves in every open cell the candidates that elimination at the given level keeps: 4 uses
// naked singles only, 3 adds hidden singles, 2 line and block interplay, 1 identical subsets,
// and 0 is level 1 writing the digits it places. No digit cell is changed. The verdict comes
// from level-1 trials whatever the level; a level outside 0..4 leaves the last pass at level 1.
// With a base outside 2..5 it returns 0 and leaves the board untouched.
int prune(int** board, int base, int level, int row, int col);

#endif
