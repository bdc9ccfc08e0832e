// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "differential.h"
#include "librarychecks.h"
#include "qqwingpuzzles.h"

#include <iostream>
#include <string>

// The engine's exactness with nothing but the standard library: the comparison with the
// reference engine and with qqwing's puzzles that the QtTest tests make, and the search's counts
// and the generator's puzzles, for builds without Qt, such as one for another processor that
// runs under an emulator.
//
// Usage: velmoro2-exactness DATA_FOLDER, the folder with qqwing's puzzles (tests/data).
// Prints a line per group of boards and a closing tally of cases; exits 1 when any failed.

namespace {

class Tally
{
public:
    void record(const std::string& what, int boards, const std::string& parting)
    {
        m_boards += boards;
        if (parting.empty()) {
            ++m_passed;
            return;
        }
        ++m_failed;
        std::cout << "FAIL " << what << ": " << parting << '\n';
    }

    void fail(const std::string& why)
    {
        ++m_failed;
        std::cout << "FAIL " << why << '\n';
    }

    int boards() const { return m_boards; }
    int passed() const { return m_passed; }
    int failed() const { return m_failed; }

private:
    int m_boards = 0;
    int m_passed = 0;
    int m_failed = 0;
};

void compareWithReference(Tally& tally)
{
    using namespace exactness;
    for (const auto& [base, rounds] : callSequenceRounds()) {
        tally.record("call sequences, base " + std::to_string(base), rounds,
            compareCallSequences(base, rounds));
        std::cout << "call sequences, base " << base << ": " << rounds << " boards\n";
    }
    for (const auto& [base, rounds] : routineRounds()) {
        tally.record(
            "routines, base " + std::to_string(base), rounds, compareRoutines(base, rounds));
        std::cout << "routines, base " << base << ": " << rounds << " boards\n";
    }
    for (const NamedPuzzle& named : takeoverPuzzles())
        tally.record(
            std::string("solve's last pass, ") + named.name, 1, compareSolveTakeover(named.puzzle));
    std::cout << "solve's last pass: " << takeoverPuzzles().size() << " boards\n";
}

void compareWithQqwing(Tally& tally, const std::string& folder)
{
    using namespace exactness;
    for (const std::string& grade : qqwingGrades()) {
        std::string error;
        const std::vector<QqwingPuzzle> puzzles = readQqwingPuzzles(folder, grade, error);
        if (!error.empty()) {
            tally.fail(error);
            continue;
        }
        if (puzzles.size() != qqwingPuzzlesPerGrade) {
            tally.fail("qqwing " + grade + ": " + std::to_string(puzzles.size())
                + " puzzles, expected " + std::to_string(qqwingPuzzlesPerGrade));
        }
        for (std::size_t i = 0; i < puzzles.size(); ++i) {
            tally.record("qqwing " + grade + " " + std::to_string(i + 1), 1,
                exactness::compareWithQqwing(puzzles[i]));
        }
        std::cout << "qqwing " << grade << ": " << puzzles.size() << " boards\n";
    }
}

void checkSearchAndGenerator(Tally& tally, const std::string& folder)
{
    using namespace exactness;
    tally.record("search counts", 1, compareCountsWithQqwing(folder));
    std::cout << "search counts against qqwing's\n";
    for (const GeneratorRequest& request : generatorRequests())
        tally.record("generator " + nameOf(request), 1, checkGenerator(request));
    std::cout << "generator: " << generatorRequests().size() << " requests\n";
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: velmoro2-exactness DATA_FOLDER\n";
        return 2;
    }
    Tally tally;
    compareWithReference(tally);
    compareWithQqwing(tally, argv[1]);
    checkSearchAndGenerator(tally, argv[1]);
    std::cout << "boards: " << tally.boards() << '\n';
    std::cout << "exactness: " << tally.passed() << " passed, " << tally.failed() << " failed\n";
    return tally.failed() ? 1 : 0;
}
