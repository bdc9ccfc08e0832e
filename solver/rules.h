// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_RULES_H
#define SOLVER_RULES_H

#include "solver/grid.h"
#include "solver/routines.h"

#include <cstdlib>
#include <type_traits>

#if defined(__SSE2__) && !defined(VELMORO2_NO_VECTOR)
#include <emmintrin.h>
#endif

// The unit rules and the three steps that apply them, each written once for every kind of
// unit and every base.

// For the observer: the digit cells of a unit whose digits are among the bits given, and its
// open cells.
template <int Base, template <int> class Unit> unsigned digitCells(const Unit<Base>& unit, int bits)
{
    unsigned found = 0;
    for (int k = 0; k < Grid<Base>::side; ++k)
        found |= static_cast<unsigned>((digitBit(unit.at(k), Grid<Base>::side) & bits) != 0) << k;
    return found;
}

template <int Base, template <int> class Unit> unsigned openCells(const Unit<Base>& unit)
{
    unsigned found = 0;
    for (int k = 0; k < Grid<Base>::side; ++k)
        found |= static_cast<unsigned>(Grid<Base>::isOpen(unit.at(k))) << k;
    return found;
}

// Placed-digit elimination, hidden singles and the single test over the unit's cells in order.
// Returns the number of settled cells, or -1 on an open cell left without candidates. Only the
// cell under test ever turns from open to digit, so the open cells found up front are the ones
// to visit. Written twice, with and without telling the observer, so that the loop without one
// keeps its values in registers rather than on the stack around the calls it would never make.
template <bool Logged, int Base, template <int> class Unit>
int singlesPassOf(const Unit<Base>& unit)
{
    using G = Grid<Base>;
    G& grid = unit.grid;
    // Both masks come from the unit as it stands; the placements of the pass reach the later
    // cells through the cells themselves. A candidate bit is unique when one open cell alone
    // holds it: once collects the bits seen an odd number of times, twice those seen again.
    int once = 0;
    int twice = 0;
    int digits = 0;
    unsigned open = 0;
    const auto gather = [&](auto withDigits) {
        unit.forEach([&](int k, int code) {
            const int counted = code & -static_cast<int>(G::isOpen(code));
            twice |= once & counted;
            once ^= counted;
            open |= static_cast<unsigned>(G::isOpen(code)) << k;
            if constexpr (decltype(withDigits)::value)
                digits |= digitBit(code, G::side);
        });
    };
    // Once every unit has been swept, no open cell holds the digit of a digit cell of its
    // units: the sweeps took them out, and a digit written since was taken out of its units as
    // it was placed. Passing over the digit cells then, instructions per solve on the bench's
    // puzzles (callgrind): simple 92.6k -> 88.8k, intermediate 309.8k -> 299.1k, expert 183.4k
    // -> 176.5k; CPU, median of seven runs, simple 5.36 -> 5.01 us, easy 7.58 -> 7.40 us,
    // intermediate 18.81 -> 18.52 us, expert level.
    if (grid.unitDigitsTaken)
        gather(std::false_type {});
    else
        gather(std::true_type {});
    const int allowed = G::emptyCode & ~digits;
    const int unique = grid.hidden ? once & ~twice & G::candidates : 0;
    const int narrowed = ~G::candidates | unique;
    const unsigned placed = unit.placed();

    int settled = G::side - bitCount(static_cast<int>(open));
    unsigned changed = 0;
    for (unsigned todo = open; todo; todo &= todo - 1) {
        const int k = lowestPosition(todo);
        // Read afresh: a placement earlier in the pass may have cleared a bit here.
        int& cell = unit.at(k);
        const int code = cell;
        const int allowedCode = code & allowed;
        const int kept = (allowedCode & unique) ? allowedCode & narrowed : allowedCode;
        cell = kept;
        changed |= static_cast<unsigned>(kept != code) << k;
        const int left = kept & G::candidates;
        const bool single = isSingleMask(left);
        const bool toPlace = single & !((placed >> k) & 1);
        if constexpr (Logged) {
            if (code != allowedCode) {
                grid.reportRemoval(Rule::unitDigits, unit.unit(), unit, 1u << k,
                    code & ~allowedCode & G::candidates, unit,
                    digitCells(unit, code & ~allowedCode & G::candidates));
            }
            if (allowedCode != kept && !toPlace) {
                grid.reportRemoval(Rule::hiddenSingle, unit.unit(), unit, 1u << k,
                    allowedCode & ~kept, unit, openCells(unit) & ~(1u << k));
            }
        }
        if (!left) {
            unit.touch(changed);
            return -1;
        }
        settled += single;
        if (toPlace) {
            grid.placeDigit(unit.row(k), unit.col(k), digitOfSingle(left),
                allowedCode != kept ? Rule::hiddenSingle : Rule::nakedSingle, unit.unit());
        }
    }
    unit.touch(changed);
    return settled;
}

