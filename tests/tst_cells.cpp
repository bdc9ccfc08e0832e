// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/routines.h"
#include "testboard.h"
#include "workboard.h"

#include <QTest>

// Checks the cell routines of the solver on boards of base 2 to 5, which are 4 x 4 to 25 x 25
// cells. The routines take rows, columns and digits but no board, so a test first builds a
// TestBoard and names it with workOn, then calls the routine and looks at the result and at the
// board's codes. The rule behind most rows is that bit 0 carries no meaning, while the open flag
// and the candidate bits do.
class TestCells : public QObject
{
    Q_OBJECT

private slots:
    void candidateBitsAreTheOnlyOnesRead_data();
    void candidateBitsAreTheOnlyOnesRead();
    void sameCandidatesIgnoresBitZero_data();
    void sameCandidatesIgnoresBitZero();
    void cursorWalksBlockOrder_data();
    void cursorWalksBlockOrder();
    void placedDigitLeavesEveryOpenPeer_data();
    void placedDigitLeavesEveryOpenPeer();
    void digitOutsideRangeRulesNothingOut_data();
    void digitOutsideRangeRulesNothingOut();
};

void TestCells::candidateBitsAreTheOnlyOnesRead_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QList<int>>("digits");
    QTest::addColumn<bool>("bitZero");
    QTest::addColumn<int>("single");
    QTest::addColumn<int>("count");

    for (int base = 2; base <= 5; ++base) {
        const int side = base * base;
        // The expected single is the digit when it is alone, 0 when there are several and -1 when
        // there is none.
        QTest::addRow("lowest-alone-%d", base) << base << QList<int> { 1 } << false << 1 << 1;
        // Bit 0 is set here as well; counting it would give 2 candidates instead of 1.
        QTest::addRow("highest-alone-%d", base) << base << QList<int> { side } << true << side << 1;
        QTest::addRow("two-%d", base) << base << QList<int> { 2, side } << true << 0 << 2;
        QTest::addRow("none-%d", base) << base << QList<int> {} << false << -1 << 0;
        QTest::addRow("bit-zero-only-%d", base) << base << QList<int> {} << true << -1 << 0;
    }
    QTest::newRow("every-digit") << 3 << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9 } << true << 0 << 9;
}

void TestCells::candidateBitsAreTheOnlyOnesRead()
{
    QFETCH(int, base);
    QFETCH(QList<int>, digits);
    QFETCH(bool, bitZero);
    QFETCH(int, single);
    QFETCH(int, count);

    TestBoard board(base);
    // The bool becomes 1 or 0 in the expression and so sets or leaves bit 0.
    int code = board.openFlag() | bitZero;
    for (const int digit : digits)
        code |= 1 << digit;
    // Row and column differ for each base, so a routine that swapped them would read another cell.
    const int row = board.side() - 1;
    const int col = 1;
    board.at(row, col) = code;
    workOn(board);
    QCOMPARE(singleOf(row, col), single);
    QCOMPARE(countCandidates(row, col), count);
    // Reading the candidates must not tidy the code, for instance by clearing bit 0.
    QCOMPARE(board.at(row, col), code);
}

void TestCells::sameCandidatesIgnoresBitZero_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("same");

    QTest::newRow("bit-zero-differs") << 1570 << 1571 << true;
    QTest::newRow("equal") << 2047 << 2047 << true;
    // 1574 is 1570 plus 4, so digit 2 is a candidate on one side alone.
    QTest::newRow("one-candidate-differs") << 1570 << 1574 << false;
    // 546 is 1570 without the flag 1024: equal candidate bits are not enough when one cell is open
    // and the other is not.
    QTest::newRow("open-flag-differs") << 546 << 1570 << false;
    // -2 and -1 differ in bit 0 alone. Comparing halves would pass for 1570 and 1571, both 785,
    // but fail here, where division gives -1 and 0.
    QTest::newRow("negative-codes") << -2 << -1 << true;
}

void TestCells::sameCandidatesIgnoresBitZero()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, same);

    QCOMPARE(sameCandidates(a, b), same);
    QCOMPARE(sameCandidates(b, a), same);
}

void TestCells::cursorWalksBlockOrder_data()
{
    QTest::addColumn<int>("base");
    for (int base = 2; base <= 5; ++base)
        QTest::addRow("base-%d", base) << base;
}

