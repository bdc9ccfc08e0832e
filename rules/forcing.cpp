// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "finders.h"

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
        Grid grid;
        bool broken = false;
        int length = 0; // the steps taken
    };

    // How far an assumption is followed.
    enum class Depth { singles, subsets, nested };

    // Looks for an assumption that ends in a contradiction, the shortest unless firstFound, then
    // for agreements.
    bool findForcing(const Grid& grid, Depth depth, bool firstFound, Step& step);

    // The grid after the assumption, followed as far as the depth goes.
    Outcome follow(const Grid& start, int cell, int digit, Depth depth)
    {
        Outcome outcome { start };
        outcome.grid.place(cell, digit);
        const Limits limits { depth == Depth::subsets ? RuleSet::subsets : RuleSet::hidden, false };
        while (outcome.grid.openCount() > 0 && !outcome.grid.broken()) {
            std::optional<Step> step = nextStep(outcome.grid, limits);
            if (!step && depth == Depth::nested) {
                Step inner;
                if (findForcing(outcome.grid, Depth::singles, true, inner))
                    step = std::move(inner);
            }
            if (!step)
                break;
            apply(*step, outcome.grid);
            ++outcome.length;
        }
        outcome.broken = outcome.grid.broken();
        return outcome;
    }

    std::string assumption(const Geometry& geo, int cell, int digit)
    {
        return cellName(cell, geo.side) + '=' + digitText(std::uint32_t(1) << digit);
    }

    // Whether every outcome agrees on a placement or removal that the grid does not yet know;
    // fills the step with it.
    bool agreement(const Grid& grid, const std::vector<Outcome>& outcomes, Step& step)
    {
        for (int cell = 0; cell < grid.cellCount(); ++cell) {
            if (!grid.candidates(cell))
                continue;
            int digit = -1;
            std::uint32_t kept = 0;
            for (const Outcome& outcome : outcomes) {
                if (outcome.broken)
                    continue;
                const int value = outcome.grid.value(cell);
                digit = digit == -1 || digit == value ? value : 0;
                kept |= value ? std::uint32_t(1) << value : outcome.grid.candidates(cell);
            }
            if (digit > 0) {
                step.cell = cell;
                step.digit = digit;
                return true;
            }
            if (digit == -1)
                continue;
            if (removeFrom(grid, cell, grid.candidates(cell) & ~kept, step))
                return true;
        }
        return false;
    }

    // Tries every candidate as an assumption, the cells with fewest candidates first, then the
    // cells and units whose every option agrees.
    bool findForcing(const Grid& grid, Depth depth, bool firstFound, Step& step)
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
        // What each candidate forces, kept for the agreements below.
        std::vector<std::vector<Outcome>> byCell(size_t(grid.cellCount()));
        int shortest = -1;
        for (int cell : cells) {
            for (std::uint32_t rest = grid.candidates(cell); rest; rest &= rest - 1) {
                const int digit = std::countr_zero(rest);
                Outcome outcome = follow(grid, cell, digit, depth);
                if (outcome.broken && (shortest < 0 || outcome.length < step.weight)) {
                    step.removals.clear();
                    removeFrom(grid, cell, std::uint32_t(1) << digit, step);
                    step.digits = std::uint32_t(1) << digit;
                    step.cells = { cell };
                    step.chain = { ChainNode { { cell }, digit, true } };
                    step.weight = outcome.length;
                    step.reason
                        = "assuming " + assumption(geo, cell, digit) + " leads to a contradiction";
                    shortest = outcome.length;
                }
                byCell[size_t(cell)].push_back(std::move(outcome));
                if (shortest >= 0 && firstFound)
                    break;
            }
            if (shortest >= 0 && firstFound)
                break;
        }
        if (shortest >= 0) {
            step.weight = lengthBonus(shortest + 1);
            return true;
        }
        for (int cell : cells) {
            if (agreement(grid, byCell[size_t(cell)], step)) {
                step.digits = grid.candidates(cell);
                step.cells = { cell };
                step.weight = 5;
                step.reason = "every candidate of " + cellName(cell, side) + " ("
                    + digitText(grid.candidates(cell)) + ") leads to this";
                return true;
            }
        }
        for (int unit = 0; unit < grid.unitCount(); ++unit) {
            for (int digit = 1; digit <= side; ++digit) {
                const std::uint32_t places = grid.places(unit, digit);
                if (bitCount(places) < 2)
                    continue;
                std::vector<Outcome> outcomes;
                std::vector<int> where;
                for (std::uint32_t rest = places; rest; rest &= rest - 1) {
                    const int cell = geo.unitCells[size_t(unit)][size_t(std::countr_zero(rest))];
                    where.push_back(cell);
                    const std::vector<Outcome>& known = byCell[size_t(cell)];
                    const int index
                        = bitCount(grid.candidates(cell) & ((std::uint32_t(1) << digit) - 1));
                    outcomes.push_back(known[size_t(index)]);
                }
                if (agreement(grid, outcomes, step)) {
                    step.digits = std::uint32_t(1) << digit;
                    step.units = { unit };
                    step.cells = where;
                    step.weight = 5;
                    step.reason = "every place of " + digitText(step.digits) + " in "
                        + unitText(geo, unit) + " (" + cellsText(geo, where) + ") leads to this";
                    return true;
                }
            }
        }
        return false;
    }

}

bool findForcingChain(const Grid& grid, const Limits&, int, Step& step)
{
    return findForcing(grid, Depth::singles, false, step);
}

bool findForcingNet(const Grid& grid, const Limits&, int nested, Step& step)
{
    if (!findForcing(grid, nested ? Depth::nested : Depth::subsets, true, step))
        return false;
    step.reason.insert(0, nested ? "nested net: " : "net: ");
    return true;
}

}
