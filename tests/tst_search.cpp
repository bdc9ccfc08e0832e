// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/symbols.h"
#include "fullboard.h"
#include "search/search.h"

#include <QFile>
#include <QList>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <random>

// The search that guesses: its counts against qqwing's and against a plain count written here,
// and the random boards it fills.

namespace {

using Digits = QList<int>; // row by row, 0 for an empty cell

constexpr quint64 noLimit = quint64(1) << 40;
constexpr quint64 noBudget = quint64(1) << 40;

Digits digitsOfLine(const QByteArray& line)
{
    Digits digits;
    for (const char c : line)
        digits << (c == '.' ? 0 : c - '0');
    return digits;
}

bool keepsGivens(const Digits& puzzle, const Digits& full)
{
    for (int cell = 0; cell < puzzle.size(); ++cell) {
        if (puzzle[cell] != 0 && puzzle[cell] != full[cell])
            return false;
    }
    return true;
}

// The plainest count there is: the first empty cell, every digit its peers allow, no
// deduction at all. Slow, so it only sees small boards and nearly full ones.
std::uint64_t plainCount(int base, Digits& digits)
{
    const int side = base * base;
    const qsizetype cell = digits.indexOf(0);
    if (cell < 0)
        return 1;
    const int row = int(cell) / side;
    const int column = int(cell) % side;
    std::uint64_t count = 0;
    for (int digit = 1; digit <= side; ++digit) {
        bool allowed = true;
        for (int i = 0; i < side && allowed; ++i) {
            const int blockCell
                = ((row / base) * base + i / base) * side + (column / base) * base + i % base;
            allowed = digits[row * side + i] != digit && digits[i * side + column] != digit
                && digits[blockCell] != digit;
        }
        if (allowed) {
            digits[cell] = digit;
            count += plainCount(base, digits);
            digits[cell] = 0;
        }
    }
    return count;
}

// Four cells of a full board on two rows of one band and two columns of different stacks,
// holding a b / b a: swapping them gives a second full board, and only that one once they are
// emptied. Empty when the board has none.
QList<int> swappableRectangle(int base, const Digits& full)
{
    const int side = base * base;
    for (int top = 0; top < side; ++top) {
        for (int bottom = top + 1; bottom < (top / base + 1) * base; ++bottom) {
            for (int left = 0; left < side; ++left) {
                for (int right = (left / base + 1) * base; right < side; ++right) {
                    const int a = full[top * side + left];
                    const int b = full[top * side + right];
                    if (full[bottom * side + left] == b && full[bottom * side + right] == a) {
                        return { top * side + left, top * side + right, bottom * side + left,
                            bottom * side + right };
                    }
                }
            }
        }
    }
    return {};
}

// Whether two givens share a unit, or a given is no digit of the board.
bool givensClash(int base, const Digits& digits)
{
    const int side = base * base;
    for (int cell = 0; cell < digits.size(); ++cell) {
        const int digit = digits[cell];
        if (digit < 0 || digit > side)
            return true;
        for (int other = cell + 1; other < digits.size() && digit != 0; ++other) {
            const int row = cell / side, column = cell % side;
            const int otherRow = other / side, otherColumn = other % side;
            const bool peers = row == otherRow || column == otherColumn
                || (row / base == otherRow / base && column / base == otherColumn / base);
            if (peers && digits[other] == digit)
                return true;
        }
    }
    return false;
}

search::SolutionCount count(
    int base, const Digits& digits, std::uint64_t limit = noLimit, std::uint64_t budget = noBudget)
{
    return search::countSolutions(base, std::span<const int>(digits), limit, budget);
}

}

class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void countsAgreeWithQqwing_data();
    void countsAgreeWithQqwing();
    void countsAgreeWithThePlainCount_data();
    void countsAgreeWithThePlainCount();
    void blankedBigBoardsCountExactly_data();
    void blankedBigBoardsCountExactly();
    void eliminationDecidesWithoutASearch_data();
    void eliminationDecidesWithoutASearch();
    void countReadsTheCodesOfABoard_data();
    void countReadsTheCodesOfABoard();
    void countStopsAtTheLimitOrTheBudget_data();
    void countStopsAtTheLimitOrTheBudget();
    void randomFillGivesAFullBoardThatKeepsTheGivens_data();
    void randomFillGivesAFullBoardThatKeepsTheGivens();
    void randomFillRepeatsForASeedAndDiffersAcrossSeeds_data();
    void randomFillRepeatsForASeedAndDiffersAcrossSeeds();
    void randomFillReportsWhatItCouldNotDo_data();
    void randomFillReportsWhatItCouldNotDo();
};

