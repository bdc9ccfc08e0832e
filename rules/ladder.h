// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/grid.h"
#include "rules/step.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// The ladder of deductions people use, one table of rules from the easiest to the hardest, and
// the walks over it that explain, rate, hint and generate share. No toolkit.

namespace rules {

struct Limits
{
    RuleSet upTo = RuleSet::forcing;
    // Unique rectangles hold only for a puzzle with one solution: the caller must know it.
    bool unique = false;
    // And its solved cells alone have one solution too, so that no candidate crossed out can
    // hide a second one. Only then are rectangles whose corners lack one of the digits taken,
    // and the types past the first two (types 3 to 6, the hidden rectangle), whose steps rest
    // on more cells than the rectangle's own.
    bool uniqueWithoutMarks = false;
    // The rarer forms of some rules too: almost locked sets of five cells and pairs of them linked
    // twice, and chains with a group at one end and a cell that sees it at the other. Without
    // them the walk on a puzzle's givens takes the steps it always took.
    bool allForms = false;
    // Whether the steps are told: their cells, units and reasons. A caller that only applies
    // them, as the forcing rules do while following an assumption, leaves them out. Leaving
    // out the singles' and intersections' words took rating the bank's diabolical sample
    // from 0.162 s to 0.157 s.
    bool told = true;
};

// Where a finder hands each step it sees, filled in; answers whether to stop looking. A plain
// reference to a callable, so that handing on a step costs one indirect call and nothing is
// allocated.
class StepSink
{
public:
    template <typename Take>
    explicit StepSink(Take& take)
        : object(&take)
        , call([](void* taker, Step&& step) {
            return (*static_cast<Take*>(taker))(std::move(step));
        })
    { }

    bool operator()(Step&& step) const { return call(object, std::move(step)); }

private:
    void* object;
    bool (*call)(void*, Step&&);
};

// Hands every step of the rule that changes the grid to the sink, in the rule's own order,
// until the sink says stop; returns whether it did. The ladder sets the rule, set and weight
// from the table (a finder adds to the weight for a long chain).
using Finder = bool (*)(const Grid& grid, const Limits& limits, int param, const StepSink& sink);

struct Rule
{
    Technique technique;
    const char* name; // "X-Wing"
    RuleSet set;
    int weight; // tenths on the explainer scale; chains add to it with their length
    Finder find;
    int param; // what the finder is told: a subset's or fish's size, a single's unit kind
};

// Every rule, ordered by weight: the order people learn them and the order they are tried in.
std::span<const Rule> ladder();

// The easiest step of the rules within the limits on a grid that is not broken, or nothing.
std::optional<Step> nextStep(const Grid& grid, const Limits& limits);

// Every step of the rules within the limits on a grid that is not broken, none applied: the
// easiest rule's first, each rule's in the order it finds them, a change that one rule finds
// twice listed once.
std::vector<Step> allSteps(const Grid& grid, const Limits& limits);

// Does the step to the grid: places its digit or takes its removals.
void apply(const Step& step, Grid& grid);

struct Rating
{
    bool solved = false; // every cell placed
    bool broken = false; // a contradiction showed up: the puzzle has no solution
    int weight = 0; // the hardest step's weight, in tenths; 0 without steps
    RuleSet hardest = RuleSet::singles; // the set of the hardest rule used
    int steps = 0;
};

// Walks the ladder from the board, easiest step first, until it is solved or stuck. Calls
// onStep(step, grid before the step) for every step when given.
template <typename OnStep> Rating walk(Grid& grid, const Limits& limits, OnStep onStep)
{
    Rating rating;
    while (grid.openCount() > 0) {
        if (grid.broken()) {
            rating.broken = true;
            return rating;
        }
        std::optional<Step> step = nextStep(grid, limits);
        if (!step)
            return rating;
        onStep(*step, grid);
        if (step->weight > rating.weight)
            rating.weight = step->weight;
        if (step->set > rating.hardest)
            rating.hardest = step->set;
        ++rating.steps;
        apply(*step, grid);
    }
    rating.broken = grid.broken();
    rating.solved = !rating.broken;
    return rating;
}

Rating rate(const Board& board, const Limits& limits);

// The change in the companion's words: "r3c5 = 7" or "r2c7 r8c7 -5", cells grouped by the
// digits they lose.
std::string changeText(const Step& step, int side);
// "r3c5", from 1.
std::string cellName(int cell, int side);

}
