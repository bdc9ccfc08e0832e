// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "finders.h"
#include "scratch.h"

#include <algorithm>
#include <limits>
#include <span>

// Forcing chains and nets, the last resort: take a candidate as true and follow what it forces.
// If that ends in a contradiction, the candidate goes. If every candidate of a cell, or every
// place of a digit in a unit, forces the same placement or removal, it holds. A chain follows
// singles only; a net follows the rules up to subsets as well; a nested net follows singles and,
// where they stop, forcing chains inside the assumption.

namespace rules {

namespace {

    struct Outcome
    {
        bool broken = false;
        int length = 0; // the steps taken
    };

    // What every assumption of one search led to, kept for the agreements, in room kept
    // between calls. For each outcome, cellCount words: the candidates of a cell left open, or
    // the placed digit's bit with placedBit. Whole grids kept for every assumption made rating
    // top1465 take 13.5 s of user and 3.3 s of system time, and 10.8 s once they were made in
    // place; the words alone took rating the bank's forcing set from 2.55 s to 2.50 s.
    struct Outcomes
    {
        std::vector<Outcome> all;
        std::vector<std::uint32_t> cells;
    };

    constexpr std::uint32_t placedBit = 1; // bit 0 is no digit's

    // The outcomes of one cell's or unit's options, by their index in Outcomes::all.
    using OutcomeList = std::vector<size_t>;

    // How far an assumption is followed.
    enum class Depth { singles, subsets, nested };

    // Hands on the assumptions that end in a contradiction, the shortest first unless
    // firstFound (then as found), then the agreements of the cells and units whose options
    // all hold up; whether the sink said stop.
    bool findForcing(const Grid& grid, Depth depth, bool firstFound, const StepSink& sink);

