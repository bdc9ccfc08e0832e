// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_ROUTINES_H
#define SOLVER_ROUTINES_H

#include "solver/state.h"

#include <cstddef>
#include <vector>

// The engine's routines one by one, on the board of the solver state (state.h), for the tests
// that check each of them and for the entry points. Each is the engine's own code for the
// base of the state; with a base outside 2..5 the steps hand back their done mask and the
// other routines do nothing and give 0 (allSingles 1).

// The three elimination steps. Each sweeps the units of its kind whose bit is clear in the
// done mask it is given, applies the rules that the switches turn on (the line and block
// interplay and identical subsets only from cycle 5 on), and returns the mask with the units it
// settled added: those whose every cell was a digit or resolved to one candidate. An open cell
// found without candidates ends the step at once with -1.
int rowStep(int doneRows);
int columnStep(int doneColumns);
int blockStep(int doneBlocks);

// Runs cycles of the row, column and block steps until every block is settled, a step meets
// a contradiction or the limit is reached, then judges the board: 2 when no cell is open and
// every unit holds each digit once, 1 when every open cell is resolved and so resolved every
// unit holds each digit once, 0 otherwise.
int runCycles(int limit);

class StepObserver;

// runCycles telling the observer every step.
int runCycles(int limit, StepObserver* observer);

// What solve's trial, which writes no digits, leaves for its last pass, which runs the same
// rules on the same board and writes them. The two runs go alike, a cell placed by the trial
// and kept open with its one candidate being a digit in the other, until a cycle in which the
// trial parts from the other: block pointing places a cell there only because a placed cell
// is still open (see pointLines), or the trial meets a contradiction. From the start of such a
// cycle, or of its block step when the parting came there, the run with digits has to be
// carried out; but it mostly comes back to where the trial stood at a later cycle start within
// a cycle or two, and from there it goes as the trial went, up to the next parting or to the
// end.
// velmoro2-bench, solve against a last pass of its own: simple 1.79x -> 3.15x qqwing, easy
// 2.07x -> 3.37x, intermediate 1.81x -> 2.16x, expert 4.80x -> 7.85x. Coming back after a
// parting, rather than running on to the end: easy 2.94x -> 3.37x, intermediate 1.83x -> 2.16x.
struct TrialRecord
{
    // Where the trial stood, as the run with digits would stand there.
    struct Standing
    {
        int doneRows;
        int doneColumns;
        int doneBlocks;
        // The units that the run with digits would sweep.
        unsigned dirtyRows;
        unsigned dirtyColumns;
        unsigned dirtyBlocks;
        // The cells placed, a bit per column for each row.
        unsigned placed[largestSide];
    };

    // Where the trial stood at the start of a cycle.
    struct CycleStart
    {
        // The cycles done before.
        int cycle;
        Standing standing;
        // Whether the trial parts from the run with digits in the cycle that begins here.
        bool parts;
        // Where it stood when the cycle's block step began, kept when the row and column steps
        // met no contradiction: a parting in the block step (block pointing's, or a
        // contradiction there) leaves the run with digits the same up to that point, so it
        // takes over there, with whether a cell had changed in the cycle as that run sees it.
        // Against taking over at the start of the cycle, CPU per solve on the bench's puzzles,
        // median of seven runs, two rounds: intermediate 21.42 -> 19.64 us and 21.31 -> 19.23
        // us, expert 11.77 -> 11.18 us, the other grades level.
        bool atBlocksKept;
        bool changedBeforeBlocks;
        Standing atBlocks;
    };

    // The latest cycle start before the first parting, and every one after it, up to the
    // capacity.
    static constexpr int capacity = 16;
    CycleStart starts[capacity];
    int count = 0;
    bool complete = true;
    // Where the trial ended.
    int endCycle = 0;
    unsigned endPlaced[largestSide];
    // The codes of the board, row by row, at each start kept and then at the end.
    std::vector<int> codes;
    // The codes at each start's block step.
    std::vector<int> blockCodes;
};

// runCycles for solve's trial, keeping the record.
int runCycles(int limit, TrialRecord& record);

// The last pass of solve at the rules in force, with digits written, from the board that the
// trial started from: taken over from the trial's record, on the board as the trial left it.
void runCyclesWithDigits(int limit, const TrialRecord& record);

// For an open cell: its only candidate, 0 when it has two or more, -1 when it has none.
int singleOf(int row, int col);

// Rules the digit out of every open cell of the cell's row, column and block. The cell itself
// keeps the digit when digits are being filled in, and otherwise gets its code back. A digit
// outside 1..side rules nothing out.
void placeDigit(int row, int col, int digit);

// The number of candidate bits (1..side) of the cell.
int countCandidates(int row, int col);

// True when the two codes are equal once bit 0 is dropped from both.
bool sameCandidates(int a, int b);

// Moves the cursor to the next cell in block order (blocks left to right and bands top to
// bottom, each block row by row) and returns 0 inside the same block, 1 on entering the next
// block and 2 past the last one.
int nextBlockCell(int& row, int& col);

// The removals of the rules that tie lines to blocks. The mask holds candidate bits only.
//
// Line claiming: the row's candidates in the mask lie in its segment, so the other rows of the
// band lose them in that segment's columns. Places nothing and tests nothing.
void clearBlockOutsideRow(int row, int segment, int mask);
void clearBlockOutsideColumn(int col, int segment, int mask);

// Block pointing: the block's candidates in the mask lie in its row (or column) at the offset,
// so the rest of that line loses them. A cell left with one candidate gets it placed; one left
// with none is only traced, as the next singles pass that reaches it reports it.
void clearRowOutsideBlock(int blockTop, int blockLeft, int offset, int mask);
void clearColumnOutsideBlock(int blockTop, int blockLeft, int offset, int mask);

// The judgement of a board at the end of a run.
// The number of open cells.
int countOpenCells();
// 1 when no open cell has two or more candidates. A cell without candidates passes here; the
// checks below reject it.
int allSingles();
// 1 when every open cell is resolved and every row, column and block, counting an open cell as
// its one candidate, holds each digit 1..side exactly once.
int checkCandidateSums();
// 1 when every row, column and block holds each digit 1..side exactly once, every cell counted
// by its code; meant for a board without open cells.
int checkDigitSums();

// Where the steps get their zero-filled scratch arrays: std::calloc, unless a test puts an
// allocator in its place to see how the solver meets an exhausted heap.
using ScratchAllocator = void* (*)(std::size_t count, std::size_t size);
extern ScratchAllocator scratchAllocator;

// Returns count zero-filled ints, to be released with std::free. When the heap is exhausted
// there is no way to go on: the message goes to the standard error stream and the process
// ends with exit status 11.
int* allocateScratch(int count, const char* failureMessage);

#endif
