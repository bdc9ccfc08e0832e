// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "finders.h"
#include "scratch.h"

#include <algorithm>

// Forcing chains and nets, the last resort: take a candidate as true and follow what it forces.
// If that ends in a contradiction, the candidate goes. If every candidate of a cell, or every
// place of a digit in a unit, forces the same placement or removal, it holds. A chain follows
// singles only; a net follows the rules up to subsets as well; a nested net follows singles and,
// where they stop, forcing chains inside the assumption.

namespace rules {

namespace {

    struct Outcome
    {
        explicit Outcome(const Grid& from)
            : grid(from)
        { }

        Grid grid;
        bool broken = false;
        int length = 0; // the steps taken
    };

    // The outcomes of every assumption of one search, each made in place and never moved, in
    // room kept between calls: the agreements point at them rather than copy them. In a
    // vector of vectors that grew, copied again for the units' agreements, they made rating
    // top1465 take 13.5 s of user and 3.3 s of system time, against 10.8 s and none now.
    struct Outcomes
    {
        std::vector<Outcome> all;
    };

    using OutcomeList = std::vector<const Outcome*>;

    // How far an assumption is followed.
    enum class Depth { singles, subsets, nested };

    // Hands on the assumptions that end in a contradiction, the shortest first unless
    // firstFound (then as found), then the agreements of the cells and units whose options
    // all hold up; whether the sink said stop.
    bool findForcing(const Grid& grid, Depth depth, bool firstFound, const StepSink& sink);

    // The grid after the assumption, followed as far as the depth goes, from the outcome that
    // holds the grid before it.
    void follow(Outcome& outcome, int cell, int digit, Depth depth)
    {
        outcome.grid.place(cell, digit);
        Limits limits { depth == Depth::subsets ? RuleSet::subsets : RuleSet::hidden, false };
        limits.told = false;
        while (outcome.grid.openCount() > 0 && !outcome.grid.broken()) {
            std::optional<Step> step = nextStep(outcome.grid, limits);
            if (!step && depth == Depth::nested) {
                auto keep = [&](Step&& inner) {
                    step = std::move(inner);
                    return true;
                };
                findForcing(outcome.grid, Depth::singles, true, StepSink(keep));
            }
            if (!step)
                break;
            apply(*step, outcome.grid);
            ++outcome.length;
        }
        outcome.broken = outcome.grid.broken();
    }

    std::string assumption(const Geometry& geo, int cell, int digit)
    {
        return cellName(cell, geo.side) + '=' + digitText(std::uint32_t(1) << digit);
    }

    // Hands on every placement or removal that all the outcomes agree on and the grid does not
    // yet know, each filled in by describe; whether the sink said stop.
    template <typename Describe>
    bool agreements(
        const Grid& grid, const OutcomeList& outcomes, Describe describe, const StepSink& sink)
    {
        for (int cell = 0; cell < grid.cellCount(); ++cell) {
            if (!grid.candidates(cell))
                continue;
            int digit = -1;
            std::uint32_t kept = 0;
            for (const Outcome* outcome : outcomes) {
                const int value = outcome->grid.value(cell);
                digit = digit == -1 || digit == value ? value : 0;
                kept |= value ? std::uint32_t(1) << value : outcome->grid.candidates(cell);
            }
            Step step;
            if (digit > 0) {
                step.cell = cell;
                step.digit = digit;
            } else if (digit == -1
                || !removeFrom(grid, cell, grid.candidates(cell) & ~kept, step)) {
                continue;
            }
            describe(step);
            if (sink(std::move(step)))
                return true;
        }
        return false;
    }

    bool anyBroken(const OutcomeList& outcomes)
    {
        return std::any_of(outcomes.begin(), outcomes.end(),
            [](const Outcome* outcome) { return outcome->broken; });
    }

