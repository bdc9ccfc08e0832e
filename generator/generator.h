// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"
#include "board/rulesets.h"
#include "generator/symmetry.h"
#include "search/search.h"

#include <optional>

// Puzzles made to need one rule set: elimination with that set solves them, with the set before
// it (singles before hidden, before intersections, before subsets) it does not, and no given, or
// no symmetric group of givens, can go without losing the first.

namespace generator {

struct Request
{
    int base = 3; // 2 to 5
    RuleSet rules = RuleSet::singles;
    Symmetry symmetry = Symmetry::none;
};

// How many full boards one puzzle may take before the request counts as out of reach: far more
// than any reachable request needs. The rarest, 9 x 9 subsets with a symmetry, took 31 boards a
// puzzle on average and up to 187 in 300 puzzles, so 200 failed about one puzzle in 700 of
// them; at 2,000 a reachable request fails about once in 10^28.
inline constexpr int boardsPerPuzzle = 2000;

// Makes one puzzle from the random state; the same state gives the same puzzle. Nothing when no
// puzzle was found within boardsPerPuzzle full boards, or the base is outside 2..5.
std::optional<Board> generatePuzzle(const Request& request, search::SearchRandom& random);

// Whether one run of the engine with the rules solves the puzzle; false for a base outside
// 2..5.
bool solvesWith(const Board& puzzle, RuleSet rules);

}
