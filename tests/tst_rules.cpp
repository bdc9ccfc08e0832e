// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/ladder.h"
#include "search/search.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <vector>

// The ladder of deductions: each rule finds its step on a position that needs it and not
// under the set before it, and whole walks over puzzles are replayed against their solutions:
// no digit placed wrong, no true candidate removed.

namespace {

// A position of the fixture: 81 cells, a digit cell as its digit, an open cell as "." and its
// candidates.
Board positionBoard(const QByteArray& text)
{
    Board board;
    board.base = 3;
    const QList<QByteArray> fields = text.split(' ');
    for (int cell = 0; cell < 81; ++cell) {
        const QByteArray& field = fields.value(cell);
        if (!field.startsWith('.')) {
            board.cells[size_t(cell)] = field.toInt();
            continue;
        }
        int code = board.openFlag();
        for (const char c : field.mid(1))
            code |= 1 << (c - '0');
        board.cells[size_t(cell)] = code;
    }
    return board;
}

// The first fault of a walk over the puzzle, measured against the solution; empty when every
// step holds.
QString replayFault(const Board& puzzle, const std::vector<int>& solution,
    const rules::Limits& limits, bool* solved)
{
    rules::Grid grid(puzzle);
    QString fault;
    const rules::Rating rating
        = rules::walk(grid, limits, [&](const rules::Step& step, const rules::Grid&) {
              if (!fault.isEmpty())
                  return;
              const std::string change = rules::changeText(step, grid.side());
              if (step.cell >= 0 && solution[size_t(step.cell)] != step.digit)
                  fault = QString::fromStdString("wrong digit: " + change + "  " + step.reason);
              for (const rules::Removal& removal : step.removals)
                  if ((removal.digits >> solution[size_t(removal.cell)]) & 1)
                      fault = QString::fromStdString(
                          "true candidate removed: " + change + "  " + step.reason);
          });
    if (rating.broken && fault.isEmpty())
        fault = QStringLiteral("the walk broke the grid");
    if (solved)
        *solved = rating.solved;
    return fault;
}

}

class TestRules : public QObject
{
    Q_OBJECT

private slots:
    void eachRuleFindsItsStep_data();
    void eachRuleFindsItsStep();
    void walksHoldAgainstTheSolution_data();
    void walksHoldAgainstTheSolution();
    void walksOnRandomBoardsHold_data();
    void walksOnRandomBoardsHold();
    void brokenPositionGivesNoStep();
};

void TestRules::eachRuleFindsItsStep_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QByteArray>("position");
    QFile file(QFINDTESTDATA("data/ladder-positions.tsv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        QTest::newRow(fields[0].constData()) << fields[1].toInt() << fields[2] << fields[3];
    }
}

// The position is one where the rule is the easiest that applies; under the set before the
// rule's own, the step is not found.
void TestRules::eachRuleFindsItsStep()
{
    QFETCH(int, weight);
    QFETCH(QByteArray, change);
    QFETCH(QByteArray, position);
    const rules::Grid grid(positionBoard(position));
    QVERIFY(!grid.broken());
    const std::optional<rules::Step> step
        = rules::nextStep(grid, rules::Limits { RuleSet::forcing, true });
    QVERIFY(step);
    QCOMPARE(QByteArray::fromStdString(rules::changeText(*step, 9)), change);
    QCOMPARE(step->weight, weight);
    QVERIFY(!step->reason.empty());
    if (step->set == RuleSet::singles)
        return;
    const std::optional<rules::Step> before
        = rules::nextStep(grid, rules::Limits { RuleSet(int(step->set) - 1), true });
    QVERIFY(!before || before->technique != step->technique);
    QVERIFY(!before || before->set < step->set);
}

