// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "finders.h"

#include <array>

// Short patterns with names of their own: the single-digit ones (Skyscraper, 2-String Kite,
// empty rectangle), built from two strong links, and the wings, built from cells of two or
// three candidates.

namespace rules {

namespace {

    // A strong link: the digit's only two places in a unit.
    struct StrongLink
    {
        int unit;
        // Cell numbers, not places within the unit, the lower place first.
        int ends[2];
    };

    // The strong links of a digit in a range of units, held in place: a vector for each digit
    // asked, a few hundred thousand of them rating 600 of the bank's diabolical bucket, took
    // it from 2.85 to 2.81 billion instructions.
    class StrongLinks
    {
    public:
        StrongLinks(const Grid& grid, int digit, int firstUnit, int lastUnit)
        {
            const Geometry& geo = grid.geometry();
            for (int unit = firstUnit; unit < lastUnit; ++unit) {
                const std::uint32_t places = grid.places(unit, digit);
                if (bitCount(places) != 2)
                    continue;
                const auto& cells = geo.unitCells[size_t(unit)];
                links[count++] = { unit,
                    { cells[size_t(std::countr_zero(places))],
                        cells[size_t(31 - std::countl_zero(places))] } };
            }
        }

        size_t size() const { return count; }
        const StrongLink& operator[](size_t index) const { return links[index]; }
        const StrongLink* begin() const { return links.data(); }
        const StrongLink* end() const { return links.data() + count; }

    private:
        std::array<StrongLink, maxUnits> links;
        size_t count = 0;
    };

    // Two strong links joined where their inner ends see each other: one of the outer ends holds
    // the digit, so the cells that see both lose it. sameKind asks for two rows or two columns
    // joined along a line (Skyscraper), otherwise a row and a column joined in a block (Kite).
    bool findTwoLinks(const Grid& grid, bool sameKind, const char* name, const StepSink& sink)
    {
        const Geometry& geo = grid.geometry();
        const int side = grid.side();
        const QuietRule rule = sameKind ? QuietRule::skyscraper : QuietRule::twoStringKite;
        const std::uint32_t quiet = grid.quietDigits(rule);
        for (int digit = 1; digit <= side; ++digit) {
            if ((quiet >> digit) & 1)
                continue;
            bool handedOn = false;
            const StrongLinks links(grid, digit, 0, 2 * side);
            for (size_t first = 0; first < links.size(); ++first) {
                for (size_t second = first + 1; second < links.size(); ++second) {
                    const StrongLink& one = links[first];
                    const StrongLink& two = links[second];
                    const bool bothSameKind = one.unit / side == two.unit / side;
                    if (bothSameKind != sameKind)
                        continue;
                    for (int innerOne = 0; innerOne < 2; ++innerOne) {
                        for (int innerTwo = 0; innerTwo < 2; ++innerTwo) {
                            const int a = one.ends[innerOne];
                            const int b = two.ends[innerTwo];
                            const int endOne = one.ends[1 - innerOne];
                            const int endTwo = two.ends[1 - innerTwo];
                            if (a == b || endOne == endTwo || a == endTwo || b == endOne)
                                continue;
                            const int joint = sameKind ? 1 - one.unit / side : 2;
                            if (geo.cellUnits[size_t(a)][size_t(joint)]
                                != geo.cellUnits[size_t(b)][size_t(joint)])
                                continue;
                            // A Skyscraper whose outer ends share the line too is an X-Wing.
                            if (sameKind
                                && geo.cellUnits[size_t(endOne)][size_t(joint)]
                                    == geo.cellUnits[size_t(endTwo)][size_t(joint)])
                                continue;
                            const CellSet removable = grid.cellsOf(digit)
                                & geo.peers[size_t(endOne)] & geo.peers[size_t(endTwo)];
                            Step step;
                            if (!removeFrom(grid, removable, std::uint32_t(1) << digit, step))
                                continue;
                            step.digits = std::uint32_t(1) << digit;
                            step.units = { one.unit, two.unit };
                            step.cells = { endOne, a, b, endTwo };
                            step.reason = std::string(name) + " on " + digitText(step.digits)
                                + " in " + unitText(geo, one.unit) + " and "
                                + unitText(geo, two.unit) + ", ends "
                                + cellsText(geo, std::vector<int> { endOne, endTwo });
                            handedOn = true;
                            if (sink(std::move(step)))
                                return true;
                        }
                    }
                }
            }
            if (!handedOn)
                grid.markQuiet(rule, digit);
        }
        return false;
    }

}

bool findSkyscraper(const Grid& grid, const Limits&, int, const StepSink& sink)
{
    return findTwoLinks(grid, true, "Skyscraper", sink);
}

bool findTwoStringKite(const Grid& grid, const Limits&, int, const StepSink& sink)
{
    return findTwoLinks(grid, false, "2-String Kite", sink);
}

bool findEmptyRectangle(const Grid& grid, const Limits&, int, const StepSink& sink)
{
    const Geometry& geo = grid.geometry();
    const int side = grid.side();
    const int base = grid.base();
    const std::uint32_t quiet = grid.quietDigits(QuietRule::emptyRectangle);
    for (int digit = 1; digit <= side; ++digit) {
        if ((quiet >> digit) & 1)
            continue;
        bool handedOn = false;
        const std::uint32_t bit = std::uint32_t(1) << digit;
        const StrongLinks links(grid, digit, 0, 2 * side);
        // The block's places of the digit, a bit each, row by row within the block: the cross
        // is told from them rather than from sets of cells, which took rating the qqwing
        // expert file from 1.32 s to 1.28 s.
        std::uint32_t firstColumnPlaces = 0;
        for (int inRow = 0; inRow < base; ++inRow)
            firstColumnPlaces |= std::uint32_t(1) << (inRow * base);
        const std::uint32_t firstRowPlaces = (std::uint32_t(1) << base) - 1;
        for (int block = 0; block < side; ++block) {
            const std::uint32_t places = grid.places(2 * side + block, digit);
            if (bitCount(places) < 2)
                continue;
            const int firstRow = block / base * base;
            const int firstColumn = block % base * base;
            for (int row = firstRow; row < firstRow + base; ++row) {
                for (int column = firstColumn; column < firstColumn + base; ++column) {
                    const std::uint32_t rowPlaces = firstRowPlaces << ((row - firstRow) * base);
                    const std::uint32_t columnPlaces = firstColumnPlaces << (column - firstColumn);
                    // Both arms, or it is only an intersection, and nothing off the cross.
                    if (!(places & rowPlaces & ~columnPlaces)
                        || !(places & columnPlaces & ~rowPlaces)
                        || (places & ~(rowPlaces | columnPlaces)))
                        continue;
                    for (const StrongLink& link : links) {
                        // The link crosses the block's row (a column link) or its column.
                        const bool columnLink = link.unit >= side;
                        for (int near = 0; near < 2; ++near) {
                            const int meet = link.ends[near];
                            const int far = link.ends[1 - near];
                            if (geo.blockOf(meet) == block || geo.blockOf(far) == block)
                                continue;
                            int target;
                            if (columnLink) {
                                if (geo.rowOf(meet) != row)
                                    continue;
                                target = geo.rowOf(far) * side + column;
                            } else {
                                if (geo.columnOf(meet) != column)
                                    continue;
                                target = row * side + geo.columnOf(far);
                            }
                            if (geo.blockOf(target) == block || !(grid.candidates(target) & bit))
                                continue;
                            Step step;
                            removeFrom(grid, target, bit, step);
                            step.digits = bit;
                            step.units = { 2 * side + block, link.unit };
                            (grid.cellsOf(digit) & geo.unitSet[size_t(2 * side + block)])
                                .forEach([&](int cell) { step.cells.push_back(cell); });
                            step.cells.push_back(meet);
                            step.cells.push_back(far);
                            step.reason = "empty rectangle on " + digitText(bit) + " in "
                                + unitText(geo, 2 * side + block) + " with "
                                + unitText(geo, link.unit) + " ("
                                + cellsText(geo, std::vector<int> { meet, far }) + ')';
                            handedOn = true;
                            if (sink(std::move(step)))
                                return true;
                        }
                    }
                }
            }
        }
        if (!handedOn)
            grid.markQuiet(QuietRule::emptyRectangle, digit);
    }
    return false;
}

namespace {

