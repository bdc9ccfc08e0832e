// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/generator.h"
#include "librarychecks.h"

#include <QTest>

// The generator library on its own: seeded puzzles on small boards that keep their promises, the
// check of those promises, and the requests it refuses.

namespace {

// A 4 x 4 solution, row by row.
constexpr int solved4[] = { 1, 2, 3, 4, 3, 4, 1, 2, 2, 1, 4, 3, 4, 3, 2, 1 };

}

// Sets the puzzle generator and the checker that judges its output against each other. One
// data-driven test passes every request of a shared list to the checker and expects an empty
// complaint. Three more hand the checker a board that breaks one promise and look for the matching
// complaint, so that an empty answer elsewhere means something. The last asks for bases outside 2
// to 5 and expects neither a puzzle nor a solution. The tests share no state, and the seeds given
// here are fixed.
class TestGenerator : public QObject
{
    Q_OBJECT

private slots:
    void seededPuzzlesKeepTheirPromises_data();
    void seededPuzzlesKeepTheirPromises();
    void theCheckFindsAGivenTooMany();
    void theCheckFindsBrokenSymmetry();
    void theCheckFindsAPuzzleThatTheEasierSetSolves();
    void basesOutsideTwoToFiveMakeNothing_data();
    void basesOutsideTwoToFiveMakeNothing();
};

void TestGenerator::seededPuzzlesKeepTheirPromises_data()
{
    // The column holds a place in the list, since an int needs no metatype of its own; the test
    // looks the request up again, so both calls must return the same list in the same order.
    QTest::addColumn<int>("index");
    const std::vector<exactness::GeneratorRequest>& requests = exactness::generatorRequests();
    for (int index = 0; index < int(requests.size()); ++index)
        QTest::newRow(exactness::nameOf(requests[size_t(index)]).c_str()) << index;
}

void TestGenerator::seededPuzzlesKeepTheirPromises()
{
    QFETCH(int, index);
    const std::string broken
        = exactness::checkGenerator(exactness::generatorRequests()[size_t(index)]);
    QVERIFY2(broken.empty(), broken.c_str());
}

void TestGenerator::theCheckFindsAGivenTooMany()
{
    // One cell open: singles solve it, and still do with any other given taken away.
    Board puzzle = Board::fromDigits(2, solved4);
    // Cell 0 held 1. Its row still shows 2, 3 and 4, so 1 is the one digit left for it.
    puzzle.cells[0] = puzzle.emptyCode();
    QVERIFY(generator::solvesWith(puzzle, RuleSet::singles));
    const std::string broken
        = exactness::checkGeneratedPuzzle(puzzle, RuleSet::singles, generator::Symmetry::none);
    QVERIFY2(broken.find("still solve it") != std::string::npos, broken.c_str());
}

void TestGenerator::theCheckFindsBrokenSymmetry()
{
    Board puzzle = Board::fromDigits(2, solved4);
    puzzle.cells[0] = puzzle.emptyCode();
    // A half turn takes cell 0 to cell 15, which still holds its 1: one open, the other given.
    const std::string broken
        = exactness::checkGeneratedPuzzle(puzzle, RuleSet::singles, generator::Symmetry::rotate180);
    QVERIFY2(broken.find("symmetry") != std::string::npos, broken.c_str());
}

void TestGenerator::theCheckFindsAPuzzleThatTheEasierSetSolves()
{
    search::SearchRandom random(5);
    const std::optional<Board> puzzle
        = generator::generatePuzzle({ 3, RuleSet::singles, generator::Symmetry::none }, random);
    QVERIFY(puzzle);
    // The puzzle was made for singles and is judged here as if it had been asked for with the
    // hidden rules.
    const std::string broken
        = exactness::checkGeneratedPuzzle(*puzzle, RuleSet::hidden, generator::Symmetry::none);
    QCOMPARE(QString::fromStdString(broken), QStringLiteral("singles solve it too"));
}

void TestGenerator::basesOutsideTwoToFiveMakeNothing_data()
{
    QTest::addColumn<int>("base");
    QTest::newRow("one") << 1;
    QTest::newRow("six") << 6;
    // Squared, -3 gives 9 just as 3 does, so a test of the side alone would let this base through.
    QTest::newRow("negative") << -3;
}

void TestGenerator::basesOutsideTwoToFiveMakeNothing()
{
    QFETCH(int, base);
    search::SearchRandom random(1);
    QVERIFY(
        !generator::generatePuzzle({ base, RuleSet::singles, generator::Symmetry::none }, random));
    Board puzzle;
    puzzle.base = base;
    QVERIFY(!generator::solvesWith(puzzle, RuleSet::subsets));
}

QTEST_APPLESS_MAIN(TestGenerator)

#include "tst_generator.moc"
