// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/board.h"
#include "solver/routines.h"
#include "solver/state.h"
#include "testboard.h"
#include "workboard.h"

#include <QTest>

#include <climits>

// Tests the solver's run loop and the checks that judge a board. Each test builds a TestBoard,
// hands it over with workOn(), and then calls functions that take no board argument, so workOn()
// has to come first. Results are read back from the same board object and from cycleCount. The
// tests expect runCycles() to return 2 for a board of plain digits, 1 when each open cell is down
// to one candidate but still written as a mask, and 0 when the run reaches its limit or meets a
// contradiction.
class TestDriver : public QObject
{
    Q_OBJECT

private slots:
    void checksWantEachDigitOnceInEveryUnit_data();
    void checksWantEachDigitOnceInEveryUnit();
    void emptyBoardRunsToTheLimit_data();
    void emptyBoardRunsToTheLimit();
    void verdictFollowsTheRun_data();
    void verdictFollowsTheRun();
    void stepsAfterAContradictionStillRun();
};

void TestDriver::checksWantEachDigitOnceInEveryUnit_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("singles");
    QTest::addColumn<int>("candidateSums");
    QTest::addColumn<int>("digitSums");

    // The fixed seed gives the same sequence of random numbers on each run, so a failing row can
    // be repeated.
    std::mt19937 random(2);
    for (int base = 2; base <= 5; ++base) {
        const int side = base * base;
        const int openFlag = cellcode::openFlag(side);
        const QList<int> solution = randomSolution(base, random);
        const int last = side * side - 1;
        const auto with = [&](std::initializer_list<std::pair<int, int>> changes) {
            QList<int> codes = solution;
            for (const auto& [index, code] : changes)
                codes[index] = code;
            return codes;
        };
        // The code of an open cell with one candidate left: the flag, bit 0 and the digit's own
        // bit. For a 5 that is openFlag | 1 | 32.
        const auto resolved = [&](int index) { return openFlag | 1 | (1 << solution[index]); };

        QList<int> rectangle = solution;
        // swapRectangle() can report failure for a solution, so new solutions are drawn until one
        // of them can be swapped.
        while (!swapRectangle(rectangle, base))
            rectangle = randomSolution(base, random);
        QList<int> resolvedRectangle = rectangle;
        resolvedRectangle[0] = openFlag | (1 << rectangle[0]);

        QTest::addRow("correct-%d", base) << base << solution << 0 << 1 << 1 << 1;
        QTest::addRow("rectangle-swap-%d", base) << base << rectangle << 0 << 1 << 0 << 0;
        // The modulo keeps the changed digit within 1 to side and always different: on a side of
        // 9, a 4 becomes 5 and a 9 becomes 1.
        QTest::addRow("wrong-digit-%d", base)
            << base << with({ { last, solution[last] % side + 1 } }) << 0 << 1 << 0 << 0;
        QTest::addRow("stray-zero-%d", base) << base << with({ { 1, 0 } }) << 0 << 1 << 0 << 0;
        QTest::addRow("stray-negative-%d", base) << base << with({ { 1, -1 } }) << 0 << 1 << 0 << 0;
        QTest::addRow("stray-above-side-%d", base)
            << base << with({ { 1, side + 1 } }) << 0 << 1 << 0 << 0;
        // Cells resolved but still open satisfy the candidate sums, while the digit sums accept
        // plain digits only.
        QTest::addRow("resolved-cells-%d", base)
            << base << with({ { 0, resolved(0) }, { last, resolved(last) } }) << 2 << 1 << 1 << 0;
        QTest::addRow("resolved-rectangle-%d", base)
            << base << resolvedRectangle << 1 << 1 << 0 << 0;
        // 0b110 adds the candidates 1 and 2, so at least two remain whatever the solution's digit
        // is: a 1 gives {1, 2}, a 7 gives {1, 2, 7}.
        QTest::addRow("unresolved-cell-%d", base)
            << base << with({ { 3, resolved(3) | 0b110 } }) << 1 << 0 << 0 << 0;
        // An open cell with no candidate left still passes allSingles(), and INT_MIN is not
        // counted as open although it is negative.
        QTest::addRow("emptied-cell-%d", base)
            << base << with({ { 3, openFlag | 1 }, { 4, INT_MIN } }) << 1 << 1 << 0 << 0;
    }
}

