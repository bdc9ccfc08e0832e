// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/solver.h"
#include "solver/steplog.h"
#include "testboard.h"

#include <QFile>
#include <QTest>

#include <vector>

namespace {

// A step kept after the observer's call.
struct Kept
{
    Rule rule;
    int cycle;
    Unit unit;
    Unit target;
    int digit;
    int digits;
    Cell cell;
    std::vector<Cell> because;
    std::vector<Cell> changed;
};

class Recorder : public StepObserver
{
public:
    void step(const Step& step) override
    {
        steps.push_back({ step.rule, step.cycle, step.unit, step.target, step.digit, step.digits,
            step.cell, { step.because.begin(), step.because.end() },
            { step.changed.begin(), step.changed.end() } });
    }

    std::vector<Kept> steps;
};

// Cells written as "r0c8 r1c6", rows and columns from 0 as the engine counts them.
QString cellsText(const std::vector<Cell>& cells)
{
    QStringList names;
    for (const Cell& cell : cells)
        names << QStringLiteral("r%1c%2").arg(cell.row).arg(cell.col);
    return names.join(QLatin1Char(' '));
}

int bitsOf(const QList<int>& digits)
{
    int bits = 0;
    for (const int digit : digits)
        bits |= 1 << digit;
    return bits;
}

// The board that a run starts from: every open cell holding the empty code.
TestBoard startOf(const TestBoard& given)
{
    TestBoard board = given;
    for (int row = 0; row < board.side(); ++row) {
        for (int col = 0; col < board.side(); ++col) {
            if (board.at(row, col) >= board.openFlag())
                board.at(row, col) = board.emptyCode();
        }
    }
    return board;
}

// Replays the steps on the start board as the step log describes them, checking on the way
// that each step changes what it says it changes.
void replay(TestBoard& board, const std::vector<Kept>& steps)
{
    const int candidates = board.emptyCode() & ~board.openFlag() & ~1;
    QSet<int> placed;
    for (const Kept& step : steps) {
        if (step.digit > 0) {
            int& cell = board.at(step.cell.row, step.cell.col);
            const int bit = 1 << step.digit;
            QVERIFY(cell >= board.openFlag());
            QVERIFY(cell & bit);
            QCOMPARE(step.digits, bit);
            const int index = step.cell.row * board.side() + step.cell.col;
            QVERIFY(!placed.contains(index));
            placed.insert(index);
            cell = step.digit;
        }
        for (const Cell& changed : step.changed) {
            int& cell = board.at(changed.row, changed.col);
            QVERIFY(cell >= board.openFlag());
            QVERIFY(cell & step.digits & candidates);
            cell &= ~(step.digits & candidates);
        }
    }
}

std::vector<Kept> stepsOf(TestBoard& board, RuleSet rules)
{
    Recorder recorder;
    solveWith(board.matrix(), board.base(), rules, &recorder);
    return recorder.steps;
}

const RuleSet everyRuleSet[]
    = { RuleSet::singles, RuleSet::hidden, RuleSet::intersections, RuleSet::subsets };

// Block 0 holds 2..7 in its lower rows, so 1, 8 and 9 are left to its top row.
const QString topRowOfBlockZero = QStringLiteral("........."
                                                 "234......"
                                                 "567......")
    + QString(54, QLatin1Char('.'));

}

class TestStepLog : public QObject
{
    Q_OBJECT

private slots:
    void eachRuleReportsItsUnitAndCells_data();
    void eachRuleReportsItsUnitAndCells();
    void replayedStepsGiveTheEndBoard_data();
    void replayedStepsGiveTheEndBoard();
    void observerChangesNothing_data();
    void observerChangesNothing();
};

