// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qqwingpuzzles.h"

#include "boardmatrix.h"
#include "solver/solver.h"

#include <fstream>

namespace exactness {

namespace {

    // Reads graded puzzles with known solutions and holds the solver's two entry points, solve and
    // prune, to them. readQqwingPuzzles splits the lines of a file into puzzle and solution, and
    // compareWithQqwing runs solve once and prune at four levels, starting from the given board
    // each time and stopping at the first disagreement. The grade sets how strict it is: simple
    // and easy puzzles must come out fully resolved, while the others must just not contradict the
    // solution.
    std::string cellName(int row, int col)
    {
        return "r" + std::to_string(row + 1) + "c" + std::to_string(col + 1);
    }

    std::string codeMismatch(const std::string& what, int row, int col, int code, int expected)
    {
        return what + " " + cellName(row, col) + ": code " + std::to_string(code) + ", expected "
            + std::to_string(expected);
    }

}

const std::vector<std::string>& qqwingGrades()
{
    static const std::vector<std::string> grades { "simple", "easy", "intermediate", "expert" };
    return grades;
}

std::vector<QqwingPuzzle> readQqwingPuzzles(
    const std::string& folder, const std::string& grade, std::string& error)
{
    const std::string path = folder + "/qqwing-" + grade + ".csv";
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot be read";
        return {};
    }
    std::vector<QqwingPuzzle> puzzles;
    std::string line;
    std::getline(file, line);
    for (int number = 2; std::getline(file, line); ++number) {
        const std::size_t comma = line.find(',');
        // The puzzle takes characters 0 to 80, the comma 81 and the solution 82 to 162, which
        // makes 163. A longer line is accepted when a comma at 163 starts further columns.
        if (comma != 81 || line.size() < 163 || (line.size() > 163 && line[163] != ',')) {
            error = path + ":" + std::to_string(number) + ": not a puzzle and its solution";
            return {};
        }
        puzzles.push_back({ grade, line.substr(0, 81), line.substr(82, 81) });
    }
    return puzzles;
}

std::string compareWithQqwing(const QqwingPuzzle& puzzle)
{
    const BoardMatrix given = BoardMatrix::fromText(3, puzzle.puzzle);
    const BoardMatrix solved = BoardMatrix::fromText(3, puzzle.solution);
    const bool singlesSuffice = puzzle.grade == "simple" || puzzle.grade == "easy";

    // Whatever it leaves, solve never writes a digit other than the solution's.
    BoardMatrix board = given;
    const int solveResult = solve(board.matrix(), 3, -1, -1);
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const int code = board.at(row, col);
            if (code < board.openFlag() && code != solved.at(row, col))
                return codeMismatch("solve, digit", row, col, code, solved.at(row, col));
            // An open cell's code is above 9, so this also catches cells that solve left open.
            if (singlesSuffice && code != solved.at(row, col))
                return codeMismatch("solve, unsolved", row, col, code, solved.at(row, col));
        }
    }
    if (singlesSuffice && solveResult != 1)
        return "solve: result " + std::to_string(solveResult) + ", expected 1";

    // At every level, the digit cells stay and the candidates left always include the
    // solution's digit; where the level's rules suffice, it is the only one.
    for (int level = 1; level <= 4; ++level) {
        // prune changes the board in place, so the next level must not start from what the last
        // one left.
        board = given;
        const int pruneResult = prune(board.matrix(), 3, level, -1, -1);
        // Easy puzzles need hidden singles, which level 4 does without; simple ones need naked
        // singles alone and resolve at the four levels.
        const bool resolves = (singlesSuffice && level <= 3) || puzzle.grade == "simple";
        const std::string what = "prune at level " + std::to_string(level) + ",";
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 9; ++col) {
                const int code = board.at(row, col);
                if (given.at(row, col) < board.openFlag()) {
                    if (code != given.at(row, col))
                        return codeMismatch(what + " given", row, col, code, given.at(row, col));
                    continue;
                }
                const int digit = solved.at(row, col);
                // Candidate d is bit d of an open code, so digit 5 is tested with 32.
                if (!(code & (1 << digit)))
                    return codeMismatch(what + " lost the solution's digit in", row, col, code,
                        board.candidates({ digit }));
                if (resolves && code != board.candidates({ digit }))
                    return codeMismatch(
                        what + " unresolved", row, col, code, board.candidates({ digit }));
            }
        }
        // The result is expected to be 1 even at level 4, where an easy puzzle may stay
        // unresolved: it judges the puzzle, not what the level leaves.
        if (singlesSuffice && pruneResult != 1)
            return what + " result " + std::to_string(pruneResult) + ", expected 1";
    }
    return {};
}

}
