// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/ladder.h"

#include <string>
#include <unordered_set>
#include <vector>

// The finders of the ladder's table, one family a file, and the words they share. Each is a
// Finder (ladder.h): it hands every step it sees to the sink until the sink says stop.

namespace rules {

bool findNakedSingle(const Grid&, const Limits&, int, const StepSink&);
// The last open cell of a row or column: a hidden single that the explainer scale weighs below
// the block's.
bool findFullHouse(const Grid&, const Limits&, int, const StepSink&);
bool findHiddenSingle(const Grid&, const Limits&, int inBlocks, const StepSink&);
bool findPointing(const Grid&, const Limits&, int, const StepSink&);
bool findClaiming(const Grid&, const Limits&, int, const StepSink&);
// The forms that leave a hidden single at once, which the explainer scale weighs below the
// naked single: a pointing that leaves one in a block, a hidden pair or triple one in its unit.
bool findDirectPointing(const Grid&, const Limits&, int, const StepSink&);
bool findDirectHiddenSubset(const Grid&, const Limits&, int size, const StepSink&);
bool findNakedSubset(const Grid&, const Limits&, int size, const StepSink&);
bool findHiddenSubset(const Grid&, const Limits&, int size, const StepSink&);
bool findFish(const Grid&, const Limits&, int size, const StepSink&);
bool findFinnedFish(const Grid&, const Limits&, int size, const StepSink&);
bool findSkyscraper(const Grid&, const Limits&, int, const StepSink&);
bool findTwoStringKite(const Grid&, const Limits&, int, const StepSink&);
bool findEmptyRectangle(const Grid&, const Limits&, int, const StepSink&);
bool findXyWing(const Grid&, const Limits&, int, const StepSink&);
bool findXyzWing(const Grid&, const Limits&, int, const StepSink&);
bool findWWing(const Grid&, const Limits&, int, const StepSink&);
bool findSimpleColouring(const Grid&, const Limits&, int, const StepSink&);
bool findXChain(const Grid&, const Limits&, int, const StepSink&);
bool findXyChain(const Grid&, const Limits&, int, const StepSink&);
bool findAlternatingChain(const Grid&, const Limits&, int, const StepSink&);
bool findAlsXz(const Grid&, const Limits&, int, const StepSink&);
bool findUniqueRectangle(const Grid&, const Limits&, int, const StepSink&);
bool findForcingChain(const Grid&, const Limits&, int, const StepSink&);
bool findForcingNet(const Grid&, const Limits&, int, const StepSink&);

// Whether taking the step's removals leaves one of their digits a single place in the unit of
// the kind (0 row, 1 column, 2 block) that holds a cell it is taken from.
bool leavesHiddenSingle(const Grid& grid, const Step& step, int kind);

// Words for reasons.
std::string digitText(std::uint32_t digits); // "28"
std::string unitText(const Geometry& geo, int unit); // "row 3"
// "rows 2 and 8", "columns 1, 4 and 7": units of one kind.
std::string unitsText(const Geometry& geo, const std::vector<int>& units);
std::string cellsText(const Geometry& geo, const std::vector<int>& cells); // "r1c1 r1c3"
template <int Words> std::string cellsText(const Geometry& geo, const CellBits<Words>& cells)
{
    std::vector<int> list;
    cells.forEach([&](int cell) { list.push_back(cell); });
    return cellsText(geo, list);
}
std::string nodeText(const Geometry& geo, const ChainNode& node); // "r1c2=5", "r1c2|r1c3<>5"
bool removeFrom(const Grid& grid, int cell, std::uint32_t digits, Step& step);
// Adds a removal of the digits from every cell of the set that holds them; whether any did.
template <int Words>
bool removeFrom(const Grid& grid, const CellBits<Words>& cells, std::uint32_t digits, Step& step)
{
    bool any = false;
    cells.forEach([&](int cell) { any = removeFrom(grid, cell, digits, step) || any; });
    return any;
}
// The changes of the steps listed so far, to list each change once however it was found.
class SeenChanges
{
public:
    // Whether the step's change is new; it is remembered.
    bool add(const Step& step);

private:
    struct Hash
    {
        size_t operator()(const std::vector<std::uint64_t>& key) const;
    };
    std::unordered_set<std::vector<std::uint64_t>, Hash> keys;
};
// The extra weight of a chain of length nodes, in tenths: none up to 4, then a tenth each
// time the length grows by half again, as the explainer scale counts.
int lengthBonus(int length);

}