void TestStepLog::eachRuleReportsItsUnitAndCells_data()
{
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<RuleSet>("rules");
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<int>("cycle");
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<Unit>("target");
    QTest::addColumn<int>("digit");
    QTest::addColumn<QList<int>>("digits");
    QTest::addColumn<QString>("because");
    QTest::addColumn<QString>("changed");

    const QString rest(72, QLatin1Char('.'));
    const Unit row0 { UnitKind::row, 0 };
    const Unit block0 { UnitKind::block, 0 };

    // Row 0 holds 1..8: its last cell first loses them, then is placed, and 9 leaves its block
    // below the row and its column.
    QTest::newRow("unit-digits-row")
        << "12345678." + rest << RuleSet::singles << Rule::unitDigits << 1 << row0 << row0 << 0
        << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8 } << "r0c0 r0c1 r0c2 r0c3 r0c4 r0c5 r0c6 r0c7"
        << "r0c8";
    QTest::newRow("naked-single-row")
        << "12345678." + rest << RuleSet::singles << Rule::nakedSingle << 1 << row0 << row0 << 9
        << QList<int> { 9 } << "r0c8"
        << "r1c6 r1c7 r1c8 r2c6 r2c7 r2c8 r3c8 r4c8 r5c8 r6c8 r7c8 r8c8";

    // 1 in rows 1 and 2 and in columns 1 and 2 leaves block 0 only r0c0 for it. The rows and
    // columns have cleared 1 from every other cell of block 0 by the block step of cycle 1;
    // r0c4, r0c5, r0c7, r0c8 and most of column 0 still hold it.
    const QString hidden = QStringLiteral("........."
                                          "...1....."
                                          "......1.."
                                          "........."
                                          "........."
                                          ".1......."
                                          "........."
                                          "........."
                                          "..1......");
    QTest::newRow("hidden-single-block")
        << hidden << RuleSet::hidden << Rule::hiddenSingle << 1 << block0 << block0 << 1
        << QList<int> { 1 } << "r0c1 r0c2 r1c0 r1c1 r1c2 r2c0 r2c1 r2c2"
        << "r0c4 r0c5 r0c7 r0c8 r3c0 r4c0 r6c0 r7c0";

    // Nothing moves until cycle 5, when the later rules start. Then 1, 8 and 9, confined to
    // the top row of block 0, leave the rest of row 0.
    QTest::newRow("block-pointing-row")
        << topRowOfBlockZero << RuleSet::intersections << Rule::blockPointing << 5 << block0 << row0
        << 0 << QList<int> { 1, 8, 9 } << "r0c0 r0c1 r0c2"
        << "r0c3 r0c4 r0c5 r0c6 r0c7 r0c8";
    // With subsets on, the row step comes first: the three cells of row 0 with 1, 8 and 9 are
    // a triple.
    QTest::newRow("identical-subset-row")
        << topRowOfBlockZero << RuleSet::subsets << Rule::identicalSubset << 5 << row0 << row0 << 0
        << QList<int> { 1, 8, 9 } << "r0c0 r0c1 r0c2"
        << "r0c3 r0c4 r0c5 r0c6 r0c7 r0c8";

    // Row 0 holds 2..9 outside block 0, so its 1, 8 and 9 lie in block 0 and leave the block's
    // other rows.
    QTest::newRow("line-claiming-row")
        << "...234567" + rest << RuleSet::intersections << Rule::lineClaiming << 5 << row0 << block0
        << 0 << QList<int> { 1, 8, 9 } << "r0c0 r0c1 r0c2"
        << "r1c0 r1c1 r1c2 r2c0 r2c1 r2c2";
}

