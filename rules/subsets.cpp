// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "finders.h"

#include <array>

// Naked and hidden subsets: n cells of a unit that hold n digits between them (any of them, not
// only the same ones), or n digits that only n cells of a unit hold.

namespace rules {

namespace {

    // Indexed by the size itself, so the first two entries only fill the gap; sizes run from 2 to
    // 4.
    const char* subsetName(int size)
    {
        static constexpr std::array<const char*, 5> names { "", "", "pair", "triple", "quad" };
        return names[size_t(size)];
    }

    // Picks size of the items, each a mask, whose union has exactly size bits; calls found(chosen
    // indices, union) and stops when it returns true (its sink said stop).
    template <typename Found>
    bool pick(const std::uint32_t* items, int count, int size, int from, int chosen, int* indices,
        std::uint32_t unionMask, Found& found)
    {
        // The pruning below only keeps out unions that are too large, so one that is too small,
        // such as three items sharing two bits, has to be turned down here.
        if (chosen == size)
            return bitCount(unionMask) == size && found(indices, unionMask);
        // Stops where too few items would be left to complete the choice: with 5 items and size 3,
        // the first index goes no further than 2. Starting each level after the last index gives
        // each combination once, in ascending order.
        for (int index = from; index <= count - (size - chosen); ++index) {
            const std::uint32_t next = unionMask | items[index];
            // A union never shrinks as items are added, so one that is already too large can be
            // dropped with everything built on it.
            if (bitCount(next) > size)
                continue;
            indices[chosen] = index;
            if (pick(items, count, size, index + 1, chosen + 1, indices, next, found))
                return true;
        }
        return false;
    }

}

bool findNakedSubset(const Grid& grid, const Limits&, int size, const StepSink& sink)
{
    const Geometry& geo = grid.geometry();
    const int side = grid.side();
    // Counts on the pair, triple and quad rules standing in that order in QuietUnitRule: size 2
    // adds 0, size 4 adds 2.
    const QuietUnitRule rule = QuietUnitRule(int(QuietUnitRule::nakedPair) + size - 2);
    for (int unit = 0; unit < grid.unitCount(); ++unit) {
        if (grid.unitQuiet(rule, unit))
            continue;
        bool handedOn = false;
        std::array<std::uint32_t, maxSide> masks {};
        std::array<int, maxSide> cells {};
        int count = 0;
        int open = 0;
        for (int place = 0; place < side; ++place) {
            const int cell = geo.unitCells[size_t(unit)][size_t(place)];
            const std::uint32_t mask = grid.candidates(cell);
            open += mask ? 1 : 0;
            // Cells with more candidates than size can't belong to the subset, and those with one
            // are singles. The two arrays run in parallel, so an index chosen by pick leads from a
            // mask back to its cell.
            if (bitCount(mask) >= 2 && bitCount(mask) <= size) {
                masks[size_t(count)] = mask;
                cells[size_t(count++)] = cell;
            }
        }
        // With no more open cells than size, a subset would take them all and leave no other cell
        // to lose anything, so the unit is done without a search.
        if (count < size || open <= size) {
            grid.markUnitQuiet(rule, unit);
            continue;
        }
        std::array<int, 4> chosen {};
        auto found = [&](const int* indices, std::uint32_t digits) {
            CellSet subset;
            for (int index = 0; index < size; ++index)
                subset.add(cells[size_t(indices[index])]);
            Step step;
            // Answering false sends pick on to the next combination: a subset that removes nothing
            // is not a step and doesn't keep the unit from going quiet.
            if (!removeFrom(grid, geo.unitSet[size_t(unit)] - subset, digits, step))
                return false;
            step.digits = digits;
            step.units = { unit };
            subset.forEach([&](int cell) { step.cells.push_back(cell); });
            step.reason = std::string("naked ") + subsetName(size) + ' ' + digitText(digits)
                + " in " + cellsText(geo, step.cells) + " (" + unitText(geo, unit) + ')';
            handedOn = true;
            return sink(std::move(step));
        };
        if (pick(masks.data(), count, size, 0, 0, chosen.data(), 0, found))
            return true;
        // Marked only after the combinations have been tried and none gave a step; a unit that
        // handed one on is searched again next time.
        if (!handedOn)
            grid.markUnitQuiet(rule, unit);
    }
    return false;
}

namespace {

