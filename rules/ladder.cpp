// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ladder.h"

#include "finders.h"

#include "board/symbols.h"

#include <algorithm>
#include <array>

namespace rules {

namespace {

    // The weights follow the explainer scale that rates the public collections, so that a rating
    // reads the same as theirs; the rules it has no name for sit where its chains would find them.
    constexpr std::array<Rule, 36> table { {
        { Technique::hiddenSingle, "hidden single", RuleSet::hidden, 10, findFullHouse, 0 },
        { Technique::hiddenSingle, "hidden single", RuleSet::hidden, 12, findHiddenSingle, 1 },
        { Technique::hiddenSingle, "hidden single", RuleSet::hidden, 15, findHiddenSingle, 0 },
        { Technique::pointing, "pointing", RuleSet::intersections, 17, findDirectPointing, 0 },
        { Technique::hiddenPair, "hidden pair", RuleSet::subsets, 20, findDirectHiddenSubset, 2 },
        { Technique::nakedSingle, "naked single", RuleSet::singles, 23, findNakedSingle, 0 },
        { Technique::hiddenTriple, "hidden triple", RuleSet::subsets, 25, findDirectHiddenSubset,
            3 },
        { Technique::pointing, "pointing", RuleSet::intersections, 26, findPointing, 0 },
        { Technique::claiming, "claiming", RuleSet::intersections, 28, findClaiming, 0 },
        { Technique::nakedPair, "naked pair", RuleSet::subsets, 30, findNakedSubset, 2 },
        { Technique::xWing, "X-Wing", RuleSet::fish, 32, findFish, 2 },
        { Technique::hiddenPair, "hidden pair", RuleSet::subsets, 34, findHiddenSubset, 2 },
        { Technique::nakedTriple, "naked triple", RuleSet::subsets, 36, findNakedSubset, 3 },
        { Technique::swordfish, "Swordfish", RuleSet::fish, 38, findFish, 3 },
        { Technique::hiddenTriple, "hidden triple", RuleSet::subsets, 40, findHiddenSubset, 3 },
        { Technique::skyscraper, "Skyscraper", RuleSet::wings, 40, findSkyscraper, 0 },
        { Technique::twoStringKite, "2-String Kite", RuleSet::wings, 41, findTwoStringKite, 0 },
        { Technique::xyWing, "XY-Wing", RuleSet::wings, 42, findXyWing, 0 },
        { Technique::finnedXWing, "finned X-Wing", RuleSet::fish, 43, findFinnedFish, 2 },
        { Technique::emptyRectangle, "empty rectangle", RuleSet::wings, 43, findEmptyRectangle, 0 },
        { Technique::xyzWing, "XYZ-Wing", RuleSet::wings, 44, findXyzWing, 0 },
        { Technique::uniqueRectangle, "unique rectangle", RuleSet::chains, 45, findUniqueRectangle,
            0 },
        { Technique::nakedQuad, "naked quad", RuleSet::subsets, 50, findNakedSubset, 4 },
        { Technique::jellyfish, "Jellyfish", RuleSet::fish, 52, findFish, 4 },
        { Technique::finnedSwordfish, "finned Swordfish", RuleSet::fish, 54, findFinnedFish, 3 },
        { Technique::hiddenQuad, "hidden quad", RuleSet::subsets, 54, findHiddenSubset, 4 },
        { Technique::wWing, "W-Wing", RuleSet::wings, 62, findWWing, 0 },
        { Technique::simpleColouring, "simple colouring", RuleSet::chains, 64, findSimpleColouring,
            0 },
        { Technique::finnedJellyfish, "finned Jellyfish", RuleSet::fish, 66, findFinnedFish, 4 },
        { Technique::xChain, "X-chain", RuleSet::chains, 66, findXChain, 0 },
        { Technique::xyChain, "XY-chain", RuleSet::chains, 66, findXyChain, 0 },
        { Technique::alternatingChain, "alternating chain", RuleSet::chains, 70,
            findAlternatingChain, 0 },
        { Technique::alsXz, "ALS-XZ", RuleSet::chains, 72, findAlsXz, 0 },
        { Technique::forcingChain, "forcing chain", RuleSet::forcing, 75, findForcingChain, 0 },
        { Technique::forcingNet, "forcing net", RuleSet::forcing, 90, findForcingNet, 0 },
        { Technique::forcingNet, "forcing net", RuleSet::forcing, 95, findForcingNet, 1 },
    } };

}

// The table has static storage, so the span stays valid. Its rows run in order of weight, and
// nextStep depends on that order to try the lightest rules first.
std::span<const Rule> ladder() { return table; }

namespace {