void TestStepLog::eachRuleReportsItsUnitAndCells()
{
    QFETCH(QString, puzzle);
    QFETCH(RuleSet, rules);
    QFETCH(Rule, rule);
    QFETCH(int, cycle);
    QFETCH(Unit, unit);
    QFETCH(Unit, target);
    QFETCH(int, digit);
    QFETCH(QList<int>, digits);
    QFETCH(QString, because);
    QFETCH(QString, changed);

    TestBoard board = TestBoard::fromText(3, puzzle);
    const std::vector<Kept> steps = stepsOf(board, rules);
    const auto first = std::find_if(
        steps.begin(), steps.end(), [&](const Kept& step) { return step.rule == rule; });
    QVERIFY(first != steps.end());
    QCOMPARE(first->cycle, cycle);
    QVERIFY(first->unit == unit);
    QVERIFY(first->target == target);
    QCOMPARE(first->digit, digit);
    QCOMPARE(first->digits, bitsOf(digits));
    QCOMPARE(cellsText(first->because), because);
    QCOMPARE(cellsText(first->changed), changed);
    if (digit > 0) {
        const auto [row, col] = first->cell;
        QCOMPARE(board.at(row, col), digit);
    }
}

void TestStepLog::replayedStepsGiveTheEndBoard_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<RuleSet>("rules");

    for (const char* difficulty : { "simple", "easy", "intermediate", "expert" }) {
        const QString path
            = QFINDTESTDATA(QStringLiteral("data/qqwing-%1.csv").arg(QLatin1String(difficulty)));
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
        file.readLine();
        for (int number = 1; !file.atEnd(); ++number) {
            const QString puzzle = QString::fromLatin1(file.readLine()).section(',', 0, 0);
            for (const RuleSet rules : everyRuleSet) {
                QTest::addRow("%s-%d-level-%d", difficulty, number, static_cast<int>(rules))
                    << 3 << TestBoard::codesOf(3, puzzle) << rules;
            }
        }
    }
    // Random puzzles of every base, some with a wrong digit that elimination runs into.
    std::mt19937 random(11);
    const int rounds[] = { 60, 60, 20, 6 };
    for (int base = 2; base <= 5; ++base) {
        for (int round = 0; round < rounds[base - 2]; ++round) {
            TestBoard board = TestBoard::fromCodes(base, randomSolution(base, random));
            const int side = board.side();
            const int emptied = std::uniform_int_distribution<int>(20, 90)(random);
            for (int row = 0; row < side; ++row) {
                for (int col = 0; col < side; ++col) {
                    if (std::uniform_int_distribution<int>(0, 99)(random) < emptied)
                        board.at(row, col) = board.emptyCode();
                }
            }
            if (round % 5 == 4)
                board.at(random() % side, random() % side) = static_cast<int>(random() % side) + 1;
            for (const RuleSet rules : everyRuleSet) {
                QTest::addRow("random-base-%d-%d-level-%d", base, round, static_cast<int>(rules))
                    << base << board.codes() << rules;
            }
        }
    }
}

void TestStepLog::replayedStepsGiveTheEndBoard()
{
    QFETCH(int, base);
    QFETCH(QList<int>, codes);
    QFETCH(RuleSet, rules);
    const TestBoard given = TestBoard::fromCodes(base, codes);

    TestBoard board = given;
    const std::vector<Kept> steps = stepsOf(board, rules);
    TestBoard replayed = startOf(given);
    replay(replayed, steps);
    QCOMPARE(replayed.codes(), board.codes());
}

void TestStepLog::observerChangesNothing_data() { replayedStepsGiveTheEndBoard_data(); }

void TestStepLog::observerChangesNothing()
{
    QFETCH(int, base);
    QFETCH(QList<int>, codes);
    QFETCH(RuleSet, rules);
    const TestBoard given = TestBoard::fromCodes(base, codes);

    TestBoard observed = given;
    TestBoard unobserved = given;
    Recorder recorder;
    const int result = solveWith(observed.matrix(), given.base(), rules, &recorder);
    QCOMPARE(solveWith(unobserved.matrix(), given.base(), rules), result);
    QCOMPARE(observed.codes(), unobserved.codes());
    // With every rule, the run is the last pass of solve.
    if (rules == RuleSet::subsets) {
        TestBoard solved = given;
        solve(solved.matrix(), given.base(), -1, -1);
        QCOMPARE(observed.codes(), solved.codes());
    }
}

QTEST_APPLESS_MAIN(TestStepLog)
#include "tst_steplog.moc"
