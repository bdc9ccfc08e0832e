// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A search that guesses, apart from the elimination engine: it tries each candidate of a cell
// in turn, so it counts every solution of any puzzle, and it fills boards with random solutions.
//
// base    the side of a block, 2 to 5; the board is side x side, side = base * base.
// digits  side * side ints, row by row: 0 for an empty cell, 1..side for a given. Any other
//         value is a given that no solution can hold.
// node    one candidate tried in one cell. Each node costs about the same on one board size,
//         so a budget of nodes bounds the work whatever the machine.
//
// Neither function keeps state between calls; both are safe on any number of threads at once
// (the engine keeps its state per thread).

#include "board/board.h"

#include <cstdint>
#include <random>
#include <span>

namespace search {

struct SolutionCount
{
    std::uint64_t solutions = 0; // found before the search stopped
    bool exact = true; // false when the budget ran out first: then more may exist
    std::uint64_t nodes = 0; // the work done
};

// Counts the solutions, stopping at limit: a count equal to the limit means "limit or more".
// Deductions go first, and a puzzle they decide costs no node: one that sound rules solve has
// one solution, one where they meet a contradiction (or whose givens clash) has none. The
// search's own singles (and on big boards pointing and claiming) come first; on boards from
// 16 x 16 up, what they leave goes to the elimination engine with every rule, and only what
// that leaves open is searched, from the candidates it kept. When the search
// needs more than budget nodes it stops with exact false, and solutions says only how many it
// had found by then. A base outside 2..5, a span of the wrong length or a limit of 0 count
// nothing.
SolutionCount countSolutions(
    int base, std::span<const int> digits, std::uint64_t limit, std::uint64_t budget);

// The same for a board of cell codes: every open cell counts as empty, whatever candidates it
// holds, and a code below the open flag outside 1..side as a given that no solution holds.
SolutionCount countSolutions(const Board& board, std::uint64_t limit, std::uint64_t budget);

enum class FillResult {
    Filled, // digits holds a full board that keeps every given
    NoSolution, // no full board keeps the givens; digits is unchanged
    OverBudget, // none found within the budget; digits is unchanged
};

// The random source of fillRandomly: its sequence is fixed by the C++ standard, so one seed
// gives the same board on every build.
using SearchRandom = std::mt19937_64;

// Fills the empty cells with one solution, picked by trying candidates in random order, and
// restarting now and then with a fresh order so that an unlucky first choice cannot stall a big
// empty board. The same random state gives the same board. A base outside 2..5 or a span of the
// wrong length gives NoSolution.
FillResult fillRandomly(
    int base, std::span<int> digits, SearchRandom& random, std::uint64_t budget);

}
