// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/routines.h"

#include "solver/rules.h"
#include "solver/state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace {

void* zeroFilled(std::size_t count, std::size_t size) { return std::calloc(count, size); }

// Runs work on a grid over the board of the solver state, for its base and with its switches,
// and returns what the work returned; a base outside 2..5 does nothing and returns the
// fallback.
template <int Base, class Work> int onGridOf(Work work)
{
    Grid<Base> grid { workBoard };
    grid.cycle = cycleCount;
    grid.fill = fillDigits != 0;
    grid.hidden = hiddenSingleRule;
    grid.blockLine = blockLineRule;
    grid.subset = subsetRule;
    return work(grid);
}

template <class Work> int onGrid(int fallback, Work work)
{
    switch (workBase) {
    case 2:
        return onGridOf<2>(work);
    case 3:
        return onGridOf<3>(work);
    case 4:
        return onGridOf<4>(work);
    case 5:
        return onGridOf<5>(work);
    default:
        return fallback;
    }
}

// The judgement of a board: its open cells, whether each is resolved, and whether every unit
// holds each digit once.

template <int Base> int countOpenOn(const Grid<Base>& grid)
{
    int count = 0;
    for (int row = 0; row < Grid<Base>::side; ++row) {
        for (int col = 0; col < Grid<Base>::side; ++col)
            count += Grid<Base>::isOpen(grid.rows[row][col]);
    }
    return count;
}

// The judgement reads every cell whatever it finds, with no jump on a cell's code, as a board
// that passes has to be read whole anyway. CPU per solve on the bench's puzzles, median of
// seven runs, two rounds: simple 5.58 -> 5.39 us and 5.62 -> 5.45 us, easy 8.44 -> 8.16 us and
// 8.41 -> 8.37 us, intermediate and expert level.
template <int Base> int allSinglesOn(const Grid<Base>& grid)
{
    bool several = false;
    for (int row = 0; row < Grid<Base>::side; ++row) {
        for (int col = 0; col < Grid<Base>::side; ++col) {
            const int code = grid.rows[row][col];
            const int left = code & Grid<Base>::candidates;
            several |= Grid<Base>::isOpen(code) & (left != 0) & !isSingleMask(left);
        }
    }
    return several ? 0 : 1;
}

// Row and column sums alone would pass a board with a digit twice in a block, so every unit is
// checked for each digit: side cells whose values are all in 1..side and together cover every
// digit hold each digit exactly once. A cell's value is its code, or with resolveOpenCells the
// one candidate of an open cell.
template <int Base> bool eachDigitOnceOn(const Grid<Base>& grid, bool resolveOpenCells)
{
    using G = Grid<Base>;
    int inRow[G::side] = {};
    int inColumn[G::side] = {};
    int inBlock[G::side] = {};
    bool valueless = false;
    for (int row = 0; row < G::side; ++row) {
        for (int col = 0; col < G::side; ++col) {
            const int code = grid.rows[row][col];
            const int left = code & G::candidates;
            const bool resolve = resolveOpenCells & G::isOpen(code);
            const int single = left & -static_cast<int>(isSingleMask(left));
            const int bit = resolve ? single : digitBit(code, G::side);
            valueless |= bit == 0;
            inRow[row] |= bit;
            inColumn[col] |= bit;
            inBlock[G::blockOf(row, col)] |= bit;
        }
    }
    if (valueless)
        return false;
    for (int unit = 0; unit < G::side; ++unit) {
        if (inRow[unit] != G::candidates || inColumn[unit] != G::candidates
            || inBlock[unit] != G::candidates)
            return false;
    }
    return true;
}

template <int Base> int checkCandidateSumsOn(const Grid<Base>& grid)
{
    return allSinglesOn(grid) && eachDigitOnceOn(grid, true) ? 1 : 0;
}

// The done masks of a run.
struct Done
{
    int rows = 0;
    int columns = 0;
    int blocks = 0;

    bool operator==(const Done&) const = default;
};

enum class CycleEnd { going, stopped, contradiction };

