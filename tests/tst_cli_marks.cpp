// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirunner.h"

#include <QFile>
#include <QTest>

// The companion reading positions with candidates, as the candidate grid that check prints and as
// the line of side characters a cell, and judging them with the marks they carry.

namespace {

// Runs the command-line program through runCli and holds its output, error text or exit code
// against exact expected values. Positions come from a data file by way of firstLineOf and
// checkGrid, or from literals such as expertGrid and the rows built in the data functions.
// gridCells takes a printed grid apart and candidateLine rewrites it in the one-line form, so one
// position can be fed back in both notations. The tests share only constants, so none depends on
// another having run.
const QByteArray symbols = "123456789ABCDEFGHIJKLMNOP";

// The cells of a candidate grid, each the candidates of one cell, skipping what draws borders.
QList<QByteArray> gridCells(const QByteArray& grid)
{
    // simplified() turns line ends and runs of padding into single spaces, so one split covers the
    // whole grid and the cells come out row by row.
    QList<QByteArray> cells;
    for (const QByteArray& field : grid.simplified().split(' ')) {
        // A lone "-" passes as a cell, since that is how a cell without candidates is written. A
        // frame line starting with a dot or a quote would be counted as a cell too, so this suits
        // check's own output only.
        if (!field.isEmpty() && field != "|" && !field.contains('+') && !field.startsWith("--"))
            cells << field;
    }
    return cells;
}

// The same position as a line of side characters a cell.
QByteArray candidateLine(const QByteArray& grid, int side)
{
    QByteArray line;
    for (const QByteArray& cell : gridCells(grid)) {
        // A digit stands at its own place in the cell's stretch: for side 9, the cell 16 becomes
        // 1....6... and the whole grid 9 * 9 * 9 = 729 characters.
        for (int digit = 1; digit <= side; ++digit)
            line += cell.contains(symbols[digit - 1]) ? symbols[digit - 1] : '.';
    }
    return line;
}

// The grid that check --candidates prints for the input, without its verdict.
QByteArray checkGrid(const QByteArray& input, const QString& mode)
{
    // Only standard output is handed back, so a failed run shows at the caller as a wrong cell
    // count or a mismatch.
    const CliRun run = runCli({ "check", "--candidates", "--mode", mode }, input);
    return run.out;
}

// The first puzzle of a data file, up to its first comma. A file that cannot be opened gives an
// empty array, which the size comparison in gridAndLineReadBackAsPrinted turns into a failure.
QByteArray firstLineOf(const QString& name)
{
    QFile file(QFINDTESTDATA(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray line = file.readLine();
    // A heading is told by a leading quote or the word Puzzle. A file without one gives its very
    // first line.
    if (line.startsWith("\"") || line.contains("Puzzle"))
        line = file.readLine();
    // Without a comma, split() gives the whole line as its one field; trimmed() then drops the
    // line end, which would otherwise count towards the size.
    return line.split(',').value(0).trimmed();
}

// A 9 x 9 position that elimination leaves stuck, as check prints it: qqwing's first expert
// puzzle, whose solution begins 291568734.
const QByteArray expertGrid = "2      1689   1568   | 578    56789  18     | 579    3      4\n"
                              "16     13689  7      | 4      235689 1238   | 59     68     15\n"
                              "4      13689  13568  | 3578   356789 138    | 2      68     157\n"
                              "---------------------+----------------------+---------------------\n"
                              "5      2      9      | 6      1      7      | 8      4      3\n"
                              "17     4      138    | 2358   2358   238    | 6      9      57\n"
                              "67     368    368    | 9      358    4      | 57     1      2\n"
                              "---------------------+----------------------+---------------------\n"
                              "8      7      4      | 23     23     9      | 1      5      6\n"
                              "3      16     16     | 78     78     5      | 4      2      9\n"
                              "9      5      2      | 1      4      6      | 3      7      8\n";

// The lines of explain's text for one puzzle between its "FILE:LINE" line and its verdict.
QList<QByteArray> stepLines(const QByteArray& out)
{
    QList<QByteArray> lines = out.split('\n');
    lines.removeFirst();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (!lines.isEmpty())
        lines.removeLast();
    return lines;
}

}

class TestCliMarks : public QObject
{
    Q_OBJECT

private slots:
    void gridAndLineReadBackAsPrinted_data();
    void gridAndLineReadBackAsPrinted();
    void gridsDrawnByOtherProgramsRead();
    void faultsAndContradictions_data();
    void faultsAndContradictions();
    void countKeepsOnlySolutionsWithinTheMarks_data();
    void countKeepsOnlySolutionsWithinTheMarks();
    void crossingOutTheTrueDigitLeavesNoSolution();
    void explainStartsWithTheFirstStepListed_data();
    void explainStartsWithTheFirstStepListed();
    void aSolvedCellAPeerStillHoldsIsANakedSingle();
    void positionsWithoutSolutionAreTold_data();
    void positionsWithoutSolutionAreTold();
    void rateReadsBackAsTheSamePosition();
};

void TestCliMarks::gridAndLineReadBackAsPrinted_data()
{
    // QFETCH finds a column by this name and type. A bare literal streamed into a row is stored as
    // a QString, so values for a QByteArray column have to be QByteArray expressions.
    QTest::addColumn<QByteArray>("puzzle");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("mode");
    QTest::newRow("4x4") << QByteArray("1..............2") << 4 << "avanzato";
    QTest::newRow("9x9") << firstLineOf("data/qqwing-expert.csv") << 9 << "avanzato";
    QTest::newRow("16x16") << firstLineOf("data/subsets-16x16-25x25.txt") << 16 << "base";
}

void TestCliMarks::gridAndLineReadBackAsPrinted()
{
    QFETCH(QByteArray, puzzle);
    QFETCH(int, side);
    QFETCH(QString, mode);
    QCOMPARE(puzzle.size(), side * side);
    const QByteArray grid = checkGrid(puzzle + '\n', mode);
    // The cell count is settled before the grid is read back, because two empty outputs would
    // compare equal.
    QCOMPARE(gridCells(grid).size(), side * side);
    // A position the rules leave as it is, so reading it back must give it again, cell for cell.
    QCOMPARE(checkGrid(grid, mode), grid);
    const QByteArray line = candidateLine(grid, side);
    QCOMPARE(line.size(), side * side * side);
    QCOMPARE(checkGrid(line + '\n', mode), grid);
    // An absent candidate may be written '.' or '0', and both spellings must lead to the same
    // grid.
    QCOMPARE(checkGrid(QByteArray(line).replace('.', '0') + '\n', mode), grid);

    // The candidates the rules removed hold no solution, so the position keeps every one.
    const CliRun count = runCli({ "count", "--limit", "100" }, puzzle + '\n' + grid + line + '\n');
    QVERIFY(count.finished);
    QCOMPARE(count.err, QByteArray());
    const QList<QByteArray> counts = count.out.split('\n');
    // One count each for the bare puzzle, the grid and the line, and the empty piece after the
    // last line end. The counts are compared with each other, not with 1, so a puzzle with several
    // solutions fits as well.
    QCOMPARE(counts.size(), 4);
    QCOMPARE(counts[1], counts[0]);
    QCOMPARE(counts[2], counts[0]);
}

void TestCliMarks::gridsDrawnByOtherProgramsRead()
{
    QByteArray framed = ".----------------------.----------------------.---------------------.\n";
    int row = 0;
    for (const QByteArray& line : expertGrid.split('\n')) {
        // The split leaves an empty piece after the last line end, and expertGrid's own rules make
        // way for the framed ones.
        if (line.isEmpty() || line.startsWith('-'))
            continue;
        // row counts only rows of cells, from 0, so a rule comes before rows 3 and 6 but not at
        // the top or the bottom, where the frame has its own lines.
        if (row > 0 && row % 3 == 0)
            framed += ":----------------------+----------------------+---------------------:\n";
        framed += "| " + line + " |\n";
        ++row;
    }
    framed += "'----------------------'----------------------'---------------------'\n";
    // The stars around a cell must be read over. Both strings are 11 characters long, so the
    // columns stay aligned.
    framed.replace("2358   2358", "*2358* 2358");
    const CliRun run = runCli({ "check", "--candidates", "--verdict" }, framed);
    QCOMPARE(run.err, QByteArray());
    // The answer comes in check's own drawing, with neither frame nor stars, followed by the
    // verdict and a blank line.
    QCOMPARE(run.out, expertGrid + "not solvable by elimination\n\n");
}

// Input that cannot be read as a position expects status 2; a readable position that has no
// solution expects status 1.
void TestCliMarks::faultsAndContradictions_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("status");
    const QByteArray open = "1234 1234 1234 1234\n";
    QTest::newRow("short-grid") << open + open + open
                                << QByteArray(
                                       "<stdin>:1: a grid of 3 rows of 4 cells is cut short: "
                                       "a 4 x 4 puzzle has 4 rows\n")
                                << 2;
    QTest::newRow("short-grid-before-a-puzzle")
        << open + open + "\n1.3..4.22.4..3.1\n"
        << QByteArray("<stdin>:1: a grid of 2 rows of 4 cells is cut short: a 4 x 4 puzzle has 4 "
                      "rows\n<stdin>:4: solved\n")
        << 2;
    QTest::newRow("short-row") << open + "1234 1234 1234\n" + open + open
                               << QByteArray("<stdin>:2: row 2 of the candidate grid has 3 cells: "
                                             "a row of a 4 x 4 puzzle has 4\n")
                               << 2;
    QTest::newRow("symbol-outside-the-base")
        << open + "1234 1234 15 1234\n" + open + open
        << QByteArray("<stdin>:2: row 2, column 3: \"5\" is not a candidate of a 4 x 4 puzzle (1 "
                      "to 4)\n")
        << 2;
    // Only the first row goes through replace(); the other rows are appended unchanged.
    QTest::newRow("letter-outside-9x9")
        << expertGrid.left(expertGrid.indexOf('\n') + 1).replace("1689", "16A9")
            + expertGrid.mid(expertGrid.indexOf('\n') + 1)
        << QByteArray("<stdin>:1: row 1, column 2: \"A\" is not a candidate of a 9 x 9 puzzle (1 "
                      "to 9)\n")
        << 2;
    // 4 + 15 * 4 = 64 characters is the right length for a 4 x 4 board, so the second character is
    // the only fault.
    QTest::newRow("line-with-a-digit-out-of-place")
        << QByteArray("11..") + QByteArray("1234").repeated(15) + '\n'
        << QByteArray("<stdin>:1: character 2 is \"1\": for row 1, column 1 it is 2 when 2 is a "
                      "candidate, \".\" or \"0\" when not\n")
        << 2;
    // The grid itself can be read, so the message names its first line and gives the empty cell by
    // row and column.
    QTest::newRow("empty-field") << open + "1234 1234 12 -\n" + open + open
                                 << QByteArray("<stdin>:1: no solution: the marks leave no digit "
                                               "for row 2, column 4\n")
                                 << 1;
    // Five full cells come before the four dots, and the sixth cell of a board four wide is row 2,
    // column 2.
    QTest::newRow("empty-cell-in-a-line")
        << QByteArray("1234").repeated(5) + "...." + QByteArray("1234").repeated(10) + '\n'
        << QByteArray("<stdin>:1: no solution: the marks leave no digit for row 2, column 2\n")
        << 1;
    QTest::newRow("digit-without-a-place")
        << "124 124 124 124\n" + open + open + open
        << QByteArray("<stdin>:1: no solution: the marks leave no place for 3 in row 1\n") << 1;
    QTest::newRow("solved-cells-clash")
        << "1 1234 1234 1\n" + open + open + open
        << QByteArray("<stdin>:1: no solution: the givens hold 1 twice in row 1, at columns 1 and "
                      "4\n")
        << 1;
    // Row 1 has 1 and 3 solved and column 2 has 4 and 3, which leaves 2 for row 1, column 2, but
    // the marks there allow only 1 and 4.
    QTest::newRow("marks-against-the-solved-cells")
        << QByteArray("1 14 3 1234\n1234 4 1234 2\n2 1234 4 1234\n1234 3 1234 1\n")
        << QByteArray("<stdin>:1: no solution: the marks cross out 2 at row 1, column 2, where "
                      "the solved cells place it\n")
        << 1;
}

void TestCliMarks::faultsAndContradictions()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, err);
    QFETCH(int, status);
    const CliRun run = runCli({ "solve", "--format", "lines" }, input);
    QVERIFY(run.finished);
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, status);
}

