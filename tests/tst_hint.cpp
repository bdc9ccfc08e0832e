// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/hint.h"

#include <QTest>

#include <array>

// The hint's finding: the engine's next digit first, and where the engine stops, the ladder's
// next step in the window's words, the board left as it was.

class TestHint : public QObject
{
    Q_OBJECT

private slots:
    void hintGoesOnWhereEliminationStops_data();
    void hintGoesOnWhereEliminationStops();
};

void TestHint::hintGoesOnWhereEliminationStops_data()
{
    QTest::addColumn<QByteArray>("puzzle");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<int>("cellCount");
    // Elimination with every rule stops here; the next step is an X-Wing on 2 whose four cells
    // are shown.
    QTest::newRow("x-wing") << QByteArray(
        "2.7....8......9..3....6.....1..83..7.3571.8..782945136....2...8.26.9.3.1......92.")
                            << "X-Wing sul 2: righe 2 e 4, colonne 4 e 7" << QPoint(3, 1) << 4;
    QTest::newRow("engine-places") << QByteArray(
        ".3...261...79.5.3......852..135...6.5..7....2.98..6............1.....8..3.......1")
                                   << "" << QPoint(-1, -1) << 1;
    QTest::newRow("solved") << QByteArray(
        "534678912672195348198342567859761423426853791713924856961537284287419635345286179")
                            << "i metodi razionali non piazzano altre cifre" << QPoint(-1, -1) << 0;
}

void TestHint::hintGoesOnWhereEliminationStops()
{
    QFETCH(QByteArray, puzzle);
    QFETCH(QString, text);
    QFETCH(QPoint, first);
    QFETCH(int, cellCount);
    std::array<std::array<int, 9>, 9> cells {};
    std::array<int*, 9> rows {};
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const char given = puzzle[row * 9 + column];
            cells[size_t(row)][size_t(column)] = given == '.' ? 2047 : given - '0';
        }
        rows[size_t(row)] = cells[size_t(row)].data();
    }
    const auto before = cells;
    const Hint hint = nextDigitHint(rows.data());
    QCOMPARE(cells, before);
    QCOMPARE(hint.cells.size(), cellCount);
    if (text.isEmpty()) {
        // The engine's own hint: a single for a cell it places.
        QVERIFY(hint.row >= 0);
        QVERIFY(hint.text.startsWith(QStringLiteral("singolo")));
        return;
    }
    QCOMPARE(hint.text, text);
    QCOMPARE(QPoint(hint.column, hint.row), first);
    if (!hint.cells.isEmpty())
        QCOMPARE(hint.cells.front(), first);
}

QTEST_APPLESS_MAIN(TestHint)
#include "tst_hint.moc"