// The block step and the end of a cycle that began with the done masks before: stopped when
// every block is settled or the limit is reached.
template <int Base>
CycleEnd finishCycle(
    Grid<Base>& grid, Done& done, const Done& before, int limit, const StepScratch<Base>& scratch)
{
    done.blocks = sweepBlocks(grid, done.blocks, scratch.blocks.get());
    if (done.rows == -1 || done.columns == -1 || done.blocks == -1)
        return CycleEnd::contradiction;
    grid.unitDigitsTaken = true;
    // Only the blocks decide the end; rows and columns only skip what they settled.
    if (done.blocks == static_cast<int>(Grid<Base>::everyUnit) || cycleCount >= limit)
        return CycleEnd::stopped;

    // A cycle that changed no cell and settled no unit leaves everything as it found it, so
    // the cycles after it repeat it exactly until the rules change at cycle 5, or to the limit.
    // velmoro2-bench: expert puzzles 1.76x -> 7.85x qqwing, the empty board 35 -> 5.7 us.
    const bool laterRules = grid.blockLine || grid.subset;
    if (!grid.changed && done == before) {
        cycleCount = cycleCount <= 4 && laterRules ? (limit < 4 ? limit : 4) : limit;
        if (cycleCount >= limit)
            return CycleEnd::stopped;
    }
    return CycleEnd::going;
}

// One cycle: the row, column and block steps; beforeBlocks is handed the done masks the cycle
// began with once the row and column steps are done. Each step runs even after an earlier one
// has met a contradiction.
template <int Base, class BeforeBlocks>
CycleEnd runCycle(Grid<Base>& grid, Done& done, int limit, const StepScratch<Base>& scratch,
    BeforeBlocks beforeBlocks)
{
    // Whether the rules that wait for cycle 5 are on at all.
    const bool laterRules = grid.blockLine || grid.subset;
    ++cycleCount;
    grid.cycle = cycleCount;
    // The rules that start now may change units that the cycles before left clean.
    if (cycleCount == 5 && laterRules)
        grid.dirtyRows = grid.dirtyColumns = grid.dirtyBlocks = Grid<Base>::everyUnit;
    grid.changed = false;
    const Done before = done;
    done.rows = sweepRows(grid, done.rows, scratch.rows.get());
    done.columns = sweepColumns(grid, done.columns, scratch.columns.get());
    beforeBlocks(before);
    return finishCycle(grid, done, before, limit, scratch);
}

template <int Base>
CycleEnd runCycle(Grid<Base>& grid, Done& done, int limit, const StepScratch<Base>& scratch)
{
    return runCycle(grid, done, limit, scratch, [](const Done&) {});
}

// The verdict of a run that has stopped, as runCycles gives it.
template <int Base> int verdictOf(const Grid<Base>& grid, const Done& done)
{
    if (done.blocks != static_cast<int>(Grid<Base>::everyUnit))
        return 0;
    if (countOpenOn(grid) != 0)
        return checkCandidateSumsOn(grid);
    return eachDigitOnceOn(grid, false) ? 2 : 0;
}

template <int Base> int runOn(Grid<Base>& grid, int limit)
{
    const StepScratch<Base> scratch;
    Done done;
    for (;;) {
        const CycleEnd end = runCycle(grid, done, limit, scratch);
        if (end == CycleEnd::contradiction)
            return 0;
        if (end == CycleEnd::stopped)
            return verdictOf(grid, done);
    }
}

// The handover from solve's trial to its last pass; see TrialRecord.

// A row at a time, each a copy of known length that the compiler does in a few wide moves;
// against a copy cell by cell, instructions per solve on the bench's puzzles (callgrind):
// simple 94.7k -> 92.6k, intermediate 314.2k -> 309.8k, expert 187.3k -> 183.4k; CPU, median
// of seven runs, intermediate 18.58 -> 18.18 us, expert 10.58 -> 10.41 us.
template <int Base> void copyCodes(int* to, const Grid<Base>& grid)
{
    for (int row = 0; row < Grid<Base>::side; ++row)
        std::memcpy(to + row * Grid<Base>::side, grid.rows[row], sizeof(int) * Grid<Base>::side);
}

// A placed cell, open with one candidate in the trial, holds that digit in the run with digits.
template <int Base> int withDigit(int code, bool placed)
{
    const int left = code & Grid<Base>::candidates;
    return placed & Grid<Base>::isOpen(code) & isSingleMask(left) ? digitOfSingle(left) : code;
}

