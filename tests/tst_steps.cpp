// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/routines.h"
#include "solver/state.h"
#include "testboard.h"
#include "workboard.h"

#include <QTest>

namespace {

using Kind = UnitKind;

// The int done is a mask with one bit for each settled unit, and the step returns it with newly
// settled units added, or -1 on a contradiction. The board is not a parameter: tests hand it over
// with workOn, which therefore has to run before this.
int runStep(Kind kind, int done)
{
    switch (kind) {
    case Kind::row:
        return rowStep(done);
    case Kind::column:
        return columnStep(done);
    case Kind::block:
        break;
    }
    return blockStep(done);
}

// An empty board with units 0 and 1 of the kind filled from text, as TestBoard::fromText
// reads it.
TestBoard boardWithUnits(int base, Kind kind, const QString& first, const QString& second = {})
{
    TestBoard board(base);
    const int side = board.side();
    // A whole unit of open cells is appended to each text, so a short or empty text still yields
    // enough codes. With base 3, "12345678." becomes 18 cells, of which the first 9 are copied
    // below.
    const QString padding(side, QLatin1Char('.'));
    const QList<QList<int>> units { TestBoard::codesOf(base, first + padding),
        TestBoard::codesOf(base, second + padding) };
    // Cells outside the two units stay fully open, so the tests can tell when a step reaches
    // beyond its unit.
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col)
            board.at(row, col) = board.emptyCode();
    }
    // Units 0 and 1 of one kind share no cell, so the second never overwrites the first.
    for (int unit = 0; unit < 2; ++unit) {
        for (int position = 0; position < side; ++position) {
            const auto [row, col] = cellOf(kind, base, unit, position);
            board.at(row, col) = units[unit][position];
        }
    }
    return board;
}

// Switches that no level sets, to watch one rule alone.
void onlySubsets()
{
    // The level goes first and the two flags are cleared after it, so their false values are the
    // last ones written. For the same reason callers run this after workOn, not before.
    setPruningLevel(1);
    hiddenSingleRule = false;
    blockLineRule = false;
}

void addKinds()
{
    // QFETCH looks a column up by the name of its variable, so this string has to match the "kind"
    // that the tests fetch.
    QTest::addColumn<Kind>("kind");
    QTest::newRow("row") << Kind::row;
    QTest::newRow("column") << Kind::column;
    QTest::newRow("block") << Kind::block;
}

}

// Qt Test pairs each slot with its _data twin by name and runs it once per data row. The tests
// share a pattern: build a local board, hand it to workOn with the settings, run one step with
// runStep or blockStep, then compare the returned mask and the cells. The step's changes show up
// in the local board itself, so whatever is expected has to be copied from it before the step
// runs.
class TestSteps : public QObject
{
    Q_OBJECT

private slots:
    void loneOpenCellIsPlacedOnlyWhenOneCandidateIsLeft_data();
    void loneOpenCellIsPlacedOnlyWhenOneCandidateIsLeft();
    void twoUniqueCandidatesStayTogether_data();
    void twoUniqueCandidatesStayTogether();
    void identicalPairClearsTheLineFromCycleFive_data();
    void identicalPairClearsTheLineFromCycleFive();
    void lastCellIsAPivotInBlocksOnly_data();
    void lastCellIsAPivotInBlocksOnly();
    void claimingClearsTheBlockAndPlacesNothing_data();
    void claimingClearsTheBlockAndPlacesNothing();
    void pointingClearsTheLineAndPlacesItsSingles_data();
    void pointingClearsTheLineAndPlacesItsSingles();
    void settledUnitIsNotSweptAgain_data();
    void settledUnitIsNotSweptAgain();
    void contradictionEndsTheStepAtOnce_data();
    void contradictionEndsTheStepAtOnce();
};

void TestSteps::loneOpenCellIsPlacedOnlyWhenOneCandidateIsLeft_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("fill");
    QTest::addColumn<QList<int>>("left");

    const QList<std::pair<const char*, Kind>> kinds { { "row", Kind::row },
        { "column", Kind::column }, { "block", Kind::block } };
    // The first eight cells decide what is left for the ninth: 1 to 8 leave 9, while "11345678"
    // repeats 1 and lacks 2, so 2 and 9 remain. The column "left" lists those digits.
    for (const auto& [name, kind] : kinds) {
        QTest::addRow("%s-one-left", name) << kind << "12345678." << 0 << QList<int> { 9 };
        QTest::addRow("%s-one-left-filled", name) << kind << "12345678." << 1 << QList<int> { 9 };
        QTest::addRow("%s-two-left", name) << kind << "11345678." << 0 << QList<int> { 2, 9 };
    }
}

