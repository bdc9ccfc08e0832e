// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_GRID_H
#define SOLVER_GRID_H

#include "solver/cellcode.h"
#include "solver/lanes.h"

// The board under work as the steps see it: a private copy laid out for one base, so that
// every size is a constant and every cell one index away, written back to the caller's board
// when the work is done. Nothing but the solver looks at the board during a call, so where the
// codes live in the meantime changes no result.
//
// During a run of the driver the grid also keeps two records that let the steps pass over
// work that cannot change anything. Both rest on one fact: within a run, candidates are only
// ever cleared and open cells only ever become digits, never the other way round.
//
// placed: the cells whose digit has been placed during the run. Placing it again would clear
// the digit from peers that have lost it already, so it is not done again.
//
// dirty rows, columns and blocks: the units a cell of which changed since their last sweep
// began. Sweeping a line reads nothing but the line, and everything it writes elsewhere only
// clears bits, which are still clear when the sweep is repeated. So a line whose last sweep
// left it as it was, and which nothing has changed since, would be swept to no effect and is
// passed over. A block's pointing rule also reads the lines that it points into; for a clean
// block that rule alone is applied again.
// Rows are padded with cells that are never open, so that the cells of a block row can be read
// four at a time without running past the end of the grid.
constexpr int strideOf(int base) { return (base * base - base + (base + 3) / 4 * 4 + 3) / 4 * 4; }

