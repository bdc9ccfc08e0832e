// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/ladder.h"

#include <optional>

// A puzzle's grade on the ladder: the walk with every rule from the givens, and the easiest of
// the ladder's sets that solves it. No toolkit.

namespace rules {

struct Grade
{
    // The walk with every rule, unique rectangles included, from the givens.
    Rating rating;
    // When that walk solves the puzzle and the easiest set is asked for: from fish up, the
    // hardest set that walk used, or one before it where a walk with fewer rules gets through,
    // going down while the next walk still solves it.
    std::optional<RuleSet> easiest;
};

// The puzzle must have one solution: unique rectangles take it for granted.
Grade grade(const Board& puzzle, bool findEasiest);

}