    // Compares RuleSet values by order, so the enumerators must run from the easiest set to the
    // hardest. The unique rectangle also needs limits.unique, since its reasoning holds only for a
    // puzzle with a single solution.
    bool within(const Rule& rule, const Limits& limits)
    {
        return rule.set <= limits.upTo
            && (rule.technique != Technique::uniqueRectangle || limits.unique);
    }

    // Hands the rule's steps to take, each labelled with the rule and its weight.
    template <typename Take>
    bool findWith(const Rule& rule, const Grid& grid, const Limits& limits, Take take)
    {
        auto label = [&](Step&& step) {
            step.technique = rule.technique;
            step.set = rule.set;
            // Added rather than assigned, so a weight the finder already put in the step is kept:
            // 2 from a rule of weight 70 makes 72.
            step.weight += rule.weight;
            return take(std::move(step));
        };
        return rule.find(grid, limits, rule.param, StepSink(label));
    }

}

// Reduces a step to what it changes, whatever rule or reasoning led there, and returns false if
// that change was added before. Placing 6 in a cell and removing 1 and 2 from it (mask 6) would
// give the same word, so the top bit marks placements.
bool SeenChanges::add(const Step& step)
{
    constexpr std::uint64_t placement = std::uint64_t(1) << 63;
    std::vector<std::uint64_t> key;
    if (step.cell >= 0) {
        key.push_back(placement | std::uint64_t(step.cell) << 32 | std::uint64_t(step.digit));
    } else {
        key.reserve(step.removals.size());
        for (const Removal& removal : step.removals)
            key.push_back(std::uint64_t(removal.cell) << 32 | removal.digits);
        // Finders may list the same removals in another order; sorting makes their keys equal.
        std::sort(key.begin(), key.end());
    }
    return keys.insert(std::move(key)).second;
}

// Each word is mixed in by xor and multiply, so the hash depends on their order, which add has
// fixed by sorting. Multiplying carries bits only upwards; the final shift brings high bits back
// into the low ones.
size_t SeenChanges::Hash::operator()(const std::vector<std::uint64_t>& key) const
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (std::uint64_t part : key)
        hash = (hash ^ part) * 0x100000001b3u;
    return size_t(hash ^ (hash >> 29));
}

// Returns the first step of the first rule in table order that finds one, or nothing when no rule
// within the limits does. Returning true from the callback tells the finder that this step is
// enough.
std::optional<Step> nextStep(const Grid& grid, const Limits& limits)
{
    for (const Rule& rule : table) {
        if (!within(rule, limits))
            continue;
        std::optional<Step> found;
        findWith(rule, grid, limits, [&](Step&& step) {
            found = std::move(step);
            return true;
        });
        if (found)
            return found;
    }
    return std::nullopt;
}

// Collects the steps of every rule within the limits, in table order, and gives an empty list for
// a broken grid.
std::vector<Step> allSteps(const Grid& grid, const Limits& limits)
{
    std::vector<Step> steps;
    if (grid.broken())
        return steps;
    for (const Rule& rule : table) {
        if (!within(rule, limits))
            continue;
        // The forcing rules, the last resort, are listed from the first that finds a step only:
        // each one after it proves again what that one does, the longer way, and following
        // every candidate that deep took two thirds of the time of listing every step.
        if (rule.set == RuleSet::forcing && !steps.empty() && steps.back().set == RuleSet::forcing)
            break;
        // Made anew for each table row, so repeats are dropped within one row only: two rules that
        // lead to the same change are both listed.
        SeenChanges seen;
        findWith(rule, grid, limits, [&](Step&& step) {
            // The key is built from the step before it is moved away.
            if (seen.add(step))
                steps.push_back(std::move(step));
            // False asks the finder to go on to its next step, unlike in nextStep.
            return false;
        });
    }
    return steps;
}

// A cell of 0 or more makes the step a placement, and its removals are then ignored; place clears
// the peers itself. Otherwise each removal goes through the grid, which keeps its derived masks in
// step.
void apply(const Step& step, Grid& grid)
{
    if (step.cell >= 0) {
        grid.place(step.cell, step.digit);
        return;
    }
    for (const Removal& removal : step.removals)
        grid.remove(removal.cell, removal.digits);
}

Rating rate(const Board& board, const Limits& limits)
{
    // The walk gets a grid of its own to change, so the caller's board stays as it was; the
    // callback ignores the steps.
    Grid grid(board);
    return walk(grid, limits, [](const Step&, const Grid&) {});
}

// Rows and columns are counted from 1: cell 43 on side 9 is 43 / 9 = 4 and 43 % 9 = 7, so r5c8.
std::string cellName(int cell, int side)
{
    return 'r' + std::to_string(cell / side + 1) + 'c' + std::to_string(cell % side + 1);
}