void TestCliMarks::countKeepsOnlySolutionsWithinTheMarks_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("count");
    const QByteArray open = "1234 1234 1234 1234\n";
    // An empty 4 x 4 board has 288 solutions; fixing the first row leaves 288 / 24.
    QTest::newRow("no-marks") << open + open + open + open << QByteArray("288\n");
    QTest::newRow("first-row-fixed") << "1 2 3 4\n" + open + open + open << QByteArray("12\n");
    // 1 and 2 may trade places, and so may 3 and 4: 2 * 2 = 4 first rows with 12 boards each make
    // 48.
    QTest::newRow("first-row-in-two-orders")
        << "12 12 34 34\n" + open + open + open << QByteArray("48\n");
    QTest::newRow("true-digit-kept") << expertGrid << QByteArray("1\n");
}

void TestCliMarks::countKeepsOnlySolutionsWithinTheMarks()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, count);
    // The limit lies above the largest expected count, 288, so it cuts none of them short.
    const CliRun run = runCli({ "count", "--limit", "1000" }, input);
    QVERIFY(run.finished);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, count);
}

void TestCliMarks::crossingOutTheTrueDigitLeavesNoSolution()
{
    // Row 1, column 3 holds 1 in the only solution; the marks cross it out.
    QByteArray crossed = expertGrid;
    crossed.replace(QByteArray("1568 "), QByteArray("568  "));
    QCOMPARE(runCli({ "count" }, crossed).out, QByteArray("0\n"));
    const CliRun check = runCli({ "check", "--unique", "--verdict" }, crossed);
    QCOMPARE(check.out, QByteArray("not solvable by elimination, solutions: 0\n"));
    for (const char* command : { "solve", "explain", "rate" }) {
        const CliRun run = runCli({ command }, crossed);
        QVERIFY2(run.finished, command);
        QVERIFY2(run.exitCode == 1, command);
    }
    // explain shows the steps the position as given allows, up to where they break it.
    const CliRun explain = runCli({ "explain" }, crossed);
    QVERIFY(explain.out.startsWith("<stdin>:1\n"));
    QVERIFY(stepLines(explain.out).size() > 1);
    QVERIFY2(
        explain.out.endsWith("\nno solution: the steps leave no digit for row 7, column 5\n\n"),
        explain.out.constData());
    const CliRun all = runCli({ "explain", "--all" }, crossed);
    QVERIFY(all.finished);
    QVERIFY(all.out.endsWith(" steps\n\n"));
}

