// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "finders.h"

// Almost locked sets and unique rectangles.
//
// An almost locked set (ALS) is n open cells of one unit holding n + 1 digits between them.
// Two of them that share a digit x whose places in both all see each other (x is restricted:
// at most one of the sets holds it) lock the other: then any other shared digit z is in one of
// them, and the cells that see every z of both lose it.

namespace rules {

namespace {

    struct AlmostLockedSet
    {
        int unit;
        CellSet cells;
        std::uint32_t digits;
    };

    // Every ALS of up to limit cells, the single cells with two candidates included.
    std::vector<AlmostLockedSet> almostLockedSets(const Grid& grid, int limit)
    {
        const Geometry& geo = grid.geometry();
        std::vector<AlmostLockedSet> sets;
        for (int unit = 0; unit < grid.unitCount(); ++unit) {
            std::vector<int> open;
            for (int place = 0; place < grid.side(); ++place) {
                const int cell = geo.unitCells[size_t(unit)][size_t(place)];
                if (grid.candidates(cell))
                    open.push_back(cell);
            }
            const int count = int(open.size());
            if (count > 16)
                continue;
            for (std::uint32_t subset = 1; subset < (std::uint32_t(1) << count); ++subset) {
                const int size = bitCount(subset);
                if (size > limit || size >= count)
                    continue;
                // A single cell is counted once, under its row.
                if (size == 1 && unit >= grid.side())
                    continue;
                // The cells are gathered only for a set kept. With the pairs' overlap told in
                // one pass (CellSet::meets), this took rating the qqwing expert file from
                // 1.69 s to 1.58 s.
                std::uint32_t digits = 0;
                for (std::uint32_t rest = subset; rest; rest &= rest - 1)
                    digits |= grid.candidates(open[size_t(std::countr_zero(rest))]);
                if (bitCount(digits) != size + 1)
                    continue;
                CellSet cells;
                for (std::uint32_t rest = subset; rest; rest &= rest - 1)
                    cells.add(open[size_t(std::countr_zero(rest))]);
                sets.push_back({ unit, cells, digits });
            }
        }
        return sets;
    }

}

bool findAlsXz(const Grid& grid, const Limits&, int, const StepSink& sink)
{
    const Geometry& geo = grid.geometry();
    const std::vector<AlmostLockedSet> sets = almostLockedSets(grid, 4);
    for (size_t first = 0; first < sets.size(); ++first) {
        for (size_t second = first + 1; second < sets.size(); ++second) {
            const AlmostLockedSet& a = sets[first];
            const AlmostLockedSet& b = sets[second];
            const std::uint32_t common = a.digits & b.digits;
            if (bitCount(common) < 2 || a.cells.meets(b.cells))
                continue;
            for (std::uint32_t xs = common; xs; xs &= xs - 1) {
                const int x = std::countr_zero(xs);
                const CellSet xa = a.cells & grid.cellsOf(x);
                const CellSet xb = b.cells & grid.cellsOf(x);
                bool restricted = true;
                xa.forEach([&](int cell) {
                    restricted = restricted && (geo.peers[size_t(cell)] & xb) == xb;
                });
                if (!restricted)
                    continue;
                Step step;
                for (std::uint32_t zs = common & ~(std::uint32_t(1) << x); zs; zs &= zs - 1) {
                    const int z = std::countr_zero(zs);
                    CellSet removable = grid.cellsOf(z) - a.cells - b.cells;
                    ((a.cells | b.cells) & grid.cellsOf(z)).forEach([&](int cell) {
                        removable &= geo.peers[size_t(cell)];
                    });
                    removeFrom(grid, removable, std::uint32_t(1) << z, step);
                }
                if (step.removals.empty())
                    continue;
                step.digits = common;
                step.units = { a.unit, b.unit };
                a.cells.forEach([&](int cell) { step.cells.push_back(cell); });
                b.cells.forEach([&](int cell) { step.cells.push_back(cell); });
                step.reason = "ALS-XZ: " + cellsText(geo, a.cells) + " (" + digitText(a.digits)
                    + ") and " + cellsText(geo, b.cells) + " (" + digitText(b.digits)
                    + "), restricted common " + digitText(std::uint32_t(1) << x);
                if (sink(std::move(step)))
                    return true;
            }
        }
    }
    return false;
}

bool findUniqueRectangle(const Grid& grid, const Limits& limits, int, const StepSink& sink)
{
    if (!limits.unique)
        return false;
    const Geometry& geo = grid.geometry();
    const int side = grid.side();
    for (int top = 0; top < side; ++top) {
        for (int bottom = top + 1; bottom < side; ++bottom) {
            const bool sameBand = top / grid.base() == bottom / grid.base();
            for (int left = 0; left < side; ++left) {
                for (int right = left + 1; right < side; ++right) {
                    // Two blocks exactly, or swapping the digits would not keep the blocks.
                    if (sameBand == (left / grid.base() == right / grid.base()))
                        continue;
                    const int corners[4] = { top * side + left, top * side + right,
                        bottom * side + left, bottom * side + right };
                    std::uint32_t shared = grid.allDigits();
                    for (int cell : corners)
                        shared &= grid.candidates(cell);
                    if (bitCount(shared) < 2)
                        continue;
                    for (std::uint32_t pairs = shared; pairs; pairs &= pairs - 1) {
                        for (std::uint32_t rest = pairs & (pairs - 1); rest; rest &= rest - 1) {
                            const std::uint32_t pair
                                = (pairs & (~pairs + 1)) | (rest & (~rest + 1));
                            std::vector<int> extra;
                            for (int cell : corners)
                                if (grid.candidates(cell) != pair)
                                    extra.push_back(cell);
                            Step step;
                            if (extra.size() == 1) {
                                // Type 1: the one corner with more must be one of those.
                                removeFrom(grid, extra.front(), pair, step);
                            } else if (extra.size() == 2) {
                                // Type 2: both others hold the same one extra digit, which
                                // must be in one of them.
                                const std::uint32_t more = grid.candidates(extra[0]) & ~pair;
                                if (bitCount(more) != 1
                                    || (grid.candidates(extra[1]) & ~pair) != more
                                    || !geo.sees(extra[0], extra[1]))
                                    continue;
                                removeFrom(grid,
                                    grid.cellsOf(std::countr_zero(more))
                                        & geo.peers[size_t(extra[0])] & geo.peers[size_t(extra[1])],
                                    more, step);
                            }
                            if (step.removals.empty())
                                continue;
                            step.digits = pair;
                            step.cells.assign(corners, corners + 4);
                            step.reason = "unique rectangle on " + digitText(pair) + " in "
                                + cellsText(geo, step.cells);
                            if (sink(std::move(step)))
                                return true;
                        }
                    }
                }
            }
        }
    }
    return false;
}

}