    // Directly: only where the cells' losses leave a digit a single place in the unit.
    bool findHiddenSubsets(const Grid& grid, int size, bool directly, const StepSink& sink)
    {
        const Geometry& geo = grid.geometry();
        const int side = grid.side();
        // The direct form has its own run of pair, triple and quad marks, because a unit it finds
        // nothing in may still hold a plain hidden subset.
        const QuietUnitRule rule = QuietUnitRule(
            int(directly ? QuietUnitRule::directHiddenPair : QuietUnitRule::hiddenPair) + size - 2);
        for (int unit = 0; unit < grid.unitCount(); ++unit) {
            if (grid.unitQuiet(rule, unit))
                continue;
            bool handedOn = false;
            std::array<std::uint32_t, maxSide> places {};
            std::array<int, maxSide> digits {};
            int count = 0;
            int open = 0;
            for (int digit = 1; digit <= side; ++digit) {
                // The naked search turned around: the items given to pick are digits and their
                // masks are places in the unit, so a union of size bits means size digits confined
                // to size cells.
                const std::uint32_t where = grid.places(unit, digit);
                open += where ? 1 : 0;
                if (bitCount(where) >= 2 && bitCount(where) <= size) {
                    places[size_t(count)] = where;
                    digits[size_t(count++)] = digit;
                }
            }
            // Here open counts the digits that still have a place. If there are no more than size,
            // the subset's cells have no other digit to lose.
            if (count < size || open <= size) {
                grid.markUnitQuiet(rule, unit);
                continue;
            }
            std::array<int, 4> chosen {};
            auto found = [&](const int* indices, std::uint32_t where) {
                std::uint32_t kept = 0;
                for (int index = 0; index < size; ++index)
                    kept |= std::uint32_t(1) << digits[size_t(indices[index])];
                Step step;
                bool any = false;
                for (std::uint32_t rest = where; rest; rest &= rest - 1) {
                    const int cell = geo.unitCells[size_t(unit)][size_t(std::countr_zero(rest))];
                    // The call stands before the || so that it runs for each cell; the other way
                    // round, the first loss would skip the cells after it. Keeping 4 and 7 makes
                    // kept 144, and a cell holding 2, 4 and 7 loses the 2.
                    any = removeFrom(grid, cell, grid.allDigits() & ~kept, step) || any;
                }
                if (!any)
                    return false;
                // Dividing the unit by the side gives its kind: with a side of 9, unit 20 gives 2,
                // a block. The cells all lie in this unit, so it is the one examined for a digit
                // left with a single place.
                if (directly && !leavesHiddenSingle(grid, step, unit / side))
                    return false;
                handedOn = true;
                step.digits = kept;
                step.units = { unit };
                // Uses up where, which is the lambda's own copy, so pick's union is not disturbed.
                for (; where; where &= where - 1)
                    step.cells.push_back(
                        geo.unitCells[size_t(unit)][size_t(std::countr_zero(where))]);
                step.reason = std::string("hidden ") + subsetName(size) + ' ' + digitText(kept)
                    + " in " + cellsText(geo, step.cells) + " (" + unitText(geo, unit) + ')';
                return sink(std::move(step));
            };
            if (pick(places.data(), count, size, 0, 0, chosen.data(), 0, found))
                return true;
            if (!handedOn)
                grid.markUnitQuiet(rule, unit);
        }
        return false;
    }

}

bool findHiddenSubset(const Grid& grid, const Limits&, int size, const StepSink& sink)
{
    return findHiddenSubsets(grid, size, false, sink);
}

bool findDirectHiddenSubset(const Grid& grid, const Limits&, int size, const StepSink& sink)
{
    return findHiddenSubsets(grid, size, true, sink);
}

}