template <int Base>
void keep(TrialRecord::Standing& standing, int* codes, const Grid<Base>& grid, const Done& done)
{
    standing.doneRows = done.rows;
    standing.doneColumns = done.columns;
    standing.doneBlocks = done.blocks;
    // A unit that the trial would pass over is one that the run with digits would pass over,
    // unless a placement wrote a digit into it since its last sweep.
    standing.dirtyRows = grid.dirtyRows | grid.newlyPlacedRows;
    standing.dirtyColumns = grid.dirtyColumns | grid.newlyPlacedColumns;
    standing.dirtyBlocks = grid.dirtyBlocks | grid.newlyPlacedBlocks;
    for (int row = 0; row < Grid<Base>::side; ++row)
        standing.placed[row] = grid.placed[row];
    copyCodes(codes, grid);
}

// Puts the board as the run with digits has it where the trial kept the codes.
template <int Base> void loadWithDigits(Grid<Base>& grid, const int* codes, const unsigned* placed)
{
    for (int row = 0; row < Grid<Base>::side; ++row) {
        grid.placed[row] = placed[row];
        grid.placedInColumn[row] = 0;
    }
    for (int row = 0; row < Grid<Base>::side; ++row) {
        for (int col = 0; col < Grid<Base>::side; ++col) {
            const bool wasPlaced = (placed[row] >> col) & 1;
            grid.placedInColumn[col] |= static_cast<unsigned>(wasPlaced) << row;
            grid.rows[row][col] = withDigit<Base>(codes[row * Grid<Base>::side + col], wasPlaced);
        }
    }
}

template <int Base>
void takeOver(Grid<Base>& grid, Done& done, const TrialRecord::Standing& standing, const int* codes,
    int cycles)
{
    loadWithDigits(grid, codes, standing.placed);
    grid.unitDigitsTaken = cycles >= 1;
    grid.dirtyRows = standing.dirtyRows;
    grid.dirtyColumns = standing.dirtyColumns;
    grid.dirtyBlocks = standing.dirtyBlocks;
    done = { standing.doneRows, standing.doneColumns, standing.doneBlocks };
}

// The run with digits through the cycle that begins at the start given, taken over from the
// trial where that cycle's parting leaves it: at the block step when the parting came there,
// otherwise at the cycle's start.
template <int Base>
CycleEnd resumeAt(Grid<Base>& grid, Done& done, const TrialRecord& record, int at, int limit,
    const StepScratch<Base>& scratch)
{
    constexpr int cells = Grid<Base>::side * Grid<Base>::side;
    const TrialRecord::CycleStart& start = record.starts[at];
    if (!start.atBlocksKept) {
        takeOver(grid, done, start.standing, &record.codes[at * cells], start.cycle);
        cycleCount = start.cycle;
        return runCycle(grid, done, limit, scratch);
    }
    takeOver(grid, done, start.atBlocks, &record.blockCodes[at * cells], start.cycle);
    cycleCount = start.cycle + 1;
    grid.cycle = cycleCount;
    grid.changed = start.changedBeforeBlocks;
    const TrialRecord::Standing& before = start.standing;
    return finishCycle(
        grid, done, { before.doneRows, before.doneColumns, before.doneBlocks }, limit, scratch);
}

// Whether the run with digits stands where the trial stood at a cycle start.
template <int Base>
bool standsAt(Grid<Base>& grid, const Done& done, const TrialRecord& record, int at)
{
    const TrialRecord::Standing& start = record.starts[at].standing;
    if (done != Done { start.doneRows, start.doneColumns, start.doneBlocks })
        return false;
    const int* codes = &record.codes[at * Grid<Base>::side * Grid<Base>::side];
    for (int row = 0; row < Grid<Base>::side; ++row) {
        for (int col = 0; col < Grid<Base>::side; ++col) {
            const int code = codes[row * Grid<Base>::side + col];
            if (grid.rows[row][col] != withDigit<Base>(code, (start.placed[row] >> col) & 1))
                return false;
        }
    }
    return true;
}

