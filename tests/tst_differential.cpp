// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "differential.h"

#include <QTest>

// The solver against the plain reference engine, cell for cell, on random boards of every base
// and random sequences of calls. The comparisons themselves are plain C++, shared with the
// exactness program that runs where Qt is not at hand.

namespace {

void addBases(const std::vector<exactness::BaseRounds>& table)
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("rounds");
    for (const auto& [base, rounds] : table)
        QTest::addRow("base-%d", base) << base << rounds;
}

}

class TestDifferential : public QObject
{
    Q_OBJECT

private slots:
    void callSequencesMatchTheReference_data();
    void callSequencesMatchTheReference();
    void routinesMatchTheReference_data();
    void routinesMatchTheReference();
    void solveTakesOverFromItsTrialExactly_data();
    void solveTakesOverFromItsTrialExactly();
};

void TestDifferential::callSequencesMatchTheReference_data()
{
    addBases(exactness::callSequenceRounds());
}

void TestDifferential::callSequencesMatchTheReference()
{
    QFETCH(int, base);
    QFETCH(int, rounds);

    const std::string parting = exactness::compareCallSequences(base, rounds);
    QVERIFY2(parting.empty(), parting.c_str());
}

void TestDifferential::routinesMatchTheReference_data() { addBases(exactness::routineRounds()); }

void TestDifferential::routinesMatchTheReference()
{
    QFETCH(int, base);
    QFETCH(int, rounds);

    const std::string parting = exactness::compareRoutines(base, rounds);
    QVERIFY2(parting.empty(), parting.c_str());
}

void TestDifferential::solveTakesOverFromItsTrialExactly_data()
{
    QTest::addColumn<QString>("puzzle");

    for (const exactness::NamedPuzzle& named : exactness::takeoverPuzzles())
        QTest::newRow(named.name) << QString::fromLatin1(named.puzzle);
}

void TestDifferential::solveTakesOverFromItsTrialExactly()
{
    QFETCH(QString, puzzle);

    const std::string parting = exactness::compareSolveTakeover(puzzle.toStdString());
    QVERIFY2(parting.empty(), parting.c_str());
}

QTEST_APPLESS_MAIN(TestDifferential)
#include "tst_differential.moc"