// Cells that lose the same digits are named together. If cells 0 and 2 of a side 9 board lose 2
// and cell 1 loses 5, the text is "r1c1 r1c3 -2 r1c2 -5", the groups coming in the order of their
// lowest cell.
std::string changeText(const Step& step, int side)
{
    if (step.cell >= 0)
        return cellName(step.cell, side) + " = " + symbolOf(step.digit);
    // Sorts a copy, as the step itself must keep its order.
    std::vector<Removal> removals = step.removals;
    std::stable_sort(removals.begin(), removals.end(),
        [](const Removal& a, const Removal& b) { return a.cell < b.cell; });
    std::string text;
    std::vector<bool> done(removals.size());
    for (size_t first = 0; first < removals.size(); ++first) {
        if (done[first])
            continue;
        // Starts at first, so the group's own cell is named by the same code, and done keeps later
        // rounds from naming a cell twice.
        for (size_t other = first; other < removals.size(); ++other) {
            if (!done[other] && removals[other].digits == removals[first].digits) {
                done[other] = true;
                if (!text.empty())
                    text += ' ';
                text += cellName(removals[other].cell, side);
            }
        }
        text += " -" + digitText(removals[first].digits);
    }
    return text;
}

// Lists the symbols from the lowest digit up; an empty mask gives an empty text.
std::string digitText(std::uint32_t digits)
{
    std::string text;
    for (; digits; digits &= digits - 1)
        text += symbolOf(std::countr_zero(digits));
    return text;
}

// The quotient by side picks the kind and the remainder the number within it: unit 23 on side 9 is
// 2 and 5, so "block 6".
std::string unitText(const Geometry& geo, int unit)
{
    static constexpr std::array<const char*, 3> kinds { "row ", "column ", "block " };
    return kinds[size_t(unit / geo.side)] + std::to_string(unit % geo.side + 1);
}

// The kind is read from the first unit alone, so all units must be of one kind. Units 0, 3 and 7
// on side 9 give "rows 1, 4 and 8"; an empty list gives an empty text.
std::string unitsText(const Geometry& geo, const std::vector<int>& units)
{
    static constexpr std::array<const char*, 3> kinds { "rows ", "columns ", "blocks " };
    if (units.size() == 1)
        return unitText(geo, units.front());
    std::string text = units.empty() ? std::string() : kinds[size_t(units.front() / geo.side)];
    for (size_t index = 0; index < units.size(); ++index) {
        if (index > 0)
            text += index + 1 == units.size() ? " and " : ", ";
        text += std::to_string(units[index] % geo.side + 1);
    }
    return text;
}

std::string cellsText(const Geometry& geo, const std::vector<int>& cells)
{
    std::string text;
    for (int cell : cells) {
        if (!text.empty())
            text += ' ';
        text += cellName(cell, geo.side);
    }
    return text;
}

// A node may hold several cells, joined by a bar. With "=" the digit is in one of them, with "<>"
// it is in none.
std::string nodeText(const Geometry& geo, const ChainNode& node)
{
    std::string text;
    for (int cell : node.cells) {
        if (!text.empty())
            text += '|';
        text += cellName(cell, geo.side);
    }
    text += node.on ? "=" : "<>";
    text += symbolOf(node.digit);
    return text;
}

// Adds a removal to a step being built and tells whether the cell really holds any of the digits.
// Asking for mask 6 where the candidates are 12 records only 4, so a step never claims a removal
// that changes nothing.
bool removeFrom(const Grid& grid, int cell, std::uint32_t digits, Step& step)
{
    digits &= grid.candidates(cell);
    if (!digits)
        return false;
    // Merging keeps one entry per cell, which SeenChanges and changeText rely on to compare and
    // group by whole masks. The result is true even if the digits were already listed.
    for (Removal& removal : step.removals) {
        if (removal.cell == cell) {
            removal.digits |= digits;
            return true;
        }
    }
    step.removals.push_back({ cell, digits });
    return true;
}

// Counts the ceilings a length exceeds: 4, 6, 8, 12, 16, 24 and so on. Lengths up to 4 earn 0, 5
// and 6 earn 1, and a length of 10 passes 4, 6 and 8 and earns 3.
int lengthBonus(int length)
{
    int bonus = 0;
    int ceiling = 4;
    bool odd = false;
    while (length > ceiling) {
        ++bonus;
        // The factors 3/2 and 4/3 alternate, doubling the ceiling every two rounds. Multiplying
        // before dividing keeps each value exact: 4 * 3 / 2 is 6, then 6 * 4 / 3 is 8.
        ceiling = odd ? ceiling * 4 / 3 : ceiling * 3 / 2;
        odd = !odd;
    }
    return bonus;
}

}