void TestSearch::countsAgreeWithQqwing_data()
{
    QTest::addColumn<QByteArray>("puzzle");
    QTest::addColumn<quint64>("solutions");

    // Puzzles of every grade with a few givens taken out, counted by qqwing; then the grades'
    // own puzzles, each of which qqwing made with one solution.
    QFile counts(QFINDTESTDATA("data/qqwing-counts.csv"));
    QVERIFY(counts.open(QIODevice::ReadOnly | QIODevice::Text));
    counts.readLine();
    for (int row = 1; !counts.atEnd(); ++row) {
        const QList<QByteArray> fields = counts.readLine().trimmed().split(',');
        QTest::addRow("blanked-%d", row) << fields[0] << fields[1].toULongLong();
    }
    for (const char* const grade : { "simple", "easy", "intermediate", "expert" }) {
        QFile csv(QFINDTESTDATA(QStringLiteral("data/qqwing-%1.csv").arg(grade)));
        QVERIFY(csv.open(QIODevice::ReadOnly | QIODevice::Text));
        csv.readLine();
        for (int row = 1; !csv.atEnd(); ++row)
            QTest::addRow("%s-%d", grade, row) << csv.readLine().split(',')[0] << quint64(1);
    }
}

void TestSearch::countsAgreeWithQqwing()
{
    QFETCH(QByteArray, puzzle);
    QFETCH(quint64, solutions);

    const search::SolutionCount counted = count(3, digitsOfLine(puzzle));
    QVERIFY(counted.exact);
    QCOMPARE(quint64(counted.solutions), solutions);
}

void TestSearch::countsAgreeWithThePlainCount_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<Digits>("puzzle");

    // Random givens that need not fit together: many of these have no solution at all.
    std::mt19937 random(11);
    for (int index = 0; index < 40; ++index) {
        Digits puzzle(16, 0);
        for (int given = 0; given < index % 7; ++given)
            puzzle[int(random() % 16)] = int(random() % 4) + 1;
        QTest::addRow("4x4-%d", index) << 2 << puzzle;
    }
    // Full 9 x 9 boards with some cells emptied and a few of those given a wrong digit.
    for (int index = 0; index < 20; ++index) {
        Digits puzzle = fullBoard(3, random);
        for (int emptied = 0; emptied < 20 + index; ++emptied)
            puzzle[int(random() % 81)] = 0;
        for (int wrong = 0; wrong < index % 3; ++wrong)
            puzzle[int(random() % 81)] = int(random() % 9) + 1;
        QTest::addRow("9x9-%d", index) << 3 << puzzle;
    }
    QTest::newRow("empty-4x4") << 2 << Digits(16, 0);
    Digits clash(81, 0);
    clash[0] = clash[80] = 5;
    clash[8] = 5;
    QTest::newRow("row-clash") << 3 << clash;
    Digits outOfRange(16, 0);
    outOfRange[3] = 7;
    QTest::newRow("digit-beyond-the-side") << 2 << outOfRange;
}

void TestSearch::countsAgreeWithThePlainCount()
{
    QFETCH(int, base);
    QFETCH(Digits, puzzle);

    Digits plain = puzzle;
    const std::uint64_t expected = givensClash(base, puzzle) ? 0 : plainCount(base, plain);
    const search::SolutionCount counted = count(base, puzzle);
    QVERIFY(counted.exact);
    QCOMPARE(counted.solutions, expected);
}

