// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solutioncount.h"

#include "search/search.h"

// Turns the search's result into words and a uniqueness flag. When the budget runs out, the
// solutions found so far are given as a lower bound and unique stays false.
CountAnswer countAnswer(const Board& board, std::uint64_t limit, std::uint64_t budget)
{
    const search::SolutionCount count = search::countSolutions(board, limit, budget);

    CountAnswer answer;
    if (!count.exact) {
        answer.words = "unknown (";
        if (count.solutions > 0)
            answer.words += QByteArray::number(qulonglong(count.solutions)) + " or more, ";
        answer.words += "over the budget of " + QByteArray::number(qulonglong(budget)) + " nodes)";
        return answer;
    }
    answer.words = QByteArray::number(qulonglong(count.solutions));
    if (count.solutions >= limit)
        answer.words += " or more";
    // With a limit of 1, finding one solution does not rule out a second.
    answer.unique = count.solutions == 1 && limit > 1;
    return answer;
}