void TestSteps::loneOpenCellIsPlacedOnlyWhenOneCandidateIsLeft()
{
    QFETCH(Kind, kind);
    QFETCH(QString, unit);
    QFETCH(int, fill);
    QFETCH(QList<int>, left);

    TestBoard board = boardWithUnits(3, kind, unit);
    // With 0 as the second argument a placed digit is written as a solved cell; with 1 the cell
    // stays open and keeps that digit as its one candidate.
    workOn(board, fill ? 0 : 1);
    const auto [row, col] = cellOf(kind, 3, 0, 8);

    const int done = runStep(kind, 0);
    const bool placed = left.size() == 1;
    // Unit 0 owns bit 0 of the mask, so settling it gives 1. Two remaining candidates leave the
    // unit unsettled and the mask at 0.
    QCOMPARE(done, placed ? 1 : 0);
    if (placed && fill) {
        QCOMPARE(board.at(row, col), left.first());
    } else {
        // An open cell is coded as the open flag, bit 0, and bit d for each candidate d. With 2
        // and 9 left, the expected code is the flag plus 1 + 4 + 512.
        int expected = board.openFlag() | 1;
        for (const int digit : left)
            expected |= 1 << digit;
        QCOMPARE(board.at(row, col), expected);
    }

    // Without filling, the next pass finds the same single and places it again, to no effect.
    if (!fill) {
        const QList<int> after = board.codes();
        // The mask is passed as 0 again on purpose: handing back done would mark the unit as
        // settled and have it skipped.
        QCOMPARE(runStep(kind, 0), done);
        QCOMPARE(board.codes(), after);
    }
}

void TestSteps::twoUniqueCandidatesStayTogether_data() { addKinds(); }

void TestSteps::twoUniqueCandidatesStayTogether()
{
    QFETCH(Kind, kind);

    // 4 and 6 occur in the first cell only; 1, 2 and 3 in several.
    TestBoard board = boardWithUnits(3, kind, "{146}{23}{23}{123}5789{23}");
    QList<int> expected = board.codes();
    const auto [row, col] = cellOf(kind, 3, 0, 0);
    // The first cell loses 1 and keeps both 4 and 6, as neither is preferred to the other. The
    // solved 5, 7, 8 and 9 are not candidates of any open cell in the unit, so the rest of the
    // board has to stay as it was.
    expected[row * 9 + col] = board.candidates({ 4, 6 });

    workOn(board, 1);
    QCOMPARE(runStep(kind, 0), 0);
    QCOMPARE(board.codes(), expected);
}

void TestSteps::identicalPairClearsTheLineFromCycleFive_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("cycle");

    // Blocks are left out here; rows and columns are run at sides 4, 9, 16 and 25.
    for (const Kind kind : { Kind::row, Kind::column }) {
        const char* name = kind == Kind::row ? "row" : "column";
        for (int base = 2; base <= 5; ++base) {
            const int side = base * base;
            // Position 5 does not exist at side 4, so min() turns it into 3, the last cell; the
            // larger sides use the sixth cell as named.
            QTest::addRow("%s-first-and-sixth-%d", name, base)
                << kind << base << 0 << std::min(5, side - 1) << 5;
            QTest::addRow("%s-first-two-%d", name, base) << kind << base << 0 << 1 << 5;
            QTest::addRow("%s-last-two-%d", name, base)
                << kind << base << side - 2 << side - 1 << 5;
            QTest::addRow("%s-last-two-cycle-9-%d", name, base)
                << kind << base << side - 2 << side - 1 << 9;
            // Cycle 4 is the counterpart that must change nothing, as the rule starts at cycle 5.
            QTest::addRow("%s-first-and-sixth-cycle-4-%d", name, base)
                << kind << base << 0 << std::min(5, side - 1) << 4;
        }
    }
}

