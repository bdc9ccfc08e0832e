// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/searchgrid.h"

#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace search {

// Calls work with a base of 2 to 5 as a constant, a std::integral_constant; any other base is
// taken as 5, so callers check the base first.
template <class Work> auto onBase(int base, Work work)
{
    switch (base) {
    case 2:
        return work(std::integral_constant<int, 2>());
    case 3:
        return work(std::integral_constant<int, 3>());
    case 4:
        return work(std::integral_constant<int, 4>());
    default:
        return work(std::integral_constant<int, 5>());
    }
}

enum class Stop {
    Exhausted, // every branch was tried
    Satisfied, // the caller wanted no more solutions
    OverBudget, // the next node would have passed the budget
};

// Depth first from the givens, in open cells only the digits that allowed allows when it is
// not empty (see SearchGrid::start): propagate, then branch on the open cell with the fewest
// candidates. A count, which goes through every branch, gains from deducing more and from
// learning: with counting, propagation adds pointing and claiming where they pay, and the
// branch goes where contradictions clustered so far in this search. A random fill, which
// restarts with fresh orders, gains from neither and keeps the boards it gave before.
// pick(mask) chooses the next candidate bit to try among those left; found(grid) takes each
// full board and returns whether to go on. The frames live on the heap, since a 25 x 25 board
// can nest hundreds of guesses deep.
template <int Base, class Pick, class Found>
Stop explore(std::span<const int> digits, std::span<const Mask> allowed, bool counting,
    std::uint64_t budget, std::uint64_t& nodes, Pick pick, Found found)
{
    using Grid = SearchGrid<Base>;
    struct Frame
    {
        Grid grid;
        int cell = -1; // where this frame guesses; -1 until chosen
        Mask left = 0; // candidates of that cell not yet tried
    };

    typename Grid::Weights weighed {};
    typename Grid::Weights* const weights = counting ? &weighed : nullptr;
    std::vector<Frame> frames(1);
    if (!frames[0].grid.start(digits, allowed) || !frames[0].grid.propagate())
        return Stop::Exhausted;

    size_t depth = 0;
    for (;;) {
        Frame& frame = frames[depth];
        if (frame.cell < 0) {
            if (frame.grid.isFull()) {
                if (!found(frame.grid))
                    return Stop::Satisfied;
                if (depth == 0)
                    return Stop::Exhausted;
                --depth;
                continue;
            }
            frame.cell = frame.grid.fewestCandidates(weights);
            frame.left = frame.grid.candidatesOf(frame.cell);
        }
        if (frame.left == 0) {
            if (depth == 0)
                return Stop::Exhausted;
            --depth;
            continue;
        }
        if (nodes >= budget)
            return Stop::OverBudget;
        ++nodes;
        const Mask digit = pick(frame.left);
        frame.left &= ~digit;
        const int cell = frame.cell;

        // The last candidate needs no copy to come back to: the frame itself takes the guess.
        size_t guess = depth;
        if (frame.left != 0) {
            if (depth + 1 == frames.size())
                frames.emplace_back(); // frame may dangle from here on
            frames[depth + 1].grid = frames[depth].grid;
            guess = depth + 1;
        }
        Frame& next = frames[guess];
        if (next.grid.place(cell, digit) && next.grid.propagate(weights)) {
            next.cell = -1;
            depth = guess;
        }
        // Otherwise a copy is dropped, and a frame that took its own last guess has nothing
        // left, so the next turn leaves it.
    }
}

}