    // A grid that knows the singles alone, for following assumptions through them: the
    // ladder's grid keeps what every other rule reads as well, and finding each single anew
    // through the ladder's table rescanned every unit and cell once a placement. It takes the
    // singles in the ladder's own order (the last cell of a row or column, a hidden single in
    // a block, in a row or column, a naked single; the lowest unit, digit or cell first), so
    // an assumption is followed exactly as the ladder would, step for step, and breaks at the
    // same placement. Up to MaxBase, in arrays of that size, so that starting the next
    // assumption is one plain copy. Following every assumption through it rather than the
    // ladder's grid took rating the bank's forcing set from 2.50 s to 2.06 s.
    template <int MaxBase> class SinglesGrid
    {
    public:
        static constexpr int sidesUpTo = MaxBase * MaxBase;
        static constexpr int cellsUpTo = sidesUpTo * sidesUpTo;
        static constexpr int unitsUpTo = 3 * sidesUpTo;
        using Cells = CellBits<(cellsUpTo + 63) / 64>;

        explicit SinglesGrid(const Grid& grid)
            : geo(&grid.geometry())
            , side(grid.side())
            , open(grid.openCount())
            , dead(grid.broken())
        {
            for (int cell = 0; cell < grid.cellCount(); ++cell) {
                masks[size_t(cell)] = grid.candidates(cell);
                values[size_t(cell)] = (unsigned char)grid.value(cell);
                if (isSingle(masks[size_t(cell)]))
                    naked.add(cell);
            }
            for (int digit = 1; digit <= side; ++digit)
                digitCells[size_t(digit)] = grid.cellsOf(digit).template narrowed<Cells::words>();
            for (int unit = 0; unit < grid.unitCount(); ++unit) {
                for (int digit = 1; digit <= side; ++digit)
                    places[size_t(unit)][size_t(digit)] = grid.places(unit, digit);
                solved[size_t(unit)] = grid.solvedDigitsIn(unit);
                lone[size_t(unit)] = grid.loneDigits(unit);
                if (unit < 2 * side) {
                    openIn[size_t(unit)] = (unsigned char)(side - bitCount(solved[size_t(unit)]));
                    noteOpen(unit);
                }
            }
        }

        bool broken() const { return dead; }
        // The cell's word of an outcome (see Outcomes).
        std::uint32_t word(int cell) const
        {
            const int digit = values[size_t(cell)];
            return digit ? std::uint32_t(1) << digit | placedBit : masks[size_t(cell)];
        }

        // Places the digit and takes it from the cell's peers.
        void place(int cell, int digit)
        {
            values[size_t(cell)] = (unsigned char)digit;
            --open;
            naked.remove(cell);
            const std::uint32_t bit = std::uint32_t(1) << digit;
            const auto& units = geo->cellUnits[size_t(cell)];
            // The digit leaves every cell of the cell's units at once, and each peer's other
            // units one by one below, rather than every unit of every cell that loses a digit
            // on its own: this took rating the bank's forcing set from 2.06 s to 1.82 s.
            for (unsigned char unit : units) {
                dead |= (solved[unit] & bit) != 0;
                solved[unit] |= bit;
                places[unit][size_t(digit)] = 0;
                lone[unit] &= ~bit;
                if (unit < 2 * side) {
                    --openIn[unit];
                    noteOpen(unit);
                }
            }
            const std::uint32_t others = masks[size_t(cell)] & ~bit;
            masks[size_t(cell)] = 0;
            digitCells[size_t(digit)].remove(cell);
            const auto& placesOf = geo->cellPlaces[size_t(cell)];
            for (std::uint32_t rest = others; rest; rest &= rest - 1) {
                const int other = std::countr_zero(rest);
                digitCells[size_t(other)].remove(cell);
                for (int kind = 0; kind < 3; ++kind)
                    leave(units[size_t(kind)], other, placesOf[size_t(kind)]);
            }
            const Cells hits = geo->peers[size_t(cell)].template narrowed<Cells::words>()
                & digitCells[size_t(digit)];
            digitCells[size_t(digit)] -= hits;
            hits.forEach([&](int peer) {
                std::uint32_t& mask = masks[size_t(peer)];
                mask &= ~bit;
                // A mask only shrinks: a single stays one until the cell is placed.
                if (isSingle(mask))
                    naked.add(peer);
                dead |= mask == 0;
                // Only the peer's units that the cell is not in still have the digit to lose.
                const auto& peerUnits = geo->cellUnits[size_t(peer)];
                for (int kind = 0; kind < 3; ++kind)
                    if (peerUnits[size_t(kind)] != units[size_t(kind)])
                        leave(peerUnits[size_t(kind)], digit,
                            geo->cellPlaces[size_t(peer)][size_t(kind)]);
            });
        }

        // Places the singles until none is left, the grid is solved or breaks, or most are
        // placed; how many.
        int followSingles(int most)
        {
            int placed = 0;
            while (placed < most && open > 0 && !dead) {
                int cell = -1;
                int digit = 0;
                if (lastOpenLines) {
                    const auto& unitCells = geo->unitCells[size_t(std::countr_zero(lastOpenLines))];
                    for (int place = 0; cell < 0; ++place)
                        if (!values[size_t(unitCells[size_t(place)])])
                            cell = unitCells[size_t(place)];
                    digit = std::countr_zero(masks[size_t(cell)]);
                } else if (const int unit = loneUnit(2 * side, 3 * side); unit >= 0) {
                    cell = loneCell(unit, digit);
                } else if (const int line = loneUnit(0, 2 * side); line >= 0) {
                    cell = loneCell(line, digit);
                } else if (!naked.empty()) {
                    cell = naked.first();
                    digit = std::countr_zero(masks[size_t(cell)]);
                } else {
                    break;
                }
                place(cell, digit);
                ++placed;
            }
            return placed;
        }

    private:
        static bool isSingle(std::uint32_t mask) { return mask && !(mask & (mask - 1)); }

        // The first unit from first to last with a digit of one place, or -1. Looked for when
        // the next single is wanted rather than kept up to date at every removal, which is
        // simpler and no slower: rating the bank's forcing set took 1.79 s against 1.83 s.
        int loneUnit(int first, int last) const
        {
            for (int unit = first; unit < last; ++unit)
                if (lone[size_t(unit)])
                    return unit;
            return -1;
        }

        // The place of the unit's lowest digit with one place, and that digit.
        int loneCell(int unit, int& digit) const
        {
            digit = std::countr_zero(lone[size_t(unit)]);
            const std::uint32_t where = places[size_t(unit)][size_t(digit)];
            return geo->unitCells[size_t(unit)][size_t(std::countr_zero(where))];
        }

        void noteOpen(int unit)
        {
            const std::uint64_t bit = std::uint64_t(1) << unit;
            lastOpenLines = openIn[size_t(unit)] == 1 ? lastOpenLines | bit : lastOpenLines & ~bit;
        }
        // The digit leaves the unit's cell at the place.
        void leave(int unit, int digit, int place)
        {
            const std::uint32_t bit = std::uint32_t(1) << digit;
            std::uint32_t& where = places[size_t(unit)][size_t(digit)];
            where &= ~(std::uint32_t(1) << place);
            lone[size_t(unit)] = (lone[size_t(unit)] & ~bit) | (isSingle(where) ? bit : 0);
            dead |= !where && !(solved[size_t(unit)] & bit);
        }

        const Geometry* geo;
        int side;
        std::array<std::uint32_t, cellsUpTo> masks {};
        std::array<unsigned char, cellsUpTo> values {};
        std::array<Cells, sidesUpTo + 1> digitCells {};
        std::array<std::array<std::uint32_t, sidesUpTo + 1>, unitsUpTo> places {};
        std::array<std::uint32_t, unitsUpTo> solved {};
        std::array<std::uint32_t, unitsUpTo> lone {};
        std::array<unsigned char, 2 * sidesUpTo> openIn {};
        // The cells with one candidate; the rows and columns (bit = unit) with one open cell.
        Cells naked;
        std::uint64_t lastOpenLines = 0;
        int open;
        bool dead;
    };

