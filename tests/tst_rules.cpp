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

// The givens of the first count puzzles of a qqwing CSV file, fewer where the file is shorter or
// a line is no puzzle.
std::vector<Board> firstPuzzles(const QString& path, int count)
{
    std::vector<Board> puzzles;
    QFile csv(path);
    if (!csv.open(QIODevice::ReadOnly))
        return puzzles;
    csv.readLine();
    while (!csv.atEnd() && int(puzzles.size()) < count) {
        const QByteArray givens = csv.readLine().trimmed().split(',').value(0);
        if (givens.size() != 81)
            break;
        Board puzzle;
        for (int cell = 0; cell < 81; ++cell)
            puzzle.cells[size_t(cell)]
                = cellcode::codeOf(givens[cell] == '.' ? 0 : givens[cell] - '0', 9);
        puzzles.push_back(puzzle);
    }
    return puzzles;
}

// A 9 x 9 board whose open cells hold every candidate but what the marks cross out. Each mark
// is "r1c1=12" (the cell holds those candidates), "5@r2:13" (5 is in row 2 only in columns 1
// and 3), "5@c2:13" (in column 2 only in rows 1 and 3) or "5@b2:13" (in block 2 only in its
// cells 1 and 3, row by row).
Board markedBoard(const QByteArray& marks)
{
    Board board = Board::empty(3);
    for (const QByteArray& mark : marks.split(' ')) {
        if (mark.startsWith('r')) {
            const int cell = (mark[1] - '1') * 9 + mark[3] - '1';
            int code = board.openFlag();
            for (const char digit : mark.mid(5))
                code |= 1 << (digit - '0');
            board.cells[size_t(cell)] = code;
            continue;
        }
        const int digit = mark[0] - '0';
        const char kind = mark[2];
        const int unit = mark[3] - '1';
        const QByteArray kept = mark.mid(5);
        for (int place = 0; place < 9; ++place) {
            const Cell cell = cellOf(kind == 'r' ? UnitKind::row
                    : kind == 'c'                ? UnitKind::column
                                                 : UnitKind::block,
                3, unit, place);
            if (!kept.contains(char('1' + place)))
                board.at(cell.row, cell.col) &= ~(1 << digit);
        }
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
    void walkedGridsFindWhatFreshOnesDo_data();
    void walkedGridsFindWhatFreshOnesDo();
    void untoldStepsChangeWhatToldOnesDo_data();
    void untoldStepsChangeWhatToldOnesDo();
    void brokenPositionGivesNoStep();
    void everyInstanceIsListed_data();
    void everyInstanceIsListed();
    void theFirstListedIsTheNextStep_data();
    void theFirstListedIsTheNextStep();
    void everyBrokenAssumptionIsListed_data();
    void everyBrokenAssumptionIsListed();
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

void TestRules::walkedGridsFindWhatFreshOnesDo_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");
    QTest::newRow("qqwing-intermediate") << "data/qqwing-intermediate.csv" << 4;
    QTest::newRow("qqwing-expert") << "data/qqwing-expert.csv" << 12;
}

// A grid remembers, from step to step of a walk, the digits and units its rules found nothing
// in: at every step, what the rules find on it must be what they find on a fresh grid of the
// same candidates.
void TestRules::walkedGridsFindWhatFreshOnesDo()
{
    QFETCH(QString, file);
    QFETCH(int, count);
    const std::vector<Board> puzzles = firstPuzzles(QFINDTESTDATA(file), count);
    QCOMPARE(int(puzzles.size()), count);
    const rules::Limits listed { RuleSet::chains, true };
    const rules::Limits walked { RuleSet::forcing, true };
    int steps = 0;
    for (const Board& puzzle : puzzles) {
        rules::Grid grid(puzzle);
        while (grid.openCount() > 0 && !grid.broken()) {
            const rules::Grid fresh(grid.board());
            const std::vector<rules::Step> remembered = rules::allSteps(grid, listed);
            const std::vector<rules::Step> anew = rules::allSteps(fresh, listed);
            QCOMPARE(remembered.size(), anew.size());
            for (size_t index = 0; index < anew.size(); ++index) {
                QCOMPARE(
                    rules::changeText(remembered[index], 9), rules::changeText(anew[index], 9));
                QCOMPARE(remembered[index].reason, anew[index].reason);
            }
            const std::optional<rules::Step> step = rules::nextStep(grid, walked);
            const std::optional<rules::Step> freshStep = rules::nextStep(fresh, walked);
            QVERIFY(step && freshStep);
            QCOMPARE(rules::changeText(*step, 9), rules::changeText(*freshStep, 9));
            rules::apply(*step, grid);
            ++steps;
        }
    }
    QVERIFY(steps > count);
}

void TestRules::untoldStepsChangeWhatToldOnesDo_data() { walkedGridsFindWhatFreshOnesDo_data(); }

// The forcing rules follow their assumptions with untold steps, and rate walks the whole
// ladder with them: at every step of a walk, the untold step of each set they follow with, and
// of the whole ladder, changes what the told one does, as the same rule with the same weight.
void TestRules::untoldStepsChangeWhatToldOnesDo()
{
    QFETCH(QString, file);
    QFETCH(int, count);
    const std::vector<Board> puzzles = firstPuzzles(QFINDTESTDATA(file), count);
    QCOMPARE(int(puzzles.size()), count);
    int untoldSteps = 0;
    for (const Board& puzzle : puzzles) {
        rules::Grid grid(puzzle);
        while (grid.openCount() > 0 && !grid.broken()) {
            for (const RuleSet set : { RuleSet::hidden, RuleSet::subsets, RuleSet::forcing }) {
                const bool unique = set == RuleSet::forcing;
                const rules::Limits told { set, unique };
                rules::Limits untold { set, unique };
                untold.told = false;
                const std::optional<rules::Step> toldStep
                    = rules::nextStep(rules::Grid(grid.board()), told);
                const std::optional<rules::Step> untoldStep
                    = rules::nextStep(rules::Grid(grid.board()), untold);
                QCOMPARE(bool(untoldStep), bool(toldStep));
                if (!toldStep)
                    continue;
                QCOMPARE(rules::changeText(*untoldStep, 9), rules::changeText(*toldStep, 9));
                QCOMPARE(int(untoldStep->technique), int(toldStep->technique));
                QCOMPARE(untoldStep->weight, toldStep->weight);
                QVERIFY(!toldStep->reason.empty());
                ++untoldSteps;
            }
            const std::optional<rules::Step> step
                = rules::nextStep(grid, rules::Limits { RuleSet::forcing, true });
            QVERIFY(step);
            rules::apply(*step, grid);
        }
    }
    QVERIFY(untoldSteps > count);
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

void TestRules::everyInstanceIsListed_data()
{
    QTest::addColumn<QByteArray>("marks");
    QTest::addColumn<int>("technique");
    QTest::addColumn<int>("upTo");
    QTest::addColumn<bool>("allForms");
    using rules::Technique;
    const int chains = int(RuleSet::chains);
    QTest::newRow("naked-singles") << QByteArray("r1c1=5 r9c9=7") << int(Technique::nakedSingle)
                                   << int(RuleSet::singles) << false;
    QTest::newRow("hidden-singles") << QByteArray("5@r1:3 7@r9:8") << int(Technique::hiddenSingle)
                                    << int(RuleSet::hidden) << false;
    QTest::newRow("pointing") << QByteArray("1@b1:123 2@b9:147") << int(Technique::pointing)
                              << int(RuleSet::intersections) << false;
    QTest::newRow("claiming") << QByteArray("3@r5:456 4@c1:123") << int(Technique::claiming)
                              << int(RuleSet::intersections) << false;
    QTest::newRow("naked-pairs") << QByteArray("r1c1=12 r1c2=12 r9c8=34 r9c9=34")
                                 << int(Technique::nakedPair) << int(RuleSet::subsets) << false;
    QTest::newRow("hidden-pairs") << QByteArray("5@r2:12 6@r2:12 7@c9:89 8@c9:89")
                                  << int(Technique::hiddenPair) << int(RuleSet::subsets) << false;
    // Two X-Wings on different digits are two steps.
    QTest::newRow("x-wings") << QByteArray("1@r1:19 1@r9:19 2@r2:28 2@r8:28")
                             << int(Technique::xWing) << int(RuleSet::fish) << false;
    const QByteArray skyscrapers = "1@c1:17 1@c4:18 2@c6:39 2@c9:38";
    QTest::newRow("skyscrapers") << skyscrapers << int(Technique::skyscraper) << int(RuleSet::wings)
                                 << false;
    const QByteArray wings = "r1c1=12 r1c5=13 r5c1=23 r9c9=45 r9c4=46 r4c9=56";
    QTest::newRow("xy-wings") << wings << int(Technique::xyWing) << int(RuleSet::wings) << false;
    QTest::newRow("x-chains") << skyscrapers << int(Technique::xChain) << chains << false;
    QTest::newRow("als-xz") << wings << int(Technique::alsXz) << chains << false;
    QTest::newRow("unique-rectangles")
        << QByteArray("r1c1=12 r1c4=12 r2c1=12 r2c4=123 r8c6=45 r8c9=45 r9c6=45 r9c9=456")
        << int(Technique::uniqueRectangle) << chains << false;
    // Where the solved cells alone have one solution: rectangles whose corners hold more, two
    // of a unit with a digit only there (type 4) and opposite ones (type 5), and one corner
    // missing a digit, which the walk on givens never takes.
    QTest::newRow("unique-rectangles-type-4")
        << QByteArray("r1c1=12 r1c4=12 r2c1=123 r2c4=124 1@r2:14 r8c6=45 r8c9=45 r9c6=456 "
                      "r9c9=457 5@r9:69")
        << int(Technique::uniqueRectangle) << chains << true;
    QTest::newRow("unique-rectangles-missing-a-digit")
        << QByteArray("r1c1=12 r1c4=2 r2c1=12 r2c4=123 r8c6=45 r8c9=5 r9c6=45 r9c9=456")
        << int(Technique::uniqueRectangle) << chains << true;
}

// Each instance of a rule is a step of its own, and the same change is listed once.
void TestRules::everyInstanceIsListed()
{
    QFETCH(QByteArray, marks);
    QFETCH(int, technique);
    QFETCH(int, upTo);
    QFETCH(bool, allForms);
    const rules::Grid grid(markedBoard(marks));
    QVERIFY(!grid.broken());
    const rules::Limits limits { RuleSet(upTo), true, allForms, allForms };
    const std::vector<rules::Step> steps = rules::allSteps(grid, limits);
    QStringList changes;
    for (const rules::Step& step : steps) {
        if (int(step.technique) != technique)
            continue;
        const QString change = QString::fromStdString(rules::changeText(step, 9));
        QVERIFY2(!changes.contains(change), qPrintable(change));
        changes << change;
        QVERIFY(int(step.set) <= upTo);
    }
    QVERIFY2(changes.size() >= 2, qPrintable(changes.join(QStringLiteral(", "))));
    if (allForms) {
        // Without them, none: a crossed-out candidate could hide a second solution.
        for (const rules::Step& step : rules::allSteps(grid, rules::Limits { RuleSet(upTo), true }))
            QVERIFY2(!changes.contains(QString::fromStdString(rules::changeText(step, 9)))
                    || int(step.technique) != technique,
                step.reason.c_str());
    }
    // Listing does nothing to the grid, and the walk's first step is the first listed.
    const std::optional<rules::Step> next = rules::nextStep(grid, limits);
    QVERIFY(next);
    QCOMPARE(rules::changeText(steps.front(), 9), rules::changeText(*next, 9));
    QCOMPARE(steps.front().reason, next->reason);
}

void TestRules::theFirstListedIsTheNextStep_data() { eachRuleFindsItsStep_data(); }

// On the position of every rule, from singles to nested nets, the easiest step listed is the
// step the walk takes.
void TestRules::theFirstListedIsTheNextStep()
{
    QFETCH(QByteArray, position);
    const rules::Grid grid(positionBoard(position));
    const rules::Limits limits { RuleSet::forcing, true };
    const std::vector<rules::Step> steps = rules::allSteps(grid, limits);
    const std::optional<rules::Step> next = rules::nextStep(grid, limits);
    QVERIFY(next);
    QVERIFY(!steps.empty());
    QCOMPARE(rules::changeText(steps.front(), 9), rules::changeText(*next, 9));
    QCOMPARE(steps.front().reason, next->reason);
    QCOMPARE(steps.front().weight, next->weight);
}

void TestRules::everyBrokenAssumptionIsListed_data()
{
    QTest::addColumn<QByteArray>("position");
    QFile file(QFINDTESTDATA("data/ladder-positions.tsv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split('\t');
        if (fields.size() == 4 && fields[0].startsWith("forcing-chain"))
            QTest::newRow(fields[0].constData()) << fields[3];
    }
}

// The walk asks for the shortest contradiction alone and takes the first listed; the list
// still holds every candidate whose assumption the singles break, and no other, shortest first.
void TestRules::everyBrokenAssumptionIsListed()
{
    QFETCH(QByteArray, position);
    const rules::Grid grid(positionBoard(position));
    QStringList expected;
    for (int cell = 0; cell < grid.cellCount(); ++cell) {
        for (int digit = 1; digit <= grid.side(); ++digit) {
            if (!((grid.candidates(cell) >> digit) & 1))
                continue;
            rules::Grid assumed(grid);
            assumed.place(cell, digit);
            const rules::Rating followed = rules::walk(assumed, rules::Limits { RuleSet::hidden },
                [](const rules::Step&, const rules::Grid&) {});
            if (followed.broken)
                expected << QString::fromStdString(rules::cellName(cell, 9)) + " -"
                        + QString::number(digit);
        }
    }
    QStringList listed;
    int weight = 0;
    for (const rules::Step& step :
        rules::allSteps(grid, rules::Limits { RuleSet::forcing, true })) {
        if (step.technique != rules::Technique::forcingChain || step.cell >= 0)
            continue;
        if (step.reason.find("contradiction") == std::string::npos)
            continue;
        QVERIFY(step.weight >= weight);
        weight = step.weight;
        listed << QString::fromStdString(rules::changeText(step, 9));
    }
    QVERIFY(!expected.isEmpty());
    const QStringList walked = listed;
    std::sort(expected.begin(), expected.end());
    std::sort(listed.begin(), listed.end());
    QCOMPARE(listed, expected);
    const std::optional<rules::Step> next
        = rules::nextStep(grid, rules::Limits { RuleSet::forcing, true });
    QVERIFY(next);
    QCOMPARE(QString::fromStdString(rules::changeText(*next, 9)), walked.front());
}

QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
