// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_GRID_H
#define SOLVER_GRID_H

#include "solver/cellcode.h"

#include <emmintrin.h>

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
template <int Base> struct Grid
{
    static constexpr int base = Base;
    static constexpr int side = Base * Base;
    // Rows are padded with cells that are never open, so that the cells of a block row can be
    // read four at a time without running past the end of the grid.
    static constexpr int stride = (side - Base + (Base + 3) / 4 * 4 + 3) / 4 * 4;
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
    unsigned dirtyRows = everyUnit;
    unsigned dirtyColumns = everyUnit;
    unsigned dirtyBlocks = everyUnit;
    unsigned placed[side] = {};
    alignas(16) int cells[side * stride];

    void load(int** from)
    {
        board = from;
        for (int row = 0; row < side; ++row) {
            for (int col = 0; col < stride; ++col)
                cells[row * stride + col] = col < side ? from[row][col] : 0;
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

    // Clears the mask in the cell if it is open.
    void clearIn(int row, int col, int mask)
    {
        int& code = at(row, col);
        if (code >= openFlag && (code & mask)) {
            code &= ~mask;
            touch(row, col);
        }
    }

    // Whether a resolved cell still has to be placed: always, unless the run has placed it.
    bool toPlace(int row, int col) const { return !tracking || !((placed[row] >> col) & 1); }

    void place(int row, int col, int digit)
    {
        if (toPlace(row, col))
            placeAgain(row, col, digit);
    }

    // placeDigit itself, whether or not the cell was placed before.
    void placeAgain(int row, int col, int digit)
    {
        if (tracking)
            placed[row] |= 1u << col;
        // The cell holds the digit during the sweeps, so that they pass over it.
        int& self = at(row, col);
        const int kept = self;
        self = digit;
        const int bit = digitBit(digit, side);
        if (bit) {
            const int top = row / Base * Base;
            const int left = col / Base * Base;
            const Lanes lanes(bit);
            unsigned blockHits = 0;
            for (int r = 0; r < Base; ++r)
                blockHits |= lanes.clearBlockRow(&at(top + r, left)) << (r * Base);
            touchBlock(blockOf(row, col), blockHits);
            touchRow(row, lanes.clearRow(&at(row, 0)));
            touchColumn(col, clearColumn(col, bit));
        }
        if (!fill)
            self = kept;
        else if (kept != digit)
            touch(row, col);
    }

    // Clearing one digit from the open cells of a row, of a block row or of a column, returning
    // the positions that changed. Without branches: which cells hold the digit is data that no
    // predictor guesses. Rows and block rows go four cells at a time; the padding and the
    // cells of the next block that come along are never changed.
    struct Lanes
    {
        __m128i bit;
        __m128i belowOpen = _mm_set1_epi32(openFlag - 1);

        explicit Lanes(int digitBit)
            : bit(_mm_set1_epi32(digitBit))
        { }

        unsigned clearFour(int* codes, __m128i enabled) const
        {
            const __m128i code = _mm_loadu_si128(reinterpret_cast<const __m128i*>(codes));
            const __m128i open = _mm_cmpgt_epi32(code, belowOpen);
            const __m128i holds = _mm_cmpeq_epi32(_mm_and_si128(code, bit), bit);
            const __m128i hit = _mm_and_si128(_mm_and_si128(open, holds), enabled);
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(codes), _mm_andnot_si128(_mm_and_si128(hit, bit), code));
            return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(hit)));
        }

        unsigned clearRow(int* codes) const
        {
            const __m128i every = _mm_set1_epi32(-1);
            unsigned hits = 0;
            for (int i = 0; i < stride; i += 4)
                hits |= clearFour(codes + i, every) << i;
            return hits;
        }

        unsigned clearBlockRow(int* codes) const
        {
            unsigned hits = 0;
            for (int i = 0; i < Base; i += 4) {
                const int count = Base - i < 4 ? Base - i : 4;
                const __m128i enabled
                    = _mm_set_epi32(count > 3 ? -1 : 0, count > 2 ? -1 : 0, count > 1 ? -1 : 0, -1);
                hits |= clearFour(codes + i, enabled) << i;
            }
            return hits;
        }
    };

    unsigned clearColumn(int col, int bit)
    {
        unsigned hits = 0;
        for (int row = 0; row < side; ++row) {
            int& code = at(row, col);
            const int hit = (code >= openFlag) & ((code & bit) != 0);
            code &= ~(bit & -hit);
            hits |= static_cast<unsigned>(hit) << row;
        }
        return hits;
    }

    void clearBlockOutsideRow(int row, int segmentIndex, int mask)
    {
        const int top = row / Base * Base;
        for (int r = top; r < top + Base; ++r) {
            if (r == row)
                continue;
            for (int c = segmentIndex * Base; c < segmentIndex * Base + Base; ++c)
                clearIn(r, c, mask);
        }
    }

    void clearBlockOutsideColumn(int col, int segmentIndex, int mask)
    {
        const int left = col / Base * Base;
        for (int c = left; c < left + Base; ++c) {
            if (c == col)
                continue;
            for (int r = segmentIndex * Base; r < segmentIndex * Base + Base; ++r)
                clearIn(r, c, mask);
        }
    }

    // Block pointing's removals: a cell left with one candidate gets it placed; one left with
    // none is for the next singles pass to report.
    void clearRowOutsideBlock(int top, int left, int offset, int mask)
    {
        const int row = top + offset;
        for (int c = 0; c < side; ++c) {
            if (c / Base * Base == left || at(row, c) < openFlag)
                continue;
            clearIn(row, c, mask);
            const int remaining = at(row, c) & candidates;
            if (isSingleMask(remaining))
                place(row, c, digitOfSingle(remaining));
        }
    }

    void clearColumnOutsideBlock(int top, int left, int offset, int mask)
    {
        const int col = left + offset;
        for (int r = 0; r < side; ++r) {
            if (r / Base * Base == top || at(r, col) < openFlag)
                continue;
            clearIn(r, col, mask);
            const int remaining = at(r, col) & candidates;
            if (isSingleMask(remaining))
                place(r, col, digitOfSingle(remaining));
        }
    }
};

#endif
