// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "finders.h"
#include "scratch.h"

#include <algorithm>
#include <array>

// Almost locked sets and unique rectangles.
//
// An almost locked set (ALS) is n open cells of one unit holding n + 1 digits between them.
// Two of them that share a digit x whose places in both all see each other (x is restricted:
// at most one of the sets holds it) lock the other: then any other shared digit z is in one of
// them, and the cells that see every z of both lose it.

namespace rules {

namespace {

    template <typename Set> struct AlmostLockedSet
    {
        int unit;
        Set cells;
        std::uint32_t digits;
        // Bit cell % 64 of each cell: two sets whose folds share no bit share no cell. Looking at
        // the whole sets for every pair was a third of the time of listing every step.
        std::uint64_t fold = 0;
        // Where the cells that see every candidate of each of its digits in it begin in the
        // pool of sights, one set a digit in the digits' order.
        size_t sights = 0;
    };

    // Every ALS of up to limit cells, the single cells with two candidates included.
    template <typename Set>
    void almostLockedSets(const Grid& grid, int limit, std::vector<AlmostLockedSet<Set>>& sets)
    {
        const Geometry& geo = grid.geometry();
        sets.clear();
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
                Set cells;
                for (std::uint32_t rest = subset; rest; rest &= rest - 1)
                    cells.add(open[size_t(std::countr_zero(rest))]);
                AlmostLockedSet<Set> set { unit, cells, digits };
                cells.forEach([&](int cell) { set.fold |= std::uint64_t(1) << (cell & 63); });
                sets.push_back(set);
            }
        }
    }

    // For each set and each of its digits, the cells that see every candidate of the digit in
    // the set; each set's sights begin where its field says.
    template <typename Set>
    void sightsOf(const Grid& grid, const std::array<Set, maxSide + 1>& cellsOf,
        std::vector<AlmostLockedSet<Set>>& sets, std::vector<Set>& sights)
    {
        const Geometry& geo = grid.geometry();
        sights.clear();
        for (AlmostLockedSet<Set>& set : sets) {
            set.sights = sights.size();
            for (std::uint32_t ds = set.digits; ds; ds &= ds - 1) {
                const int digit = std::countr_zero(ds);
                Set seeing = cellsOf[size_t(digit)];
                (set.cells & cellsOf[size_t(digit)]).forEach([&](int cell) {
                    seeing &= geo.peers[size_t(cell)].template narrowed<Set::words>();
                });
                sights.push_back(seeing);
            }
        }
    }

    template <typename Set>
    const Set& sight(const std::vector<Set>& sights, const AlmostLockedSet<Set>& set, int digit)
    {
        return sights[set.sights
            + size_t(bitCount(set.digits & ((std::uint32_t(1) << digit) - 1)))];
    }

}

namespace {

    // The sets and sights of one call, kept from call to call on each thread.
    template <typename Set> struct AlsRoom
    {
        std::vector<AlmostLockedSet<Set>> sets;
        std::vector<Set> sights;
        std::vector<std::uint64_t> holding; // the sets holding each digit, a bit a set
        // The sets with a cell changed since the last look, a bit a set.
        std::vector<std::uint64_t> touchedBits;
        std::vector<std::uint64_t> partners; // of the set whose pairs are being looked at
    };