void TestSearch::blankedBigBoardsCountExactly_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<Digits>("puzzle");
    QTest::addColumn<quint64>("solutions");

    for (const int base : { 3, 4, 5 }) {
        const int side = base * base;
        std::mt19937 random(base * 101);
        // Shifted patterns have no such rectangle beyond 4 x 4, so these boards come from the
        // random fill, checked whole before use.
        search::SearchRandom fillRandom(base);
        for (int index = 0; index < 3; ++index) {
            Digits full(side * side, 0);
            QCOMPARE(search::fillRandomly(base, std::span<int>(full), fillRandom, noBudget),
                search::FillResult::Filled);
            QVERIFY(eachUnitHoldsEveryDigitOnce(base, full));
            const QList<int> rectangle = swappableRectangle(base, full);
            QVERIFY(!rectangle.isEmpty());
            Digits twoWays = full;
            for (const int cell : rectangle)
                twoWays[cell] = 0;
            QTest::addRow("%dx%d-rectangle-%d", side, side, index) << base << twoWays << quint64(2);
            // A row with one empty cell has one digit for it.
            Digits oneWay = full;
            for (int row = 0; row < side; ++row)
                oneWay[row * side + int(random() % unsigned(side))] = 0;
            QTest::addRow("%dx%d-one-per-row-%d", side, side, index)
                << base << oneWay << quint64(1);
        }
    }
}

void TestSearch::blankedBigBoardsCountExactly()
{
    QFETCH(int, base);
    QFETCH(Digits, puzzle);
    QFETCH(quint64, solutions);

    const search::SolutionCount counted = count(base, puzzle);
    QVERIFY(counted.exact);
    QCOMPARE(quint64(counted.solutions), solutions);
}

void TestSearch::eliminationDecidesWithoutASearch_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<Digits>("puzzle");
    QTest::addColumn<quint64>("solutions");
    QTest::addColumn<bool>("searched"); // whether elimination left the puzzle to the search

    for (const int base : { 2, 3, 4, 5 }) {
        const int side = base * base;
        const QByteArray size = QByteArray::number(side) + "x" + QByteArray::number(side);
        // A full board with a rectangle of two digits that can be swapped, for the last case.
        search::SearchRandom fillRandom(base + 40);
        Digits full;
        QList<int> rectangle;
        while (rectangle.isEmpty()) {
            full = Digits(side * side, 0);
            QCOMPARE(search::fillRandomly(base, std::span<int>(full), fillRandom, noBudget),
                search::FillResult::Filled);
            rectangle = swappableRectangle(base, full);
        }

        // Singles alone fill the first row and the first column.
        Digits solved = full;
        for (int i = 0; i < side; ++i)
            solved[i] = solved[i * side] = 0;
        QTest::addRow("%s-solved", size.data()) << base << solved << quint64(1) << false;
        QTest::addRow("%s-complete", size.data()) << base << full << quint64(1) << false;

        // The first row holds 2..side after its first cell, and a cell below, in another band,
        // holds 1: no given clashes, but the first cell has nothing left.
        Digits broken(side * side, 0);
        for (int column = 1; column < side; ++column)
            broken[column] = column + 1;
        broken[base * side] = 1;
        QTest::addRow("%s-contradiction", size.data()) << base << broken << quint64(0) << false;

        Digits clash(side * side, 0);
        clash[0] = clash[side - 1] = side;
        QTest::addRow("%s-clash", size.data()) << base << clash << quint64(0) << false;

        // The rectangle emptied: elimination cannot choose.
        Digits twoWays = full;
        for (const int cell : rectangle)
            twoWays[cell] = 0;
        QTest::addRow("%s-two-ways", size.data()) << base << twoWays << quint64(2) << true;

        // Unresolved after every cycle the engine may run is no contradiction.
        QTest::addRow("%s-empty", size.data())
            << base << Digits(side * side, 0) << quint64(3) << true;
    }

    // Puzzles that elimination solves only with every rule on.
    QFile subsets(QFINDTESTDATA("data/subsets-16x16-25x25.txt"));
    QVERIFY(subsets.open(QIODevice::ReadOnly | QIODevice::Text));
    for (int row = 1; !subsets.atEnd(); ++row) {
        const QByteArray line = subsets.readLine().trimmed();
        const int base = line.size() == 256 ? 4 : 5;
        Digits puzzle;
        for (const char symbol : line)
            puzzle << std::max(0, digitOfSymbol(static_cast<unsigned char>(symbol)));
        QTest::addRow("subsets-%d", row) << base << puzzle << quint64(1) << false;
    }
}