    // Follows each assumption in turn through the singles, from a copy of the grid before it,
    // keeps its outcome and tells it to done(cell, digit, outcome); whether done said stop.
    // Shortest: only an assumption that breaks sooner than every one before it matters, so
    // each is followed only until it cannot; the others' outcomes are left incomplete.
    template <int MaxBase, typename Done>
    bool followAllSingles(const Grid& grid, const std::vector<int>& cells, bool shortest,
        Outcomes& outcomes, Done done)
    {
        const SinglesGrid<MaxBase> before(grid);
        SinglesGrid<MaxBase> after(before);
        const int count = grid.cellCount();
        int most = std::numeric_limits<int>::max();
        for (int cell : cells) {
            for (std::uint32_t rest = grid.candidates(cell); rest; rest &= rest - 1) {
                const int digit = std::countr_zero(rest);
                after = before;
                after.place(cell, digit);
                Outcome outcome;
                if (!after.broken())
                    outcome.length = after.followSingles(most);
                // No shorter than the shortest so far, even when the assumption itself breaks:
                // then it is no better.
                outcome.broken = after.broken() && outcome.length <= most;
                if (outcome.broken && shortest)
                    most = outcome.length - 1;
                // Once one breaks, the shortest search's outcomes serve no agreement.
                if (!outcome.broken && most == std::numeric_limits<int>::max()) {
                    std::uint32_t* words
                        = outcomes.cells.data() + outcomes.all.size() * size_t(count);
                    for (int other = 0; other < count; ++other)
                        words[other] = after.word(other);
                }
                outcomes.all.push_back(outcome);
                if (done(cell, digit, outcome))
                    return true;
            }
        }
        return false;
    }

    // The grid after the assumption, followed as far as the depth goes, from the grid before it;
    // how many steps it took.
    int follow(Grid& grid, int cell, int digit, Depth depth)
    {
        grid.place(cell, digit);
        Limits limits { depth == Depth::subsets ? RuleSet::subsets : RuleSet::hidden, false };
        limits.told = false;
        int length = 0;
        while (grid.openCount() > 0 && !grid.broken()) {
            std::optional<Step> step = nextStep(grid, limits);
            if (!step && depth == Depth::nested) {
                auto keep = [&](Step&& inner) {
                    step = std::move(inner);
                    return true;
                };
                findForcing(grid, Depth::singles, true, StepSink(keep));
            }
            if (!step)
                break;
            apply(*step, grid);
            ++length;
        }
        return length;
    }

    // Follows each assumption in turn as far as the depth goes, from a copy of the grid before
    // it, keeps its outcome and tells it to done(cell, digit, outcome); whether done said stop.
    template <typename Done>
    bool followAll(
        const Grid& grid, const std::vector<int>& cells, Depth depth, Outcomes& outcomes, Done done)
    {
        Grid after(grid);
        const int count = grid.cellCount();
        for (int cell : cells) {
            for (std::uint32_t rest = grid.candidates(cell); rest; rest &= rest - 1) {
                const int digit = std::countr_zero(rest);
                after = grid;
                Outcome outcome;
                outcome.length = follow(after, cell, digit, depth);
                outcome.broken = after.broken();
                if (!outcome.broken) {
                    std::uint32_t* words
                        = outcomes.cells.data() + outcomes.all.size() * size_t(count);
                    for (int other = 0; other < count; ++other) {
                        const int value = after.value(other);
                        words[other] = value ? std::uint32_t(1) << value | placedBit
                                             : after.candidates(other);
                    }
                }
                outcomes.all.push_back(outcome);
                if (done(cell, digit, outcome))
                    return true;
            }
        }
        return false;
    }

    std::string assumption(const Geometry& geo, int cell, int digit)
    {
        return cellName(cell, geo.side) + '=' + digitText(std::uint32_t(1) << digit);
    }

