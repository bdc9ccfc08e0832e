// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_STEPLOG_H
#define SOLVER_STEPLOG_H

#include "board/board.h"
#include "board/rulesets.h"

#include <span>

// The step log: what a run did, one step at a time, for the callers that explain, rate or hint.
// Words as in solver.h. A run reports its steps only when it is handed an observer (solveWith);
// without one it does the same work and reports nothing.

// The rule behind a step.
enum class Rule : unsigned char {
    // A digit cell's digit leaves the open cells of its unit: removals only. Every open cell
    // meets them once per unit at the start of a run; an explanation for people usually hides
    // them, as they only restate the givens.
    unitDigits,
    // An open cell with one candidate left gets it placed.
    nakedSingle,
    // A candidate that one open cell of the unit alone holds: that cell keeps only its unique
    // candidates, and is placed when that leaves one. Keeping two unique candidates is a
    // removal under this rule that places nothing.
    hiddenSingle,
    // The block's candidates in the digits lie in one of its rows (or columns) only, so the
    // rest of that line loses them.
    blockPointing,
    // The line's candidates in the digits lie in one segment only, so the rest of that
    // segment's block loses them.
    lineClaiming,
    // n open cells of the unit with the same n candidates, the digits: the unit's other open
    // cells lose them.
    identicalSubset,
};

// A row, column or block, each numbered from 0; blocks row-major as in solver.h.
struct Unit
{
    UnitKind kind;
    int index;

    bool operator==(const Unit&) const = default;
};

// One step. The spans point into the engine's own buffers and are valid only during the
// observer's call: copy what is to be kept.
//
// A placement (digit > 0): cell gets the digit. With digits written (every run of solveWith)
// it becomes a digit cell; without, it stays open with the digit as its one candidate. Then
// every cell in changed, each an open cell of the placed cell's row, column or block, loses the
// digit's candidate bit. A cell is placed at most once per run.
//
// A removal (digit == 0): every cell in changed, each open, loses the candidate bits of digits
// that it holds; each of them holds at least one. cell is unused ({-1, -1}).
//
// So replaying the steps in order from the board the run started from (open cells holding the
// empty code) gives the board the run ended with, cell for cell: for a placement, write the
// digit into cell (or with digits kept open, clear its other candidate bits), then clear the
// digit's bit in every changed cell; for a removal, clear digits in every changed cell.
// No step changes bit 0 or the open flag of any cell but a placed one.
struct Step
{
    Rule rule;
    // The cycle of the run, from 1: blockPointing, lineClaiming and identicalSubset only act
    // from cycle 5 on.
    int cycle;
    // Where the rule looked: the unit swept for singles and unitDigits; the block for
    // blockPointing; the line for lineClaiming; the unit of the subset.
    Unit unit;
    // Where the cells in changed lie: the line pointed along for blockPointing, the block for
    // lineClaiming, the same as unit for the other rules. A placement's changed cells lie in
    // the placed cell's row, column and block, whatever this says.
    Unit target;
    // The placed digit, 1..side; 0 for a removal.
    int digit;
    // Candidate bits, bit d for digit d: the digits removed (for a placement the digit's bit).
    int digits;
    Cell cell;
    // The cells that justify the step:
    //   unitDigits       the unit's digit cells holding the digits;
    //   nakedSingle      the placed cell itself;
    //   hiddenSingle     the unit's other open cells, none of which holds the digits;
    //   blockPointing    the block's open cells in the target line holding the digits;
    //   lineClaiming     the line's open cells in the target block holding the digits;
    //   identicalSubset  the n cells of the subset.
    std::span<const Cell> because;
    // The cells whose candidates the step clears, in the order the engine clears them; empty
    // for a placement that clears nothing beyond the placed cell.
    std::span<const Cell> changed;
};

// Handed to a run, it is told every step in the order the run makes them.
class StepObserver
{
public:
    virtual ~StepObserver() = default;
    virtual void step(const Step& step) = 0;
};

// One run of the engine with the rules of the set that writes every digit it places, as far as
// elimination goes: every open cell first gets the empty code, then cycles of the row, column
// and block steps run until every block is settled, a contradiction is met or 50 cycles have
// passed. No trial, no selected cell. Returns the run's verdict: 2 when the board ends with no
// open cell and every unit holding each digit 1..side once (a board already complete and
// correct included), 0 otherwise (a contradiction, cells left unresolved, or a unit without
// some digit), and 0 with the board untouched for a base outside 2..5. A board it cannot solve
// keeps the digits placed so far and its other open cells the candidates they had then.
// With an observer every step is reported to it as it is made; with none the run is as fast as
// solve's. Sets the thread's rule switches as that run leaves them.
int solveWith(int** board, int base, RuleSet rules, StepObserver* observer = nullptr);

#endif