void TestCliMarks::explainStartsWithTheFirstStepListed_data()
{
    QTest::addColumn<QByteArray>("position");
    QTest::addColumn<int>("least");
    QTest::newRow("4x4") << QByteArray("1 234 234 1234\n4 1234 1234 1234\n1234 1234 1234 1234\n"
                                       "1234 1234 1234 1234\n")
                         << 2;
    QTest::newRow("9x9") << expertGrid << 20;
    QTest::newRow("16x16") << checkGrid(firstLineOf("data/subsets-16x16-25x25.txt") + '\n', "base")
                           << 20;
}

// --all lists the steps of the position as it stands and does none of them, so explain, which
// goes step by step from there, begins with the first one listed, in text and in JSON.
void TestCliMarks::explainStartsWithTheFirstStepListed()
{
    QFETCH(QByteArray, position);
    QFETCH(int, least);
    const CliRun all = runCli({ "explain", "--all" }, position);
    QVERIFY(all.finished);
    QCOMPARE(all.err, QByteArray());
    QCOMPARE(all.exitCode, 0);
    const QList<QByteArray> listed = stepLines(all.out);
    QVERIFY2(listed.size() >= least, all.out.constData());
    QVERIFY(all.out.endsWith('\n' + QByteArray::number(listed.size()) + " steps\n\n"));
    const CliRun explain = runCli({ "explain" }, position);
    QVERIFY(explain.finished);
    QCOMPARE(stepLines(explain.out).value(0), listed.first());

    const CliRun allJson = runCli({ "explain", "--all", "--format", "json" }, position);
    const CliRun explainJson = runCli({ "explain", "--format", "json" }, position);
    const QList<QByteArray> objects = allJson.out.split('\n');
    QCOMPARE(objects.size(), listed.size() + 2);
    QCOMPARE(explainJson.out.split('\n').value(0), objects.first());
    QVERIFY(objects.value(listed.size())
                .contains("\"verdict\":\"" + QByteArray::number(listed.size()) + " steps\""));
}

