// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirunner.h"
#include "reference_solver.h"
#include "testboard.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <bit>
#include <numeric>
#include <random>

// The companion's explain and rate commands seen from outside: each rule's explanation on a
// board made for it, explanations followed step by step from the puzzle to where they end, and
// ratings of puzzles that the plain reference engine built to need one rule set exactly.

namespace {

const QByteArray symbols = "123456789ABCDEFGHIJKLMNOP";

int digitOf(char symbol) { return int(symbols.indexOf(symbol)) + 1; }

// A board as a person follows an explanation: a digit per cell (0 for an open one) and each open
// cell's candidates as bits, bit d for digit d.
class FollowedBoard
{
public:
    // The puzzle's one-line form; every open cell starts with the digits its givens allow.
    explicit FollowedBoard(const QByteArray& line)
    {
        while (m_base * m_base * m_base * m_base < line.size())
            ++m_base;
        for (const char c : line)
            m_digits << (c == '.' ? 0 : digitOf(c));
        m_candidates.fill(((1 << (side() + 1)) - 1) & ~1, m_digits.size());
        for (int cell = 0; cell < m_digits.size(); ++cell) {
            if (m_digits[cell] != 0)
                clearPeers(cell, m_digits[cell]);
        }
    }

    int side() const { return m_base * m_base; }

    void place(int row, int col, int digit)
    {
        m_digits[row * side() + col] = digit;
        clearPeers(row * side() + col, digit);
    }
    void remove(int row, int col, int digits) { m_candidates[row * side() + col] &= ~digits; }
    bool holds(int row, int col, int digits) const
    {
        return (m_candidates[row * side() + col] & digits) != 0;
    }

    // The cells as the candidate grid shows them: a digit, an open cell's candidates, or "-".
    QList<QByteArray> cellTexts() const
    {
        QList<QByteArray> texts;
        for (int cell = 0; cell < m_digits.size(); ++cell) {
            if (m_digits[cell] != 0) {
                texts << QByteArray(1, symbols[m_digits[cell] - 1]);
                continue;
            }
            QByteArray text;
            for (int digit = 1; digit <= side(); ++digit) {
                if (m_candidates[cell] >> digit & 1)
                    text += symbols[digit - 1];
            }
            texts << (text.isEmpty() ? QByteArray("-") : text);
        }
        return texts;
    }

    // The one-line form, "." for an open cell.
    QByteArray line() const
    {
        QByteArray text;
        for (const int digit : m_digits)
            text += digit == 0 ? '.' : symbols[digit - 1];
        return text;
    }

private:
    void clearPeers(int cell, int digit)
    {
        const int row = cell / side();
        const int col = cell % side();
        for (int other = 0; other < m_digits.size(); ++other) {
            const int r = other / side();
            const int c = other % side();
            const bool peer = r == row || c == col
                || (r / m_base == row / m_base && c / m_base == col / m_base);
            if (peer && other != cell)
                m_candidates[other] &= ~(1 << digit);
        }
    }