    // The sets in the fewest words the board's cells need, two for a 9 x 9 board rather than
    // the ten a 25 x 25 one does, and their storage kept between calls: this took rating the
    // bank's diabolical sample from 0.177 s to 0.175 s.
    template <typename Set>
    bool findAlsXzOn(const Grid& grid, const Limits& limits, const StepSink& sink)
    {
        const Geometry& geo = grid.geometry();
        std::array<Set, maxSide + 1> cellsOf {};
        for (int digit = 1; digit <= grid.side(); ++digit)
            cellsOf[size_t(digit)] = grid.cellsOf(digit).template narrowed<Set::words>();
        Borrowed<AlsRoom<Set>> room;
        std::vector<AlmostLockedSet<Set>>& sets = room->sets;
        std::vector<Set>& sights = room->sights;
        almostLockedSets(grid, limits.allForms ? 5 : 4, sets);
        sightsOf(grid, cellsOf, sets, sights);
        // Only pairs with a set whose cells changed since the sets last found nothing can find
        // anything; the rarer forms take more sets and are not remembered. Looking at those
        // alone took rating 5,000 of the bank's diabolical bucket from 4.29-4.33 s to 4.07 s,
        // and its 666 forcing puzzles from 2.46-2.69 s to 2.22-2.34 s.
        const bool remembered = !limits.allForms;
        const bool onlyChanged = remembered && grid.setsLooked();
        const Set changed = grid.changedSinceSetsLooked().template narrowed<Set::words>();
        // The sets that hold each digit, and those touched, a bit a set: a set's partners,
        // the later sets that share two digits with it (and are touched, when it is not), are
        // then a few words of bits rather than a look at every later set. This took rating 600
        // of the bank's diabolical bucket from 2.98 to 2.94 billion instructions.
        const size_t words = (sets.size() + 63) / 64;
        std::vector<std::uint64_t>& holding = room->holding;
        std::vector<std::uint64_t>& touchedBits = room->touchedBits;
        std::vector<std::uint64_t>& partners = room->partners;
        holding.assign(size_t(grid.side() + 1) * words, 0);
        touchedBits.assign(words, 0);
        partners.resize(words);
        for (size_t index = 0; index < sets.size(); ++index) {
            const std::uint64_t bit = std::uint64_t(1) << (index % 64);
            for (std::uint32_t ds = sets[index].digits; ds; ds &= ds - 1)
                holding[size_t(std::countr_zero(ds)) * words + index / 64] |= bit;
            if (!onlyChanged || sets[index].cells.meets(changed))
                touchedBits[index / 64] |= bit;
        }
        bool handedOn = false;
        for (size_t first = 0; first < sets.size(); ++first) {
            const size_t from = first / 64;
            std::fill(partners.begin() + std::ptrdiff_t(from), partners.end(), 0);
            for (std::uint32_t lefts = sets[first].digits; lefts; lefts &= lefts - 1) {
                const std::uint64_t* left = &holding[size_t(std::countr_zero(lefts)) * words];
                for (std::uint32_t rights = lefts & (lefts - 1); rights; rights &= rights - 1) {
                    const std::uint64_t* right = &holding[size_t(std::countr_zero(rights)) * words];
                    for (size_t word = from; word < words; ++word)
                        partners[word] |= left[word] & right[word];
                }
            }
            if (!((touchedBits[from] >> (first % 64)) & 1))
                for (size_t word = from; word < words; ++word)
                    partners[word] &= touchedBits[word];
            partners[from] &= ~((std::uint64_t(2) << (first % 64)) - 1);
            for (size_t word = from; word < words; ++word) {
                for (std::uint64_t rest = partners[word]; rest; rest &= rest - 1) {
                    const size_t second = word * 64 + size_t(std::countr_zero(rest));
                    const AlmostLockedSet<Set>& a = sets[first];
                    const AlmostLockedSet<Set>& b = sets[second];
                    const std::uint32_t common = a.digits & b.digits;
                    if ((a.fold & b.fold) && a.cells.meets(b.cells))
                        continue;
                    // The cells outside both sets that see every candidate of the digit in one set,
                    // or in both.
                    const auto seeingAll = [&](int digit, bool inA, bool inB) {
                        Set seeing = cellsOf[size_t(digit)] - a.cells - b.cells;
                        if (inA)
                            seeing &= sight(sights, a, digit);
                        if (inB)
                            seeing &= sight(sights, b, digit);
                        return seeing;
                    };
                    const auto describe
                        = [&](Step& step, std::uint32_t restricted, const char* linked) {
                              step.digits = common;
                              step.units = { a.unit, b.unit };
                              a.cells.forEach([&](int cell) { step.cells.push_back(cell); });
                              b.cells.forEach([&](int cell) { step.cells.push_back(cell); });
                              step.reason = std::string("ALS-XZ") + linked + ": "
                                  + cellsText(geo, a.cells) + " (" + digitText(a.digits) + ") and "
                                  + cellsText(geo, b.cells) + " (" + digitText(b.digits)
                                  + "), restricted common " + digitText(restricted);
                          };
                    std::uint32_t restrictedDigits = 0;
                    for (std::uint32_t xs = common; xs; xs &= xs - 1) {
                        const int x = std::countr_zero(xs);
                        // Restricted: every x of b sees every x of a.
                        if (!((b.cells & cellsOf[size_t(x)]) - sight(sights, a, x)).empty())
                            continue;
                        restrictedDigits |= std::uint32_t(1) << x;
                        Step step;
                        for (std::uint32_t zs = common & ~(std::uint32_t(1) << x); zs;
                             zs &= zs - 1) {
                            const int z = std::countr_zero(zs);
                            removeFrom(grid, seeingAll(z, true, true), std::uint32_t(1) << z, step);
                        }
                        if (step.removals.empty())
                            continue;
                        describe(step, std::uint32_t(1) << x, "");
                        handedOn = true;
                        if (sink(std::move(step)))
                            return true;
                    }
                    // Doubly linked by two restricted commons: each of them is in one set, so the
                    // two sets are locked: every other digit of a set is in it, and each common in
                    // one.
                    if (!limits.allForms || bitCount(restrictedDigits) < 2)
                        continue;
                    Step step;
                    for (std::uint32_t ds = a.digits | b.digits; ds; ds &= ds - 1) {
                        const int digit = std::countr_zero(ds);
                        const std::uint32_t bit = std::uint32_t(1) << digit;
                        if (restrictedDigits & bit) {
                            removeFrom(grid, seeingAll(digit, true, true), bit, step);
                            continue;
                        }
                        if (a.digits & bit)
                            removeFrom(grid, seeingAll(digit, true, false), bit, step);
                        if (b.digits & bit)
                            removeFrom(grid, seeingAll(digit, false, true), bit, step);
                    }
                    if (step.removals.empty())
                        continue;
                    describe(step, restrictedDigits, " (doubly linked)");
                    handedOn = true;
                    if (sink(std::move(step)))
                        return true;
                }
            }
        }
        if (remembered && !handedOn)
            grid.markSetsQuiet();
        return false;
    }

}

