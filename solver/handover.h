// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_HANDOVER_H
#define SOLVER_HANDOVER_H

// What a trial, which does not fill in digits, hands over to the last pass of solve, which runs
// the same rules on the same board and does.
//
// The two runs go step for step alike, a cell placed by the trial and kept open with its one
// candidate being a digit in the other, for as long as block pointing makes no difference
// between them (see pointLines). Where it does, the run with digits has to be carried out; but
// it mostly falls back into step with the trial within a cycle or two, and from a cycle start
// where it does, it goes as the trial went, up to the next difference or to the end.

// Where the trial stood at the start of a cycle.
struct CycleStart
{
    // The cycles done before.
    int cycle;
    int doneRows;
    int doneColumns;
    int doneBlocks;
    // The units that the run with digits would have to sweep again.
    unsigned dirtyRows;
    unsigned dirtyColumns;
    unsigned dirtyBlocks;
    // Whether, in the cycle that begins here, block pointing made a difference, or a step met
    // a contradiction: from here the run with digits has to be carried out.
    bool differs;
    // The codes as the grid holds them, and the placed cells, a bit per column for each row.
    int cells[25 * 28];
    unsigned placed[25];
};

struct Handover
{
    static constexpr int capacity = 16;
    // The latest cycle start before the first difference, and every one after it, up to the
    // capacity.
    CycleStart starts[capacity];
    int count = 0;
    bool complete = true;
    // Where the trial ended.
    int endCycle = 0;
    int endCells[25 * 28];
    unsigned endPlaced[25];
};

// runCycles for the trial, keeping the handover.
int runCycles(int limit, Handover& handover);

// The run with digits filled in, at the rules in force, from the board that the trial started
// from, to its end, taken over from the handover.
void runCyclesWithDigits(int limit, const Handover& handover);

#endif