    // Hands on every placement or removal that all the outcomes agree on and the grid does not
    // yet know, each filled in by describe; whether the sink said stop.
    template <typename Describe>
    bool agreements(const Grid& grid, const Outcomes& all, const OutcomeList& outcomes,
        Describe describe, const StepSink& sink)
    {
        const size_t count = size_t(grid.cellCount());
        for (int cell = 0; cell < grid.cellCount(); ++cell) {
            if (!grid.candidates(cell))
                continue;
            int digit = -1;
            std::uint32_t kept = 0;
            for (size_t outcome : outcomes) {
                const std::uint32_t word = all.cells[outcome * count + size_t(cell)];
                const int value = word & placedBit ? std::countr_zero(word & ~placedBit) : 0;
                digit = digit == -1 || digit == value ? value : 0;
                kept |= word & ~placedBit;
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

    bool anyBroken(const Outcomes& all, const OutcomeList& outcomes)
    {
        return std::any_of(outcomes.begin(), outcomes.end(),
            [&](size_t outcome) { return all.all[outcome].broken; });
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
        Outcomes& all = *borrowed;
        all.all.clear();
        size_t total = 0;
        for (int cell : cells)
            total += size_t(bitCount(grid.candidates(cell)));
        all.all.reserve(total);
        if (all.cells.size() < total * size_t(grid.cellCount()))
            all.cells.resize(total * size_t(grid.cellCount()));
        std::vector<size_t> firstOf(size_t(grid.cellCount()));
        for (size_t next = 0; int cell : cells) {
            firstOf[size_t(cell)] = next;
            next += size_t(bitCount(grid.candidates(cell)));
        }
        std::vector<Step> contradictions;
        const auto done = [&](int cell, int digit, const Outcome& outcome) {
            if (!outcome.broken)
                return false;
            Step step;
            removeFrom(grid, cell, std::uint32_t(1) << digit, step);
            step.digits = std::uint32_t(1) << digit;
            step.cells = { cell };
            step.chain = { ChainNode { { cell }, digit, true } };
            step.weight = outcome.length;
            step.reason = "assuming " + assumption(geo, cell, digit) + " leads to a contradiction";
            if (!firstFound) {
                contradictions.push_back(std::move(step));
                return false;
            }
            step.weight = lengthBonus(outcome.length + 1);
            return sink(std::move(step));
        };
        const auto followEvery = [&](bool shortest) {
            all.all.clear();
            return depth != Depth::singles ? followAll(grid, cells, depth, all, done)
                : grid.base() <= 3         ? followAllSingles<3>(grid, cells, shortest, all, done)
                                           : followAllSingles<5>(grid, cells, shortest, all, done);
        };
        // A walk takes the first step alone, and the shortest contradiction comes first: so it
        // is looked for on its own, each assumption followed only as long as it could beat the
        // shortest so far, and only if the sink asks for more is every assumption followed to
        // its end. This took rating the bank's forcing set from 1.79 s to 1.66 s.
        bool shortestHanded = false;
        if (depth == Depth::singles && !firstFound) {
            followEvery(true);
            if (!contradictions.empty()) {
                Step shortest = std::move(contradictions.back());
                shortest.weight = lengthBonus(shortest.weight + 1);
                if (sink(std::move(shortest)))
                    return true;
                shortestHanded = true;
                contradictions.clear();
                followEvery(false);
            }
        } else if (followEvery(false)) {
            return true;
        }
        const auto outcomesOf = [&](int cell, OutcomeList& list) {
            list.clear();
            const size_t first = firstOf[size_t(cell)];
            for (int index = 0; index < bitCount(grid.candidates(cell)); ++index)
                list.push_back(first + size_t(index));
        };
        OutcomeList outcomes;
        // The weight holds the length until here.
        std::stable_sort(contradictions.begin(), contradictions.end(),
            [](const Step& a, const Step& b) { return a.weight < b.weight; });
        for (Step& step : std::span(contradictions).subspan(shortestHanded ? 1 : 0)) {
            step.weight = lengthBonus(step.weight + 1);
            if (sink(std::move(step)))
                return true;
        }
        for (int cell : cells) {
            outcomesOf(cell, outcomes);
            if (anyBroken(all, outcomes))
                continue;
            const std::uint32_t digits = grid.candidates(cell);
            const auto describe = [&](Step& step) {
                step.digits = digits;
                step.cells = { cell };
                step.weight = 5;
                step.reason = "every candidate of " + cellName(cell, side) + " ("
                    + digitText(digits) + ") leads to this";
            };
            if (agreements(grid, all, outcomes, describe, sink))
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
                    outcomes.push_back(firstOf[size_t(cell)] + size_t(index));
                }
                if (anyBroken(all, outcomes))
                    continue;
                const auto describe = [&](Step& step) {
                    step.digits = std::uint32_t(1) << digit;
                    step.units = { unit };
                    step.cells = where;
                    step.weight = 5;
                    step.reason = "every place of " + digitText(step.digits) + " in "
                        + unitText(geo, unit) + " (" + cellsText(geo, where) + ") leads to this";
                };
                if (agreements(grid, all, outcomes, describe, sink))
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