// Against one loop for both, testing for the observer at every cell: instructions per solve on
// the bench's puzzles (callgrind) simple 99.0k -> 91.8k, intermediate 373.9k -> 359.6k; CPU,
// median of seven runs, simple 6.37 -> 5.99 us, easy 9.57 -> 9.27 us, intermediate 23.6 ->
// 23.1 us, expert 13.3 -> 12.9 us.
template <int Base, template <int> class Unit> int singlesPass(const Unit<Base>& unit)
{
    return unit.grid.log ? singlesPassOf<true>(unit) : singlesPassOf<false>(unit);
}

// Identical subsets: n open cells with the same n candidates hold those digits between them,
// so the unit's other open cells lose them. Pivots are the first cells of the unit; each is
// compared with itself and the cells after it, and sees the removals of the pivots before it.
template <int Base, template <int> class Unit>
void identicalSubsets(const Unit<Base>& unit, int pivots)
{
    using G = Grid<Base>;
    int codes[G::side];
    // A code's candidates with its open flag: only an open code has the key of an open pivot.
    // Room for whole vectors of four, the lanes past the unit never counted.
    alignas(16) int keys[(G::side + 3) / 4 * 4] = {};
    unsigned open = 0;
    // The candidates of the open cells with more than one: a pivot with a single candidate
    // can take it from no other cell.
    int several = 0;
    unit.forEach([&](int k, int code) {
        codes[k] = code;
        keys[k] = code >> 1;
        const int isOpen = -static_cast<int>(G::isOpen(code));
        open |= static_cast<unsigned>(isOpen & 1) << k;
        const int left = code & G::candidates;
        several |= left & isOpen & -static_cast<int>(!isSingleMask(left));
    });
    // The cells from p on with p's key; the pivot acts when there are as many as its digits.
    // Only an open cell can share an open pivot's key, as every code below the open flag has a
    // smaller key, so only the open cells after p are compared. velmoro2-bench, against every
    // cell after p: intermediate 23.45 -> 22.85 us, expert 12.75 -> 12.55 us, 25 x 25 593 ->
    // 578 us; the other grades level, the empty board 3.95 -> 4.2 us.
    const auto sameFrom = [&](int p) {
#if defined(__SSE2__) && !defined(VELMORO2_NO_VECTOR)
        // Every key against p's four at a time, with no jump on how many open cells follow p.
        // CPU per solve on the bench's puzzles, median of seven runs: empty board 4.28 ->
        // 3.92 us, intermediate 23.03 -> 22.48 us, expert 13.09 -> 12.86 us.
        const __m128i key = _mm_set1_epi32(keys[p]);
        unsigned equal = 0;
        for (int i = 0; i < G::side; i += 4) {
            const __m128i four = _mm_load_si128(reinterpret_cast<const __m128i*>(keys + i));
            const int lanes = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(four, key)));
            equal |= static_cast<unsigned>(lanes) << i;
        }
        return equal & open & (~0u << p);
#else
        unsigned same = 1u << p;
        for (unsigned after = open & (~1u << p); after; after &= after - 1) {
            const int q = lowestPosition(after);
            same |= static_cast<unsigned>(keys[q] == keys[p]) << q;
        }
        return same;