void TestCells::cursorWalksBlockOrder()
{
    QFETCH(int, base);

    TestBoard board(base);
    workOn(board);
    const int side = board.side();
    int row = 0;
    int col = 0;
    for (int block = 0; block < side; ++block) {
        // For base 3, block 5 starts at row 5 / 3 * 3 = 3 and column 5 % 3 * 3 = 6; its index 7 is
        // then row 5, column 7.
        const int top = block / base * base;
        const int left = block % base * base;
        for (int index = 0; index < side; ++index) {
            QCOMPARE(row, top + index / base);
            QCOMPARE(col, left + index % base);
            // The call moves row and col itself, and the next round checks where they went. It
            // returns 0 inside a block, 1 on entering the next block and 2 after the last cell.
            const int moved = nextBlockCell(row, col);
            const int expected = index < side - 1 ? 0 : block < side - 1 ? 1 : 2;
            QCOMPARE(moved, expected);
        }
    }
}

void TestCells::placedDigitLeavesEveryOpenPeer_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("fill");

    for (int base = 2; base <= 5; ++base) {
        const int side = base * base;
        QTest::addRow("corner-%d", base) << base << 0 << 0 << 0;
        QTest::addRow("corner-filled-%d", base) << base << 0 << 0 << 1;
        // For base 3 this is (5, 4), in the middle block and off both edges.
        QTest::addRow("inner-%d", base) << base << side - base - 1 << base + 1 << 0;
        QTest::addRow("last-filled-%d", base) << base << side - 1 << side - 1 << 1;
    }
}

void TestCells::placedDigitLeavesEveryOpenPeer()
{
    QFETCH(int, base);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, fill);

    // Open cells, a few of them without bit 0, and digit cells that hold the digit's bit as a
    // number, which must survive.
    TestBoard board(base);
    const int side = board.side();
    const int digit = side - 1;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            // For base 3 the digit is 8, so the digit cells hold 256, which is below the open
            // flag. Clearing bit 8 there would turn them into 0.
            board.at(r, c) = (r * side + c) % 7 == 3 ? 1 << digit : board.emptyCode() - (c % 2);
        }
    }
    // The cell to be filled is set last, so it is open with this one candidate whatever the
    // pattern put there.
    board.at(row, col) = board.candidates({ digit });
    const QList<int> before = board.codes();

    // With 0 the routine writes the digit into the cell; with 1 it leaves that cell alone and just
    // prunes the peers.
    workOn(board, fill ? 0 : 1);
    placeDigit(row, col, digit);

    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            const int old = before[r * side + c];
            const bool peer
                = r == row || c == col || (r / base == row / base && c / base == col / base);
            int expected = old;
            // Tested before the peer case, because the cell also lies in its own row, column and
            // block and would otherwise be expected to lose the digit.
            if (r == row && c == col)
                expected = fill ? digit : old;
            else if (peer && old >= board.openFlag())
                expected = old & ~(1 << digit);
            QCOMPARE(board.at(r, c), expected);
        }
    }
}

void TestCells::digitOutsideRangeRulesNothingOut_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("digit");

    for (int base = 2; base <= 5; ++base) {
        QTest::addRow("zero-%d", base) << base << 0;
        // For base 3 this is 10, and bit 10 is the open flag itself: clearing it would turn open
        // peers into digit cells.
        QTest::addRow("above-side-%d", base) << base << base * base + 1;
        QTest::addRow("negative-%d", base) << base << -4;
        // Shifting an int by 40, or by a negative count, is undefined in C++, so such digits have
        // to be turned away before the shift.
        QTest::addRow("past-the-int-%d", base) << base << 40;
    }
}

void TestCells::digitOutsideRangeRulesNothingOut()
{
    QFETCH(int, base);
    QFETCH(int, digit);

    TestBoard board(base);
    for (int r = 0; r < board.side(); ++r) {
        for (int c = 0; c < board.side(); ++c)
            board.at(r, c) = board.emptyCode();
    }
    const QList<int> before = board.codes();
    workOn(board, 1);
    placeDigit(1, 1, digit);
    QCOMPARE(board.codes(), before);
}

// The routines need no application object, so the test runs without one.
QTEST_APPLESS_MAIN(TestCells)
#include "tst_cells.moc"