// A field of one digit is a solved cell; where a peer still holds its digit, it is the naked
// single a person sees, listed before the removals it brings.
void TestCliMarks::aSolvedCellAPeerStillHoldsIsANakedSingle()
{
    const QByteArray open = "1234 1234 1234 1234\n";
    const CliRun run = runCli({ "explain", "--all" }, "1 234 234 1234\n" + open + open + open);
    QVERIFY(run.finished);
    const QList<QByteArray> listed = stepLines(run.out);
    QVERIFY2(listed.contains("r1c1 = 1      naked single"), run.out.constData());
    // Its peers still hold the digit until it is placed.
    QVERIFY(runCli({ "explain" }, "1 234 234 1234\n" + open + open + open)
                .out.startsWith("<stdin>:1\nr1c1 = 1      naked single\n"));
    // Where no peer holds it any more, there is nothing left to do there.
    const CliRun settled = runCli({ "explain", "--all" },
        "1 234 234 234\n234 234 1234 1234\n234 1234 1234 1234\n234 1234 1234 1234\n");
    QVERIFY(settled.finished);
    QVERIFY(!stepLines(settled.out).contains("r1c1 = 1      naked single"));
}

void TestCliMarks::positionsWithoutSolutionAreTold_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("verdict");
    const QByteArray open = "1234 1234 1234 1234\n";
    QTest::newRow("empty-field") << open + "1234 1234 12 -\n" + open + open
                                 << QByteArray("no solution: the marks leave no digit for row 2, "
                                               "column 4");
    QTest::newRow("digit-without-a-place") << "124 124 124 124\n" + open + open
            + open << QByteArray("no solution: the marks leave no place for 3 in row 1");
    QTest::newRow("solved-cells-clash")
        << "1 1234 1234 1\n" + open + open + open
        << QByteArray("no solution: the givens hold 1 twice in row 1, at columns 1 and 4");
    QTest::newRow("marks-against-the-solved-cells")
        << QByteArray("1 14 3 1234\n1234 4 1234 2\n2 1234 4 1234\n1234 3 1234 1\n")
        << QByteArray("no solution: the marks cross out 2 at row 1, column 2, where the solved "
                      "cells place it");
}

