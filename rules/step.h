// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/rulesets.h"

#include <cstdint>
#include <string>
#include <vector>

// One deduction of the ladder, whatever its rule: what it places or removes and why. Words as in
// grid.h.

namespace rules {

enum class Technique : unsigned char {
    nakedSingle,
    hiddenSingle,
    pointing,
    claiming,
    nakedPair,
    nakedTriple,
    nakedQuad,
    hiddenPair,
    hiddenTriple,
    hiddenQuad,
    xWing,
    swordfish,
    jellyfish,
    finnedXWing,
    finnedSwordfish,
    finnedJellyfish,
    skyscraper,
    twoStringKite,
    emptyRectangle,
    xyWing,
    xyzWing,
    wWing,
    simpleColouring,
    xChain,
    xyChain,
    alternatingChain,
    alsXz,
    uniqueRectangle,
    forcingChain,
    forcingNet,
};

struct Removal
{
    int cell;
    std::uint32_t digits;
};

// A link of a chain: the digit in one cell, or in a group of cells of one block and line, is
// true (on) or false.
struct ChainNode
{
    std::vector<int> cells;
    int digit = 0;
    bool on = false;
};

struct Step
{
    Technique technique = Technique::nakedSingle;
    RuleSet set = RuleSet::singles;
    // On the explainer scale, in tenths: 12 for a hidden single in a block.
    int weight = 0;
    // The digits the pattern is about.
    std::uint32_t digits = 0;
    // Where the rule looked (a fish's base lines, a subset's unit, a pointing block) and what
    // it covers (a fish's cover lines, the line a block points along); either may be empty.
    std::vector<int> units;
    std::vector<int> cover;
    // The cells that justify the step.
    std::vector<int> cells;
    // A placement: the cell and its digit; cell is -1 for a removal.
    int cell = -1;
    int digit = 0;
    // The candidates a removal takes away, each cell once and holding them.
    std::vector<Removal> removals;
    // For chains and forcing: the route from the first node to the last.
    std::vector<ChainNode> chain;
    // Why, in English, after the change: "X-Wing on 5 in rows 2 and 8, columns 3 and 7".
    std::string reason;
};

}