template <int Base> struct Grid
{
    static constexpr int side = Base * Base;
    static constexpr int stride = strideOf(Base);
    static constexpr int openFlag = 1 << (side + 1);
    static constexpr int candidates = candidateMaskOf(side);
    static constexpr int emptyCode = emptyCodeOf(openFlag);
    static constexpr unsigned everyUnit = (1u << side) - 1;
    static constexpr unsigned segment = (1u << Base) - 1;

    int** board = nullptr;
    int cycle = 0;
    bool fill = false;
    bool hidden = false;
    bool blockLine = false;
    bool subset = false;
    // Whether the records are kept and used: only within a run of the driver.
    bool tracking = false;
    // Whether a cell has changed since the driver last cleared it.
    bool changed = false;
    // Whether to watch, in a run without filling, for a change made by block pointing that the
    // same run with digits filled in would not have made (see pointLines), and whether one was
    // made since the flag was last cleared.
    bool watchFilling = false;
    bool fillWouldDiffer = false;
    // While watching: the units in which a cell was placed since their last sweep began. With
    // digits filled in, the placement would have changed them.
    unsigned newlyPlacedRows = 0;
    unsigned newlyPlacedColumns = 0;
    unsigned newlyPlacedBlocks = 0;
    unsigned dirtyRows = everyUnit;
    unsigned dirtyColumns = everyUnit;
    unsigned dirtyBlocks = everyUnit;
    // The cells placed, by row (a bit per column) and by column (a bit per row).
    unsigned placed[side] = {};
    unsigned placedInColumn[side] = {};
    // The digits held by the digit cells of each unit. Cells become digits only when digits
    // are filled in, so these follow placeAgain rather than being read off every sweep.
    int rowDigits[side];
    int columnDigits[side];
    int blockDigits[side];
    alignas(16) int cells[side * stride];

    void load(int** from)
    {
        board = from;
        for (int row = 0; row < side; ++row) {
            for (int col = 0; col < stride; ++col)
                cells[row * stride + col] = col < side ? from[row][col] : 0;
        }
        findAllDigits();
    }

    // Loads the cells of another grid with its placed cells, open there, written as their
    // digit: how a run that fills in digits holds the board of one that does not.
    void loadWithDigits(const int* from, const unsigned* placedRows)
    {
        for (int row = 0; row < side; ++row) {
            placed[row] = placedRows[row];
            placedInColumn[row] = 0;
        }
        for (int row = 0; row < side; ++row) {
            for (int col = 0; col < side; ++col) {
                placedInColumn[col] |= ((placedRows[row] >> col) & 1u) << row;
                at(row, col) = withDigit(from[row * stride + col], (placedRows[row] >> col) & 1);
            }
        }
        findAllDigits();
    }

    static int withDigit(int code, bool placedCell)
    {
        const int left = code & candidates;
        return placedCell && code >= openFlag && isSingleMask(left) ? digitOfSingle(left) : code;
    }

    void findAllDigits()
    {
        for (int unit = 0; unit < side; ++unit)
            rowDigits[unit] = columnDigits[unit] = blockDigits[unit] = 0;
        for (int row = 0; row < side; ++row) {
            for (int col = 0; col < side; ++col) {
                const int bit = digitBit(at(row, col), side);
                rowDigits[row] |= bit;
                columnDigits[col] |= bit;
                blockDigits[blockOf(row, col)] |= bit;
            }
        }
    }

    // The digits of the digit cells in a row, a column and a block, read off the cells.
    void findDigits(int row, int col, int block)
    {
        rowDigits[row] = 0;
        columnDigits[col] = 0;
        blockDigits[block] = 0;
        const int top = block / Base * Base;
        const int left = block % Base * Base;
        for (int i = 0; i < side; ++i) {
            rowDigits[row] |= digitBit(at(row, i), side);
            columnDigits[col] |= digitBit(at(i, col), side);
            blockDigits[block] |= digitBit(at(top + i / Base, left + i % Base), side);
        }
    }

    void store() const
    {
        for (int row = 0; row < side; ++row) {
            for (int col = 0; col < side; ++col)
                board[row][col] = cells[row * stride + col];
        }
    }

    int& at(int row, int col) { return cells[row * stride + col]; }

    static constexpr int blockOf(int row, int col) { return row / Base * Base + col / Base; }

    void markAllDirty() { dirtyRows = dirtyColumns = dirtyBlocks = everyUnit; }

    // Records that a cell changed: its row, column and block are dirty.
    void touch(int row, int col)
    {
        dirtyRows |= 1u << row;
        dirtyColumns |= 1u << col;
        dirtyBlocks |= 1u << blockOf(row, col);
        changed = true;
    }

    // The same for a set of positions along a row, along a column, or in a block in block
    // order.
    void touchRow(int row, unsigned columns)
    {
        if (!columns)
            return;
        changed = true;
        dirtyRows |= 1u << row;
        dirtyColumns |= columns;
        dirtyBlocks |= segmentsOf(columns) << (row / Base * Base);
    }

    void touchColumn(int col, unsigned rows)
    {
        if (!rows)
            return;
        changed = true;
        dirtyColumns |= 1u << col;
        dirtyRows |= rows;
        for (unsigned bands = segmentsOf(rows); bands; bands &= bands - 1)
            dirtyBlocks |= 1u << (__builtin_ctz(bands) * Base + col / Base);
    }

    void touchBlock(int number, unsigned positions)
    {
        if (!positions)
            return;
        changed = true;
        dirtyBlocks |= 1u << number;
        const int top = number / Base * Base;
        const int left = number % Base * Base;
        for (int r = 0; r < Base; ++r) {
            const unsigned columns = (positions >> (r * Base)) & segment;
            dirtyRows |= static_cast<unsigned>(columns != 0) << (top + r);
            dirtyColumns |= columns << left;
        }
    }

    // The segments in which a set of positions along a line falls.
    static unsigned segmentsOf(unsigned positions)
    {
        unsigned segments = 0;
        for (int k = 0; k < Base; ++k)
            segments |= static_cast<unsigned>(((positions >> (k * Base)) & segment) != 0) << k;
        return segments;
    }

    // Whether a resolved cell still has to be placed: always, unless the run has placed it.
    bool toPlace(int row, int col) const { return !tracking || !((placed[row] >> col) & 1); }

    // placeDigit itself, whether or not the cell was placed before.
    void placeAgain(int row, int col, int digit)
    {
        if (tracking) {
            placed[row] |= 1u << col;
            placedInColumn[col] |= 1u << row;
        }
        if (watchFilling && !fill) {
            newlyPlacedRows |= 1u << row;
            newlyPlacedColumns |= 1u << col;
            newlyPlacedBlocks |= 1u << blockOf(row, col);
        }
        // The cell holds the digit during the sweeps, so that they pass over it.
        int& self = at(row, col);
        const int kept = self;
        self = digit;
        const int bit = digitBit(digit, side);
        if (bit) {
            const int top = row / Base * Base;
            const int left = col / Base * Base;
            const Four bits = fourCopies(bit);
            const Four belowOpen = fourCopies(openFlag - 1);
            unsigned blockHits = 0;
            // The block's part of the digit's row is cleared with the row.
            for (int r = 0; r < Base; ++r) {
                if (top + r == row)
                    continue;
                for (int i = 0; i < Base; i += 4) {
                    blockHits
                        |= clearFour(&at(top + r, left + i), bits, belowOpen, firstLanes(Base - i))
                        << (r * Base + i);
                }
            }
            touchBlock(blockOf(row, col), blockHits);
            unsigned rowHits = 0;
            for (int i = 0; i < stride; i += 4)
                rowHits |= clearFour(&at(row, i), bits, belowOpen, fourCopies(-1)) << i;
            touchRow(row, rowHits);
            // A column is gathered four cells at a time, and only the cells that hold the
            // digit are written.
            unsigned columnHits = 0;
            for (int i = 0; i < side; i += 4)
                columnHits |= holdingFour(columnFour(col, i), bits, belowOpen) << i;
            for (unsigned hits = columnHits; hits; hits &= hits - 1)
                at(__builtin_ctz(hits), col) &= ~bit;
            touchColumn(col, columnHits);
        }
        if (!fill) {
            self = kept;
        } else if (kept != digit) {
            touch(row, col);
            if (kept >= openFlag) {
                rowDigits[row] |= bit;
                columnDigits[col] |= bit;
                blockDigits[blockOf(row, col)] |= bit;
            } else {
                findDigits(row, col, blockOf(row, col));
            }
        }
    }

    // The resolved cells of a row, or of a column, that have yet to be placed: all of them
    // unless the run keeps a record.
    unsigned unplacedSinglesInRow(int row) const
    {
        const Four belowOpen = fourCopies(openFlag - 1);
        const Four digits = fourCopies(candidates);
        unsigned singles = 0;
        for (int i = 0; i < stride; i += 4)
            singles |= singlesFour(loadFour(&cells[row * stride + i]), belowOpen, digits) << i;
        return tracking ? singles & ~placed[row] : singles;
    }

    unsigned unplacedSinglesInColumn(int col) const
    {
        const Four belowOpen = fourCopies(openFlag - 1);
        const Four digits = fourCopies(candidates);
        unsigned singles = 0;
        for (int i = 0; i < side; i += 4)
            singles |= singlesFour(columnFour(col, i), belowOpen, digits) << i;
        return tracking ? singles & ~placedInColumn[col] : singles;
    }

    // Four cells of a column from the first row on; rows past the end read as 0.
    Four columnFour(int col, int first) const
    {
        const int* codes = &cells[first * stride + col];
        return fourOf(codes[0], first + 1 < side ? codes[stride] : 0,
            first + 2 < side ? codes[2 * stride] : 0, first + 3 < side ? codes[3 * stride] : 0);
    }

    // Line claiming's removals, in the rest of a segment's block.
    void clearBlockOutsideRow(int row, int segmentIndex, int mask)
    {
        const int top = row / Base * Base;
        const int left = segmentIndex * Base;
        unsigned positions = 0;
        for (int r = 0; r < Base; ++r) {
            if (top + r != row)
                positions |= clearInRun(&at(top + r, left), mask) << (r * Base);
        }
        touchBlock(blockOf(top, left), positions);
    }

    void clearBlockOutsideColumn(int col, int segmentIndex, int mask)
    {
        const int top = segmentIndex * Base;
        const int left = col / Base * Base;
        unsigned positions = 0;
        for (int r = 0; r < Base; ++r) {
            const unsigned run = clearInRun(&at(top + r, left), mask, col - left);
            positions |= run << (r * Base);
        }
        touchBlock(blockOf(top, left), positions);
    }

    // Clears the mask in the open codes of the Base cells from codes on, but for the one at
    // the position skipped, and returns the positions that changed.
    static unsigned clearInRun(int* codes, int mask, int skipped = -1)
    {
        unsigned hits = 0;
        for (int i = 0; i < Base; ++i) {
            const int code = codes[i];
            const int hit = (code >= openFlag) & ((code & mask) != 0) & (i != skipped);
            codes[i] = code & ~(mask & -hit);
            hits |= static_cast<unsigned>(hit) << i;
        }
        return hits;
    }

    // Block pointing's removals: a cell left with one candidate gets it placed; one left with
    // none is for the next singles pass to report.
    void clearRowOutsideBlock(int top, int left, int offset, int mask)
    {
        const int row = top + offset;
        unsigned changedColumns = 0;
        for (int c = 0; c < side; ++c) {
            int& cell = at(row, c);
            const int code = cell;
            const int hit = (code >= openFlag) & (c / Base * Base != left);
            const int kept = code & ~(mask & -hit);
            cell = kept;
            changedColumns |= static_cast<unsigned>(kept != code) << c;
            const int remaining = kept & candidates;
            if (hit & isSingleMask(remaining) & toPlace(row, c))
                placeAgain(row, c, digitOfSingle(remaining));
        }
        touchRow(row, changedColumns);
    }

    void clearColumnOutsideBlock(int top, int left, int offset, int mask)
    {
        const int col = left + offset;
        unsigned changedRows = 0;
        for (int r = 0; r < side; ++r) {
            int& cell = at(r, col);
            const int code = cell;
            const int hit = (code >= openFlag) & (r / Base * Base != top);
            const int kept = code & ~(mask & -hit);
            cell = kept;
            changedRows |= static_cast<unsigned>(kept != code) << r;
            const int remaining = kept & candidates;
            if (hit & isSingleMask(remaining) & toPlace(r, col))
                placeAgain(r, col, digitOfSingle(remaining));
        }
        touchColumn(col, changedRows);
    }
};

// The digits that each row, column and block has seen, as candidate bits: a board holds each
// digit once per unit exactly when every unit has seen them all from side cells.
template <int Base> struct DigitCover
{
    using G = Grid<Base>;

    void add(int row, int col, int bit)
    {
        inRow[row] |= bit;
        inColumn[col] |= bit;
        inBlock[G::blockOf(row, col)] |= bit;
    }

    bool complete() const
    {
        for (int unit = 0; unit < G::side; ++unit) {
            if (inRow[unit] != G::candidates || inColumn[unit] != G::candidates
                || inBlock[unit] != G::candidates)
                return false;
        }
        return true;
    }

    int inRow[G::side] = {};
    int inColumn[G::side] = {};
    int inBlock[G::side] = {};
};

#endif
