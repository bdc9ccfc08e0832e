// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/board.h"
#include "solver/state.h"
#include "testboard.h"
#include "workboard.h"

#include <QTest>

#include <climits>

// Checks the state that the solver's passes share: the four switches that a pruning level sets,
// and the reset of open cells before a run. The switches are variables outside any object, so they
// last from one test to the next, and each test first sets them to known values. The reset works
// on a board that workOn has to make current beforehand.
class TestState : public QObject
{
    Q_OBJECT

private slots:
    void levelSetsTheSwitches_data();
    void levelSetsTheSwitches();
    void invalidLevelKeepsEverySwitch_data();
    void invalidLevelKeepsEverySwitch();
    void resetGivesOpenCodesTheEmptyCode_data();
    void resetGivesOpenCodesTheEmptyCode();
};

void TestState::levelSetsTheSwitches_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("fill");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("blockLine");
    QTest::addColumn<bool>("subset");

    // Level 0 alone fills in digits. Level 1 keeps all three rules, and each level after it turns
    // one more off: subsets at 2, block and line at 3, hidden singles at 4.
    QTest::newRow("level-0-solves") << 0 << 1 << true << true << true;
    QTest::newRow("level-1-trials") << 1 << 0 << true << true << true;
    QTest::newRow("level-2-advanced") << 2 << 0 << true << true << false;
    QTest::newRow("level-3") << 3 << 0 << true << false << false;
    QTest::newRow("level-4-basic") << 4 << 0 << false << false << false;
}

void TestState::levelSetsTheSwitches()
{
    QFETCH(int, level);
    QFETCH(int, fill);
    QFETCH(bool, hidden);
    QFETCH(bool, blockLine);
    QFETCH(bool, subset);

    // Start from the opposite of every expected switch, so that each one has to change.
    fillDigits = !fill;
    hiddenSingleRule = !hidden;
    blockLineRule = !blockLine;
    subsetRule = !subset;
    setPruningLevel(level);
    QCOMPARE(fillDigits, fill);
    QCOMPARE(hiddenSingleRule, hidden);
    QCOMPARE(blockLineRule, blockLine);
    QCOMPARE(subsetRule, subset);
}

void TestState::invalidLevelKeepsEverySwitch_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("level");

    QTest::newRow("five-after-zero") << 0 << 5;
    QTest::newRow("minus-one-after-four") << 4 << -1;
    QTest::newRow("large-after-two") << 2 << INT_MAX;
    QTest::newRow("most-negative-after-three") << 3 << INT_MIN;
}

// A valid level gives the switches a known pattern, which is saved and must survive the invalid
// call. The starting levels differ, so falling back to one fixed level would be noticed.
void TestState::invalidLevelKeepsEverySwitch()
{
    QFETCH(int, before);
    QFETCH(int, level);

    setPruningLevel(before);
    const int fill = fillDigits;
    const bool hidden = hiddenSingleRule;
    const bool blockLine = blockLineRule;
    const bool subset = subsetRule;
    setPruningLevel(level);
    QCOMPARE(fillDigits, fill);
    QCOMPARE(hiddenSingleRule, hidden);
    QCOMPARE(blockLineRule, blockLine);
    QCOMPARE(subsetRule, subset);
}

void TestState::resetGivesOpenCodesTheEmptyCode_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("reset");

    for (int base = 2; base <= 5; ++base) {
        const int side = base * base;
        const int openFlag = cellcode::openFlag(side);
        QTest::addRow("digit-%d", base) << base << side << false;
        QTest::addRow("open-flag-alone-%d", base) << base << openFlag << true;
        QTest::addRow("leftover-mask-%d", base) << base << (openFlag | 0b1010) << true;
        QTest::addRow("above-empty-code-%d", base) << base << (openFlag << 1) << true;
        QTest::addRow("largest-code-%d", base) << base << INT_MAX << true;
        QTest::addRow("just-below-open-flag-%d", base) << base << openFlag - 1 << false;
        QTest::addRow("zero-%d", base) << base << 0 << false;
        // -1 has every bit set, the open flag included. A test of that bit would take it for an
        // open cell; comparing the whole number with the flag does not.
        QTest::addRow("negative-with-every-bit-%d", base) << base << -1 << false;
        QTest::addRow("most-negative-%d", base) << base << INT_MIN << false;
    }
}

void TestState::resetGivesOpenCodesTheEmptyCode()
{
    QFETCH(int, base);
    QFETCH(int, code);
    QFETCH(bool, reset);

    TestBoard board(base);
    for (int row = 0; row < board.side(); ++row) {
        // Fills the board with digits from 1 to side, so that the cell under test is the only one
        // that can be open. For side 9, row 8 and column 4 give 12 % 9 + 1 = 4.
        for (int col = 0; col < board.side(); ++col)
            board.at(row, col) = (row + col) % board.side() + 1;
    }
    const int row = board.side() - 1;
    const int col = board.side() / 2;
    board.at(row, col) = code;
    QList<int> expected = board.codes();
    // A code at or above the open flag becomes the empty code; one below it stays, even if it is
    // no digit.
    expected[row * board.side() + col] = reset ? board.emptyCode() : code;

    // Has to come first: resetOpenCells gets just the matrix, so it must learn the board's size
    // and open flag from the shared state.
    workOn(board);
    resetOpenCells(board.matrix());
    QCOMPARE(board.codes(), expected);
}

QTEST_APPLESS_MAIN(TestState)
#include "tst_state.moc"
