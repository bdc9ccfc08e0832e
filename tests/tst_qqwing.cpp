// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/solver.h"
#include "testboard.h"

#include <QFile>
#include <QTest>

// Puzzles and solutions made by another program, qqwing, graded by the techniques its own
// solver needs: naked singles alone for "simple", hidden singles for "easy", more for
// "intermediate", guessing for "expert".

namespace {

const QStringList difficulties { "simple", "easy", "intermediate", "expert" };

// Cell codes from an 81-character line, '.' for an empty cell.
TestBoard boardOf(const QString& line) { return TestBoard::fromText(3, line); }

}

class TestQqwing : public QObject
{
    Q_OBJECT

private slots:
    void eliminationAgreesWithQqwing_data();
    void eliminationAgreesWithQqwing();
};

void TestQqwing::eliminationAgreesWithQqwing_data()
{
    QTest::addColumn<QString>("difficulty");
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<QString>("solution");

    for (const QString& difficulty : difficulties) {
        const QString path = QFINDTESTDATA(QStringLiteral("data/qqwing-%1.csv").arg(difficulty));
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
        file.readLine();
        int number = 0;
        while (!file.atEnd()) {
            const QStringList fields = QString::fromLatin1(file.readLine()).split(',');
            QVERIFY(fields.size() >= 2 && fields[0].size() == 81 && fields[1].size() == 81);
            QTest::addRow("%s-%d", qPrintable(difficulty), ++number)
                << difficulty << fields[0] << fields[1];
        }
        QCOMPARE(number, 200);
    }
}

void TestQqwing::eliminationAgreesWithQqwing()
{
    QFETCH(QString, difficulty);
    QFETCH(QString, puzzle);
    QFETCH(QString, solution);

    const TestBoard given = boardOf(puzzle);
    const TestBoard solved = boardOf(solution);
    const bool singlesSuffice = difficulty == "simple" || difficulty == "easy";

    // Whatever it leaves, solve never writes a digit other than the solution's.
    TestBoard board = given;
    const int solveResult = solve(board.matrix(), 3, -1, -1);
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            if (board.at(row, col) < board.openFlag())
                QCOMPARE(board.at(row, col), solved.at(row, col));
        }
    }
    if (singlesSuffice) {
        QCOMPARE(solveResult, 1);
        QCOMPARE(board.codes(), solved.codes());
    }

    // At every level, the digit cells stay and the candidates left always include the
    // solution's digit; where the level's rules suffice, it is the only one.
    for (int level = 1; level <= 4; ++level) {
        board = given;
        const int pruneResult = prune(board.matrix(), 3, level, -1, -1);
        const bool resolves = (singlesSuffice && level <= 3) || (difficulty == "simple");
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 9; ++col) {
                const int code = board.at(row, col);
                if (given.at(row, col) < board.openFlag()) {
                    QCOMPARE(code, given.at(row, col));
                    continue;
                }
                const int digit = solved.at(row, col);
                QVERIFY2(code & (1 << digit), qPrintable(QStringLiteral("level %1").arg(level)));
                if (resolves)
                    QCOMPARE(code, board.candidates({ digit }));
            }
        }
        if (singlesSuffice)
            QCOMPARE(pruneResult, 1);
    }
}

QTEST_APPLESS_MAIN(TestQqwing)
#include "tst_qqwing.moc"