#endif
    };
    // Which pivots act, found without branching on the data; a removal makes the pivots after
    // it be looked at again, as it may change their counts.
    const auto acting = [&](int from) {
        unsigned found = 0;
        for (unsigned todo = open & ((1u << pivots) - 1) & (~0u << from); todo; todo &= todo - 1) {
            const int p = lowestPosition(todo);
            const int digits = codes[p] & G::candidates;
            const bool acts = (bitCount(static_cast<int>(sameFrom(p))) == bitCount(digits))
                & (!isSingleMask(digits) | ((several & digits) != 0));
            found |= static_cast<unsigned>(acts) << p;
        }
        return found;
    };
    unsigned changed = 0;
    for (unsigned todo = acting(0); todo; todo &= todo - 1) {
        const int p = lowestPosition(todo);
        const int digits = codes[p] & G::candidates;
        const int key = keys[p];
        unsigned removed = 0;
        for (unsigned others = open; others; others &= others - 1) {
            const int h = lowestPosition(others);
            if (keys[h] != key && (codes[h] & digits)) {
                codes[h] &= ~digits;
                keys[h] = codes[h] >> 1;
                removed |= 1u << h;
            }
        }
        if (unit.grid.log && removed) [[unlikely]] {
            unit.grid.reportRemoval(
                Rule::identicalSubset, unit.unit(), unit, removed, digits, unit, sameFrom(p));
        }
        changed |= removed;
        if (removed && p + 1 < G::side)
            todo = acting(p + 1) | (1u << p);
    }
    for (unsigned positions = changed; positions; positions &= positions - 1) {
        const int h = lowestPosition(positions);
        unit.at(h) = codes[h];
    }
    unit.touch(changed);
}