void TestRules::walksHoldAgainstTheSolution_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");
    QTest::newRow("qqwing-simple") << "data/qqwing-simple.csv" << 40;
    QTest::newRow("qqwing-easy") << "data/qqwing-easy.csv" << 40;
    QTest::newRow("qqwing-intermediate") << "data/qqwing-intermediate.csv" << 60;
    QTest::newRow("qqwing-expert") << "data/qqwing-expert.csv" << 200;
}

// The qqwing puzzles have one solution each, so the unique rectangles take part too.
void TestRules::walksHoldAgainstTheSolution()
{
    QFETCH(QString, file);
    QFETCH(int, count);
    QFile csv(QFINDTESTDATA(file));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    csv.readLine();
    int walked = 0;
    while (!csv.atEnd() && walked < count) {
        const QList<QByteArray> fields = csv.readLine().trimmed().split(',');
        QCOMPARE(fields.value(0).size(), 81);
        Board puzzle;
        std::vector<int> solution;
        for (int cell = 0; cell < 81; ++cell) {
            const char given = fields[0][cell];
            puzzle.cells[size_t(cell)] = cellcode::codeOf(given == '.' ? 0 : given - '0', 9);
            solution.push_back(fields[1][cell] - '0');
        }
        bool solved = false;
        const QString fault
            = replayFault(puzzle, solution, rules::Limits { RuleSet::forcing, true }, &solved);
        QVERIFY2(fault.isEmpty(), qPrintable(fields[0] + ": " + fault));
        QVERIFY2(solved, fields[0].constData());
        ++walked;
    }
    QCOMPARE(walked, count);
}

void TestRules::walksOnRandomBoardsHold_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("boards");
    QTest::addColumn<double>("emptied");
    QTest::addColumn<int>("upTo");
    QTest::newRow("base-2") << 2 << 200 << 0.7 << int(RuleSet::forcing);
    QTest::newRow("base-3") << 3 << 100 << 0.7 << int(RuleSet::chains);
    QTest::newRow("base-3-forcing") << 3 << 12 << 0.6 << int(RuleSet::forcing);
    QTest::newRow("base-4") << 4 << 6 << 0.65 << int(RuleSet::chains);
    QTest::newRow("base-5") << 5 << 2 << 0.6 << int(RuleSet::wings);
}

// Random full boards with random cells emptied: often more than one solution, so no unique
// rectangles; whatever the ladder does must hold for the board the puzzle came from.
void TestRules::walksOnRandomBoardsHold()
{
    QFETCH(int, base);
    QFETCH(int, boards);
    QFETCH(double, emptied);
    QFETCH(int, upTo);
    const int cells = base * base * base * base;
    search::SearchRandom random(std::uint64_t(1000 + base));
    for (int board = 0; board < boards; ++board) {
        std::vector<int> solution(size_t(cells), 0);
        QCOMPARE(
            search::fillRandomly(base, solution, random, 50'000'000), search::FillResult::Filled);
        Board puzzle;
        puzzle.base = base;
        std::uniform_real_distribution<double> coin(0.0, 1.0);
        for (int cell = 0; cell < cells; ++cell)
            puzzle.cells[size_t(cell)] = cellcode::codeOf(
                coin(random) < emptied ? 0 : solution[size_t(cell)], base * base);
        const QString fault
            = replayFault(puzzle, solution, rules::Limits { RuleSet(upTo), false }, nullptr);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

// Two 5s in the first row: no rule has anything to say, and the walk reports it.
void TestRules::brokenPositionGivesNoStep()
{
    Board puzzle;
    for (int cell = 0; cell < 81; ++cell)
        puzzle.cells[size_t(cell)] = cellcode::codeOf(0, 9);
    puzzle.cells[0] = 5;
    puzzle.cells[8] = 5;
    rules::Grid grid(puzzle);
    QVERIFY(grid.broken());
    const rules::Rating rating
        = rules::walk(grid, rules::Limits {}, [](const rules::Step&, const rules::Grid&) {});
    QVERIFY(rating.broken);
    QVERIFY(!rating.solved);
    QCOMPARE(rating.steps, 0);
}

QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
