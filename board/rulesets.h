// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The rule sets a puzzle can be solved with, from the easiest to the hardest, each including
// those before it. The companion's --rules, its ratings, the generator and the window's hint
// all name a set through this table, so adding a set is an enumerator and a row.
enum class RuleSet : int {
    singles, // naked singles
    hidden, // and hidden singles
    intersections, // and block pointing and line claiming
    subsets, // and identical subsets: every rule of the engine, as solve uses
    // The sets past the engine's, which the ladder of rules/ adds to it.
    fish, // and X-Wing, Swordfish, Jellyfish, finned or not
    wings, // and Skyscraper, 2-String Kite, empty rectangle, XY-, XYZ- and W-Wing
    chains, // and colouring, X-, XY- and alternating chains, ALS-XZ, unique rectangles
    forcing, // and forcing chains and nets: every rule there is
};

namespace rulesets {

struct Entry
{
    RuleSet rules;
    // As the companion spells it in --rules and in its ratings.
    std::string_view name;
    // The engine's pruning level that switches on the set's rules; the sets past subsets run
    // the engine with every rule, as they take in all of its own.
    int pruningLevel;
};

inline constexpr std::array<Entry, 8> table { {
    { RuleSet::singles, "singles", 4 },
    { RuleSet::hidden, "hidden", 3 },
    { RuleSet::intersections, "intersections", 2 },
    { RuleSet::subsets, "subsets", 1 },
    { RuleSet::fish, "fish", 1 },
    { RuleSet::wings, "wings", 1 },
    { RuleSet::chains, "chains", 1 },
    { RuleSet::forcing, "forcing", 1 },
} };

constexpr bool inOrder()
{
    for (std::size_t index = 0; index < table.size(); ++index) {
        if (table[index].rules != RuleSet(index))
            return false;
    }
    return true;
}
static_assert(inOrder(), "the table lists every set once, in the enumeration's order");

}

constexpr const rulesets::Entry& entryOf(RuleSet rules)
{
    return rulesets::table[std::size_t(rules)];
}
constexpr std::string_view nameOf(RuleSet rules) { return entryOf(rules).name; }
constexpr int pruningLevelOf(RuleSet rules) { return entryOf(rules).pruningLevel; }
// Whether the set needs the ladder of rules/, past the engine's rules.
constexpr bool beyondEngine(RuleSet rules) { return rules > RuleSet::subsets; }
// The place of the set on the ladder, from 1 for the easiest.
constexpr int rankOf(RuleSet rules) { return int(rules) + 1; }

// The set of that name, in the table's spelling; nothing for any other name.
constexpr std::optional<RuleSet> ruleSetNamed(std::string_view name)
{
    for (const rulesets::Entry& entry : rulesets::table) {
        if (entry.name == name)
            return entry.rules;
    }
    return std::nullopt;
}

// The set just before rules, which the puzzles of rules must defeat; nothing for the first.
constexpr std::optional<RuleSet> easierThan(RuleSet rules)
{
    if (rules == rulesets::table.front().rules)
        return std::nullopt;
    return RuleSet(int(rules) - 1);
}

// Every name, as a sentence lists them: "singles, hidden, intersections or subsets".
inline std::string ruleSetNames()
{
    std::string names;
    for (std::size_t index = 0; index < rulesets::table.size(); ++index) {
        if (index > 0)
            names += index + 1 == rulesets::table.size() ? " or " : ", ";
        names += rulesets::table[index].name;
    }
    return names;
}
