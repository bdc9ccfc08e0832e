// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"

#include "solver/steplog.h"

#include <span>
#include <vector>

// What one step of a run did, as a person following the board sees it.
struct StepChange
{
    // False for a removal that clears nothing a person still sees: the givens' own digits
    // leaving their units, which is where anyone reading a puzzle starts, and any repeat.
    bool shown = false;
    // The candidate bits that left the changed cells; for a placement, the digit's bit.
    int removed = 0;
    // A removal's first changed cell, its candidate bits once the step is done: what a hidden
    // single's removal leaves the cell holding.
    int kept = 0;
    // The step's changed cells that lost a candidate, in the engine's order; valid until the
    // next step is applied.
    std::span<const Cell> changed;
};

// Follows a run's steps on a board of its own, as a person reads the puzzle: every open cell
// starts with the candidates its givens leave it, where the engine clears the givens' digits
// unit by unit as it first sweeps them. So a step is told by what it changes on that board;
// the engine reports a step's cells and digits as the rule found them on its own.
class StepReplay
{
public:
    explicit StepReplay(const Board& puzzle);

    // Does the step on the board it follows and tells what it changed.
    StepChange apply(const Step& step);

    // The board as the steps so far have left it: the digits placed and the candidates left.
    const Board& board() const { return current; }

private:
    Board current;
    std::vector<Cell> changed;
};