bool findAlsXz(const Grid& grid, const Limits& limits, int, const StepSink& sink)
{
    if (grid.cellCount() <= 2 * 64)
        return findAlsXzOn<CellBits<2>>(grid, limits, sink);
    if (grid.cellCount() <= 4 * 64)
        return findAlsXzOn<CellBits<4>>(grid, limits, sink);
    return findAlsXzOn<CellSet>(grid, limits, sink);
}

namespace {

    // A rectangle of four open cells in two rows, two columns and two blocks, and the two digits
    // that, were they its only candidates, could be swapped in it: a puzzle with one solution
    // never comes to that, so what would lead there is false. Corners: top left, top right,
    // bottom left, bottom right; a floor corner holds nothing but the pair (one of them may be
    // missing), the others hold more.
    struct Rectangle
    {
        const Grid& grid;
        const Geometry& geo;
        std::array<int, 4> corners;
        std::uint32_t pair;
        std::vector<int> extra; // the corners holding more than the pair

        std::uint32_t more(int corner) const { return grid.candidates(corner) & ~pair; }
        // The two corners opposite across the rectangle's middle.
        static int opposite(int index) { return 3 - index; }
        // Whether the digit's places in the unit are the rectangle's corners in it, all of them.
        bool onlyCorners(int unit, int digit) const
        {
            const CellSet inUnit = grid.cellsOf(digit) & geo.unitSet[size_t(unit)];
            int count = 0;
            for (int corner : corners) {
                if (!geo.unitSet[size_t(unit)].has(corner))
                    continue;
                if (!inUnit.has(corner))
                    return false;
                ++count;
            }
            return count == inUnit.count();
        }
        // The units the two cells share.
        std::vector<int> sharedUnits(int a, int b) const
        {
            std::vector<int> units;
            for (int kind = 0; kind < 3; ++kind)
                if (geo.cellUnits[size_t(a)][size_t(kind)]
                    == geo.cellUnits[size_t(b)][size_t(kind)])
                    units.push_back(geo.cellUnits[size_t(a)][size_t(kind)]);
            return units;
        }

        bool report(const char* type, const StepSink& sink, Step& step) const
        {
            if (step.removals.empty())
                return false;
            step.digits = pair;
            step.cells.assign(corners.begin(), corners.end());
            step.reason = std::string("unique rectangle") + type + " on " + digitText(pair) + " in "
                + cellsText(geo, step.cells);
            return sink(std::move(step));
        }

        // Type 1: one corner holds more; the pair leaves it.
        bool typeOne(const StepSink& sink) const
        {
            if (extra.size() != 1)
                return false;
            Step step;
            removeFrom(grid, extra.front(), pair, step);
            return report("", sink, step);
        }