void TestSearch::eliminationDecidesWithoutASearch()
{
    QFETCH(int, base);
    QFETCH(Digits, puzzle);
    QFETCH(quint64, solutions);
    QFETCH(bool, searched);

    const search::SolutionCount counted = count(base, puzzle, 3);
    QVERIFY(counted.exact);
    QCOMPARE(quint64(counted.solutions), solutions);
    QCOMPARE(counted.nodes > 0, searched);
    if (base == 2) {
        Digits plain = puzzle;
        QCOMPARE(std::min<std::uint64_t>(plainCount(base, plain), 3), solutions);
    }
}

void TestSearch::countReadsTheCodesOfABoard_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<Digits>("codes"); // a cell code each, row by row
    QTest::addColumn<quint64>("solutions");

    const int side = 4;
    const int empty = cellcode::emptyCode(side);
    const int openFlag = cellcode::openFlag(side);
    Digits givens { 1, 2, 3, 4, 3, 4, 1, 2, 2, 1, 4, 3, 4, 3, 2, 1 };
    Digits codes = givens;
    for (int cell = 8; cell < 16; ++cell)
        codes[cell] = empty;
    // The bottom half has four solutions: its two rows in either order in each stack.
    QTest::newRow("empty-code") << 2 << codes << quint64(4);
    // An open cell counts as empty whatever candidates it still holds, even none.
    codes[8] = openFlag | 2 << 1;
    codes[9] = openFlag;
    QTest::newRow("open-with-candidates") << 2 << codes << quint64(4);
    codes[9] = 0;
    QTest::newRow("zero-given") << 2 << codes << quint64(0);
    codes[9] = -3;
    QTest::newRow("negative-given") << 2 << codes << quint64(0);
    QTest::newRow("full") << 2 << givens << quint64(1);
    givens[0] = 2;
    QTest::newRow("clash") << 2 << givens << quint64(0);
}

void TestSearch::countReadsTheCodesOfABoard()
{
    QFETCH(int, base);
    QFETCH(Digits, codes);
    QFETCH(quint64, solutions);

    Board board;
    board.base = base;
    std::copy(codes.begin(), codes.end(), board.cells.begin());
    const search::SolutionCount counted = search::countSolutions(board, noLimit, noBudget);
    QVERIFY(counted.exact);
    QCOMPARE(quint64(counted.solutions), solutions);
}

void TestSearch::countStopsAtTheLimitOrTheBudget_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<quint64>("limit");
    QTest::addColumn<quint64>("budget");
    QTest::addColumn<quint64>("solutions");
    QTest::addColumn<bool>("exact");

    // The empty 4 x 4 board has 288 solutions (the plain count above agrees).
    QTest::newRow("4x4-under-the-limit") << 2 << quint64(1000) << noBudget << quint64(288) << true;
    QTest::newRow("4x4-at-the-limit") << 2 << quint64(288) << noBudget << quint64(288) << true;
    QTest::newRow("4x4-limit-one") << 2 << quint64(1) << noBudget << quint64(1) << true;
    QTest::newRow("9x9-limit-two") << 3 << quint64(2) << noBudget << quint64(2) << true;
    QTest::newRow("9x9-over-the-budget") << 3 << noLimit << quint64(50) << quint64(0) << false;
    QTest::newRow("4x4-budget-of-one") << 2 << noLimit << quint64(1) << quint64(0) << false;
}

void TestSearch::countStopsAtTheLimitOrTheBudget()
{
    QFETCH(int, base);
    QFETCH(quint64, limit);
    QFETCH(quint64, budget);
    QFETCH(quint64, solutions);
    QFETCH(bool, exact);

    const Digits empty(base * base * base * base, 0);
    const search::SolutionCount counted = count(base, empty, limit, budget);
    QCOMPARE(counted.exact, exact);
    QVERIFY(counted.nodes <= budget);
    if (exact)
        QCOMPARE(quint64(counted.solutions), solutions);
    else
        QVERIFY(counted.solutions < limit);
}