// Line claiming: a candidate that the line holds in one segment only must lie in that segment,
// so the rest of the segment's block loses it. The masks of every segment are taken before the
// first removal.
template <int Base, template <int> class Line>
void claimSegments(const Line<Base>& line, int* segMask, int* segOthers)
{
    for (int k = 0; k < Base; ++k)
        segMask[k] = 0;
    line.forEach([&](int position, int code) {
        segMask[position / Base] |= Grid<Base>::isOpen(code) ? code : 0;
    });
    for (int k = 0; k < Base; ++k) {
        int others = 0;
        for (int l = 0; l < Base; ++l)
            others |= l == k ? 0 : segMask[l];
        segOthers[k] = others;
    }
    for (int k = 0; k < Base; ++k) {
        const int claimed = segMask[k] & ~segOthers[k] & Grid<Base>::candidates;
        if (claimed)
            line.grid.clearOutsideLine(line, k, claimed);
    }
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
// A run that writes digits holds the placed cell as a digit, which points out nothing. So
// where its digit is all that this block points out along a line, only a run without digits
// walks the line now, placing its resolved cells; where that changes the board, the two runs
// part, and it is noted (see TrialRecord).
template <int Base>
void pointLines(
    const BlockOf<Base>& block, int* colMask, int* rowMask, int* colOthers, int* rowOthers)
{
    using G = Grid<Base>;
    G& grid = block.grid;
    for (int i = 0; i < Base; ++i)
        colMask[i] = rowMask[i] = 0;
    block.forEach([&](int k, int code) {
        const int open = G::isOpen(code) ? code : 0;
        colMask[k % Base] |= open;
        rowMask[k / Base] |= open;
    });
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
    int pointedColumns[Base];
    int pointedRows[Base];
    for (int m = 0; m < Base; ++m) {
        pointedColumns[m] = colMask[m] & ~colOthers[m] & G::candidates;
        pointedRows[m] = rowMask[m] & ~rowOthers[m] & G::candidates;
    }
    int placedInColumn[Base] = {};
    int placedInRow[Base] = {};
    for (unsigned placed = block.placed(); placed; placed &= placed - 1) {
        const int k = lowestPosition(placed);
        const int code = block.at(k);
        const int digit = G::isOpen(code) ? code & G::candidates : 0;
        placedInColumn[k % Base] |= digit;
        placedInRow[k / Base] |= digit;
    }
    const auto clear = [&](const auto& line, int blockStart, int pointed, int placedDigits) {
        const int changing = pointed & ~placedDigits;
        if (changing) {
            grid.clearOutsideBlock(line, blockStart, changing);
            return;
        }
        if (!pointed)
            return;
        const bool changedBefore = grid.changed;
        grid.changed = false;
        grid.placeResolvedOutsideBlock(line, blockStart);
        grid.fillWouldDiffer |= !grid.fill & grid.changed;
        grid.changed |= changedBefore;
    };
    for (int m = 0; m < Base; ++m) {
        clear(ColumnOf<Base> { grid, block.left + m }, block.top, pointedColumns[m],
            placedInColumn[m]);
        clear(RowOf<Base> { grid, block.top + m }, block.left, pointedRows[m], placedInRow[m]);
    }
}

// The row step and the column step are one algorithm; a column step reads the board as if it
// were transposed. Each sweeps the lines whose bit is clear in the done mask and returns the
// mask with the lines it settled added, or -1 on a contradiction.
template <int Base, template <int> class Line>
int sweepLines(Grid<Base>& grid, int done, unsigned& dirty, unsigned& newlyPlaced, int* scratch)
{
    int* segMask = scratch;
    int* segOthers = scratch + Base;
    const bool laterRules = grid.cycle > 4;

    for (int index = 0; index < Grid<Base>::side; ++index) {
        if ((done >> index) & 1)
            continue;
        // Swept now or passed over as clean, the line would be clean with digits written too.
        newlyPlaced &= ~(1u << index);
        if (!((dirty >> index) & 1))
            continue;
        dirty &= ~(1u << index);
        const Line<Base> line { grid, index };
        const int settled = singlesPass(line);
        if (settled < 0)
            return -1;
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

    return done;
}

template <int Base> int sweepRows(Grid<Base>& grid, int doneRows, int* scratch)
{
    return sweepLines<Base, RowOf>(grid, doneRows, grid.dirtyRows, grid.newlyPlacedRows, scratch);
}

template <int Base> int sweepColumns(Grid<Base>& grid, int doneColumns, int* scratch)
{
    return sweepLines<Base, ColumnOf>(
        grid, doneColumns, grid.dirtyColumns, grid.newlyPlacedColumns, scratch);
}

template <int Base> int sweepBlocks(Grid<Base>& grid, int doneBlocks, int* scratch)
{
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
        if (!(grid.dirtyBlocks & bit)) {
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
        if (settled < 0)
            return -1;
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

    return doneBlocks;
}

// The zero-filled scratch ints of a step, released when it goes.
class ScratchArray
{
public:
    ScratchArray(int count, const char* failureMessage)
        : ints(allocateScratch(count, failureMessage))
    { }
    ~ScratchArray() { std::free(ints); }
    ScratchArray(const ScratchArray&) = delete;
    ScratchArray& operator=(const ScratchArray&) = delete;

    int* get() const { return ints; }

private:
    int* ints;
};

// The scratch of each step: the row and column steps' segment masks, the block step's column
// and row masks.
template <int Base> ScratchArray rowScratch() { return { 2 * Base, "Allocation error (4)\n" }; }
template <int Base> ScratchArray columnScratch() { return { 2 * Base, "Allocation error (5)\n" }; }
template <int Base> ScratchArray blockScratch() { return { 4 * Base, "Allocation error (3)\n" }; }

// The scratch of the three steps, taken once for a whole run and handed to each of its steps,
// rather than taken and released by every step. It is taken in the order of the steps, so that
// an exhausted heap still stops a run with the row step's message. Instructions per solve in
// velmoro2-bench (callgrind): simple 113.0k -> 111.5k, easy 169.1k -> 165.3k, intermediate
// 388.4k -> 384.0k, expert 225.2k -> 221.3k; the times moved within their spread.
template <int Base> struct StepScratch
{
    ScratchArray rows = rowScratch<Base>();
    ScratchArray columns = columnScratch<Base>();
    ScratchArray blocks = blockScratch<Base>();
};

#endif
