// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/search.h"

#include "search/explore.h"

#include <algorithm>

namespace search {

namespace {

    // The first attempt's share of the budget, doubled on each restart: small enough that a stalled
    // order is dropped early, and doubling so that a puzzle that needs a long search still gets it.
    constexpr std::uint64_t firstAttemptNodes = 256;

    // One of the set bits, each as likely as the others. The modulo is the same on every build,
    // unlike the standard distributions, and its bias for at most 25 choices out of 2^64 is nil.
    Mask randomBit(Mask mask, SearchRandom& random)
    {
        for (auto skip = random() % std::uint64_t(bitCount(mask)); skip > 0; --skip)
            mask &= mask - 1;
        return mask & -mask;
    }

    template <int Base>
    FillResult fillOn(std::span<int> digits, SearchRandom& random, std::uint64_t budget)
    {
        std::uint64_t spent = 0;
        for (std::uint64_t attempt = firstAttemptNodes;;
             attempt = attempt < budget / 2 ? attempt * 2 : budget) {
            std::uint64_t nodes = 0;
            const std::uint64_t allowed = std::min(attempt, budget - spent);
            const Stop stop = explore<Base>(
                digits, {}, false, allowed, nodes,
                [&](Mask left) { return randomBit(left, random); },
                [&](const SearchGrid<Base>& grid) {
                    grid.writeDigits(digits);
                    return false;
                });
            spent += nodes;
            // Running out of branches is final whatever the order they were tried in.
            if (stop == Stop::Satisfied)
                return FillResult::Filled;
            if (stop == Stop::Exhausted)
                return FillResult::NoSolution;
            if (spent >= budget)
                return FillResult::OverBudget;
        }
    }

}

FillResult fillRandomly(int base, std::span<int> digits, SearchRandom& random, std::uint64_t budget)
{
    if (base < 2 || base > 5 || digits.size() != size_t(base * base * base * base))
        return FillResult::NoSolution;
    return onBase(base,
        [&](auto constant) { return fillOn<decltype(constant)::value>(digits, random, budget); });
}

}