template <int Base> int runTrial(Grid<Base>& grid, int limit, TrialRecord& record)
{
    constexpr int cells = Grid<Base>::side * Grid<Base>::side;
    record.codes.resize((TrialRecord::capacity + 1) * cells);
    record.blockCodes.resize(TrialRecord::capacity * cells);
    record.count = 0;
    record.complete = true;
    bool parted = false;
    const StepScratch<Base> scratch;
    Done done;
    int result = 0;
    for (;;) {
        // Before the first parting only the latest start is needed.
        if (!parted)
            record.count = 0;
        TrialRecord::CycleStart* start = nullptr;
        int* blockCodes = nullptr;
        if (record.count < TrialRecord::capacity) {
            start = &record.starts[record.count];
            start->cycle = cycleCount;
            start->parts = false;
            keep(start->standing, &record.codes[record.count * cells], grid, done);
            blockCodes = &record.blockCodes[record.count * cells];
            ++record.count;
        } else {
            record.complete = false;
        }
        grid.fillWouldDiffer = false;
        const auto keepAtBlocks = [&](const Done&) {
            if (!start)
                return;
            start->atBlocksKept = done.rows != -1 && done.columns != -1;
            if (!start->atBlocksKept)
                return;
            // The run with digits writes each digit it places, which counts as a change.
            bool placedInCycle = false;
            for (int row = 0; row < Grid<Base>::side; ++row)
                placedInCycle |= grid.placed[row] != start->standing.placed[row];
            start->changedBeforeBlocks = grid.changed || placedInCycle;
            keep(start->atBlocks, blockCodes, grid, done);
        };
        const CycleEnd end = runCycle(grid, done, limit, scratch, keepAtBlocks);
        const bool parts = grid.fillWouldDiffer || end == CycleEnd::contradiction;
        parted = parted || parts;
        if (start)
            start->parts = parts;
        if (end == CycleEnd::contradiction)
            break;
        if (end == CycleEnd::stopped) {
            result = verdictOf(grid, done);
            break;
        }
    }
    record.endCycle = cycleCount;
    for (int row = 0; row < Grid<Base>::side; ++row)
        record.endPlaced[row] = grid.placed[row];
    // Without a parting the run with digits ends on this board, which stays as it is until
    // then; only after one has the board changed when the end is needed.
    if (parted)
        copyCodes(&record.codes[TrialRecord::capacity * cells], grid);
    return result;
}

// The run with digits from the first cycle start where it has to be carried out: cycle by
// cycle, and whenever it stands where the trial stood, on from the trial's next parting, or
// from the trial's end when there is none.
template <int Base> void runWithDigits(Grid<Base>& grid, int limit, const TrialRecord& record)
{
    constexpr int cells = Grid<Base>::side * Grid<Base>::side;
    int at = 0;
    while (at < record.count && !record.starts[at].parts)
        ++at;
    if (at == record.count) {
        // No parting anywhere: the run with digits ends where the trial ended, on the board the
        // trial left, whose placed cells alone take their digits. Against loading every cell
        // from a copy of that board kept at the trial's end, CPU per solve on the bench's
        // puzzles, median of seven runs: simple 6.43 -> 6.16 us, easy 9.47 -> 8.93 us, expert
        // 12.64 -> 12.24 us.
        for (int row = 0; row < Grid<Base>::side; ++row) {
            for (unsigned cols = record.endPlaced[row]; cols; cols &= cols - 1) {
                int& cell = grid.rows[row][lowestPosition(cols)];
                cell = withDigit<Base>(cell, true);
            }
        }
        cycleCount = record.endCycle;
        return;
    }
    const StepScratch<Base> scratch;
    Done done;
    CycleEnd end = resumeAt(grid, done, record, at, limit, scratch);
    while (end == CycleEnd::going) {
        int next = at + 1;
        while (next < record.count && record.starts[next].cycle < cycleCount)
            ++next;
        if (next == record.count || record.starts[next].cycle != cycleCount
            || !standsAt(grid, done, record, next)) {
            end = runCycle(grid, done, limit, scratch);
            continue;
        }
        at = next;
        while (at < record.count && !record.starts[at].parts)
            ++at;
        if (at < record.count) {
            end = resumeAt(grid, done, record, at, limit, scratch);
            continue;
        }
        // The trial's starts ran out before its end: the rest is not known.
        if (!record.complete) {
            at = record.count - 1;
            end = runCycle(grid, done, limit, scratch);
            continue;
        }
        loadWithDigits(grid, &record.codes[TrialRecord::capacity * cells], record.endPlaced);
        cycleCount = record.endCycle;
        return;
    }
}
}

ScratchAllocator scratchAllocator = zeroFilled;

int* allocateScratch(int count, const char* failureMessage)
{
    void* memory = scratchAllocator(static_cast<std::size_t>(count), sizeof(int));
    if (!memory) {
        std::fputs(failureMessage, stderr);
        std::exit(11);
    }
    return static_cast<int*>(memory);
}

