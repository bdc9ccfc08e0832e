// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qqwingpuzzles.h"

#include <QFileInfo>
#include <QTest>

// Elimination against qqwing's puzzles and solutions, one row per puzzle. The reading and the
// checks are plain C++, shared with the exactness program that runs where Qt is not at hand.

class TestQqwing : public QObject
{
    Q_OBJECT

private slots:
    void eliminationAgreesWithQqwing_data();
    void eliminationAgreesWithQqwing();
};

void TestQqwing::eliminationAgreesWithQqwing_data()
{
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<QString>("solution");

    const QString folder = QFileInfo(QFINDTESTDATA("data/qqwing-simple.csv")).path();
    for (const std::string& grade : exactness::qqwingGrades()) {
        std::string error;
        const std::vector<exactness::QqwingPuzzle> puzzles
            = exactness::readQqwingPuzzles(folder.toStdString(), grade, error);
        QVERIFY2(error.empty(), error.c_str());
        QCOMPARE(puzzles.size(), std::size_t(exactness::qqwingPuzzlesPerGrade));
        int number = 0;
        for (const exactness::QqwingPuzzle& puzzle : puzzles) {
            QTest::addRow("%s-%d", grade.c_str(), ++number)
                << QString::fromStdString(grade) << QString::fromStdString(puzzle.puzzle)
                << QString::fromStdString(puzzle.solution);
        }
    }
}

void TestQqwing::eliminationAgreesWithQqwing()
{
    QFETCH(QString, grade);
    QFETCH(QString, puzzle);
    QFETCH(QString, solution);

    const std::string parting = exactness::compareWithQqwing(
        { grade.toStdString(), puzzle.toStdString(), solution.toStdString() });
    QVERIFY2(parting.empty(), parting.c_str());
}

QTEST_APPLESS_MAIN(TestQqwing)
#include "tst_qqwing.moc"
