// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solutioncount.h"

#include "search/search.h"
#include "text/candidateform.h"

#include <array>
#include <span>

CountAnswer countAnswer(const Board& board, std::uint64_t limit, std::uint64_t budget)
{
    const int side = board.side();
    const int cellCount = side * side;
    std::array<int, Board::maxSide * Board::maxSide> digits;
    for (int cell = 0; cell < cellCount; ++cell) {
        const int code = board.cells[size_t(cell)];
        // Any code other than the empty one that is not a digit is a given no board can hold.
        digits[size_t(cell)] = code == board.emptyCode() ? 0 : code < 1 || code > side ? -1 : code;
    }
    // A position's marks leave out every solution that gives an open cell a digit crossed out.
    const search::SolutionCount count = hasMarks(board)
        ? search::countSolutionsKeeping(board, limit, budget)
        : search::countSolutions(
            board.base, std::span<const int>(digits.data(), size_t(cellCount)), limit, budget);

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
    answer.unique = count.solutions == 1 && limit > 1;
    return answer;
}