    // Tries every candidate as an assumption, the cells with fewest candidates first, then the
    // cells and units whose every option agrees. An option that breaks is a step of its own,
    // so its cell and units give no agreement.
    bool findForcing(const Grid& grid, Depth depth, bool firstFound, const StepSink& sink)
    {
        const Geometry& geo = grid.geometry();
        const int side = grid.side();
        std::vector<int> cells;
        for (int cell = 0; cell < grid.cellCount(); ++cell)
            if (grid.candidates(cell))
                cells.push_back(cell);
        std::stable_sort(cells.begin(), cells.end(), [&](int a, int b) {
            return bitCount(grid.candidates(a)) < bitCount(grid.candidates(b));
        });
        // What each candidate forces, kept for the agreements below: the outcomes of a cell's
        // candidates from firstOf[cell] on, in the order of its digits.
        Borrowed<Outcomes> borrowed;
        std::vector<Outcome>& all = borrowed->all;
        all.clear();
        size_t total = 0;
        for (int cell : cells)
            total += size_t(bitCount(grid.candidates(cell)));
        all.reserve(total);
        std::vector<size_t> firstOf(size_t(grid.cellCount()));
        std::vector<Step> contradictions;
        for (int cell : cells) {
            firstOf[size_t(cell)] = all.size();
            for (std::uint32_t rest = grid.candidates(cell); rest; rest &= rest - 1) {
                const int digit = std::countr_zero(rest);
                Outcome& outcome = all.emplace_back(grid);
                follow(outcome, cell, digit, depth);
                if (outcome.broken) {
                    Step step;
                    removeFrom(grid, cell, std::uint32_t(1) << digit, step);
                    step.digits = std::uint32_t(1) << digit;
                    step.cells = { cell };
                    step.chain = { ChainNode { { cell }, digit, true } };
                    step.weight = outcome.length;
                    step.reason
                        = "assuming " + assumption(geo, cell, digit) + " leads to a contradiction";
                    if (firstFound) {
                        step.weight = lengthBonus(outcome.length + 1);
                        if (sink(std::move(step)))
                            return true;
                    } else {
                        contradictions.push_back(std::move(step));
                    }
                }
            }
        }
        const auto outcomesOf = [&](int cell, OutcomeList& list) {
            list.clear();
            const size_t first = firstOf[size_t(cell)];
            for (int index = 0; index < bitCount(grid.candidates(cell)); ++index)
                list.push_back(&all[first + size_t(index)]);
        };
        OutcomeList outcomes;
        // The weight holds the length until here.
        std::stable_sort(contradictions.begin(), contradictions.end(),
            [](const Step& a, const Step& b) { return a.weight < b.weight; });
        for (Step& step : contradictions) {
            step.weight = lengthBonus(step.weight + 1);
            if (sink(std::move(step)))
                return true;
        }
        for (int cell : cells) {
            outcomesOf(cell, outcomes);
            if (anyBroken(outcomes))
                continue;
            const std::uint32_t digits = grid.candidates(cell);
            const auto describe = [&](Step& step) {
                step.digits = digits;
                step.cells = { cell };
                step.weight = 5;
                step.reason = "every candidate of " + cellName(cell, side) + " ("
                    + digitText(digits) + ") leads to this";
            };
            if (agreements(grid, outcomes, describe, sink))
                return true;
        }
        for (int unit = 0; unit < grid.unitCount(); ++unit) {
            for (int digit = 1; digit <= side; ++digit) {
                const std::uint32_t places = grid.places(unit, digit);
                if (bitCount(places) < 2)
                    continue;
                outcomes.clear();
                std::vector<int> where;
                for (std::uint32_t rest = places; rest; rest &= rest - 1) {
                    const int cell = geo.unitCells[size_t(unit)][size_t(std::countr_zero(rest))];
                    where.push_back(cell);
                    const int index
                        = bitCount(grid.candidates(cell) & ((std::uint32_t(1) << digit) - 1));
                    outcomes.push_back(&all[firstOf[size_t(cell)] + size_t(index)]);
                }
                if (anyBroken(outcomes))
                    continue;
                const auto describe = [&](Step& step) {
                    step.digits = std::uint32_t(1) << digit;
                    step.units = { unit };
                    step.cells = where;
                    step.weight = 5;
                    step.reason = "every place of " + digitText(step.digits) + " in "
                        + unitText(geo, unit) + " (" + cellsText(geo, where) + ") leads to this";
                };
                if (agreements(grid, outcomes, describe, sink))
                    return true;
            }
        }
        return false;
    }

}

bool findForcingChain(const Grid& grid, const Limits&, int, const StepSink& sink)
{
    return findForcing(grid, Depth::singles, false, sink);
}

bool findForcingNet(const Grid& grid, const Limits&, int nested, const StepSink& sink)
{
    auto name = [&](Step&& step) {
        step.reason.insert(0, nested ? "nested net: " : "net: ");
        return sink(std::move(step));
    };
    return findForcing(grid, nested ? Depth::nested : Depth::subsets, true, StepSink(name));
}

}
