// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "librarychecks.h"

#include "generator/generator.h"
#include "search/search.h"

#include <fstream>

namespace exactness {

namespace {

    // Tests a search and a puzzle generator by the properties of their results, and returns the
    // first broken one as text. Solution counts are compared with a file of known counts.
    // Generated boards go through checkGenerator, which first shows that a seed repeats its board
    // and then hands the board to checkGeneratedPuzzle for uniqueness, difficulty, symmetry and
    // redundant givens. Both paths use this bound, a finite 2^40, where a search should not be cut
    // short.
    constexpr std::uint64_t noLimit = std::uint64_t(1) << 40;

}

std::string compareCountsWithQqwing(const std::string& folder)
{
    const std::string path = folder + "/qqwing-counts.csv";
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line))
        return "cannot read " + path;
    int puzzles = 0;
    while (std::getline(in, line)) {
        const std::size_t comma = line.find(',');
        // The comma must follow the 81 cells of a 9 x 9 board. A line without a comma gives npos,
        // which differs from 81 too, so an empty line is refused as well.
        if (comma != 81)
            return path + ": not a puzzle and a count: " + line;
        std::vector<int> digits;
        for (std::size_t cell = 0; cell < comma; ++cell)
            digits.push_back(line[cell] == '.' ? 0 : line[cell] - '0');
        const std::uint64_t expected = std::stoull(line.substr(comma + 1));
        const search::SolutionCount counted = search::countSolutions(3, digits, noLimit, noLimit);
        // An inexact count fails even when its number happens to match.
        if (!counted.exact || counted.solutions != expected) {
            return line.substr(0, comma) + ": " + std::to_string(counted.solutions)
                + " solutions, qqwing counts " + std::to_string(expected);
        }
        ++puzzles;
    }
    // A file with nothing after its header has tested nothing, so it must not pass.
    return puzzles > 0 ? std::string() : path + " holds no puzzle";
}

std::string checkGeneratedPuzzle(const Board& puzzle, RuleSet rules, generator::Symmetry symmetry)
{
    const std::string set(nameOf(rules));
    // Two is enough here: telling one solution from several needs no full count.
    const search::SolutionCount count
        = search::countSolutions(puzzle.base, puzzle.digits(), 2, noLimit);
    if (count.solutions != 1)
        return std::to_string(count.solutions) + " solutions";
    if (!generator::solvesWith(puzzle, rules))
        return set + " do not solve it";
    // A rule set with nothing easier before it skips this test.
    const std::optional<RuleSet> easier = easierThan(rules);
    if (easier && generator::solvesWith(puzzle, *easier))
        return std::string(nameOf(*easier)) + " solve it too";
    // The first cell of a group says whether the group is given, and the others must agree. If the
    // first is given and another is open, isOpen equals given and the symmetry is broken.
    for (const std::vector<int>& group : generator::symmetricGroups(puzzle.side(), symmetry)) {
        const bool given = !puzzle.isOpen(puzzle.cells[std::size_t(group.front())]);
        // A new copy for each group, so that groups are emptied one at a time and not on top of
        // each other.
        Board emptied = puzzle;
        for (const int cell : group) {
            if (puzzle.isOpen(puzzle.cells[std::size_t(cell)]) == given)
                return "the givens break the symmetry at cell " + std::to_string(cell);
            emptied.cells[std::size_t(cell)] = puzzle.emptyCode();
        }
        if (given && generator::solvesWith(emptied, rules))
            return set + " still solve it without the givens from cell "
                + std::to_string(group.front());
    }
    return {};
}

const std::vector<GeneratorRequest>& generatorRequests()
{
    using generator::Symmetry;
    // Small boards and the easier sets, so that the check stays quick; 4 x 4 puzzles all fall
    // to naked singles.
    static const std::vector<GeneratorRequest> requests {
        { { 2, RuleSet::singles, Symmetry::none }, 1 },
        { { 2, RuleSet::singles, Symmetry::rotate180 }, 2 },
        { { 2, RuleSet::singles, Symmetry::mirror }, 3 },
        { { 3, RuleSet::singles, Symmetry::none }, 1 },
        { { 3, RuleSet::singles, Symmetry::rotate90 }, 2 },
        { { 3, RuleSet::hidden, Symmetry::rotate180 }, 3 },
        { { 3, RuleSet::hidden, Symmetry::diagonal }, 4 },
    };
    return requests;
}

std::string nameOf(const GeneratorRequest& request)
{
    return std::to_string(request.request.base) + "-" + std::string(nameOf(request.request.rules))
        + "-symmetry" + std::to_string(int(request.request.symmetry)) + "-seed"
        + std::to_string(request.seed);
}

std::string checkGenerator(const GeneratorRequest& request)
{
    search::SearchRandom random(request.seed);
    const std::optional<Board> puzzle = generator::generatePuzzle(request.request, random);
    if (!puzzle)
        return "no puzzle";
    // The first run has advanced its random source, so the repeat needs a new one from the same
    // seed.
    search::SearchRandom again(request.seed);
    const std::optional<Board> same = generator::generatePuzzle(request.request, again);
    if (!same || same->cells != puzzle->cells)
        return "a second run from the same seed made another puzzle";
    return checkGeneratedPuzzle(*puzzle, request.request.rules, request.request.symmetry);
}

}
