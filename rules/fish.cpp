// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "finders.h"

#include <array>

// Fish: n rows whose candidates for a digit lie in n columns between them (or the other way
// round) leave the digit in those columns to the n rows. A finned fish has a few more
// candidates, all in one block: either the fish holds or one of them is true, and the cells
// of the cover lines in that block lose the digit either way.

namespace rules {

namespace {

    // The size indexes the table directly, so it must lie from 0 to 4; the empty entries only put
    // each name at its own size.
    const char* fishName(int size)
    {
        static constexpr std::array<const char*, 5> names { "", "", "X-Wing", "Swordfish",
            "Jellyfish" };
        return names[size_t(size)];
    }

    struct FishSearch
    {
        const Grid& grid;
        const Geometry& geo;
        int size;
        bool finned;
        int digit = 0;
        int baseFirst = 0; // 0 for rows as base lines, side for columns
        int coverFirst = 0;
        std::array<int, maxSide> lines {};
        std::array<std::uint32_t, maxSide> places {};
        int count = 0;
        std::array<int, 4> chosen {};
        const StepSink* sink = nullptr;
        bool handedOn = false; // whether a step of the digit went to the sink
        // The fins of the cover being tried, kept for the whole search: a vector for each
        // choice of lines, allocated and freed thousands of times a search, made rating the
        // qqwing expert file 1.51 s rather than 1.45 s.
        std::vector<int> coverFins {};

        int cellAt(int unit, int place) const { return geo.unitCells[size_t(unit)][size_t(place)]; }

        bool report(std::uint32_t baseMask, std::uint32_t cover, int finBlock, bool sashimi,
            const std::vector<int>& fins)
        {
            const std::uint32_t bit = std::uint32_t(1) << digit;
            Step step;
            // A cover line's places are numbered by the base lines that cross it.
            for (std::uint32_t rest = cover; rest; rest &= rest - 1) {
                const int unit = coverFirst + std::countr_zero(rest);
                for (std::uint32_t off = grid.places(unit, digit) & ~baseMask; off;
                     off &= off - 1) {
                    const int cell = cellAt(unit, std::countr_zero(off));
                    if (finBlock < 0 || geo.blockOf(cell) == finBlock)
                        removeFrom(grid, cell, bit, step);
                }
            }
            if (step.removals.empty())
                return false;
            step.digits = bit;
            for (int index = 0; index < size; ++index) {
                const int unit = baseFirst + lines[size_t(chosen[size_t(index)])];
                step.units.push_back(unit);
                for (std::uint32_t own = grid.places(unit, digit); own; own &= own - 1)
                    step.cells.push_back(cellAt(unit, std::countr_zero(own)));
            }
            for (std::uint32_t rest = cover; rest; rest &= rest - 1)
                step.cover.push_back(coverFirst + std::countr_zero(rest));
            step.reason = std::string(finBlock >= 0 ? (sashimi ? "sashimi " : "finned ") : "")
                + fishName(size) + " on " + digitText(bit) + " in " + unitsText(geo, step.units)
                + ", " + unitsText(geo, step.cover);
            if (finBlock >= 0)
                step.reason += ", fins " + cellsText(geo, fins);
            handedOn = true;
            return (*sink)(std::move(step));
        }

        // The set bits of a stack's (or band's) few lines, looked up: the cover's lines in the
        // stack are counted for every subset of them tried. With the union counted once for all
        // stacks, this took the instructions spent choosing covers on the bank's diabolical
        // sample from 150 to 127 million (callgrind).
        static int stackCount(std::uint32_t lines)
        {
            static constexpr std::array<unsigned char, 32> counts = [] {
                std::array<unsigned char, 32> table {};
                for (std::uint32_t mask = 0; mask < 32; ++mask)
                    table[mask] = (unsigned char)bitCount(mask);
                return table;
            }();
            return counts[lines];
        }

        bool tryChosen(std::uint32_t unionMask)
        {
            std::uint32_t baseMask = 0;
            for (int index = 0; index < size; ++index)
                baseMask |= std::uint32_t(1) << lines[size_t(chosen[size_t(index)])];
            if (!finned)
                return bitCount(unionMask) == size && report(baseMask, unionMask, -1, false, {});
            const int unionCount = bitCount(unionMask);
            if (unionCount <= size)
                return false;
            // The fins lie in one block, so the cover holds every place outside one stack (or
            // band) of lines and enough of that stack's; the rest of it are fins.
            const int base = geo.base;
            for (int stack = 0; stack < base; ++stack) {
                const std::uint32_t stackBits = ((std::uint32_t(1) << base) - 1) << (stack * base);
                const std::uint32_t outside = unionMask & ~stackBits;
                const std::uint32_t inside = unionMask & stackBits;
                const int outsideCount = bitCount(outside);
                const int need = size - outsideCount;
                if (need < 0 || need >= unionCount - outsideCount)
                    continue;
                const std::uint32_t taking = linesTaking(inside, baseMask);
                if (!taking)
                    continue;
                for (std::uint32_t sub = inside;; sub = (sub - 1) & inside) {
                    if ((sub & taking) && stackCount(sub >> (stack * base)) == need
                        && tryCover(outside | sub, baseMask))
                        return true;
                    if (!sub)
                        break;
                }
            }
            return false;
        }

