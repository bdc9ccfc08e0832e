// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirunner.h"

#include "solver/steplog.h"

#include <QTest>

#include <vector>

// The puzzles that generate makes, judged from outside: the companion's own count, and the engine
// run with each rule set, which is how a rating is reached.

namespace {

// Runs the generate command as a separate process, then tests its puzzles by a second route.
// Puzzle text is turned into digits, and these into engine codes in a fresh copy for each solving
// trial, so one puzzle can be tried with several rule sets and with givens taken out. Symmetry
// orbits decide which givens are taken out together. The remaining tests pin the message for a
// request that cannot be met, the effect of the seed on the output, and the agreement of the file
// and one-line forms.
const QByteArray symbols = "123456789ABCDEFGHIJKLMNOP";

struct RuleSetName
{
    // The word passed to --rules and used in the data rows; rankOf matches it exactly, case
    // included.
    const char* name;
    RuleSet rules;
};

// In order, each including those before it.
const RuleSetName ruleSets[] = { { "singles", RuleSet::singles }, { "hidden", RuleSet::hidden },
    { "intersections", RuleSet::intersections }, { "subsets", RuleSet::subsets } };

// The position in ruleSets, so that rank - 1 is the next weaker set: "intersections" gives 2, and
// "hidden" stands at 1. The bound 4 has to follow the length of that table. An unknown name gives
// -1, which callers must reject before indexing.
int rankOf(const QString& name)
{
    for (int rank = 0; rank < 4; ++rank) {
        if (name == QLatin1String(ruleSets[rank].name))
            return rank;
    }
    return -1;
}

// Digits row by row, 0 for an empty cell; empty when the line is not a puzzle of that base.
std::vector<int> digitsOf(const QByteArray& line, int base)
{
    const int side = base * base;
    if (line.size() != side * side)
        return {};
    std::vector<int> digits;
    for (const char symbol : line) {
        const qsizetype digit = symbol == '.' ? 0 : symbols.indexOf(symbol) + 1;
        // A symbol too large for the board fails the whole line: on a 4 x 4 board "5" gives 5,
        // which is above side 4. The same symbol is fine at side 9.
        if (digit < 0 || digit > side)
            return {};
        digits.push_back(int(digit));
    }
    return digits;
}

// Solves a private copy, so the caller's digits stay as they were and can be tried again with
// another set. Only a result of 2 from solveWith counts as solved.
bool engineSolves(const std::vector<int>& digits, int base, RuleSet rules)
{
    const int side = base * base;
    // An open cell is coded as side + 2 low bits, all set: 63 for side 4 and 2047 for side 9. That
    // is above every digit of the board, so the two cannot be confused.
    const int emptyCode = (1 << (side + 2)) - 1;
    std::vector<int> codes(digits);
    // One pointer per row into codes. They stay valid because codes is changed in place below and
    // never resized.
    std::vector<int*> rows;
    for (int row = 0; row < side; ++row)
        rows.push_back(codes.data() + row * side);
    for (int& code : codes)
        code = code == 0 ? emptyCode : code;
    return solveWith(rows.data(), base, rules) == 2;
}

// The cell that a symmetry puts in place of the given one.
int imageOf(int cell, int side, const QString& symmetry)
{
    // With side 9, cell 1 (row 0, column 1) goes to 79 under rotate180, 17 under rotate90, 7 under
    // mirror and 9 under diagonal. Any other name, "none" among them, leaves the cell where it is.
    const int row = cell / side;
    const int column = cell % side;
    const int last = side - 1;
    if (symmetry == QLatin1String("rotate180"))
        return (last - row) * side + last - column;
    if (symmetry == QLatin1String("rotate90"))
        return column * side + last - row;
    if (symmetry == QLatin1String("mirror"))
        return row * side + last - column;
    if (symmetry == QLatin1String("diagonal"))
        return column * side + row;
    return cell;
}

// The cells that the symmetry maps a cell onto, the cell included.
std::vector<int> orbitOf(int cell, int side, const QString& symmetry)
{
    std::vector<int> orbit { cell };
    // Each symmetry is a one-to-one map of the cells, so repeating it comes back to the start and
    // the loop ends. Under rotate90 with side 9, cell 1 gives 1, 17, 79, 63; the centre cell 40
    // maps to itself and is alone in its orbit.
    for (int image = imageOf(cell, side, symmetry); image != cell;
         image = imageOf(image, side, symmetry))
        orbit.push_back(image);
    return orbit;
}

// Drops the one empty piece that split leaves after a final newline, so "a\nb\n" gives two lines
// and empty text gives none. Empty lines elsewhere stay and show up in the size check.
QList<QByteArray> linesOf(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

}

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name. Column names and types there must match the QFETCH calls.
class TestCliGenerate : public QObject
{
    Q_OBJECT

private slots:
    void puzzlesNeedTheRulesAsked_data();
    void puzzlesNeedTheRulesAsked();
    void outOfReachSaysSo_data();
    void outOfReachSaysSo();
    void seedFixesTheBytes_data();
    void seedFixesTheBytes();
    void fileFormReadsBack();
};

// The base is the side of a block, so base 4 means a 16 x 16 board. 4 x 4 rows ask for singles
// only, since outOfReachSaysSo expects the harder sets to find nothing at that size.
void TestCliGenerate::puzzlesNeedTheRulesAsked_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("symmetry");
    QTest::addColumn<int>("count");

