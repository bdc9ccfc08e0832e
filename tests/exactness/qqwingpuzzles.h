// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TESTS_EXACTNESS_QQWINGPUZZLES_H
#define TESTS_EXACTNESS_QQWINGPUZZLES_H

#include <string>
#include <vector>

// Puzzles and solutions made by another program, qqwing, graded by the techniques its own
// solver needs: naked singles alone for "simple", hidden singles for "easy", more for
// "intermediate", guessing for "expert".

namespace exactness {

struct QqwingPuzzle
{
    std::string grade;
    std::string puzzle;
    std::string solution;
};

const std::vector<std::string>& qqwingGrades();

// Each grade's file holds this many.
constexpr int qqwingPuzzlesPerGrade = 200;

// The puzzles of one grade from its file qqwing-GRADE.csv in the folder: a header line, then
// one puzzle and its solution per line, 81 characters each, '.' for an empty cell. On a file
// that cannot be read or a line that is not such a pair, an empty list and the reason in error.
std::vector<QqwingPuzzle> readQqwingPuzzles(
    const std::string& folder, const std::string& grade, std::string& error);

// Runs solve and prune at every level on the puzzle and checks what they leave against
// qqwing's solution: an empty text when they agree, and otherwise the first disagreement.
std::string compareWithQqwing(const QqwingPuzzle& puzzle);

}

#endif