        // The lines of the stack whose digit lies off the base lines somewhere: a finned fish
        // takes the digit only from the fin block, which lies in the stack, so a cover that
        // holds none of these lines takes nothing. Passing them over before the fins are sought
        // took rating the bank's diabolical sample from 0.190 s to 0.187 s.
        std::uint32_t linesTaking(std::uint32_t inside, std::uint32_t baseMask) const
        {
            std::uint32_t taking = 0;
            for (std::uint32_t rest = inside; rest; rest &= rest - 1) {
                const int line = std::countr_zero(rest);
                if (grid.places(coverFirst + line, digit) & ~baseMask)
                    taking |= std::uint32_t(1) << line;
            }
            return taking;
        }

        // The cover's fins lie in the stack (or band) of lines it leaves out, so they are in one
        // block exactly when their base lines are in one band (or stack): told from the masks
        // alone, without looking up a cell's block for every fin of every cover tried, this
        // took rating the qqwing expert file from 1.48 s to 1.41 s.
        bool tryCover(std::uint32_t cover, std::uint32_t baseMask)
        {
            bool sashimi = false;
            int finBand = -1;
            for (int index = 0; index < size; ++index) {
                const std::uint32_t own = places[size_t(chosen[size_t(index)])];
                const std::uint32_t inCover = own & cover;
                if (!inCover)
                    return false;
                sashimi = sashimi || (inCover & (inCover - 1)) == 0;
                if (own & ~cover) {
                    const int band = lines[size_t(chosen[size_t(index)])] / geo.base;
                    if (finBand >= 0 && band != finBand)
                        return false;
                    finBand = band;
                }
            }
            if (finBand < 0)
                return false;
            coverFins.clear();
            for (int index = 0; index < size; ++index) {
                const int unit = baseFirst + lines[size_t(chosen[size_t(index)])];
                const std::uint32_t own = places[size_t(chosen[size_t(index)])];
                for (std::uint32_t rest = own & ~cover; rest; rest &= rest - 1)
                    coverFins.push_back(cellAt(unit, std::countr_zero(rest)));
            }
            return report(baseMask, cover, geo.blockOf(coverFins.front()), sashimi, coverFins);
        }

        // Whether the places outside some stack (or band) of lines still number no more than
        // the fish's size, as its cover needs: the union only grows as lines are added, so a
        // choice that fails here fails for every line added to it. Cutting those choices short
        // took rating the bank's diabolical sample from 0.192 s to 0.190 s.
        bool finsMayFit(std::uint32_t unionMask) const
        {
            const int base = geo.base;
            const std::uint32_t stackBits = (std::uint32_t(1) << base) - 1;
            for (int stack = 0; stack < base; ++stack)
                if (bitCount(unionMask & ~(stackBits << (stack * base))) <= size)
                    return true;
            return false;
        }

        bool choose(int from, int depth, std::uint32_t unionMask)
        {
            if (depth == size)
                return tryChosen(unionMask);
            const int limit = size + (finned ? geo.base : 0);
            for (int index = from; index <= count - (size - depth); ++index) {
                const std::uint32_t next = unionMask | places[size_t(index)];
                if (bitCount(next) > limit || (finned && !finsMayFit(next)))
                    continue;
                chosen[size_t(depth)] = index;
                if (choose(index + 1, depth + 1, next))
                    return true;
            }
            return false;
        }

        bool run(const StepSink& to)
        {
            sink = &to;
            const int side = geo.side;
            const int limit = size + (finned ? geo.base : 0);
            const QuietRule rule = QuietRule(
                (finned ? int(QuietRule::finnedFish2) : int(QuietRule::fish2)) + size - 2);
            const std::uint32_t quiet = grid.quietDigits(rule);
            for (digit = 1; digit <= side; ++digit) {
                if ((quiet >> digit) & 1)
                    continue;
                handedOn = false;
                for (int orientation = 0; orientation < 2; ++orientation) {
                    baseFirst = orientation == 0 ? 0 : side;
                    coverFirst = orientation == 0 ? side : 0;
                    count = 0;
                    for (int line = 0; line < side; ++line) {
                        const std::uint32_t where = grid.places(baseFirst + line, digit);
                        if (bitCount(where) >= 2 && bitCount(where) <= limit) {
                            lines[size_t(count)] = line;
                            places[size_t(count++)] = where;
                        }
                    }
                    if (count >= size && choose(0, 0, 0))
                        return true;
                }
                if (!handedOn)
                    grid.markQuiet(rule, digit);
            }
            return false;
        }
    };

}

bool findFish(const Grid& grid, const Limits&, int size, const StepSink& sink)
{
    if (size >= grid.side() - 1)
        return false;
    FishSearch search { grid, grid.geometry(), size, false };
    return search.run(sink);
}

bool findFinnedFish(const Grid& grid, const Limits&, int size, const StepSink& sink)
{
    if (size >= grid.side() - 1)
        return false;
    FishSearch search { grid, grid.geometry(), size, true };
    return search.run(sink);
}

}