    QTest::newRow("4x4-singles") << 2 << "singles"
                                 << "none" << 10;
    QTest::newRow("4x4-singles-rotate90") << 2 << "singles"
                                          << "rotate90" << 5;
    QTest::newRow("9x9-singles") << 3 << "singles"
                                 << "none" << 5;
    QTest::newRow("9x9-hidden") << 3 << "hidden"
                                << "none" << 5;
    QTest::newRow("9x9-intersections") << 3 << "intersections"
                                       << "none" << 4;
    QTest::newRow("9x9-subsets") << 3 << "subsets"
                                 << "none" << 3;
    QTest::newRow("9x9-singles-rotate180") << 3 << "singles"
                                           << "rotate180" << 3;
    QTest::newRow("9x9-hidden-rotate90") << 3 << "hidden"
                                         << "rotate90" << 3;
    QTest::newRow("9x9-intersections-mirror") << 3 << "intersections"
                                              << "mirror" << 3;
    QTest::newRow("9x9-subsets-diagonal") << 3 << "subsets"
                                          << "diagonal" << 2;
    QTest::newRow("16x16-singles") << 4 << "singles"
                                   << "none" << 2;
    QTest::newRow("16x16-hidden-rotate180") << 4 << "hidden"
                                            << "rotate180" << 2;
    QTest::newRow("16x16-intersections") << 4 << "intersections"
                                         << "none" << 1;
    QTest::newRow("16x16-subsets") << 4 << "subsets"
                                   << "none" << 1;
    QTest::newRow("25x25-singles") << 5 << "singles"
                                   << "none" << 1;
    QTest::newRow("25x25-hidden-mirror") << 5 << "hidden"
                                         << "mirror" << 1;
    QTest::newRow("25x25-subsets-rotate180") << 5 << "subsets"
                                             << "rotate180" << 1;
}

void TestCliGenerate::puzzlesNeedTheRulesAsked()
{
    QFETCH(int, base);
    QFETCH(QString, rules);
    QFETCH(QString, symmetry);
    QFETCH(int, count);
    const int side = base * base;
    const int rank = rankOf(rules);
    QVERIFY(rank >= 0);

    const CliRun generated = runCli({ "generate", "--size", QString::number(side), "--rules", rules,
        "--symmetry", symmetry, "--count", QString::number(count), "--seed", "20261216" });
    QVERIFY(generated.finished);
    QCOMPARE(generated.err, QByteArray());
    QCOMPARE(generated.exitCode, 0);
    const QList<QByteArray> puzzles = linesOf(generated.out);
    QCOMPARE(puzzles.size(), count);

    const CliRun counted = runCli({ "count" }, generated.out);
    QVERIFY(counted.finished);
    // One line per puzzle, each saying 1: three puzzles must give "1\n1\n1\n", so a puzzle with a
    // second solution fails here.
    QCOMPARE(counted.out, QByteArray("1\n").repeated(count));
    QCOMPARE(counted.exitCode, 0);

    for (const QByteArray& puzzle : puzzles) {
        std::vector<int> digits = digitsOf(puzzle, base);
        // A failed check returns from the slot, which keeps the indexing below from touching an
        // empty vector.
        QVERIFY2(!digits.empty(), puzzle.constData());
        QVERIFY2(engineSolves(digits, base, ruleSets[rank].rules), puzzle.constData());
        // The set before must fail, or the puzzle would be easier than asked. Singles has rank 0
        // and no set before it.
        if (rank > 0)
            QVERIFY2(!engineSolves(digits, base, ruleSets[rank - 1].rules), puzzle.constData());
        for (int cell = 0; cell < side * side; ++cell) {
            // An open cell can be skipped even if its partner holds a digit: the loop also reaches
            // that partner, whose orbit then includes this cell and fails the symmetry check.
            if (digits[size_t(cell)] == 0)
                continue;
            const std::vector<int> orbit = orbitOf(cell, side, symmetry);
            std::vector<int> without = digits;
            for (const int member : orbit) {
                QVERIFY2(digits[size_t(member)] != 0,
                    qPrintable(QStringLiteral("%1: cell %2 breaks the symmetry")
                                   .arg(QLatin1String(puzzle))
                                   .arg(member)));
                without[size_t(member)] = 0;
            }
            // No given may be spare: with its whole orbit blanked, the same rules must no longer
            // solve the puzzle. Under rotate180 on a 9 x 9 board, cells 1 and 79 go together, so a
            // puzzle passes even if one of them alone could be left out.
            QVERIFY2(!engineSolves(without, base, ruleSets[rank].rules),
                qPrintable(
                    QStringLiteral("%1: cell %2 can go").arg(QLatin1String(puzzle)).arg(cell)));
        }
    }
}