void TestSearch::randomFillGivesAFullBoardThatKeepsTheGivens_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<Digits>("puzzle");
    QTest::addColumn<Digits>("solution"); // empty when the puzzle has many

    for (const int base : { 2, 3, 4, 5 })
        QTest::addRow("empty-%dx%d", base * base, base * base)
            << base << Digits(base * base * base * base, 0) << Digits();
    std::mt19937 random(7);
    for (const int base : { 4, 5 }) {
        Digits half = fullBoard(base, random);
        for (int cell = 0; cell < half.size(); cell += 2)
            half[cell] = 0;
        QTest::addRow("half-%dx%d", base * base, base * base) << base << half << Digits();
    }
    QFile csv(QFINDTESTDATA("data/qqwing-expert.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly | QIODevice::Text));
    csv.readLine();
    for (int row = 1; row <= 10; ++row) {
        const QList<QByteArray> fields = csv.readLine().split(',');
        QTest::addRow("qqwing-expert-%d", row)
            << 3 << digitsOfLine(fields[0]) << digitsOfLine(fields[1]);
    }
}

void TestSearch::randomFillGivesAFullBoardThatKeepsTheGivens()
{
    QFETCH(int, base);
    QFETCH(Digits, puzzle);
    QFETCH(Digits, solution);

    for (const std::uint64_t seed : { 1, 2, 3 }) {
        search::SearchRandom random(seed);
        Digits filled = puzzle;
        QCOMPARE(search::fillRandomly(base, std::span<int>(filled), random, noBudget),
            search::FillResult::Filled);
        QVERIFY(eachUnitHoldsEveryDigitOnce(base, filled));
        QVERIFY(keepsGivens(puzzle, filled));
        if (!solution.isEmpty())
            QCOMPARE(filled, solution);
    }
}

void TestSearch::randomFillRepeatsForASeedAndDiffersAcrossSeeds_data()
{
    QTest::addColumn<int>("base");

    QTest::newRow("9x9") << 3;
    QTest::newRow("16x16") << 4;
    QTest::newRow("25x25") << 5;
}

void TestSearch::randomFillRepeatsForASeedAndDiffersAcrossSeeds()
{
    QFETCH(int, base);

    const auto fill = [base](std::uint64_t seed) {
        search::SearchRandom random(seed);
        Digits digits(base * base * base * base, 0);
        const search::FillResult result
            = search::fillRandomly(base, std::span<int>(digits), random, noBudget);
        return result == search::FillResult::Filled ? digits : Digits();
    };
    const Digits first = fill(20261216);
    QVERIFY(eachUnitHoldsEveryDigitOnce(base, first));
    QCOMPARE(fill(20261216), first);
    QList<Digits> others;
    for (const std::uint64_t seed : { 1, 2, 3, 4 }) {
        others << fill(seed);
        QVERIFY(eachUnitHoldsEveryDigitOnce(base, others.last()));
        QVERIFY(others.last() != first);
    }
    QVERIFY(others[0] != others[1]);
}

void TestSearch::randomFillReportsWhatItCouldNotDo_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<Digits>("puzzle");
    QTest::addColumn<quint64>("budget");
    QTest::addColumn<int>("result");

    Digits clash(81, 0);
    clash[0] = clash[1] = 4;
    QTest::newRow("clashing-givens")
        << 3 << clash << noBudget << int(search::FillResult::NoSolution);
    // No clash between givens, yet the top left cell has no digit left.
    Digits cornered(16, 0);
    cornered[1] = 1;
    cornered[2] = 2;
    cornered[4] = 3;
    cornered[12] = 4;
    QTest::newRow("cell-without-digits")
        << 2 << cornered << noBudget << int(search::FillResult::NoSolution);
    QTest::newRow("budget-of-one")
        << 5 << Digits(625, 0) << quint64(1) << int(search::FillResult::OverBudget);
    QTest::newRow("wrong-length") << 3 << Digits(80, 0) << noBudget
                                  << int(search::FillResult::NoSolution);
    QTest::newRow("base-six") << 6 << Digits(1296, 0) << noBudget
                              << int(search::FillResult::NoSolution);
}

void TestSearch::randomFillReportsWhatItCouldNotDo()
{
    QFETCH(int, base);
    QFETCH(Digits, puzzle);
    QFETCH(quint64, budget);
    QFETCH(int, result);

    search::SearchRandom random(5);
    Digits digits = puzzle;
    QCOMPARE(int(search::fillRandomly(base, std::span<int>(digits), random, budget)), result);
    QCOMPARE(digits, puzzle);
}

QTEST_APPLESS_MAIN(TestSearch)
#include "tst_search.moc"
