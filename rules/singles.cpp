// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "finders.h"

// Singles and intersections: the rules that look at one unit, or where two units meet.

namespace rules {

namespace {

    // The placement of a single, told with the unit it is single in, if any.
    Step single(const Grid& grid, const Limits& limits, int cell, int digit, int unit)
    {
        // A mask gives digit d the bit 1 << d, so digit 5 is 32. The cell, the digit and its mask
        // are filled in whether or not the step is told, since they are what places the digit;
        // only the words depend on the limits.
        Step step;
        step.cell = cell;
        step.digit = digit;
        step.digits = std::uint32_t(1) << digit;
        if (limits.told) {
            step.cells = { cell };
            // A negative unit means none: findNakedSingle passes -1, the other callers the unit
            // they were scanning.
            if (unit < 0) {
                step.reason = "naked single";
            } else {
                step.units = { unit };
                step.reason = "hidden single in " + unitText(grid.geometry(), unit);
            }
        }
        return step;
    }

}

bool findNakedSingle(const Grid& grid, const Limits& limits, int, const StepSink& sink)
{
    for (int cell = 0; cell < grid.cellCount(); ++cell) {
        const std::uint32_t mask = grid.candidates(cell);
        // Clearing the lowest set bit leaves nothing when there was just one: digit 5 alone gives
        // 32 & 31 = 0, digits 3 and 5 give 40 & 39 = 32. An empty mask would pass that test too,
        // so it is ruled out first.
        if (mask && !(mask & (mask - 1))
            && sink(single(grid, limits, cell, std::countr_zero(mask), -1)))
            return true;
    }
    return false;
}

bool findFullHouse(const Grid& grid, const Limits& limits, int, const StepSink& sink)
{
    const Geometry& geo = grid.geometry();
    // Each set bit is a unit's number; clearing the lowest one each round visits the units in
    // ascending order.
    for (std::uint64_t lines = grid.lastOpenLines(); lines; lines &= lines - 1) {
        const int unit = std::countr_zero(lines);
        int place = 0;
        // The loop has no bound of its own: it relies on a unit from lastOpenLines still having a
        // cell without a value.
        while (grid.value(geo.unitCells[size_t(unit)][size_t(place)]))
            ++place;
        const int cell = geo.unitCells[size_t(unit)][size_t(place)];
        // No candidate left is a broken grid, which the walk tells before asking.
        if (const std::uint32_t mask = grid.candidates(cell);
            mask && sink(single(grid, limits, cell, std::countr_zero(mask), unit)))
            return true;
    }
    return false;
}

bool findHiddenSingle(const Grid& grid, const Limits& limits, int inBlocks, const StepSink& sink)
{
    const Geometry& geo = grid.geometry();
    const int side = grid.side();
    // Units are numbered rows first, then columns, then blocks: with a side of 9 the lines are 0
    // to 17 and the blocks 18 to 26.
    const int first = inBlocks ? 2 * side : 0;
    const int last = inBlocks ? 3 * side : 2 * side;
    // The digits are looked at unit by unit, so the quiet ones are told at the end of the scan.
    // Remembered for the singles and intersections, the quiet digits took rating the qqwing
    // expert file from 0.89 s to 0.86 s.
    const QuietRule rule = inBlocks ? QuietRule::hiddenSingleInBlocks : QuietRule::hiddenSingle;
    const std::uint32_t looked = grid.allDigits() & ~grid.quietDigits(rule);
    std::uint32_t handedOn = 0;
    for (int unit = first; unit < last; ++unit) {
        for (std::uint32_t rest = grid.loneDigits(unit) & looked; rest; rest &= rest - 1) {
            const int digit = std::countr_zero(rest);
            const std::uint32_t places = grid.places(unit, digit);
            // Places are bits counted within the unit, and a lone digit has one, so the lowest bit
            // is the index of its cell in the unit.
            const int cell = geo.unitCells[size_t(unit)][size_t(std::countr_zero(places))];
            handedOn |= std::uint32_t(1) << digit;
            if (sink(single(grid, limits, cell, digit, unit)))
                return true;
        }
    }
    // Reached only when the sink let the scan run through its whole range. After an early stop
    // nothing is marked, because the remaining units were not looked at for the other digits.
    for (std::uint32_t rest = looked & ~handedOn; rest; rest &= rest - 1)
        grid.markQuiet(rule, std::countr_zero(rest));
    return false;
}

namespace {