    int m_base = 2;
    QList<int> m_digits;
    QList<int> m_candidates;
};

// One puzzle's part of explain's text.
struct Explanation
{
    QByteArray where;
    QList<QByteArray> steps;
    QList<QByteArray> grid; // the cells of the candidate grid, where elimination stops
    QByteArray verdict;
};

QList<Explanation> explanationsOf(const QByteArray& out)
{
    QList<Explanation> explanations;
    const QList<QByteArray> lines = out.split('\n');
    Explanation current;
    bool inGrid = false;
    for (const QByteArray& line : lines) {
        if (line.isEmpty()) {
            if (!current.where.isEmpty())
                explanations << current;
            current = {};
            inGrid = false;
        } else if (current.where.isEmpty()) {
            current.where = line;
        } else if (line == "solved" || line == "complete" || line.startsWith("not solvable")) {
            current.verdict = line;
        } else if (line.startsWith("elimination stops here")) {
            inGrid = true;
        } else if (!inGrid) {
            current.steps << line;
        } else if (line.contains(' ')) {
            for (const QByteArray& token : line.split(' ')) {
                if (!token.isEmpty() && token != "|")
                    current.grid << token;
            }
        }
    }
    return explanations;
}

// Does what a text step says: "r3c5 = 7" or "r6c1 r6c2 -4". Returns false for a line that is
// not one, or whose removal clears nothing from one of its cells.
bool follow(FollowedBoard& board, const QByteArray& step)
{
    QList<QPair<int, int>> cells;
    for (const QByteArray& token : step.split(' ')) {
        if (token.isEmpty())
            continue;
        if (token.startsWith('r')) {
            const qsizetype c = token.indexOf('c');
            cells << qMakePair(token.mid(1, c - 1).toInt() - 1, token.mid(c + 1).toInt() - 1);
            continue;
        }
        if (token == "=") {
            if (cells.size() != 1)
                return false;
            board.place(cells[0].first, cells[0].second, digitOf(step[step.indexOf(" = ") + 3]));
            return true;
        }
        if (!token.startsWith('-') || cells.isEmpty())
            return false;
        int digits = 0;
        for (const char symbol : token.mid(1))
            digits |= 1 << digitOf(symbol);
        for (const auto& [row, col] : cells) {
            if (!board.holds(row, col, digits))
                return false;
            board.remove(row, col, digits);
        }
        return true;
    }
    return false;
}

QPair<int, int> cellOf(const QJsonValue& pair)
{
    return qMakePair(pair[0].toInt() - 1, pair[1].toInt() - 1);
}

int digitsOf(const QJsonValue& text)
{
    int digits = 0;
    for (const char symbol : text.toString().toLatin1())
        digits |= 1 << digitOf(symbol);
    return digits;
}

// Does what a JSON step says; false when a changed cell holds none of its digits.
bool follow(FollowedBoard& board, const QJsonObject& step)
{
    const bool placement = step.contains(QLatin1String("digit"));
    const int digits = digitsOf(step[QLatin1String(placement ? "digit" : "digits")]);
    for (const QJsonValue& pair : step[QLatin1String("changed")].toArray()) {
        const auto [row, col] = cellOf(pair);
        if (!board.holds(row, col, digits))
            return false;
        board.remove(row, col, digits);
    }
    if (placement) {
        const auto [row, col] = cellOf(step[QLatin1String("cell")]);
        board.place(row, col, std::countr_zero(unsigned(digits)));
    }
    return true;
}

// Puzzles of every size: complete boards with cells blanked at random, so that elimination
// solves some and stops on others.
QByteArray blankedPuzzles(int base, int count, int blankPercent, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray lines;
    for (int index = 0; index < count; ++index) {
        for (const int digit : randomSolution(base, random))
            lines += int(random() % 100) < blankPercent ? '.' : symbols[digit - 1];
        lines += '\n';
    }
    return lines;
}

QByteArray qqwingPuzzles(const QString& grade)
{
    QFile csv(QFINDTESTDATA(QStringLiteral("data/qqwing-%1.csv").arg(grade)));
    if (!csv.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    csv.readLine();
    QByteArray lines;
    while (!csv.atEnd())
        lines += csv.readLine().split(',').constFirst() + '\n';
    return lines;
}

// Whether the reference engine, with the rules of a pruning level and writing the digits it
// places, solves the puzzle (0 for an open cell).
bool referenceSolves(int base, const QList<int>& digits, int level)
{
    TestBoard board(base);
    for (int cell = 0; cell < digits.size(); ++cell)
        board.at(cell / board.side(), cell % board.side())
            = digits[cell] == 0 ? board.emptyCode() : digits[cell];
    reference::state.workBoard = board.matrix();
    reference::state.workBase = base;
    reference::state.workSide = board.side();
    reference::state.workOpenFlag = board.openFlag();
    reference::resetOpenCells(board.matrix());
    reference::setPruningLevel(level);
    reference::state.fillDigits = 1;
    return reference::runCycles(50) == 2;
}

constexpr int beyondElimination = 0;

// A puzzle that the rules of the level solve and those of the level above (fewer rules) do
// not, or, for beyondElimination, that no level solves: cells of complete boards are blanked
// one by one in a random order, each staying blank while the level still solves the puzzle.
QByteArray puzzleNeeding(int base, int level, unsigned seed)
{
    std::mt19937 random(seed);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const QList<int> full = randomSolution(base, random);
        QList<int> order(full.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        QList<int> digits = full;
        bool found = false;
        for (const int cell : order) {
            digits[cell] = 0;
            if (level == beyondElimination) {
                found = !referenceSolves(base, digits, 1);
            } else if (!referenceSolves(base, digits, level)) {
                digits[cell] = full[cell];
            } else {
                found = level < 4 && !referenceSolves(base, digits, level + 1);
            }
            if (found)
                break;
        }
        if (found || level == 4) {
            QByteArray line;
            for (const int digit : digits)
                line += digit == 0 ? '.' : symbols[digit - 1];
            return line;
        }
    }
    return {};
}

// Which rule a text step is told by, as rate counts them.
int ruleField(const QByteArray& step)
{
    if (step.endsWith("naked single"))
        return 0;
    if (step.contains("hidden single in") || step.contains("nowhere else in"))
        return 1;
    if (step.contains(" points "))
        return 2;
    if (step.contains(" claims "))
        return 3;
    return 4;
}

}

class TestCliExplain : public QObject
{
    Q_OBJECT

private slots:
    void eachRuleIsExplainedOnABoardMadeForIt_data();
    void eachRuleIsExplainedOnABoardMadeForIt();
    void textStepsLeadFromThePuzzleToSolvesBoard_data();
    void textStepsLeadFromThePuzzleToSolvesBoard();
    void jsonStepsLeadToTheCandidatesLeft_data();
    void jsonStepsLeadToTheCandidatesLeft();
    void ratingNamesTheEasiestRulesThatSolve_data();
    void ratingNamesTheEasiestRulesThatSolve();
};

void TestCliExplain::eachRuleIsExplainedOnABoardMadeForIt_data()
{
    QTest::addColumn<QByteArray>("puzzle");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("fewerRules");
    QTest::addColumn<QByteArray>("line");

    // qqwing expert puzzles that the engine's rules leave unsolved, each with a step of the
    // ladder that the set before does not take.
    QTest::newRow("sashimi-x-wing")
        << QByteArray(
               "61.5..3......7.1.4..3..4.....1.......5.1..89..7.9.......9.6..8....43..5...7.59..3")
        << "fish"
        << "subsets"
        << QByteArray(
               "r8c6 -7       sashimi X-Wing on 7 in rows 5 and 7, columns 6 and 9, fins r7c4");
    QTest::newRow("xy-wing") << QByteArray(
        "2......3...74...........2.....617....4....69....9....2.74..91.63....5..9.5...637.")
                             << "wings"
                             << "fish"
                             << QByteArray(
                                    "r2c1 -1       XY-Wing on 157, pivot r5c9, pincers r2c9 r5c1");
    QTest::newRow("xy-chain")
        << QByteArray(
               ".6931...5.......41...6.2....91.8..2..2...9..4..3...8.....4..3.9...9.6.......2....")
        << "chains"
        << "wings"
        << QByteArray("r4c9 -3       XY-chain on 3478: r3c9<>3 => r3c9=8 => r1c8<>8 => r1c8=7 => "
                      "r1c6<>7 => r1c6=4 => r4c6<>4 => r4c6=3, so one end holds");
    QTest::newRow("forcing-chain")
        << QByteArray(
               "...9..6.5.9.8.5.....7.6..1........78..2.....4.1........7..9...1.58.47...46...1.2.")
        << "forcing"
        << "chains" << QByteArray("r5c6 -8       assuming r5c6=8 leads to a contradiction");

    // Row 1 of a 4 x 4 board holds 1, 2 and 3.
    QTest::newRow("naked-single") << QByteArray("123.............") << "singles" << QString()
                                  << QByteArray("r1c4 = 4      naked single");
    // In row 1, columns 2 and 3 hold 2 and 3, and every other cell but r1c1 sees a 1 in its
    // column; r1c1 itself still has 1, 6, 7, 8 and 9.
    QTest::newRow("hidden-single")
        << QByteArray(".234..5.."
                      "........."
                      "........."
                      "....1...."
                      ".......1."
                      "........."
                      ".....1..."
                      "........1"
                      ".........")
        << "hidden"
        << "singles" << QByteArray("r1c1 = 1      hidden single in row 1");
    // The same with a 2 beside every 1: r1c1 is the only cell of row 1 for 1 and for 2 at once,
    // which no solution allows, and the rule leaves it those two.
    QTest::newRow("hidden-pair-in-one-cell")
        << QByteArray(".345..6.."
                      "........."
                      "........."
                      "....1...2"
                      ".......1."
                      ".....2..."
                      ".....1.2."
                      "........1"
                      "....2....")
        << "hidden"
        << "singles" << QByteArray("r1c1 -789     12 fit nowhere else in row 1");
    // Rows 2 and 3 of block 1 are full, so 1, 8 and 9 lie in its row 1.
    QTest::newRow("block-pointing")
        << QByteArray("........."
                      "234......"
                      "567......"
                      "........."
                      "........."
                      "........."
                      "........."
                      "........."
                      ".........")
        << "intersections"
        << "hidden"
        << QByteArray("r1c4 r1c5 r1c6 r1c7 r1c8 r1c9 -189 block 1 points 189 along row 1");
    // Row 1 is full but for block 1, so 1, 8 and 9 lie in block 1's row 1.
    QTest::newRow("line-claiming")
        << QByteArray("...234567"
                      "........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "........."
                      "........."
                      ".........")
        << "intersections"
        << "hidden" << QByteArray("r2c1 r2c2 r2c3 r3c1 r3c2 r3c3 -189 row 1 claims 189 in block 1");
    // r1c1 and r1c4, in different blocks, can only be 1 or 2.
    QTest::newRow("pair") << QByteArray(".34.56..."
                                        "7..9....."
                                        "8..7....."
                                        "9..8....."
                                        "........."
                                        "........."
                                        "........."
                                        "........."
                                        ".........")
                          << "subsets"
                          << "intersections"
                          << QByteArray("r1c7 r1c8 r1c9 -12 pair 12 in r1c1 r1c4 (row 1)");
    // A 16 x 16 board: row 1 holds 1 to 9 and A to F but for its last cell.
    QTest::newRow("naked-single-16x16")
        << QByteArray("123456789ABCDEF.") + QByteArray(240, '.') << "singles" << QString()
        << QByteArray("r1c16 = G     naked single");
}

void TestCliExplain::eachRuleIsExplainedOnABoardMadeForIt()
{
    QFETCH(QByteArray, puzzle);
    QFETCH(QString, rules);
    QFETCH(QString, fewerRules);
    QFETCH(QByteArray, line);

    const CliRun run = runCli({ "explain", "--rules", rules }, puzzle + '\n');
    QVERIFY(run.finished);
    QCOMPARE(run.err, QByteArray());
    const QList<QByteArray> lines = run.out.split('\n');
    QVERIFY2(lines.contains(line), run.out.constData());
    QCOMPARE(lines.constFirst(), QByteArray("<stdin>:1"));
    QCOMPARE(run.exitCode, lines.contains("solved") ? 0 : 1);

    if (!fewerRules.isEmpty()) {
        const CliRun fewer = runCli({ "explain", "--rules", fewerRules }, puzzle + '\n');
        QVERIFY(fewer.finished);
        QVERIFY2(!fewer.out.split('\n').contains(line), fewer.out.constData());
    }
}

void TestCliExplain::textStepsLeadFromThePuzzleToSolvesBoard_data()
{
    QTest::addColumn<QByteArray>("puzzles");

    for (const char* const grade : { "simple", "easy", "intermediate", "expert" })
        QTest::newRow(grade) << qqwingPuzzles(QString::fromLatin1(grade));
    QTest::newRow("4x4") << blankedPuzzles(2, 50, 70, 1);
    QTest::newRow("9x9") << blankedPuzzles(3, 50, 65, 2);
    QTest::newRow("16x16") << blankedPuzzles(4, 8, 60, 3);
    QTest::newRow("25x25") << blankedPuzzles(5, 3, 55, 4);
}

void TestCliExplain::textStepsLeadFromThePuzzleToSolvesBoard()
{
    QFETCH(QByteArray, puzzles);

    // The engine's every rule, as solve uses; the ladder past them has tests of its own.
    const CliRun explained = runCli({ "explain", "--rules", "subsets" }, puzzles);
    const CliRun solved = runCli({ "solve", "--verdict" }, puzzles);
    QVERIFY(explained.finished);
    QVERIFY(solved.finished);
    QCOMPARE(explained.err, QByteArray());
    QCOMPARE(explained.exitCode, solved.exitCode);

    const QList<QByteArray> lines = puzzles.split('\n');
    const QList<QByteArray> boards = solved.out.split('\n');
    const QList<Explanation> explanations = explanationsOf(explained.out);
    QCOMPARE(explanations.size(), lines.size() - 1);
    for (int index = 0; index < explanations.size(); ++index) {
        const Explanation& explanation = explanations[index];
        QCOMPARE(explanation.where, "<stdin>:" + QByteArray::number(index + 1));
        FollowedBoard board(lines[index]);
        for (const QByteArray& step : explanation.steps)
            QVERIFY2(follow(board, step), step.constData());
        const QList<QByteArray> solvedFields = boards[index].split(' ');
        QCOMPARE(board.line(), solvedFields.constFirst());
        QCOMPARE(explanation.verdict, boards[index].mid(boards[index].indexOf(' ') + 1));
        if (explanation.verdict == "solved")
            QVERIFY(explanation.grid.isEmpty());
        else
            QCOMPARE(explanation.grid, board.cellTexts());
    }
}

void TestCliExplain::jsonStepsLeadToTheCandidatesLeft_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QByteArray>("puzzles");