// explain, with --all or not, and rate tell a position without solution as solve does.
void TestCliMarks::positionsWithoutSolutionAreTold()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, verdict);
    for (const QStringList& arguments :
        { QStringList { "explain" }, QStringList { "explain", "--all" } }) {
        const CliRun run = runCli(arguments, input);
        QVERIFY(run.finished);
        QCOMPARE(run.out, "<stdin>:1\n" + verdict + "\n\n");
        QCOMPARE(run.exitCode, 1);
    }
    const CliRun rate = runCli({ "rate" }, input);
    QCOMPARE(rate.out, QByteArray());
    QCOMPARE(rate.err, "<stdin>:1: " + verdict + '\n');
    QCOMPARE(rate.exitCode, 1);
}

// rate writes a position as its candidate line, which reads back as the same position, and
// rates what is left of it with the ladder: a rank and a difficulty.
void TestCliMarks::rateReadsBackAsTheSamePosition()
{
    const CliRun first = runCli({ "rate" }, expertGrid);
    QCOMPARE(first.err, QByteArray());
    const QList<QByteArray> fields = first.out.trimmed().split('\t');
    QCOMPARE(fields.size(), 8);
    QCOMPARE(fields[0], candidateLine(expertGrid, 9));
    QVERIFY2(fields[2] != "-", first.out.constData());
    const CliRun again = runCli({ "rate" }, fields[0] + '\n');
    QCOMPARE(again.out, first.out);
    // The givens alone rate another puzzle, with every candidate their units leave.
    const CliRun givens = runCli({ "rate" }, firstLineOf("data/qqwing-expert.csv") + '\n');
    QVERIFY(givens.out.split('\t').value(1) != QByteArray());
}

// The tests need no display, so a main without a GUI application is enough. The moc file has to be
// included here because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCliMarks)
#include "tst_cli_marks.moc"
