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
            return (*sink)(std::move(step));
        }

        bool tryChosen(std::uint32_t unionMask)
        {
            std::uint32_t baseMask = 0;
            for (int index = 0; index < size; ++index)
                baseMask |= std::uint32_t(1) << lines[size_t(chosen[size_t(index)])];
            if (!finned)
                return bitCount(unionMask) == size && report(baseMask, unionMask, -1, false, {});
            if (bitCount(unionMask) <= size)
                return false;
            // The fins lie in one block, so the cover holds every place outside one stack (or
            // band) of lines and enough of that stack's; the rest of it are fins.
            const int base = geo.base;
            for (int stack = 0; stack < base; ++stack) {
                const std::uint32_t stackBits = ((std::uint32_t(1) << base) - 1) << (stack * base);
                const std::uint32_t outside = unionMask & ~stackBits;
                const std::uint32_t inside = unionMask & stackBits;
                const int need = size - bitCount(outside);
                if (need < 0 || need >= bitCount(inside))
                    continue;
                for (std::uint32_t sub = inside;; sub = (sub - 1) & inside) {
                    if (bitCount(sub) == need && tryCover(outside | sub, baseMask))
                        return true;
                    if (!sub)
                        break;
                }
            }
            return false;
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

        bool choose(int from, int depth, std::uint32_t unionMask)
        {
            if (depth == size)
                return tryChosen(unionMask);
            const int limit = size + (finned ? geo.base : 0);
            for (int index = from; index <= count - (size - depth); ++index) {
                const std::uint32_t next = unionMask | places[size_t(index)];
                if (bitCount(next) > limit)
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
            for (digit = 1; digit <= side; ++digit) {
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