    for (const char* const rules : { "singles", "hidden", "intersections", "subsets" }) {
        QTest::addRow("%s-intermediate", rules) << rules << qqwingPuzzles("intermediate");
        QTest::addRow("%s-16x16", rules) << rules << blankedPuzzles(4, 4, 60, 5);
    }
}

void TestCliExplain::jsonStepsLeadToTheCandidatesLeft()
{
    QFETCH(QString, rules);
    QFETCH(QByteArray, puzzles);

    const CliRun json = runCli({ "explain", "--format", "json", "--rules", rules }, puzzles);
    const CliRun text = runCli({ "explain", "--rules", rules }, puzzles);
    QVERIFY(json.finished);
    QVERIFY(text.finished);
    QCOMPARE(json.exitCode, text.exitCode);
    const QList<Explanation> explanations = explanationsOf(text.out);

    const QList<QByteArray> lines = puzzles.split('\n');
    QList<QByteArray> objects = json.out.split('\n');
    QCOMPARE(objects.takeLast(), QByteArray());
    int puzzle = 0;
    int steps = 0;
    FollowedBoard board(lines[0]);
    for (const QByteArray& line : objects) {
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(line, &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, line.constData());
        QCOMPARE(object[QLatin1String("puzzle")].toString(),
            QStringLiteral("<stdin>:%1").arg(puzzle + 1));
        if (!object.contains(QLatin1String("verdict"))) {
            QVERIFY2(follow(board, object), line.constData());
            ++steps;
            continue;
        }
        // Text and JSON tell the same steps.
        const Explanation& explanation = explanations[puzzle];
        QCOMPARE(steps, explanation.steps.size());
        QCOMPARE(object[QLatin1String("verdict")].toString().toUtf8(), explanation.verdict);
        QList<QByteArray> candidates;
        for (const QJsonValue& row : object[QLatin1String("candidates")].toArray()) {
            for (const QJsonValue& cell : row.toArray()) {
                const QByteArray shown = cell.toString().toLatin1();
                candidates << (shown.isEmpty() ? QByteArray("-") : shown);
            }
        }
        QCOMPARE(candidates, explanation.grid);
        if (explanation.verdict != "solved")
            QCOMPARE(candidates, board.cellTexts());
        ++puzzle;
        steps = 0;
        board = FollowedBoard(lines[puzzle]);
    }
    QCOMPARE(puzzle, lines.size() - 1);
}

