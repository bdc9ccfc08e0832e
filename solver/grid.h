// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_GRID_H
#define SOLVER_GRID_H

#include "board/board.h"
#include "solver/state.h"
#include "solver/steplog.h"

#include <array>
#include <bit>
#include <cstdint>

// The board under work as the rules see it, for one base: the caller's board itself, worked on
// in place, with every size a constant of the base, and the records of a run.

// The candidate bit that a digit cell rules out of its units: none for a code outside 1..side,
// so that no shift ever goes past the width of an int.
constexpr int digitBit(int code, int side)
{
    return static_cast<unsigned>(code) - 1u < static_cast<unsigned>(side) ? 1 << code : 0;
}

constexpr bool isSingleMask(int mask) { return (mask != 0) & ((mask & (mask - 1)) == 0); }
constexpr int digitOfSingle(int single) { return std::countr_zero(static_cast<unsigned>(single)); }
constexpr int lowestPosition(unsigned positions) { return std::countr_zero(positions); }

// Bits set in a code, with plain operations: generic x86-64 has no population count
// instruction, and std::popcount there is a call into the runtime library. velmoro2-bench
// with std::popcount in its place: simple 3.15x -> 2.62x qqwing, intermediate 2.16x -> 1.71x.
constexpr int bitCount(int code)
{
    unsigned v = static_cast<unsigned>(code);
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    return static_cast<int>((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

template <int Base> struct Grid;

// The units of a grid, so that every rule is written once for any kind of unit. A unit gives
// at(k), the code of its k-th cell, forEach, which reads them all in order, row(k) and col(k),
// where that cell lies, placed(), the positions of the cells placed in the run, and
// touch(positions), which records that those cells changed. A line's positions are its
// columns (or rows); a block's go row by row, each left to right.
template <int Base> struct RowOf
{
    static constexpr UnitKind kind = UnitKind::row;
    Grid<Base>& grid;
    int index;

    int& at(int k) const { return grid.rows[index][k]; }
    template <class Visit> void forEach(Visit visit) const
    {
        const int* codes = grid.rows[index];
        for (int k = 0; k < Base * Base; ++k)
            visit(k, codes[k]);
    }
    int row(int) const { return index; }
    int col(int k) const { return k; }
    unsigned placed() const { return grid.placed[index]; }
    void touch(unsigned positions) const { grid.touchRow(index, positions); }
    Unit unit() const { return { kind, index }; }
};

template <int Base> struct ColumnOf
{
    static constexpr UnitKind kind = UnitKind::column;
    Grid<Base>& grid;
    int index;

    int& at(int k) const { return grid.rows[k][index]; }
    template <class Visit> void forEach(Visit visit) const
    {
        for (int k = 0; k < Base * Base; ++k)
            visit(k, grid.rows[k][index]);
    }
    int row(int k) const { return k; }
    int col(int) const { return index; }
    unsigned placed() const { return grid.placedInColumn[index]; }
    void touch(unsigned positions) const { grid.touchColumn(index, positions); }
    Unit unit() const { return { kind, index }; }
};

template <int Base> struct BlockOf
{
    static constexpr UnitKind kind = UnitKind::block;
    Grid<Base>& grid;
    int index;
    int top = index / Base * Base;
    int left = index % Base * Base;

    int& at(int k) const { return grid.rows[row(k)][col(k)]; }
    template <class Visit> void forEach(Visit visit) const
    {
        for (int r = 0; r < Base; ++r) {
            const int* codes = grid.rows[top + r] + left;
            for (int c = 0; c < Base; ++c)
                visit(r * Base + c, codes[c]);
        }
    }
    int row(int k) const { return top + k / Base; }
    int col(int k) const { return left + k % Base; }
    unsigned placed() const
    {
        unsigned positions = 0;
        for (int r = 0; r < Base; ++r)
            positions |= ((grid.placed[top + r] >> left) & Grid<Base>::segment) << (r * Base);
        return positions;
    }
    void touch(unsigned positions) const { grid.touchBlock(index, positions); }
    Unit unit() const { return { kind, index }; }
};

// The lines of the same band (or stack).
template <int Base> RowOf<Base> lineBeside(const RowOf<Base>& row, int index)
{
    return { row.grid, index };
}
template <int Base> ColumnOf<Base> lineBeside(const ColumnOf<Base>& column, int index)
{
    return { column.grid, index };
}

// Where steps are put together for an observer: a run without one never comes here.
struct StepLog
{
    StepObserver* observer;
    // At most a unit's cells, and for a placement the peers of a cell.
    Cell because[largestSide];
    Cell changed[3 * (largestSide - 1)];
    int becauseCount = 0;
    int changedCount = 0;

    void clear() { becauseCount = changedCount = 0; }
    template <class Unit> void addBecause(const Unit& unit, unsigned positions)
    {
        for (; positions; positions &= positions - 1) {
            const int k = lowestPosition(positions);
            because[becauseCount++] = { unit.row(k), unit.col(k) };
        }
    }
    template <class Unit> void addChanged(const Unit& unit, unsigned positions)
    {
        for (; positions; positions &= positions - 1) {
            const int k = lowestPosition(positions);
            changed[changedCount++] = { unit.row(k), unit.col(k) };
        }
    }
    void send(Rule rule, int cycle, Unit unit, Unit target, int digit, int digits, Cell cell)
    {
        observer->step({ rule, cycle, unit, target, digit, digits, cell,
            { because, static_cast<std::size_t>(becauseCount) },
            { changed, static_cast<std::size_t>(changedCount) } });
        clear();
    }
};

template <int Base> struct Grid
{
    static constexpr int base = Base;
    static constexpr int side = Base * Base;
    static constexpr int openFlag = cellcode::openFlag(side);
    static constexpr int candidates = cellcode::candidateMask(side);
    static constexpr int emptyCode = cellcode::emptyCode(side);
    static constexpr unsigned everyUnit = (1u << side) - 1;
    static constexpr unsigned segment = (1u << Base) - 1;

    static constexpr bool isOpen(int code) { return cellcode::isOpen(code, side); }
    static constexpr int blockOf(int row, int col) { return row / Base * Base + col / Base; }

    int** rows;
    int cycle = 0;
    bool fill = false;
    bool hidden = false;
    bool blockLine = false;
    bool subset = false;
    // Where the steps go when the run has an observer.
    StepLog* log = nullptr;
    // In a run without digits: whether block pointing placed a cell that a run with digits
    // would not have placed then (see pointLines), and the units in which a cell was placed
    // since their last sweep began, which that run, having written the digit, would sweep
    // again.
    bool fillWouldDiffer = false;
    unsigned newlyPlacedRows = 0;
    unsigned newlyPlacedColumns = 0;
    unsigned newlyPlacedBlocks = 0;

    // Two records let a run pass over work that cannot change anything. Both rest on one fact:
    // within a run, candidates are only ever cleared and open cells only ever become digits.
    //
    // placed: the cells placed in the run. Placing one again would clear its digit from peers
    // that have lost it already, so it is not done again; the step log tells each placement
    // once, and solve's last pass takes over from the trial by these cells.
    unsigned placed[side] = {};
    unsigned placedInColumn[side] = {};
    //
    // dirty: the units a cell of which changed since their last sweep began. Sweeping a line
    // reads nothing but the line, and what it writes elsewhere only clears bits, which are
    // still clear when the sweep is repeated; so a line left as it was by its last sweep, and
    // changed by nothing since, would be swept to no effect. A block's pointing also reads the
    // lines it points into, so for a clean block that rule alone is applied again.
    // velmoro2-bench: expert puzzles 6.69x -> 7.85x qqwing (15 % less time), the 16 x 16 and
    // 25 x 25 boards 10 % less time; other grades within 4 %.
    unsigned dirtyRows = everyUnit;
    unsigned dirtyColumns = everyUnit;
    unsigned dirtyBlocks = everyUnit;
    // Whether any cell changed since the run last cleared it.
    bool changed = false;
    // Whether the run has swept every unit once, so that no open cell holds the digit of a
    // digit cell of its units any more (see singlesPass). A run that goes on after its first
    // cycle has: a step stops short only on a contradiction, which ends the run.
    bool unitDigitsTaken = false;

    // The touches are written without branches: whether a clearing hit anything is the data's
    // whim, and a mispredicted jump costs more than the few operations that change nothing.
    // CPU per solve on the bench's puzzles, median of seven runs: simple 6.83 -> 6.41 us, easy
    // 9.90 -> 9.58 us, the other grades level, though 3 % more instructions.
    void touchRow(int row, unsigned columns)
    {
        changed |= columns != 0;
        dirtyRows |= static_cast<unsigned>(columns != 0) << row;
        dirtyColumns |= columns;
        dirtyBlocks |= segmentsOf(columns) << (row / Base * Base);
    }

    void touchColumn(int col, unsigned rowsHit)
    {
        changed |= rowsHit != 0;
        dirtyColumns |= static_cast<unsigned>(rowsHit != 0) << col;
        dirtyRows |= rowsHit;
        dirtyBlocks |= stackBlocks(segmentsOf(rowsHit)) << (col / Base);
    }

    void touchBlock(int number, unsigned positions)
    {
        changed |= positions != 0;
        dirtyBlocks |= static_cast<unsigned>(positions != 0) << number;
        unsigned columns = 0;
        for (int r = 0; r < Base; ++r)
            columns |= (positions >> (r * Base)) & segment;
        dirtyRows |= segmentsOf(positions) << (number / Base * Base);
        dirtyColumns |= columns << (number % Base * Base);
    }

    // The segments in which a set of positions along a line falls; for a block's positions, the
    // rows of the block that they lie in. Up to base 3 from a table, whose 512 entries fit in
    // the cache beside the board; against the loop, instructions per solve on the bench's
    // puzzles (callgrind): simple 99.7k -> 97.6k, intermediate 362.4k -> 359.2k.
    static unsigned segmentsOf(unsigned positions)
    {
        if constexpr (Base <= 3) {
            return segmentTable[positions];
        } else {
            unsigned segments = 0;
            for (int k = 0; k < Base; ++k)
                segments |= static_cast<unsigned>(((positions >> (k * Base)) & segment) != 0) << k;
            return segments;
        }
    }

    // The blocks of the first stack in the bands given: band k's is block k * Base.
    static unsigned stackBlocks(unsigned bands)
    {
        unsigned blocks = 0;
        for (int k = 0; k < Base; ++k)
            blocks |= ((bands >> k) & 1u) << (k * Base);
        return blocks;
    }

    static constexpr auto segmentTable = [] {
        constexpr int size = Base <= 3 ? 1 << side : 1;
        std::array<unsigned char, size> table {};
        for (int positions = 0; positions < size; ++positions) {
            for (int k = 0; k < Base; ++k) {
                if ((positions >> (k * Base)) & segment)
                    table[positions] |= static_cast<unsigned char>(1u << k);
            }
        }
        return table;
    }();

    bool wasPlaced(int row, int col) const { return (placed[row] >> col) & 1; }

    // Clears the mask in the open codes of Count cells of a unit from position first on, and
    // returns the positions that changed. A run of known length, unrolled, with each cell's
    // shift a constant and one chain of ANDs for what it clears; against a loop from first to
    // first + count testing the open flag and the mask apart, velmoro2-bench: simple 7.09 ->
    // 6.75 us, easy 10.39 -> 9.80 us, intermediate 24.75 -> 23.60 us, expert 13.29 -> 12.90 us,
    // 25 x 25 646 -> 618 us.
    // OneDigit: the mask is the bit of one digit, 1..side, alone, and what a cell lost is
    // shifted into its position rather than tested. Instructions per solve on the bench's
    // puzzles (callgrind), placing digits so: simple 97.6k -> 96.0k, intermediate 359.2k ->
    // 356.7k.
    template <int Count, bool OneDigit = false, class Unit>
    static unsigned clearRun(const Unit& unit, int first, int mask)
    {
        std::uint64_t hits = 0;
#pragma GCC unroll 25
        for (int k = 0; k < Count; ++k) {
            int& cell = unit.at(first + k);
            const int code = cell;
            const int cleared = code & mask & -static_cast<int>(isOpen(code));
            cell = code ^ cleared;
            const unsigned lost = OneDigit ? static_cast<unsigned>(cleared) : cleared != 0;
            hits |= static_cast<std::uint64_t>(lost) << k;
        }
        const int shift = OneDigit ? lowestPosition(static_cast<unsigned>(mask)) : 0;
        return static_cast<unsigned>(hits >> shift) << first;
    }

    // placeDigit: the digit leaves every open cell of the cell's row, column and block; the
    // cell keeps it when digits are written and otherwise gets its code back. The rule and
    // unit only tell the observer why.
    void placeDigit(int row, int col, int digit, Rule rule = Rule::nakedSingle, Unit unit = {})
    {
        placed[row] |= 1u << col;
        placedInColumn[col] |= 1u << row;
        if (!fill) {
            newlyPlacedRows |= 1u << row;
            newlyPlacedColumns |= 1u << col;
            newlyPlacedBlocks |= 1u << blockOf(row, col);
        }
        // The cell holds the digit during the clearing, so that it is passed over.
        int& self = rows[row][col];
        const int kept = self;
        self = digit;
        const int bit = digitBit(digit, side);
        const BlockOf<Base> block { *this, blockOf(row, col) };
        const RowOf<Base> line { *this, row };
        const ColumnOf<Base> column { *this, col };
        unsigned blockHits = 0;
        unsigned rowHits = 0;
        unsigned columnHits = 0;
        if (bit) {
            // The block's part of the digit's row is cleared with the row.
            for (int r = 0; r < Base; ++r) {
                if (block.top + r != row) {
                    const RowOf<Base> blockRow { *this, block.top + r };
                    blockHits |= clearRun<Base, true>(blockRow, block.left, bit) >> block.left
                            << (r * Base);
                }
            }
            rowHits = clearRun<side, true>(line, 0, bit);
            // The block's part of the column has been cleared with the block.
            for (int band = 0; band < side; band += Base) {
                if (band != block.top)
                    columnHits |= clearRun<Base, true>(column, band, bit);
            }
            block.touch(blockHits);
            line.touch(rowHits);
            column.touch(columnHits);
        }
        if (!fill) {
            self = kept;
        } else if (kept != digit) {
            touchRow(row, 1u << col);
        }
        if (log) [[unlikely]] {
            log->addChanged(block, blockHits);
            log->addChanged(line, rowHits);
            log->addChanged(column, columnHits);
            reportPlacement(row, col, digit, rule, unit);
        }
    }

    void reportPlacement(int row, int col, int digit, Rule rule, Unit unit)
    {
        if (rule == Rule::hiddenSingle) {
            // Every other open cell of the unit, none of which holds the digit.
            const auto others = [&](const auto& within) {
                for (int k = 0; k < side; ++k) {
                    if (isOpen(within.at(k)) && (within.row(k) != row || within.col(k) != col))
                        log->because[log->becauseCount++] = { within.row(k), within.col(k) };
                }
            };
            onUnit(unit, others);
        } else {
            log->because[log->becauseCount++] = { row, col };
        }
        log->send(rule, cycle, unit, unit, digit, digitBit(digit, side), { row, col });
    }

    // Calls work with the unit as a RowOf, ColumnOf or BlockOf.
    template <class Work> void onUnit(Unit unit, Work work)
    {
        switch (unit.kind) {
        case UnitKind::row:
            work(RowOf<Base> { *this, unit.index });
            return;
        case UnitKind::column:
            work(ColumnOf<Base> { *this, unit.index });
            return;
        case UnitKind::block:
            work(BlockOf<Base> { *this, unit.index });
            return;
        }
    }

    // Tells the observer of a removal of digits from the changed positions of a unit: the
    // cells of the other unit at the positions given justify it.
    template <class Changed, class Because>
    void reportRemoval(Rule rule, Unit unit, const Changed& within, unsigned positions, int digits,
        const Because& justifying, unsigned reasons)
    {
        log->addBecause(justifying, reasons);
        log->addChanged(within, positions);
        log->send(rule, cycle, unit, within.unit(), 0, digits, { -1, -1 });
    }

    // The open cells of a unit at the positions given that hold some of the digits.
    template <class Unit> static unsigned holding(const Unit& unit, unsigned positions, int digits)
    {
        unsigned found = 0;
        for (; positions; positions &= positions - 1) {
            const int k = lowestPosition(positions);
            const int code = unit.at(k);
            found |= static_cast<unsigned>(isOpen(code) && (code & digits)) << k;
        }
        return found;
    }

    // Line claiming's removals: the line's candidates in the mask lie in its segment, so the
    // other lines of the band (or stack) lose them in that segment. Places nothing.
    template <class Line> void clearOutsideLine(const Line& line, int segmentIndex, int mask)
    {
        const int first = line.index / Base * Base;
        const int from = segmentIndex * Base;
        unsigned hits[Base];
        for (int l = 0; l < Base; ++l) {
            hits[l] = first + l == line.index
                ? 0
                : clearRun<Base>(lineBeside(line, first + l), from, mask);
            lineBeside(line, first + l).touch(hits[l]);
        }
        if (log && anyOf(hits)) [[unlikely]] {
            const int block = Line::kind == UnitKind::row ? blockOf(line.index, from)
                                                          : blockOf(from, line.index);
            log->addBecause(line, holding(line, segment << from, mask));
            for (int l = 0; l < Base; ++l)
                log->addChanged(lineBeside(line, first + l), hits[l]);
            log->send(Rule::lineClaiming, cycle, line.unit(), { UnitKind::block, block }, 0, mask,
                { -1, -1 });
        }
    }

    static unsigned anyOf(const unsigned (&hits)[Base])
    {
        unsigned all = 0;
        for (const unsigned positions : hits)
            all |= positions;
        return all;
    }

    // The positions of a line outside the block that starts at blockStart; a start that is no
    // block's leaves the whole line outside.
    static unsigned outsideBlock(int blockStart)
    {
        const bool startsBlock = blockStart >= 0 && blockStart < side && blockStart % Base == 0;
        return startsBlock ? everyUnit & ~(segment << blockStart) : everyUnit;
    }

    // clearOutsideBlock with an empty mask: it only places the resolved cells of the line
    // outside the block that the run has not placed yet, and reads no other cell. The cells
    // placed already are known before the walk, as it places none but the cell it stands on.
    // In the trial every block that holds a placed cell walks its lines so; against the whole
    // walk, instructions per solve on the bench's puzzles (callgrind): intermediate 359.8k ->
    // 330.5k, expert 206.1k -> 186.0k, easy 143.8k -> 138.0k; CPU, median of seven runs,
    // intermediate 22.98 -> 22.41 us, expert 12.62 -> 12.46 us.
    template <class Line> void placeResolvedOutsideBlock(const Line& line, int blockStart)
    {
        // Most such walks place nothing: the line's resolved cells are found first in a loop
        // of fixed length with no jump on the data, and only a walk with some to place goes
        // cell by cell. CPU per solve on the bench's puzzles, median of seven runs, two rounds:
        // expert 12.18 -> 11.36 us and 13.34 -> 12.65 us, intermediate 21.71 -> 21.28 us and
        // 22.34 -> 21.70 us, easy level.
        unsigned resolved = 0;
        line.forEach([&](int k, int code) {
            resolved |= static_cast<unsigned>(isOpen(code) & isSingleMask(code & candidates)) << k;
        });
        const unsigned toWalk = outsideBlock(blockStart) & ~line.placed();
        if (!(resolved & toWalk))
            return;
        for (unsigned todo = toWalk; todo; todo &= todo - 1) {
            const int k = lowestPosition(todo);
            const int code = line.at(k);
            const int left = code & candidates;
            if (isOpen(code) && isSingleMask(left)) {
                placeDigit(
                    line.row(k), line.col(k), digitOfSingle(left), Rule::nakedSingle, line.unit());
            }
        }
    }

    // Block pointing's removals: the block's candidates in the mask lie in this line, so the
    // rest of the line loses them; blockStart is the line's first position in the block. Every
    // resolved cell of the line outside the block is placed as the walk reaches it, unless the
    // run has placed it already; one left with no candidate is for the next singles pass to
    // report.
    template <class Line> void clearOutsideBlock(const Line& line, int blockStart, int mask)
    {
        const unsigned outside = outsideBlock(blockStart);
        if (log) [[unlikely]] {
            // The placements below clear no bit of the mask, so the cells it changes are known
            // now, and the removal is told before the placements that it brings.
            const unsigned hits = holding(line, outside, mask);
            if (hits) {
                const int block = Line::kind == UnitKind::row ? blockOf(line.index, blockStart)
                                                              : blockOf(blockStart, line.index);
                log->addBecause(line, holding(line, everyUnit & ~outside, mask));
                log->addChanged(line, hits);
                log->send(Rule::blockPointing, cycle, { UnitKind::block, block }, line.unit(), 0,
                    mask, { -1, -1 });
            }
        }
        unsigned changedPositions = 0;
        for (int k = 0; k < side; ++k) {
            int& cell = line.at(k);
            const int code = cell;
            const int hit = isOpen(code) & ((outside >> k) & 1);
            const int kept = code & ~(mask & -hit);
            cell = kept;
            changedPositions |= static_cast<unsigned>(kept != code) << k;
            const int left = kept & candidates;
            if (hit & isSingleMask(left) & !wasPlaced(line.row(k), line.col(k))) {
                placeDigit(
                    line.row(k), line.col(k), digitOfSingle(left), Rule::nakedSingle, line.unit());
            }
        }
        line.touch(changedPositions);
    }
};

#endif
