// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TESTS_EXACTNESS_DIFFERENTIAL_H
#define TESTS_EXACTNESS_DIFFERENTIAL_H

#include <string>
#include <string_view>
#include <vector>

// The solver against the plain reference engine, cell for cell, on random boards of every base
// and random sequences of calls. Each comparison returns an empty text when the two agree
// throughout, and otherwise where and how they first part.

namespace exactness {

struct BaseRounds
{
    int base;
    int rounds;
};

// How many random boards each comparison draws per base: fewer on the larger boards, whose
// calls take longer. Setting VELMORO2_DIFFERENTIAL_SCALE to a number multiplies them, for a
// longer soak than the regular run wants.
std::vector<BaseRounds> callSequenceRounds();
std::vector<BaseRounds> routineRounds();

// Like the window, call after call of solve and prune on the same board, a cell typed in
// between now and then, with odd codes, selections, levels and bases among them.
std::string compareCallSequences(int base, int rounds);

// The engine's routines one by one, each from a state that some reference cycles left.
std::string compareRoutines(int base, int rounds);

struct NamedPuzzle
{
    const char* name;
    const char* puzzle;
};

// 9 x 9 puzzles on which the last pass of solve could part from a run of its own.
const std::vector<NamedPuzzle>& takeoverPuzzles();

// solve, and prune at level 0, on the puzzle as given.
std::string compareSolveTakeover(std::string_view puzzle);

}

#endif