    // The open cells with two candidates, the only pincers of either wing.
    CellSet twoCandidateCells(const Grid& grid)
    {
        CellSet cells;
        for (int cell = 0; cell < grid.cellCount(); ++cell)
            if (bitCount(grid.candidates(cell)) == 2)
                cells.add(cell);
        return cells;
    }

    // A pivot's pincers, among its peers: 3 * (side - 1) at most.
    struct Pincers
    {
        std::array<int, 3 * maxSide> cells;
        size_t count = 0;

        void push_back(int cell) { cells[count++] = cell; }
        size_t size() const { return count; }
        int operator[](size_t index) const { return cells[index]; }
    };

}

// The wings' pincers are sought among the pivot's peers with two candidates, told by one
// set for the whole grid rather than by counting every peer's candidates, and kept in place
// rather than in a vector a pivot: this took the instructions the two wings spend rating the
// bank's diabolical sample from 89 to 45 million (callgrind), 0.160 s to 0.155 s of CPU.
bool findXyWing(const Grid& grid, const Limits&, int, const StepSink& sink)
{
    const Geometry& geo = grid.geometry();
    const CellSet twos = twoCandidateCells(grid);
    for (int pivot = 0; pivot < grid.cellCount(); ++pivot) {
        const std::uint32_t pivotMask = grid.candidates(pivot);
        if (bitCount(pivotMask) != 2)
            continue;
        Pincers pincers;
        (geo.peers[size_t(pivot)] & twos).forEach([&](int peer) {
            if (bitCount(grid.candidates(peer) & pivotMask) == 1)
                pincers.push_back(peer);
        });
        for (size_t first = 0; first < pincers.size(); ++first) {
            for (size_t second = first + 1; second < pincers.size(); ++second) {
                const std::uint32_t one = grid.candidates(pincers[first]);
                const std::uint32_t two = grid.candidates(pincers[second]);
                const std::uint32_t z = one & two;
                // Each pincer shares a different pivot digit, and both the third one.
                if (bitCount(z) != 1 || (z & pivotMask) || (one | two | pivotMask) != (one | two))
                    continue;
                const CellSet removable = grid.cellsOf(std::countr_zero(z))
                    & geo.peers[size_t(pincers[first])] & geo.peers[size_t(pincers[second])];
                Step step;
                if (!removeFrom(grid, removable, z, step))
                    continue;
                step.digits = pivotMask | z;
                step.cells = { pivot, pincers[first], pincers[second] };
                step.reason = "XY-Wing on " + digitText(step.digits) + ", pivot "
                    + cellName(pivot, geo.side) + ", pincers "
                    + cellsText(geo, std::vector<int> { pincers[first], pincers[second] });
                if (sink(std::move(step)))
                    return true;
            }
        }
    }
    return false;
}

bool findXyzWing(const Grid& grid, const Limits&, int, const StepSink& sink)
{
    const Geometry& geo = grid.geometry();
    const CellSet twos = twoCandidateCells(grid);
    for (int pivot = 0; pivot < grid.cellCount(); ++pivot) {
        const std::uint32_t pivotMask = grid.candidates(pivot);
        if (bitCount(pivotMask) != 3)
            continue;
        Pincers pincers;
        (geo.peers[size_t(pivot)] & twos).forEach([&](int peer) {
            if ((grid.candidates(peer) & ~pivotMask) == 0)
                pincers.push_back(peer);
        });
        for (size_t first = 0; first < pincers.size(); ++first) {
            for (size_t second = first + 1; second < pincers.size(); ++second) {
                const std::uint32_t one = grid.candidates(pincers[first]);
                const std::uint32_t two = grid.candidates(pincers[second]);
                const std::uint32_t z = one & two;
                if (bitCount(z) != 1 || (one | two) != pivotMask)
                    continue;
                const CellSet removable = grid.cellsOf(std::countr_zero(z))
                    & geo.peers[size_t(pivot)] & geo.peers[size_t(pincers[first])]
                    & geo.peers[size_t(pincers[second])];
                Step step;
                if (!removeFrom(grid, removable, z, step))
                    continue;
                step.digits = pivotMask;
                step.cells = { pivot, pincers[first], pincers[second] };
                step.reason = "XYZ-Wing on " + digitText(pivotMask) + ", pivot "
                    + cellName(pivot, geo.side) + ", pincers "
                    + cellsText(geo, std::vector<int> { pincers[first], pincers[second] });
                if (sink(std::move(step)))
                    return true;
            }
        }
    }
    return false;
}

bool findWWing(const Grid& grid, const Limits&, int, const StepSink& sink)
{
    const Geometry& geo = grid.geometry();
    const int side = grid.side();
    std::vector<int> pairs;
    for (int cell = 0; cell < grid.cellCount(); ++cell)
        if (bitCount(grid.candidates(cell)) == 2)
            pairs.push_back(cell);
    for (size_t first = 0; first < pairs.size(); ++first) {
        for (size_t second = first + 1; second < pairs.size(); ++second) {
            const int one = pairs[first];
            const int two = pairs[second];
            const std::uint32_t mask = grid.candidates(one);
            if (grid.candidates(two) != mask || geo.sees(one, two))
                continue;
            for (int which = 0; which < 2; ++which) {
                // The link's digit x; the other, y, leaves the cells that see both.
                const std::uint32_t x = which == 0 ? mask & (~mask + 1) : mask & (mask - 1);
                const std::uint32_t y = mask & ~x;
                const CellSet removable = grid.cellsOf(std::countr_zero(y)) & geo.peers[size_t(one)]
                    & geo.peers[size_t(two)];
                if (removable.empty())
                    continue;
                for (const StrongLink& link : StrongLinks(grid, std::countr_zero(x), 0, 3 * side)) {
                    for (int end = 0; end < 2; ++end) {
                        const int near = link.ends[end];
                        const int far = link.ends[1 - end];
                        if (near == one || near == two || far == one || far == two
                            || !geo.sees(near, one) || !geo.sees(far, two))
                            continue;
                        Step step;
                        removeFrom(grid, removable, y, step);
                        step.digits = mask;
                        step.units = { link.unit };
                        step.cells = { one, near, far, two };
                        step.reason = "W-Wing on " + digitText(mask) + " in "
                            + cellsText(geo, std::vector<int> { one, two }) + ", linked by "
                            + digitText(x) + " in " + unitText(geo, link.unit);
                        if (sink(std::move(step)))
                            return true;
                    }
                }
            }
        }
    }
    return false;
}

}