int rowStep(int doneRows)
{
    return onGrid(doneRows, [=](auto& grid) {
        return sweepRows(
            grid, doneRows, rowScratch<std::remove_cvref_t<decltype(grid)>::base>().get());
    });
}

int columnStep(int doneColumns)
{
    return onGrid(doneColumns, [=](auto& grid) {
        return sweepColumns(
            grid, doneColumns, columnScratch<std::remove_cvref_t<decltype(grid)>::base>().get());
    });
}

int blockStep(int doneBlocks)
{
    return onGrid(doneBlocks, [=](auto& grid) {
        return sweepBlocks(
            grid, doneBlocks, blockScratch<std::remove_cvref_t<decltype(grid)>::base>().get());
    });
}

int runCycles(int limit)
{
    cycleCount = 0;
    trace("pruning:\n");
    return onGrid(0, [&](auto& grid) { return runOn(grid, limit); });
}

int runCycles(int limit, StepObserver* observer)
{
    cycleCount = 0;
    trace("pruning:\n");
    return onGrid(0, [&](auto& grid) {
        StepLog log;
        log.observer = observer;
        grid.log = observer ? &log : nullptr;
        return runOn(grid, limit);
    });
}

int runCycles(int limit, TrialRecord& record)
{
    cycleCount = 0;
    trace("pruning:\n");
    return onGrid(0, [&](auto& grid) { return runTrial(grid, limit, record); });
}

void runCyclesWithDigits(int limit, const TrialRecord& record)
{
    trace("pruning:\n");
    onGrid(0, [&](auto& grid) {
        runWithDigits(grid, limit, record);
        return 0;
    });
}

int singleOf(int row, int col)
{
    const int code = workBoard[row][col];
    const int candidates = code & cellcode::candidateMask(workSide);
    if (!candidates) {
        trace("Error in the sudoku! A cell don't have any possible values: \n", code);
        trace("i=", row);
        trace("j=", col);
        return -1;
    }
    return isSingleMask(candidates) ? digitOfSingle(candidates) : 0;
}

void placeDigit(int row, int col, int digit)
{
    onGrid(0, [=](auto& grid) {
        grid.placeDigit(row, col, digit);
        return 0;
    });
}

int countCandidates(int row, int col)
{
    return bitCount(workBoard[row][col] & cellcode::candidateMask(workSide));
}

bool sameCandidates(int a, int b) { return (a >> 1) == (b >> 1); }

int nextBlockCell(int& row, int& col)
{
    const int base = workBase;
    ++col;
    if (col % base != 0)
        return 0;
    ++row;
    col -= base;
    if (row % base != 0)
        return 0;
    row -= base;
    col += base;
    if (col < workSide)
        return 1;
    col = 0;
    row += base;
    return row >= workSide ? 2 : 1;
}

void clearBlockOutsideRow(int row, int segment, int mask)
{
    onGrid(0, [=](auto& grid) {
        grid.clearOutsideLine(RowOf { grid, row }, segment, mask);
        return 0;
    });
}

void clearBlockOutsideColumn(int col, int segment, int mask)
{
    onGrid(0, [=](auto& grid) {
        grid.clearOutsideLine(ColumnOf { grid, col }, segment, mask);
        return 0;
    });
}

void clearRowOutsideBlock(int blockTop, int blockLeft, int offset, int mask)
{
    onGrid(0, [=](auto& grid) {
        grid.clearOutsideBlock(RowOf { grid, blockTop + offset }, blockLeft, mask);
        return 0;
    });
}

void clearColumnOutsideBlock(int blockTop, int blockLeft, int offset, int mask)
{
    onGrid(0, [=](auto& grid) {
        grid.clearOutsideBlock(ColumnOf { grid, blockLeft + offset }, blockTop, mask);
        return 0;
    });
}

int countOpenCells()
{
    return onGrid(0, [](auto& grid) { return countOpenOn(grid); });
}

int allSingles()
{
    return onGrid(1, [](auto& grid) { return allSinglesOn(grid); });
}

int checkCandidateSums()
{
    return onGrid(0, [](auto& grid) { return checkCandidateSumsOn(grid); });
}

int checkDigitSums()
{
    return onGrid(0, [](auto& grid) { return eachDigitOnceOn(grid, false) ? 1 : 0; });
}