        // Types 2 and 5: the corners that hold more hold one same digit more, which must be in
        // one of them; the cells that see them all lose it. Type 2 has two of them in one unit.
        bool typeTwo(bool inOneUnit, const StepSink& sink) const
        {
            if (extra.size() < 2 || extra.size() > 3
                || inOneUnit != (extra.size() == 2 && geo.sees(extra[0], extra[1])))
                return false;
            const std::uint32_t digit = more(extra.front());
            if (bitCount(digit) != 1)
                return false;
            CellSet removable = grid.cellsOf(std::countr_zero(digit));
            for (int corner : extra) {
                if (more(corner) != digit)
                    return false;
                removable &= geo.peers[size_t(corner)];
            }
            Step step;
            removeFrom(grid, removable, digit, step);
            return report(inOneUnit ? "" : " type 5", sink, step);
        }

        // Type 3: two corners of one unit hold more; one of them holds one of those digits, so
        // with other cells of the unit whose candidates make as many digits as cells, counting
        // the two as one, they lock those digits in the unit.
        bool typeThree(const StepSink& sink) const
        {
            if (extra.size() != 2 || !geo.sees(extra[0], extra[1]))
                return false;
            const std::uint32_t virtualCell = more(extra[0]) | more(extra[1]);
            for (int unit : sharedUnits(extra[0], extra[1])) {
                std::vector<int> others;
                for (int place = 0; place < geo.side; ++place) {
                    const int cell = geo.unitCells[size_t(unit)][size_t(place)];
                    if (grid.candidates(cell) && cell != extra[0] && cell != extra[1]
                        && std::find(corners.begin(), corners.end(), cell) == corners.end())
                        others.push_back(cell);
                }
                const int count = int(others.size());
                if (count > 16)
                    continue;
                for (std::uint32_t subset = 1; subset < (std::uint32_t(1) << count); ++subset) {
                    const int size = bitCount(subset);
                    if (size > 3 || size + 1 >= count + 1)
                        continue;
                    std::uint32_t digits = virtualCell;
                    CellSet locked;
                    for (std::uint32_t rest = subset; rest; rest &= rest - 1) {
                        const int cell = others[size_t(std::countr_zero(rest))];
                        digits |= grid.candidates(cell);
                        locked.add(cell);
                    }
                    if (bitCount(digits) != size + 1)
                        continue;
                    Step step;
                    for (int cell : others)
                        if (!locked.has(cell))
                            removeFrom(grid, cell, digits, step);
                    if (report(" type 3", sink, step))
                        return true;
                }
            }
            return false;
        }

        // Type 4: two corners of one unit hold more, and one digit of the pair has no other
        // place in that unit: it is in one of them, so the other digit leaves both.
        bool typeFour(const StepSink& sink) const
        {
            if (extra.size() != 2 || !geo.sees(extra[0], extra[1]))
                return false;
            for (int unit : sharedUnits(extra[0], extra[1])) {
                for (std::uint32_t digits = pair; digits; digits &= digits - 1) {
                    const int digit = std::countr_zero(digits);
                    if (!onlyCorners(unit, digit))
                        continue;
                    Step step;
                    removeFrom(grid, extra[0], pair & ~(std::uint32_t(1) << digit), step);
                    removeFrom(grid, extra[1], pair & ~(std::uint32_t(1) << digit), step);
                    if (report(" type 4", sink, step))
                        return true;
                }
            }
            return false;
        }

        // Type 6: the corners holding more are opposite, and one digit of the pair has no other
        // places in the rectangle's rows and columns: it leaves those two corners.
        bool typeSix(const StepSink& sink) const
        {
            if (extra.size() != 2 || geo.sees(extra[0], extra[1]))
                return false;
            const int side = geo.side;
            const int units[4] = { geo.rowOf(corners[0]), geo.rowOf(corners[3]),
                side + geo.columnOf(corners[0]), side + geo.columnOf(corners[3]) };
            for (std::uint32_t digits = pair; digits; digits &= digits - 1) {
                const int digit = std::countr_zero(digits);
                if (!std::all_of(std::begin(units), std::end(units),
                        [&](int unit) { return onlyCorners(unit, digit); }))
                    continue;
                Step step;
                removeFrom(grid, extra[0], std::uint32_t(1) << digit, step);
                removeFrom(grid, extra[1], std::uint32_t(1) << digit, step);
                if (report(" type 6", sink, step))
                    return true;
            }
            return false;
        }