void TestSteps::identicalPairClearsTheLineFromCycleFive()
{
    QFETCH(Kind, kind);
    QFETCH(int, base);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, cycle);

    TestBoard board = boardWithUnits(base, kind, {});
    const int side = board.side();
    // The lowest and the highest digit make the pair, so both ends of the candidate bits are
    // exercised: {1, 4} at side 4, {1, 25} at side 25.
    const int pair = board.candidates({ 1, side });
    for (const int position : { first, second }) {
        const auto [row, col] = cellOf(kind, base, 0, position);
        board.at(row, col) = pair;
    }
    // Copied once the pair is in place, so the comparison at the end also shows that the two pair
    // cells keep their candidates.
    QList<int> expected = board.codes();
    if (cycle > 4) {
        for (int position = 0; position < side; ++position) {
            const auto [row, col] = cellOf(kind, base, 0, position);
            // The other cells of the unit lose both digits: at side 9 an open cell goes from 1 to
            // 9 down to 2 to 8. Cells outside the unit are expected unchanged.
            if (position != first && position != second)
                expected[row * side + col] &= ~((1 << 1) | (1 << side));
        }
    }

    workOn(board, 1, cycle);
    onlySubsets();
    QCOMPARE(runStep(kind, 0), 0);
    QCOMPARE(board.codes(), expected);
}

void TestSteps::lastCellIsAPivotInBlocksOnly_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QList<int>>("third");

    // The list holds what the third cell {1, 9} keeps: both digits in a row or column, 1 alone in
    // a block.
    QTest::newRow("row") << Kind::row << QList<int> { 1, 9 };
    QTest::newRow("column") << Kind::column << QList<int> { 1, 9 };
    QTest::newRow("block") << Kind::block << QList<int> { 1 };
}

void TestSteps::lastCellIsAPivotInBlocksOnly()
{
    QFETCH(Kind, kind);
    QFETCH(QList<int>, third);

    // The pair {3, 7} leaves the last cell with 9 alone. Only a block then takes that cell as a
    // pivot of one, which rules 9 out of the third cell.
    TestBoard board = boardWithUnits(3, kind, "{37}{37}{19}24568{379}");
    QList<int> expected = board.codes();
    const auto [lastRow, lastCol] = cellOf(kind, 3, 0, 8);
    // The cell is expected as an open cell with the candidate 9, not as a placed 9, which fits the
    // mask of 0 that the step returns.
    expected[lastRow * 9 + lastCol] = board.candidates({ 9 });
    const auto [thirdRow, thirdCol] = cellOf(kind, 3, 0, 2);
    expected[thirdRow * 9 + thirdCol] = third.size() == 1
        ? board.candidates({ third[0] })
        : board.candidates({ third[0], third[1] });

    workOn(board, 1, 5);
    onlySubsets();
    QCOMPARE(runStep(kind, 0), 0);
    QCOMPARE(board.codes(), expected);
}

void TestSteps::claimingClearsTheBlockAndPlacesNothing_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("cycle");

    QTest::newRow("row-cycle-5") << Kind::row << 5;
    QTest::newRow("row-cycle-4") << Kind::row << 4;
    QTest::newRow("column-cycle-5") << Kind::column << 5;
    QTest::newRow("column-cycle-4") << Kind::column << 4;
}

void TestSteps::claimingClearsTheBlockAndPlacesNothing()
{
    QFETCH(Kind, kind);
    QFETCH(int, cycle);

    // The third row holds 4 in its first segment only, so the rest of the first block loses
    // it; the cell {4, 5} is left with 5 alone but stays unplaced.
    const QString withoutFour = QStringLiteral("{12356789}");
    // The text runs row by row: nine open cells, then {45} with eight open cells, then three open
    // cells and six without 4, then six open rows. So 4 fits in row 2, counted from 0, in columns
    // 0 to 2 only.
    TestBoard rows = TestBoard::fromText(3,
        QStringLiteral(".........{45}...........") + withoutFour.repeated(6)
            + QString(54, QLatin1Char('.')));
    TestBoard expectedRows = rows;
    if (cycle > 4) {
        // Rows 0 and 1 of the first block lose 4, six cells in all, while row 2 keeps it in its
        // three open cells.
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 3; ++col)
                expectedRows.at(row, col) &= ~(1 << 4);
        }
    }
    // The column case is the same position with rows and columns swapped. The first block maps
    // onto itself, so one layout serves both steps.
    const bool transpose = kind == Kind::column;
    TestBoard board = transpose ? rows.transposed() : rows;
    const TestBoard expected = transpose ? expectedRows.transposed() : expectedRows;

    workOn(board, 2, cycle);
    QCOMPARE(runStep(kind, 0), 0);
    QCOMPARE(board.codes(), expected.codes());
}

