// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/search.h"

#include "search/explore.h"

namespace search {

namespace {

    template <int Base>
    SolutionCount countOn(std::span<const int> digits, std::uint64_t limit, std::uint64_t budget)
    {
        SolutionCount count;
        const Stop stop = explore<Base>(
            digits, budget, count.nodes, [](Mask left) { return left & -left; },
            [&](const SearchGrid<Base>&) { return ++count.solutions < limit; });
        count.exact = stop != Stop::OverBudget;
        return count;
    }

}

SolutionCount countSolutions(
    int base, std::span<const int> digits, std::uint64_t limit, std::uint64_t budget)
{
    if (base < 2 || base > 5 || digits.size() != size_t(base * base * base * base) || limit == 0)
        return {};
    switch (base) {
    case 2:
        return countOn<2>(digits, limit, budget);
    case 3:
        return countOn<3>(digits, limit, budget);
    case 4:
        return countOn<4>(digits, limit, budget);
    default:
        return countOn<5>(digits, limit, budget);
    }
}

}
