// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/generator.h"

#include "rules/ladder.h"
#include "solver/steplog.h"

#include <algorithm>
#include <utility>

namespace generator {

namespace {

    // Enough for a 25 x 25 board from empty, which takes a few thousand nodes when the random
    // order does not stall.
    constexpr std::uint64_t fillBudget = 10'000'000;

    // The engine's copy of a puzzle, kept between runs so that each test of a removal only
    // copies the cells.
    class EngineBoard
    {
    public:
        bool solves(const Board& puzzle, RuleSet rules)
        {
            work.base = puzzle.base;
            std::copy_n(puzzle.cells.begin(), puzzle.cellCount(), work.cells.begin());
            Board::Rows rows = work.rows();
            const int result = solveWith(rows.matrix(), work.base, rules);
            if (result == 2 || result < 0 || !beyondEngine(rules))
                return result == 2;
            // The ladder goes on from the engine's candidates, which is far quicker than from
            // the givens. Without unique rectangles: they would take the one solution for
            // granted, which is what the puzzle must earn.
            rules::Grid grid(work);
            return rules::walk(
                grid, rules::Limits { rules, false }, [](const rules::Step&, const rules::Grid&) {})
                .solved;
        }

    private:
        Board work;
    };

    // Empties the groups in turn, in the order given, keeping each emptied while the rules
    // still solve the board. A run of the engine may find more with more givens but, within
    // its cycle limit, not always: so the passes go on until one empties nothing, and then
    // every group left has been seen to be needed by the board as it ends.
    void removeWhileSolvable(EngineBoard& engine, Board& puzzle,
        std::vector<const std::vector<int>*> groups, RuleSet rules)
    {
        std::vector<int> kept;
        for (bool emptied = true; emptied;) {
            emptied = false;
            std::vector<const std::vector<int>*> needed;
            for (const std::vector<int>* group : groups) {
                kept.clear();
                for (const int cell : *group) {
                    kept.push_back(puzzle.cells[size_t(cell)]);
                    puzzle.cells[size_t(cell)] = puzzle.emptyCode();
                }
                if (engine.solves(puzzle, rules)) {
                    emptied = true;
                    continue;
                }
                for (size_t index = 0; index < group->size(); ++index)
                    puzzle.cells[size_t((*group)[index])] = kept[index];
                needed.push_back(group);
            }
            groups = std::move(needed);
        }
    }

    // The standard shuffle's sequence is left to each library; this one is the same on every
    // build, so a seed gives the same puzzles everywhere the engine gives the same runs.
    template <class T> void shuffle(std::vector<T>& items, search::SearchRandom& random)
    {
        for (size_t index = items.size(); index > 1; --index)
            std::swap(items[index - 1], items[size_t(random() % index)]);
    }

}

bool solvesWith(const Board& puzzle, RuleSet rules)
{
    if (puzzle.base < 2 || puzzle.base > 5)
        return false;
    EngineBoard engine;
    return engine.solves(puzzle, rules);
}

std::optional<Board> generatePuzzle(const Request& request, search::SearchRandom& random)
{
    if (request.base < 2 || request.base > 5)
        return std::nullopt;
    const int side = request.base * request.base;
    const std::vector<std::vector<int>> groups = symmetricGroups(side, request.symmetry);
    const std::optional<RuleSet> easier = easierThan(request.rules);
    EngineBoard engine;

    for (int board = 0; board < boardsPerPuzzle; ++board) {
        std::vector<int> digits(size_t(side * side), 0);
        if (search::fillRandomly(request.base, digits, random, fillBudget)
            != search::FillResult::Filled)
            continue;
        Board puzzle = Board::fromDigits(request.base, digits);
        std::vector<const std::vector<int>*> order;
        order.reserve(groups.size());
        for (const std::vector<int>& group : groups)
            order.push_back(&group);
        shuffle(order, random);
        removeWhileSolvable(engine, puzzle, std::move(order), request.rules);
        if (!easier || !engine.solves(puzzle, *easier))
            return puzzle;
    }
    return std::nullopt;
}

}
