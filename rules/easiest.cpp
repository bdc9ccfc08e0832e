// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "easiest.h"

#include <array>

namespace rules {

namespace {

    // The ladder's sets a walk with fewer rules may be asked to try: fish, wings and chains.
    constexpr int forkCount = int(RuleSet::forcing) - int(RuleSet::fish);

    // A walk that a set's rules limit takes the same steps as a walk with more rules up to the
    // first step past the set: the table is tried in one order, and a finder sees only the grid
    // and the limits' flags, the same for all these walks. So the walk with fewer rules can start
    // from the grid before that step. This took rating the qqwing expert file from 1.99 s to
    // 1.67 s: the walks with fewer rules had been a quarter of the time, and are a tenth.
    class Forks
    {
    public:
        // Walks the grid with the rules up to the set, from the given number of steps past
        // the givens, keeping the grid before its first step past each easier set that has
        // none kept yet.
        Rating walk(Grid& grid, RuleSet upTo, int stepsBefore)
        {
            int steps = stepsBefore;
            // Only the steps' rules and weights count here, so they are not told.
            Limits limits { upTo, true };
            limits.told = false;
            return rules::walk(grid, limits, [&](const Step& step, const Grid& before) {
                for (int set = int(RuleSet::fish); set < int(upTo) && set < int(step.set); ++set) {
                    Fork& fork = forks[size_t(set - int(RuleSet::fish))];
                    if (!fork.grid) {
                        fork.grid = before;
                        fork.steps = steps;
                        fork.stuck = triedFirst(RuleSet(set), step.technique);
                    }
                }
                ++steps;
            });
        }

        // Whether the walk with the rules up to the set solves the puzzle, given that the walk
        // with the next set did.
        bool solves(RuleSet set)
        {
            Fork& fork = forks[size_t(int(set) - int(RuleSet::fish))];
            // No step past the set: the walk with it is the one that solved the puzzle.
            if (!fork.grid)
                return true;
            if (fork.stuck)
                return false;
            // An easier set that parted at the same step parts again later on this walk, or
            // never: its grid is taken from there, further on.
            for (int easier = int(RuleSet::fish); easier < int(set); ++easier) {
                Fork& other = forks[size_t(easier - int(RuleSet::fish))];
                if (other.steps == fork.steps)
                    other.grid.reset();
            }
            return walk(*fork.grid, set, fork.steps).solved;
        }

    private:
        struct Fork
        {
            std::optional<Grid> grid;
            int steps = -1;
            // Every rule of the set came before the rule of the step past it, and found nothing
            // on the grid kept: the walk with the set stops there.
            bool stuck = false;
        };

        // Whether every rule of the set comes before the technique's rules in the table. For the
        // chains, before every forcing step, this spares the walk with the chains the round of
        // finders that found nothing there already, the longest of chain searches among them:
        // rating 600 of the bank's diabolical bucket took 4.39 rather than 4.48 billion
        // instructions.
        static bool triedFirst(RuleSet set, Technique technique)
        {
            const std::span<const Rule> rules = ladder();
            size_t lastOfSet = 0;
            size_t firstOfTechnique = rules.size();
            for (size_t index = 0; index < rules.size(); ++index) {
                if (rules[index].set <= set)
                    lastOfSet = index;
                if (rules[index].technique == technique && firstOfTechnique == rules.size())
                    firstOfTechnique = index;
            }
            return lastOfSet < firstOfTechnique;
        }
        std::array<Fork, forkCount> forks;
    };

}

Grade grade(const Board& puzzle, bool findEasiest)
{
    Grade grade;
    Forks forks;
    Grid grid(puzzle);
    grade.rating = forks.walk(grid, RuleSet::forcing, 0);
    if (!findEasiest || !grade.rating.solved)
        return grade;
    RuleSet easiest = std::max(grade.rating.hardest, RuleSet::fish);
    while (easiest > RuleSet::fish && forks.solves(RuleSet(int(easiest) - 1)))
        easiest = RuleSet(int(easiest) - 1);
    grade.easiest = easiest;
    return grade;
}

}