    // The digit's candidates in one unit all lie in another: the rest of the other loses them.
    // Directly: only where that leaves the digit a single place in a block.
    bool findIntersection(
        const Grid& grid, bool fromBlocks, bool directly, bool told, const StepSink& sink)
    {
        const Geometry& geo = grid.geometry();
        const int side = grid.side();
        // Each form keeps its own quiet marks: a digit can have nothing for direct pointing and
        // still point in the plain way, so a shared mark would hide steps.
        const QuietRule rule = directly ? QuietRule::directPointing
            : fromBlocks                ? QuietRule::pointing
                                        : QuietRule::claiming;
        const std::uint32_t quiet = grid.quietDigits(rule);
        for (int digit = 1; digit <= side; ++digit) {
            if ((quiet >> digit) & 1)
                continue;
            bool handedOn = false;
            const CellSet& holders = grid.cellsOf(digit);
            for (int unit = fromBlocks ? 2 * side : 0; unit < (fromBlocks ? 3 * side : 2 * side);
                 ++unit) {
                const CellSet inUnit = holders & geo.unitSet[size_t(unit)];
                const int cell = inUnit.first();
                if (cell < 0)
                    continue;
                // Blocks point along rows or columns; lines claim in their one block.
                for (int kind = fromBlocks ? 0 : 2; kind < (fromBlocks ? 2 : 3); ++kind) {
                    // One cell is enough to pick the target: if all the holders share a row,
                    // column or block, it is the one the first holder lies in. The subset test
                    // below then checks the others.
                    const int target = geo.cellUnits[size_t(cell)][size_t(kind)];
                    const CellSet& targetCells = geo.unitSet[size_t(target)];
                    if (!((inUnit - targetCells).empty()))
                        continue;
                    // With 5 in a block only at r1c1 and r1c3, row 1 is the target, and a 5 at
                    // r1c7 is what changes. When the target has no holder outside the unit, the
                    // pattern is there but removes nothing and is no step.
                    const CellSet changed = (holders & targetCells) - geo.unitSet[size_t(unit)];
                    if (changed.empty())
                        continue;
                    Step step;
                    step.digits = std::uint32_t(1) << digit;
                    removeFrom(grid, changed, step.digits, step);
                    // Kind 2 is the block, so the removals must leave the digit one place in some
                    // block they touch. This comes before handedOn is set: a digit whose pointing
                    // is turned down here each time still goes quiet for the direct rule.
                    if (directly && !leavesHiddenSingle(grid, step, 2))
                        continue;
                    handedOn = true;
                    if (told) {
                        step.units = { unit };
                        step.cover = { target };
                        inUnit.forEach([&](int justifying) { step.cells.push_back(justifying); });
                        step.reason = unitText(geo, unit) + (fromBlocks ? " points " : " claims ")
                            + digitText(step.digits) + (fromBlocks ? " along " : " in ")
                            + unitText(geo, target);
                    }
                    if (sink(std::move(step)))
                        return true;
                }
            }
            if (!handedOn)
                grid.markQuiet(rule, digit);
        }
        return false;
    }

}

bool findPointing(const Grid& grid, const Limits& limits, int, const StepSink& sink)
{
    return findIntersection(grid, true, false, limits.told, sink);
}

bool findClaiming(const Grid& grid, const Limits& limits, int, const StepSink& sink)
{
    return findIntersection(grid, false, false, limits.told, sink);
}

bool findDirectPointing(const Grid& grid, const Limits& limits, int, const StepSink& sink)
{
    return findIntersection(grid, true, true, limits.told, sink);
}

// Works out what the step would leave without touching the grid. Kind picks the units to look at:
// 0 for rows, 1 for columns, 2 for blocks.
bool leavesHiddenSingle(const Grid& grid, const Step& step, int kind)
{
    const Geometry& geo = grid.geometry();
    for (const Removal& removal : step.removals) {
        const int unit = geo.cellUnits[size_t(removal.cell)][size_t(kind)];
        for (std::uint32_t digits = removal.digits; digits; digits &= digits - 1) {
            const int digit = std::countr_zero(digits);
            std::uint32_t left = grid.places(unit, digit);
            // Every removal of the step in the same unit has to be counted together. With places
            // 0, 4 and 7 the mask is 145; taking 4 alone leaves 129, two places, but taking 4 and
            // 7 leaves 1, a hidden single.
            for (const Removal& other : step.removals) {
                if (((other.digits >> digit) & 1)
                    && geo.cellUnits[size_t(other.cell)][size_t(kind)] == unit)
                    left &= ~(std::uint32_t(1) << geo.cellPlaces[size_t(other.cell)][size_t(kind)]);
            }
            // Exactly one: a digit left with no place at all does not count.
            if (bitCount(left) == 1)
                return true;
        }
    }
    return false;
}

}