void TestCliExplain::ratingNamesTheEasiestRulesThatSolve_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QByteArray>("rating");

    QTest::newRow("singles-9x9") << 3 << 4 << "singles" << QByteArray("1 singles");
    QTest::newRow("hidden-9x9") << 3 << 3 << "hidden" << QByteArray("2 hidden");
    QTest::newRow("intersections-9x9")
        << 3 << 2 << "intersections" << QByteArray("3 intersections");
    QTest::newRow("subsets-9x9") << 3 << 1 << "subsets" << QByteArray("4 subsets");
    QTest::newRow("beyond-9x9") << 3 << beyondElimination << "subsets"
                                << QByteArray("9 beyond elimination");
    QTest::newRow("singles-4x4") << 2 << 4 << "singles" << QByteArray("1 singles");
    QTest::newRow("hidden-16x16") << 4 << 3 << "hidden" << QByteArray("2 hidden");
}

void TestCliExplain::ratingNamesTheEasiestRulesThatSolve()
{
    QFETCH(int, base);
    QFETCH(int, level);
    QFETCH(QString, rules);
    QFETCH(QByteArray, rating);

    const QByteArray puzzle = puzzleNeeding(base, level, 20261216u + unsigned(level));
    QVERIFY(!puzzle.isEmpty());

    const CliRun rated = runCli({ "rate" }, puzzle + '\n');
    QVERIFY(rated.finished);
    QCOMPARE(rated.err, QByteArray());
    QCOMPARE(rated.exitCode, level == beyondElimination ? 1 : 0);
    const QList<QByteArray> fields = rated.out.chopped(1).split('\t');
    QCOMPARE(fields.size(), 8);
    QCOMPARE(fields[0], puzzle);
    QCOMPARE(fields[1], rating);
    // The difficulty: a weight with one decimal, or "-" where nothing solves the puzzle.
    QVERIFY2(level == beyondElimination ? fields[2] == "-"
                                        : QRegularExpression("^[1-9]\\.[0-9]$")
                                              .match(QString::fromLatin1(fields[2]))
                                              .hasMatch(),
        fields[2].constData());

    // Each count is that of the steps explain tells with the same rules.
    const CliRun explained = runCli({ "explain", "--rules", rules }, puzzle + '\n');
    QVERIFY(explained.finished);
    QList<int> counts(5, 0);
    for (const QByteArray& step : explanationsOf(explained.out).value(0).steps)
        ++counts[ruleField(step)];
    const QList<QByteArray> names { "naked", "hidden", "pointing", "claiming", "subsets" };
    for (int rule = 0; rule < 5; ++rule)
        QCOMPARE(fields[3 + rule], QByteArray::number(counts[rule]) + ' ' + names[rule]);
}

QTEST_GUILESS_MAIN(TestCliExplain)
#include "tst_cli_explain.moc"