void TestSteps::pointingClearsTheLineAndPlacesItsSingles_data()
{
    QTest::addColumn<int>("cycle");
    QTest::newRow("cycle-5") << 5;
    QTest::newRow("cycle-4") << 4;
}

void TestSteps::pointingClearsTheLineAndPlacesItsSingles()
{
    QFETCH(int, cycle);

    // In the first block, 4 is possible in its first column only.
    const QString withoutFour = QStringLiteral("{12356789}");
    const QString blockRow = QStringLiteral(".") + withoutFour + withoutFour + "......";
    // Three block rows fill rows 0 to 2, nine open cells fill row 3, and {46} lands at row 4,
    // column 0, below the first block in the column that 4 is confined to. The 44 open cells after
    // it complete the 81.
    TestBoard board = TestBoard::fromText(3,
        blockRow.repeated(3) + QString(9, QLatin1Char('.')) + QStringLiteral("{46}")
            + QString(8 + 36, QLatin1Char('.')));
    const QList<int> before = board.codes();

    workOn(board, 2, cycle);
    QCOMPARE(blockStep(0), 0);
    if (cycle < 5) {
        QCOMPARE(board.codes(), before);
        return;
    }
    // The column below loses 4, which leaves 6 alone in row 4: unlike claiming, pointing places
    // it, so its row, column and block lose 6 too.
    QCOMPARE(board.at(4, 0), board.candidates({ 6 }));
    // Row 8 of that column loses 4 to the pointing rule and 6 to the placement above it.
    QCOMPARE(board.at(8, 0) & ((1 << 4) | (1 << 6)), 0);
    QCOMPARE(board.at(4, 8) & (1 << 6), 0);
    // This cell shares only the block with the placed 6, being in another row and column, so it
    // checks the block on its own.
    QCOMPARE(board.at(3, 2) & (1 << 6), 0);
    // Row 3, column 3 shares no unit with the placed 6 and has to keep it as a candidate.
    QVERIFY(board.at(3, 3) & (1 << 6));
    QCOMPARE(board.at(0, 1), before[1]);
}

void TestSteps::settledUnitIsNotSweptAgain_data() { addKinds(); }

void TestSteps::settledUnitIsNotSweptAgain()
{
    QFETCH(Kind, kind);

    // The first unit would have its open cell placed; marked settled, it is passed over while
    // the second unit is settled now.
    TestBoard board = boardWithUnits(3, kind, "12345678.", ".23456789");
    workOn(board, 1);
    // The 1 passed in marks unit 0 as settled. The step keeps that bit and adds bit 1 for the
    // second unit, which gives 0b11.
    QCOMPARE(runStep(kind, 1), 0b11);
    const auto [row, col] = cellOf(kind, 3, 0, 8);
    // Still the full set of candidates, although 9 is the one digit missing. The two open cells
    // share no row, column or block, so placing 1 in the other cannot have touched this one.
    QCOMPARE(board.at(row, col), board.emptyCode());
    const auto [otherRow, otherCol] = cellOf(kind, 3, 1, 0);
    QCOMPARE(board.at(otherRow, otherCol), board.candidates({ 1 }));
}

void TestSteps::contradictionEndsTheStepAtOnce_data() { addKinds(); }

void TestSteps::contradictionEndsTheStepAtOnce()
{
    QFETCH(Kind, kind);

    // The last cell has 1 as its sole candidate while 1 is already solved in the same unit, so
    // removing it leaves nothing.
    TestBoard board = boardWithUnits(3, kind, "12345678{1}", ".23456789");
    workOn(board, 1);
    QCOMPARE(runStep(kind, 0), -1);
    // The emptied cell keeps bit 0; the next unit is left as it was.
    const auto [row, col] = cellOf(kind, 3, 0, 8);
    QCOMPARE(board.at(row, col), board.openFlag() | 1);
    const auto [otherRow, otherCol] = cellOf(kind, 3, 1, 0);
    // The second unit alone would have its open cell reduced to 1, as in the test before; the full
    // code shows that the step stopped ahead of it.
    QCOMPARE(board.at(otherRow, otherCol), board.emptyCode());
}

// No test here needs widgets or an event loop, so main is made without an application object. The
// .moc file is included because a class with Q_OBJECT is defined in this source file.
QTEST_APPLESS_MAIN(TestSteps)
#include "tst_steps.moc"