        // Hidden rectangle: a floor corner, and a digit of the pair with no other places in the
        // row and the column of the corner opposite: the other digit leaves that corner.
        bool hidden(const StepSink& sink) const
        {
            if (extra.size() < 2)
                return false;
            for (int index = 0; index < 4; ++index) {
                const int far = corners[size_t(opposite(index))];
                if (more(corners[size_t(index)]) != 0)
                    continue;
                const int row = geo.rowOf(far);
                const int column = geo.side + geo.columnOf(far);
                for (std::uint32_t digits = pair; digits; digits &= digits - 1) {
                    const int digit = std::countr_zero(digits);
                    if (!onlyCorners(row, digit) || !onlyCorners(column, digit))
                        continue;
                    Step step;
                    removeFrom(grid, far, pair & ~(std::uint32_t(1) << digit), step);
                    if (report(" (hidden)", sink, step))
                        return true;
                }
            }
            return false;
        }
    };

}

bool findUniqueRectangle(const Grid& grid, const Limits& limits, int, const StepSink& sink)
{
    if (!limits.unique)
        return false;
    const Geometry& geo = grid.geometry();
    const int side = grid.side();
    // Every corner is open, and one at least holds the pair alone, so holds two candidates:
    // the columns of each row's open and two-candidate cells leave out, before any corner is
    // read, the rectangles that have neither. This took rating the bank's diabolical sample
    // from 0.175 s to 0.166 s.
    std::array<std::uint32_t, maxSide> openColumns {};
    std::array<std::uint32_t, maxSide> pairColumns {};
    for (int cell = 0; cell < grid.cellCount(); ++cell) {
        const std::uint32_t bit = std::uint32_t(1) << geo.columnOf(cell);
        if (grid.candidates(cell))
            openColumns[size_t(geo.rowOf(cell))] |= bit;
        if (bitCount(grid.candidates(cell)) == 2)
            pairColumns[size_t(geo.rowOf(cell))] |= bit;
    }
    for (int top = 0; top < side; ++top) {
        for (int bottom = top + 1; bottom < side; ++bottom) {
            const bool sameBand = top / grid.base() == bottom / grid.base();
            const std::uint32_t open = openColumns[size_t(top)] & openColumns[size_t(bottom)];
            const std::uint32_t floors = pairColumns[size_t(top)] | pairColumns[size_t(bottom)];
            for (std::uint32_t lefts = open; lefts; lefts &= lefts - 1) {
                const int left = std::countr_zero(lefts);
                for (std::uint32_t rights = lefts & (lefts - 1); rights; rights &= rights - 1) {
                    const int right = std::countr_zero(rights);
                    if (!(floors & ((std::uint32_t(1) << left) | (std::uint32_t(1) << right))))
                        continue;
                    // Two blocks exactly, or swapping the digits would not keep the blocks.
                    if (sameBand == (left / grid.base() == right / grid.base()))
                        continue;
                    const std::array<int, 4> corners { top * side + left, top * side + right,
                        bottom * side + left, bottom * side + right };
                    std::uint32_t any = 0;
                    std::uint32_t shared = grid.allDigits();
                    for (int cell : corners) {
                        any |= grid.candidates(cell);
                        shared &= grid.candidates(cell);
                    }
                    // The pair: two digits that every corner holds, or, where a corner may
                    // lack one (a second solution cannot hide behind marks), that every corner
                    // holds one of at least. One corner at least holds the pair alone.
                    const std::uint32_t digits = limits.uniqueWithoutMarks ? any : shared;
                    if (bitCount(digits) < 2)
                        continue;
                    for (std::uint32_t firsts = digits; firsts; firsts &= firsts - 1) {
                        for (std::uint32_t rest = firsts & (firsts - 1); rest; rest &= rest - 1) {
                            const std::uint32_t pair
                                = (firsts & (~firsts + 1)) | (rest & (~rest + 1));
                            bool holds = true;
                            bool floor = false;
                            for (int cell : corners) {
                                holds = holds && (grid.candidates(cell) & pair) != 0;
                                floor = floor || grid.candidates(cell) == pair;
                            }
                            if (!holds || !floor)
                                continue;
                            Rectangle rectangle { grid, geo, corners, pair, {} };
                            for (int cell : corners)
                                if (grid.candidates(cell) & ~pair)
                                    rectangle.extra.push_back(cell);
                            const bool stop = rectangle.typeOne(sink)
                                || rectangle.typeTwo(true, sink)
                                || (limits.uniqueWithoutMarks
                                    && (rectangle.typeTwo(false, sink) || rectangle.typeThree(sink)
                                        || rectangle.typeFour(sink) || rectangle.typeSix(sink)
                                        || rectangle.hidden(sink)));
                            if (stop)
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