void TestCliGenerate::outOfReachSaysSo_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QByteArray>("err");

    // Every 4 x 4 puzzle that elimination finishes has so far fallen to naked singles alone: the
    // harder sets must end in the message, not in a run that never stops.
    QTest::newRow("hidden") << "hidden"
                            << QByteArray("velmoro2-cli: no 4 x 4 puzzle that needs hidden found "
                                          "in 2000 full boards\n");
    QTest::newRow("subsets") << "subsets"
                             << QByteArray("velmoro2-cli: no 4 x 4 puzzle that needs subsets "
                                           "found in 2000 full boards\n");
}

// Three puzzles are asked for, yet the run must end with a single message on the error stream,
// nothing on standard output and exit code 1.
void TestCliGenerate::outOfReachSaysSo()
{
    QFETCH(QString, rules);
    QFETCH(QByteArray, err);

    const CliRun run
        = runCli({ "generate", "--size", "4", "--rules", rules, "--count", "3", "--seed", "1" });
    QVERIFY(run.finished);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, 1);
}

void TestCliGenerate::seedFixesTheBytes_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("9x9-singles") << QStringList { "--size", "9", "--rules", "singles", "--count",
        "40" };
    QTest::newRow("9x9-subsets-rotate180") << QStringList { "--size", "9", "--rules", "subsets",
        "--symmetry", "rotate180", "--count", "3" };
    QTest::newRow("16x16-hidden") << QStringList { "--size", "16", "--rules", "hidden", "--count",
        "2" };
    QTest::newRow("4x4-file") << QStringList { "--size", "4", "--rules", "singles", "--format",
        "file", "--count", "20" };
}

void TestCliGenerate::seedFixesTheBytes()
{
    QFETCH(QStringList, arguments);
    const QStringList generate = QStringList { "generate" } + arguments;

    const CliRun first = runCli(generate + QStringList { "--seed", "5" });
    // The second run also sets --jobs 2, so equal bytes show that the number of jobs does not
    // alter the puzzles or their order.
    const CliRun again = runCli(generate + QStringList { "--seed", "5", "--jobs", "2" });
    const CliRun otherSeed = runCli(generate + QStringList { "--seed", "6" });
    const CliRun unseeded = runCli(generate);
    const CliRun unseededAgain = runCli(generate);
    for (const CliRun* run : { &first, &again, &otherSeed, &unseeded, &unseededAgain }) {
        QVERIFY(run->finished);
        QCOMPARE(run->exitCode, 0);
        QVERIFY(!run->out.isEmpty());
    }
    QCOMPARE(again.out, first.out);
    QVERIFY(otherSeed.out != first.out);
    // Without --seed, two runs must differ. The rows ask for several puzzles or larger boards,
    // which makes equal output by chance very unlikely.
    QVERIFY(unseeded.out != unseededAgain.out);
}

// Both forms come from the same seed and so should hold the same puzzle. Solving the file form
// with one-line output must then give the same bytes as solving the one-line form.
void TestCliGenerate::fileFormReadsBack()
{
    const CliRun file = runCli(
        { "generate", "--size", "9", "--rules", "hidden", "--format", "file", "--seed", "11" });
    const CliRun line = runCli({ "generate", "--size", "9", "--rules", "hidden", "--seed", "11" });
    QVERIFY(file.finished);
    QCOMPARE(file.exitCode, 0);
    QVERIFY(file.out.startsWith("3\n"));
    const CliRun asLine = runCli({ "solve", "--format", "lines" }, file.out);
    const CliRun solved = runCli({ "solve" }, line.out);
    QVERIFY(asLine.finished);
    QCOMPARE(asLine.exitCode, 0);
    QCOMPARE(asLine.out, solved.out);
}

// Supplies main with a core application and no GUI, so no display is needed. The moc file is
// included after it because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCliGenerate)
#include "tst_cli_generate.moc"
