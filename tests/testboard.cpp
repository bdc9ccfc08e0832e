// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testboard.h"

#include <utility>

namespace {

// Puts the exactness board helpers, which work on std::string and std::vector, behind Qt's types
// by converting on the way in and out. The one algorithm of its own is swapRectangle, which
// changes a solution in place.
QList<int> listOf(const std::vector<int>& codes) { return QList<int>(codes.begin(), codes.end()); }

}

TestBoard TestBoard::fromText(int base, const QString& text)
{
    return BoardMatrix::fromText(base, text.toStdString());
}

QList<int> TestBoard::codesOf(int base, const QString& text)
{
    return listOf(BoardMatrix::codesOf(base, text.toStdString()));
}

TestBoard TestBoard::fromCodes(int base, const QList<int>& codes)
{
    return BoardMatrix::fromCodes(base, std::vector<int>(codes.begin(), codes.end()));
}

QList<int> TestBoard::codes() const { return listOf(BoardMatrix::codes()); }

QList<int> randomSolution(int base, std::mt19937& random)
{
    return listOf(exactness::randomSolution(base, random));
}

bool swapRectangle(QList<int>& solution, int base)
{
    const int side = base * base;
    const auto at = [&](int row, int col) -> int& { return solution[row * side + col]; };
    for (int r1 = 0; r1 < side; ++r1) {
        // Starts at the first row of the next band: with base 3, row 4 gives (4 / 3 + 1) * 3 = 6.
        // From the last band the start equals side, so the loop does not run. Columns and stacks
        // work alike.
        for (int r2 = (r1 / base + 1) * base; r2 < side; ++r2) {
            for (int c1 = 0; c1 < side; ++c1) {
                for (int c2 = (c1 / base + 1) * base; c2 < side; ++c2) {
                    if (at(r1, c1) == at(r2, c2) && at(r1, c2) == at(r2, c1)) {
                        std::swap(at(r1, c1), at(r1, c2));
                        std::swap(at(r2, c1), at(r2, c2));
                        return true;
                    }
                }
            }
        }
    }
    return false;
}