void TestDriver::checksWantEachDigitOnceInEveryUnit()
{
    QFETCH(int, base);
    QFETCH(QList<int>, codes);
    QFETCH(int, open);
    QFETCH(int, singles);
    QFETCH(int, candidateSums);
    QFETCH(int, digitSums);

    TestBoard board = TestBoard::fromCodes(base, codes);
    workOn(board);
    QCOMPARE(countOpenCells(), open);
    QCOMPARE(allSingles(), singles);
    QCOMPARE(checkCandidateSums(), candidateSums);
    QCOMPARE(checkDigitSums(), digitSums);
    // The checks may only read the board.
    QCOMPARE(board.codes(), codes);
}

void TestDriver::emptyBoardRunsToTheLimit_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("limit");

    for (int base = 2; base <= 5; ++base) {
        QTest::addRow("fifty-%d", base) << base << 50;
        QTest::addRow("seven-%d", base) << base << 7;
    }
    QTest::newRow("one") << 3 << 1;
}

void TestDriver::emptyBoardRunsToTheLimit()
{
    QFETCH(int, base);
    QFETCH(int, limit);

    TestBoard board = TestBoard::fromText(base, QString(base * base * base * base, '.'));
    // A board has base to the fourth power cells, 81 for base 3. With no digit given nothing can
    // be ruled out, so the board must come back unchanged and only the limit ends the run.
    const QList<int> before = board.codes();
    workOn(board, 1);
    QCOMPARE(runCycles(limit), 0);
    QCOMPARE(cycleCount, limit);
    QCOMPARE(board.codes(), before);
}

void TestDriver::verdictFollowsTheRun_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("emptied");
    QTest::addColumn<int>("verdict");

    for (int base = 2; base <= 5; ++base) {
        QTest::addRow("complete-%d", base) << base << 1 << 0 << 2;
        QTest::addRow("one-open-%d", base) << base << 1 << 1 << 1;
        QTest::addRow("one-open-filled-%d", base) << base << 0 << 1 << 2;
        // The whole first row is emptied, yet each of its cells stands in a column that lacks just
        // one digit.
        QTest::addRow("row-open-%d", base) << base << 4 << base * base << 1;
    }
}

void TestDriver::verdictFollowsTheRun()
{
    QFETCH(int, base);
    QFETCH(int, level);
    QFETCH(int, emptied);
    QFETCH(int, verdict);

    // The first cells of the board emptied: naked singles resolve each of them.
    std::mt19937 random(base);
    const QList<int> solution = randomSolution(base, random);
    TestBoard board = TestBoard::fromCodes(base, solution);
    for (int i = 0; i < emptied; ++i)
        board.at(0, i) = board.emptyCode();
    workOn(board, level);
    QCOMPARE(runCycles(50), verdict);
    for (int i = 0; i < emptied; ++i) {
        const int digit = solution[i];
        // With fillDigits on, a resolved cell becomes the plain digit; otherwise it stays open
        // with that digit as its only candidate.
        QCOMPARE(board.at(0, i), fillDigits ? digit : board.candidates({ digit }));
    }
}

void TestDriver::stepsAfterAContradictionStillRun()
{
    // The row step meets the cell {1} of the first row, which its row rules out; the column
    // step still runs and resolves the first column.
    TestBoard board = TestBoard::fromText(3,
        "1..45678{1}"
        "........."
        "3........"
        "4........"
        "5........"
        "6........"
        "7........"
        "8........"
        "9........");
    workOn(board, 1);
    QCOMPARE(runCycles(50), 0);
    // The contradiction ends the run after the first cycle, well before the limit of 50.
    QCOMPARE(cycleCount, 1);
    QCOMPARE(board.at(0, 8), board.openFlag() | 1);
    // The first column holds 1 and 3 to 9, which leaves 2 for the cell in the second row.
    QCOMPARE(board.at(1, 0), board.candidates({ 2 }));
}

QTEST_APPLESS_MAIN(TestDriver)
#include "tst_driver.moc"
