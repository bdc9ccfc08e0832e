// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/handover.h"

#include "solver/cellcode.h"
#include "solver/cycles.h"
#include "solver/dispatch.h"
#include "solver/driver.h"

#include <cstring>

namespace {

template <int Base> void keep(CycleStart& start, const Grid<Base>& grid, const Done& done)
{
    start.cycle = cycleCount;
    start.doneRows = done.rows;
    start.doneColumns = done.columns;
    start.doneBlocks = done.blocks;
    // A unit that the trial would pass over is one that the run with digits would pass over,
    // unless a placement wrote a digit into it since its last sweep.
    start.dirtyRows = grid.dirtyRows | grid.newlyPlacedRows;
    start.dirtyColumns = grid.dirtyColumns | grid.newlyPlacedColumns;
    start.dirtyBlocks = grid.dirtyBlocks | grid.newlyPlacedBlocks;
    start.differs = false;
    std::memcpy(start.placed, grid.placed, sizeof grid.placed);
    std::memcpy(start.cells, grid.cells, sizeof grid.cells);
}

template <int Base> void keepEnd(Handover& handover, const Grid<Base>& grid)
{
    handover.endCycle = cycleCount;
    std::memcpy(handover.endPlaced, grid.placed, sizeof grid.placed);
    std::memcpy(handover.endCells, grid.cells, sizeof grid.cells);
}

// Whether the run with digits stands where the trial stood at this cycle start.
template <int Base> bool inStep(Grid<Base>& grid, const Done& done, const CycleStart& start)
{
    using G = Grid<Base>;
    if (done != Done { start.doneRows, start.doneColumns, start.doneBlocks })
        return false;
    for (int row = 0; row < G::side; ++row) {
        for (int col = 0; col < G::side; ++col) {
            const int code = start.cells[row * G::stride + col];
            if (grid.at(row, col) != G::withDigit(code, (start.placed[row] >> col) & 1))
                return false;
        }
    }
    return true;
}

template <int Base> void takeOver(Grid<Base>& grid, Done& done, const CycleStart& start)
{
    grid.loadWithDigits(start.cells, start.placed);
    grid.dirtyRows = start.dirtyRows;
    grid.dirtyColumns = start.dirtyColumns;
    grid.dirtyBlocks = start.dirtyBlocks;
    done = { start.doneRows, start.doneColumns, start.doneBlocks };
    cycleCount = start.cycle;
}

// The run with digits from the first cycle start where it has to be carried out: cycle by
// cycle, and whenever it is back in step with the trial, on from the trial's next difference,
// or from the trial's end when there is none.
template <int Base>
void withDigitsFrom(Grid<Base>& grid, int limit, const Handover& handover, int at)
{
    Done done;
    takeOver(grid, done, handover.starts[at]);
    while (runCycle(grid, done, limit) == CycleEnd::Going) {
        int next = at + 1;
        while (next < handover.count && handover.starts[next].cycle < cycleCount)
            ++next;
        if (next == handover.count || handover.starts[next].cycle != cycleCount
            || !inStep(grid, done, handover.starts[next]))
            continue;
        at = next;
        while (at < handover.count && !handover.starts[at].differs)
            ++at;
        if (at < handover.count) {
            takeOver(grid, done, handover.starts[at]);
            continue;
        }
        // The trial's starts ran out before its end: the rest is not known.
        if (!handover.complete) {
            at = handover.count - 1;
            continue;
        }
        grid.loadWithDigits(handover.endCells, handover.endPlaced);
        cycleCount = handover.endCycle;
        return;
    }
}

}

int runCycles(int limit, Handover& handover)
{
    cycleCount = 0;
    trace("pruning:\n");
    return onGrid(true, 0, [&](auto& grid) {
        grid.watchFilling = true;
        handover.count = 0;
        handover.complete = true;
        bool differed = false;
        Done done;
        int result = 0;
        for (;;) {
            // Before the first difference only the latest start is needed.
            if (!differed)
                handover.count = 0;
            CycleStart* start = nullptr;
            if (handover.count < Handover::capacity) {
                start = &handover.starts[handover.count++];
                keep(*start, grid, done);
            } else {
                handover.complete = false;
            }
            grid.fillWouldDiffer = false;
            const CycleEnd end = runCycle(grid, done, limit);
            const bool differs = grid.fillWouldDiffer || end == CycleEnd::Contradiction;
            differed = differed || differs;
            if (start)
                start->differs = differs;
            if (end == CycleEnd::Contradiction)
                break;
            if (end == CycleEnd::Stopped) {
                result = verdictOf(grid, done);
                break;
            }
        }
        keepEnd(handover, grid);
        return result;
    });
}

void runCyclesWithDigits(int limit, const Handover& handover)
{
    trace("pruning:\n");
    int first = 0;
    while (first < handover.count && !handover.starts[first].differs)
        ++first;
    if (first < handover.count) {
        onGrid(true, 0, [&](auto& grid) {
            withDigitsFrom(grid, limit, handover, first);
            return 0;
        });
        return;
    }
    // No difference anywhere: the run with digits ends where the trial ended.
    const int stride = strideOf(workBase);
    const int candidates = candidateMaskOf(workSide);
    for (int row = 0; row < workSide; ++row) {
        for (int col = 0; col < workSide; ++col) {
            const int code = handover.endCells[row * stride + col];
            const int left = code & candidates;
            const bool placed = (handover.endPlaced[row] >> col) & 1;
            workBoard[row][col] = placed && isOpen(code, workOpenFlag) && isSingleMask(left)
                ? digitOfSingle(left)
                : code;
        }
    }
    cycleCount = handover.endCycle;
}
