// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board.h"

#include "solver/steplog.h"

// What one step of a run did, as a person following the board sees it.
struct StepChange
{
    // False for a step a person is not told: one that clears nothing, or one that only clears
    // the givens' own digits from their units, which is where anyone reading a puzzle starts.
    bool shown = false;
    // The candidate bits that left the changed cells; for a placement, the digit's bit.
    int removed = 0;
    // A removal's first changed cell, its candidate bits once the step is done: what a hidden
    // single's removal leaves the cell holding.
    int kept = 0;
};

// Follows a run's steps on a board of its own, from the board the run started from, so that
// each step can be told by what it did to the candidates at that moment: the engine reports a
// removal's digits as the rule found them, which may be more than the changed cells held.
class StepReplay
{
public:
    // The puzzle as read; its open cells start with the empty code, as a run's do.
    explicit StepReplay(const Board& puzzle);

    // Does the step on the board it follows and tells what it changed.
    StepChange apply(const Step& step);

    // The board as the steps so far have left it.
    const Board& board() const { return current; }

private:
    bool isGiven(Cell cell) const { return !puzzle.isOpen(puzzle.at(cell.row, cell.col)); }

    Board puzzle;
    Board current;
};
