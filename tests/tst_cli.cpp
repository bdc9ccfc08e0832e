// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirunner.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The command-line companion seen from outside: its formats, verdicts, messages and exit
// status, on puzzles whose answers are known from qqwing or from the rules themselves.

namespace {

// Runs the command-line program as a separate process and compares its standard output, standard
// error and exit status byte for byte with expected text. The setup slot runs first: it fills a
// temporary directory with input files and keeps one puzzle and its solution, from which the
// tables then build their rows. Each table names its columns, and the slot of the same name
// without "_data" fetches them, once per row. Across the rows the exit status is 0 for success, 1
// when a puzzle has no good verdict or not exactly one solution, and 2 for bad input, bad usage or
// output that cannot be written.
const QByteArray emptyBoard(81, '.');
// The usage rows expect this as the last line of standard error, after the line that says what was
// wrong.
const QByteArray usageHint = "Try 'velmoro2-cli --help' for more information.\n";

// The file's lines with one replaced, or cut off after a number of lines.
QByteArray withLine(const QByteArray& text, int line, const QByteArray& replacement)
{
    // Splitting keeps the empty piece after a final line end, so joining gives the same bytes back
    // apart from the replaced line. The line number counts from 1, as in the program's messages,
    // and must lie within the text. The replacement carries no line end of its own.
    QList<QByteArray> lines = text.split('\n');
    lines[line - 1] = replacement;
    return lines.join('\n');
}

QByteArray firstLines(const QByteArray& text, int count)
{
    return text.split('\n').mid(0, count).join('\n') + '\n';
}

}

// Qt Test calls the private slots in the order they are declared, with initTestCase before the
// rest. A slot ending in _data is not a test: it fills the table for the slot it is named after.
// Helpers must stay out of the slots section, or they would be taken for tests.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void formatsVerdictsAndExitStatus_data();
    void formatsVerdictsAndExitStatus();
    void badInputGetsOneLineAndTheRestIsDone_data();
    void badInputGetsOneLineAndTheRestIsDone();
    void helpDocumentsTheLineForms();
    void statsSummariseTheBatch_data();
    void statsSummariseTheBatch();
    void jobsKeepTheInputOrder_data();
    void jobsKeepTheInputOrder();
    void outputThatCannotBeWrittenFails();

private:
    // Must be called only after the directory is known to exist. An existing file of the same name
    // is replaced.
    void writeFile(const QString& name, const QByteArray& bytes);

    // Lives as long as the test object and takes its files with it when destroyed. Tests share it,
    // so a new file needs a name that no other test relies on.
    QTemporaryDir directory;
    // Set in initTestCase and only read after that. The expected output of many rows is built from
    // these two, so changing either in a test would alter the rows of later tables.
    QByteArray puzzle; // a qqwing "simple" puzzle, which elimination solves
    QByteArray solution; // qqwing's solution of it
};

void TestCli::writeFile(const QString& name, const QByteArray& bytes)
{
    // The file is opened without the text flag, so line ends reach the disk as given on any
    // platform, which the CRLF and binary inputs need. The file object closes, and so flushes,
    // when the function returns, before the program is started.
    QFile file(directory.filePath(name));
    // A failed check here leaves only this helper. The test is marked as failed, but the calling
    // function carries on with its next line.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void TestCli::initTestCase()
{
    // Checked before any file is written, since the paths below are built from this directory. If
    // a check fails directly in this slot, Qt Test runs none of the test functions.
    QVERIFY(directory.isValid());
    const SimplePuzzle simple = simplePuzzle();
    puzzle = simple.puzzle;
    solution = simple.solution;
    // 81 characters is a 9 x 9 board. The tables index into the puzzle and cut it to 80
    // characters, so another length would make their expected messages wrong.
    QCOMPARE(puzzle.size(), 81);
    QCOMPARE(solution.size(), 81);

    writeFile("simple.txt", puzzle + '\n');
    writeFile("puzzle.txt", fileText(3, puzzle));
    writeFile("batch.txt",
        "# one of each verdict\n" + puzzle + "\n\n" + emptyBoard + '\n' + solution + '\n');
    writeFile("crlf.txt", puzzle + "\r\n" + solution + "\r\n");
    // Replacing works in place, so it is done on a copy. The puzzle itself must keep its dots for
    // the rows that use it later.
    QByteArray zeros = puzzle;
    writeFile("zeros.txt", zeros.replace('.', '0') + '\n');
    // 16 characters make a 4 x 4 board with each cell open, small enough for its candidates and
    // its number of solutions to be written out in full.
    writeFile("empty-4x4.txt", QByteArray(16, '.') + '\n');
}

// Each row gives the arguments, the bytes for standard input, and the exact output, error text and
// exit status. Input files are named by bare name, since the program is started inside the
// temporary directory. The fields filled by initTestCase are ready here, because Qt Test calls
// this after it.
void TestCli::formatsVerdictsAndExitStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("exitCode");

    // The file form: a line with the base, 3, and then one line per row. It is what the program
    // should write when a puzzle arrives in that form or when "--format file" asks for it.
    const QByteArray solvedFile = fileText(3, solution);
    // The candidate grid of an empty 4 x 4 board, with a rule between the boxes and a blank line
    // to end it. Where a verdict follows on standard output, the rows drop that last line end with
    // chopped(1) and put the blank line after the verdict instead.
    const QByteArray emptyGrid4 = "1234 1234 | 1234 1234\n"
                                  "1234 1234 | 1234 1234\n"
                                  "----------+----------\n"
                                  "1234 1234 | 1234 1234\n"
                                  "1234 1234 | 1234 1234\n"
                                  "\n";
    // The candidates once the givens 1 and 2 in row 1 are taken into account. The rest of row 1
    // and of the first box keep 3 and 4, column 1 loses only the 1 and shows 234, and column 2
    // loses only the 2 and shows 134. Cells are padded to the width of 1234, except at the end of
    // a line.
    const QByteArray prunedGrid4 = "1    2    | 34   34\n"
                                   "34   34   | 1234 1234\n"
                                   "----------+----------\n"
                                   "234  134  | 1234 1234\n"
                                   "234  134  | 1234 1234\n"
                                   "\n";

    // Without "--verdict" the two streams are kept apart: standard output has only the board, and
    // the verdict goes to standard error behind the input's name and line number. With no file
    // named, the input is standard input, shown as "<stdin>".
    QTest::newRow("solve-stdin-lines") << QStringList { "solve" } << puzzle + '\n'
                                       << solution + '\n'
                                       << QByteArray("<stdin>:1: solved\n") << 0;
    QTest::newRow("solve-dash-is-stdin") << QStringList { "solve", "-" } << puzzle + '\n'
                                         << solution + '\n'
                                         << QByteArray("<stdin>:1: solved\n") << 0;
    // The last line counts as a puzzle even when the input stops without a line end, and the
    // output still ends with one.
    QTest::newRow("solve-line-without-line-end")
        << QStringList { "solve" } << puzzle << solution + '\n'
        << QByteArray("<stdin>:1: solved\n") << 0;
    // With "--verdict" the verdict follows the board on the same line, and standard error stays
    // empty.
    QTest::newRow("solve-verdict-on-stdout") << QStringList { "solve", "--verdict", "simple.txt" }
                                             << QByteArray() << solution + " solved\n"
                                             << QByteArray() << 0;
    QTest::newRow("solve-zeros-as-empty")
        << QStringList { "solve", "zeros.txt" } << QByteArray() << solution + '\n'
        << QByteArray("zeros.txt:1: solved\n") << 0;
    QTest::newRow("solve-complete") << QStringList { "solve" } << solution + '\n'
                                    << solution + '\n'
                                    << QByteArray("<stdin>:1: complete\n") << 0;
    // A board that elimination cannot finish is still written, as far as it got, so output lines
    // stay in step with input puzzles. The exit status of 1 tells the caller that not each one was
    // solved.
    QTest::newRow("solve-empty-board-not-solvable")
        << QStringList { "solve" } << emptyBoard + '\n'
        << emptyBoard + '\n'
        << QByteArray("<stdin>:1: not solvable by elimination\n") << 1;
    QTest::newRow("solve-file-to-file") << QStringList { "solve", "puzzle.txt" } << QByteArray()
                                        << solvedFile << QByteArray("puzzle.txt:1: solved\n") << 0;
    // In file form the verdict gets a line of its own after the board, unlike the line form, where
    // it shares the board's line.
    QTest::newRow("solve-file-to-file-verdict")
        << QStringList { "solve", "--verdict", "puzzle.txt" } << QByteArray()
        << solvedFile + "solved\n"
        << QByteArray() << 0;
    QTest::newRow("solve-file-to-lines")
        << QStringList { "solve", "--format", "lines", "puzzle.txt" } << QByteArray()
        << solution + '\n'
        << QByteArray("puzzle.txt:1: solved\n") << 0;
    QTest::newRow("solve-lines-to-file")
        << QStringList { "solve", "--format", "file" } << puzzle + '\n'
        << solvedFile << QByteArray("<stdin>:1: solved\n") << 0;
    // The form is recognised from the content, not from a file name: standard input can hold the
    // file form as well.
    QTest::newRow("solve-file-from-stdin")
        << QStringList { "solve", "--verdict" } << fileText(3, puzzle) << solvedFile + "solved\n"
        << QByteArray() << 0;
    // One unsolved board among three is enough for exit status 1, and the boards after it are
    // still done.
    QTest::newRow("solve-batch-in-order") << QStringList { "solve", "batch.txt" } << QByteArray()
                                          << solution + '\n' + emptyBoard + '\n' + solution + '\n'
                                          << QByteArray("batch.txt:2: solved\n"
                                                        "batch.txt:4: not solvable by elimination\n"
                                                        "batch.txt:5: complete\n")
                                          << 1;
    QTest::newRow("solve-crlf-lines")
        << QStringList { "solve", "--verdict", "crlf.txt" } << QByteArray()
        << solution + " solved\n" + solution + " complete\n"
        << QByteArray() << 0;
    // Line numbers start again at 1 for each input, and a dash can stand among file names. The
    // results come in the order of the arguments.
    QTest::newRow("solve-file-then-stdin")
        << QStringList { "solve", "simple.txt", "-" } << emptyBoard + '\n'
        << solution + '\n' + emptyBoard + '\n'
        << QByteArray("simple.txt:1: solved\n<stdin>:1: not solvable by elimination\n") << 1;

    // Checking writes no board, so with "--verdict" the verdict stands alone, and without it
    // standard output is empty.
    QTest::newRow("check-verdict-on-stdout")
        << QStringList { "check", "--verdict" } << puzzle + '\n'
        << QByteArray("solvable\n") << QByteArray() << 0;
    QTest::newRow("check-verdict-on-stderr")
        << QStringList { "check", "simple.txt" } << QByteArray() << QByteArray()
        << QByteArray("simple.txt:1: solvable\n") << 0;
    QTest::newRow("check-mode-avanzato")
        << QStringList { "check", "--mode", "avanzato", "--verdict", "puzzle.txt" } << QByteArray()
        << QByteArray("solvable\n") << QByteArray() << 0;
    QTest::newRow("check-complete") << QStringList { "check", "--verdict" } << solution + '\n'
                                    << QByteArray("complete\n") << QByteArray() << 0;
    QTest::newRow("check-empty-board-not-solvable")
        << QStringList { "check" } << emptyBoard + '\n'
        << QByteArray() << QByteArray("<stdin>:1: not solvable by elimination\n") << 1;
    QTest::newRow("check-candidates-of-empty-4x4")
        << QStringList { "check", "--mode", "base", "--candidates", "--verdict", "empty-4x4.txt" }
        << QByteArray() << emptyGrid4.chopped(1) + "not solvable by elimination\n\n"
        << QByteArray() << 1;
    // Without "--verdict" the grid keeps its closing blank line and the verdict goes to standard
    // error. The two givens are followed by 14 dots, which makes the 16 cells of a 4 x 4 board.
    QTest::newRow("check-candidates-naked-singles")
        << QStringList { "check", "--mode", "base", "--candidates" }
        << QByteArray("12..............\n") << prunedGrid4
        << QByteArray("<stdin>:1: not solvable by elimination\n") << 1;

    // One open cell, which its row leaves one digit.
    const QByteArray oneStep = "123434122143432.";
    // One JSON object per line: first the step, then the verdict. Rows and columns count from 1,
    // so the last cell is [4,4]. Row 4 holds 4, 3 and 2, which leaves 1, and "changed" is empty
    // because no other cell is open to lose a candidate.
    const QByteArray oneStepJson
        = "{\"puzzle\":\"<stdin>:1\",\"rule\":\"naked single\",\"unit\":{\"kind\":\"row\","
          "\"index\":4},\"target\":{\"kind\":\"row\",\"index\":4},\"cell\":[4,4],\"digit\":\"1\","
          "\"because\":[[4,4]],\"changed\":[]}\n"
          "{\"puzzle\":\"<stdin>:1\",\"verdict\":\"solved\"}\n";
    // The tail of a rating line when no step was made, shared by the complete board and the one
    // that elimination cannot start on. The fields are separated by tabs.
    const QByteArray noSteps = "\t0 naked\t0 hidden\t0 pointing\t0 claiming\t0 subsets\n";
    QTest::newRow("explain-one-step") << QStringList { "explain" } << oneStep + '\n'
                                      << QByteArray("<stdin>:1\nr4c4 = 1      naked single\n"
                                                    "solved\n\n")
                                      << QByteArray() << 0;
    QTest::newRow("explain-one-step-json")
        << QStringList { "explain", "--format", "json" } << oneStep + '\n'
        << oneStepJson << QByteArray() << 0;
    QTest::newRow("explain-complete") << QStringList { "explain", "-" } << solution + '\n'
                                      << QByteArray("<stdin>:1\ncomplete\n\n") << QByteArray() << 0;
    // When elimination stops, explain shows the number of open cells and their candidates before
    // the verdict. An empty 4 x 4 board has 16 open cells, and the exit status is 1.
    QTest::newRow("explain-stops-on-empty-4x4")
        << QStringList { "explain", "empty-4x4.txt" } << QByteArray()
        << "empty-4x4.txt:1\nelimination stops here, with 16 open cells:\n" + emptyGrid4.chopped(1)
            + "not solvable by elimination\n\n"
        << QByteArray() << 1;
    // The givens fill two cells, so 14 of 16 are open. The candidates are already reduced by those
    // givens although no step placed a digit.
    QTest::newRow("explain-stops-with-naked-singles")
        << QStringList { "explain", "--rules", "singles", "--format", "text" }
        << QByteArray("12..............\n")
        << "<stdin>:1\nelimination stops here, with 14 open cells:\n" + prunedGrid4.chopped(1)
            + "not solvable by elimination\n\n"
        << QByteArray() << 1;
    // In JSON the candidates join the verdict's object as four rows of four strings, so a puzzle
    // that yields no step still takes just one line.
    QTest::newRow("explain-stops-json")
        << QStringList { "explain", "--format", "json", "empty-4x4.txt" } << QByteArray()
        << QByteArray("{\"puzzle\":\"empty-4x4.txt:1\",\"verdict\":\"not solvable by "
                      "elimination\",\"candidates\":[[\"1234\",\"1234\",\"1234\",\"1234\"],"
                      "[\"1234\",\"1234\",\"1234\",\"1234\"],[\"1234\",\"1234\",\"1234\",\"1234\"],"
                      "[\"1234\",\"1234\",\"1234\",\"1234\"]]}\n")
        << QByteArray() << 1;
    // The bad line is reported and skipped, but it is still counted, so the next puzzle is number
    // 3. Bad input outranks the good verdicts around it and makes the exit status 2.
    QTest::newRow("explain-bad-line-among-puzzles")
        << QStringList { "explain" } << oneStep + "\n12345\n" + solution + '\n'
        << QByteArray("<stdin>:1\nr4c4 = 1      naked single\nsolved\n\n"
                      "<stdin>:3\ncomplete\n\n")
        << QByteArray("<stdin>:2: a line of 5 characters is not a puzzle: a puzzle line holds "
                      "16, 81, 256 or 625 (4 x 4, 9 x 9, 16 x 16 or 25 x 25 cells)\n")
        << 2;
    QTest::newRow("rate-one-step") << QStringList { "rate" } << oneStep + '\n'
                                   << oneStep
            + "\t1 singles\t1.0\t1 naked\t0 hidden\t0 pointing\t0 "
              "claiming\t0 subsets\n"
                                   << QByteArray() << 0;
    // Rating writes the board in line form even when it was read in file form, so that each puzzle
    // gives one line.
    QTest::newRow("rate-puzzle-file") << QStringList { "rate" } << fileText(2, oneStep)
                                      << oneStep
            + "\t1 singles\t1.0\t1 naked\t0 hidden\t0 "
              "pointing\t0 claiming\t0 subsets\n"
                                      << QByteArray() << 0;
    QTest::newRow("rate-complete") << QStringList { "rate" } << solution + '\n'
                                   << solution + "\t0 complete\t0.0" + noSteps << QByteArray() << 0;
    // With no rating to give, the number is a dash rather than 0.0, which is what a complete board
    // gets. The two can be told apart by that field and by the exit status, 1 here and 0 there.
    QTest::newRow("rate-empty-board-beyond-elimination")
        << QStringList { "rate" } << emptyBoard + '\n'
        << emptyBoard + "\t9 beyond elimination\t-" + noSteps << QByteArray() << 1;
    QTest::newRow("rate-bad-line-among-puzzles")
        << QStringList { "rate" } << oneStep + "\n12345\n"
        << oneStep + "\t1 singles\t1.0\t1 naked\t0 hidden\t0 pointing\t0 claiming\t0 subsets\n"
        << QByteArray("<stdin>:2: a line of 5 characters is not a puzzle: a puzzle line holds 16, "
                      "81, 256 or 625 (4 x 4, 9 x 9, 16 x 16 or 25 x 25 cells)\n")
        << 2;
    // Base 2 means a 4 x 4 board. 12 is a well-formed number and so passes as a cell value, but it
    // is above the side of 4. Nothing is written to standard output and the exit status is 2.
    QTest::newRow("rate-number-beyond-the-board")
        << QStringList { "rate" } << QByteArray("2\n12 . . . \n. . . . \n. . . . \n. . . . \n")
        << QByteArray()
        << QByteArray("<stdin>:2: row 1, column 1: 12 is not a digit of a 4 x 4 puzzle (1 to 4, "
                      "or \".\" for an open cell)\n")
        << 2;
    QTest::newRow("count-one") << QStringList { "count" } << puzzle + '\n'
                               << QByteArray("1\n") << QByteArray() << 0;
    QTest::newRow("count-file") << QStringList { "count", "puzzle.txt" } << QByteArray()
                                << QByteArray("1\n") << QByteArray() << 0;
    QTest::newRow("count-complete") << QStringList { "count" } << solution + '\n'
                                    << QByteArray("1\n") << QByteArray() << 0;
    // By default counting stops at the second solution, which is enough to tell that a puzzle is
    // not unique. The exit status is 0 only if each puzzle has exactly one.
    QTest::newRow("count-batch-in-order") << QStringList { "count", "batch.txt" } << QByteArray()
                                          << QByteArray("1\n2 or more\n1\n") << QByteArray() << 1;
    // There are 288 filled 4 x 4 boards. A limit of 1000 is not reached, so the number is exact
    // and is printed without "or more".
    QTest::newRow("count-empty-4x4-exactly")
        << QStringList { "count", "--limit", "1000", "empty-4x4.txt" } << QByteArray()
        << QByteArray("288\n") << QByteArray() << 1;
    // The same 288 solutions with a limit of 288: the count reaches the limit, so the answer
    // becomes "288 or more" although no further solution exists. An exact answer needs a limit
    // above the true number.
    QTest::newRow("count-empty-4x4-at-the-limit")
        << QStringList { "count", "--limit", "288" } << QByteArray(16, '.') + '\n'
        << QByteArray("288 or more\n") << QByteArray() << 1;
    // Two equal givens in one row rule out any solution. That is an answer, 0, and not bad input,
    // so the exit status is 1 rather than 2.
    QTest::newRow("count-clash-has-none")
        << QStringList { "count" } << QByteArray("11..............\n") << QByteArray("0\n")
        << QByteArray() << 1;
    // No two givens clash here, yet the first cell has nothing left: its row holds 1 and 2, and
    // its column holds 3 and 4. The count must find this from the candidates, not from comparing
    // givens.
    QTest::newRow("count-cornered-cell-has-none")
        << QStringList { "count" } << QByteArray(".12.3.......4...\n") << QByteArray("0\n")
        << QByteArray() << 1;
    // The limit is far too high to be reached within 10 nodes, so the budget ends the search
    // first. The result is then "unknown" instead of a partial count, which could be taken for the
    // real one.
    QTest::newRow("count-over-the-budget")
        << QStringList { "count", "--limit", "1000000", "--budget", "10" } << emptyBoard + '\n'
        << QByteArray("unknown (over the budget of 10 nodes)\n") << QByteArray() << 1;
    QTest::newRow("check-unique-solvable")
        << QStringList { "check", "--unique", "--verdict" } << puzzle + '\n'
        << QByteArray("solvable, solutions: 1\n") << QByteArray() << 0;
    QTest::newRow("check-unique-on-stderr")
        << QStringList { "check", "--unique", "batch.txt" } << QByteArray() << QByteArray()
        << QByteArray("batch.txt:2: solvable, solutions: 1\n"
                      "batch.txt:4: not solvable by elimination, solutions: 2 or more\n"
                      "batch.txt:5: complete, solutions: 1\n")
        << 1;
    // The reason for "no solution" names the digit, the row and both columns, and the count of 0
    // follows it on the same line.
    QTest::newRow("check-unique-no-solution")
        << QStringList { "check", "--unique", "--verdict" } << QByteArray("11..............\n")
        << QByteArray("no solution: the givens hold 1 twice in row 1, at columns 1 and 2, "
                      "solutions: 0\n")
        << QByteArray() << 1;
    QTest::newRow("check-unique-over-the-budget")
        << QStringList { "check", "--unique", "--budget", "1", "--verdict" } << emptyBoard + '\n'
        << QByteArray("not solvable by elimination, solutions: unknown (over the budget of 1 "
                      "nodes)\n")
        << QByteArray() << 1;

    // The version macro must expand to a string literal, since it is joined with its neighbours at
    // compile time.
    QTest::newRow("version") << QStringList { "--version" } << QByteArray()
                             << QByteArray("velmoro2-cli " VELMORO2_VERSION "\n") << QByteArray()
                             << 0;
    // In the usage rows from here on, nothing is written to standard output, standard error holds
    // one line of explanation and the hint, and the exit status is 2.
    QTest::newRow("usage-no-command")
        << QStringList {} << QByteArray() << QByteArray()
        << "velmoro2-cli: name a command: solve, check, count, explain, rate, generate or "
           "print\n"
            + usageHint
        << 2;
    QTest::newRow("usage-unknown-command")
        << QStringList { "frobnicate" } << QByteArray() << QByteArray()
        << "velmoro2-cli: unknown command 'frobnicate': use "
           "solve, check, count, explain, rate, generate or print\n"
            + usageHint
        << 2;
    QTest::newRow("usage-unknown-option")
        << QStringList { "solve", "--fast" } << QByteArray() << QByteArray()
        << "velmoro2-cli: Unknown option 'fast'.\n" + usageHint << 2;
    QTest::newRow("usage-jobs-zero")
        << QStringList { "solve", "--jobs", "0" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --jobs is a whole number from 1 to 256, not '0'\n" + usageHint << 2;
    QTest::newRow("usage-jobs-not-a-number")
        << QStringList { "solve", "-j", "many" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --jobs is a whole number from 1 to 256, not 'many'\n" + usageHint << 2;
    QTest::newRow("usage-mode-unknown")
        << QStringList { "check", "--mode", "esperto" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --mode is base or avanzato, not 'esperto'\n" + usageHint << 2;
    // The accepted forms depend on the command: "lines" and "file" for solve and generate, "text"
    // and "json" for explain. The message lists those of the command in use, so "json" is refused
    // with solve and "lines" with explain.
    QTest::newRow("usage-format-unknown")
        << QStringList { "solve", "--format", "csv" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --format is lines or file, not 'csv'\n" + usageHint << 2;
    QTest::newRow("usage-format-with-check")
        << QStringList { "check", "--format", "lines" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --format goes with solve, explain or generate only\n" + usageHint << 2;
    QTest::newRow("usage-mode-with-solve")
        << QStringList { "solve", "--mode", "base" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --mode goes with check only\n" + usageHint << 2;
    QTest::newRow("usage-candidates-with-solve")
        << QStringList { "solve", "--candidates" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --candidates goes with check only\n" + usageHint << 2;
    QTest::newRow("usage-rules-with-solve")
        << QStringList { "solve", "--rules", "singles" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --rules goes with explain or generate only\n" + usageHint << 2;
    QTest::newRow("usage-rules-unknown") << QStringList { "explain", "--rules", "naked" }
                                         << QByteArray() << QByteArray()
                                         << "velmoro2-cli: --rules is singles, hidden, "
                                            "intersections, subsets, fish, wings, chains or "
                                            "forcing, not 'naked'\n"
            + usageHint << 2;
    QTest::newRow("usage-format-explain-unknown")
        << QStringList { "explain", "--format", "lines" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --format is text or json, not 'lines'\n" + usageHint << 2;
    QTest::newRow("usage-format-json-with-solve")
        << QStringList { "solve", "--format", "json" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --format is lines or file, not 'json'\n" + usageHint << 2;
    QTest::newRow("usage-format-with-rate")
        << QStringList { "rate", "--format", "text" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --format goes with solve, explain or generate only\n" + usageHint << 2;
    QTest::newRow("usage-verdict-with-explain")
        << QStringList { "explain", "--verdict" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --verdict goes with solve or check only\n" + usageHint << 2;
    QTest::newRow("usage-limit-with-solve")
        << QStringList { "solve", "--limit", "3" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --limit goes with count only\n" + usageHint << 2;
    QTest::newRow("usage-limit-zero")
        << QStringList { "count", "--limit", "0" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --limit is a whole number from 1 to 1000000000000000000, not '0'\n"
            + usageHint
        << 2;
    QTest::newRow("usage-budget-not-a-number")
        << QStringList { "count", "--budget", "lots" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --budget is a whole number from 1 to 1000000000000000000, not 'lots'\n"
            + usageHint
        << 2;
    // A value that starts with a dash is taken as the option's value and then refused as out of
    // range. It is not mistaken for another option.
    QTest::newRow("usage-budget-negative")
        << QStringList { "count", "--budget", "-5" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --budget is a whole number from 1 to 1000000000000000000, not '-5'\n"
            + usageHint
        << 2;
    // Plain check does not count solutions, so a budget has nothing to limit there. The option is
    // accepted with check only together with "--unique".
    QTest::newRow("usage-budget-with-plain-check")
        << QStringList { "check", "--budget", "5" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --budget goes with count or check --unique only\n" + usageHint << 2;
    QTest::newRow("usage-unique-with-count")
        << QStringList { "count", "--unique" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --unique goes with check only\n" + usageHint << 2;
    QTest::newRow("usage-verdict-with-count")
        << QStringList { "count", "--verdict" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --verdict goes with solve or check only\n" + usageHint << 2;
    QTest::newRow("usage-candidates-with-count")
        << QStringList { "count", "--candidates" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --candidates goes with check only\n" + usageHint << 2;

    // A valid start of a generate command. Rows that add one wrong thing to it fail for that
    // reason alone, and not for a missing size or rule set.
    const QStringList generate { "generate", "--size", "9", "--rules", "hidden" };
    QTest::newRow("usage-generate-without-size")
        << QStringList { "generate", "--rules", "hidden" } << QByteArray() << QByteArray()
        << "velmoro2-cli: generate needs --size and --rules\n" + usageHint << 2;
    QTest::newRow("usage-generate-without-rules")
        << QStringList { "generate", "--size", "9" } << QByteArray() << QByteArray()
        << "velmoro2-cli: generate needs --size and --rules\n" + usageHint << 2;
    QTest::newRow("usage-size-unknown")
        << QStringList { "generate", "--size", "8", "--rules", "hidden" } << QByteArray()
        << QByteArray() << "velmoro2-cli: --size is 4, 9, 16 or 25, not '8'\n" + usageHint << 2;
    QTest::newRow("usage-rules-unknown") << QStringList { "generate", "--size", "9", "--rules",
        "xwing" } << QByteArray() << QByteArray()
                                         << "velmoro2-cli: --rules is singles, hidden, "
                                            "intersections, subsets, fish, wings, chains or "
                                            "forcing, not 'xwing'\n"
            + usageHint << 2;
    QTest::newRow("usage-symmetry-unknown")
        << generate + QStringList { "--symmetry", "spiral" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --symmetry is none, rotate180, rotate90, mirror or diagonal, not "
           "'spiral'\n"
            + usageHint
        << 2;
    QTest::newRow("usage-count-zero")
        << generate + QStringList { "--count", "0" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --count is a whole number from 1 to 1000000000, not '0'\n" + usageHint
        << 2;
    // The seed range ends at the largest unsigned 64-bit number and includes 0. A negative number
    // must be refused and not wrapped round to a large one.
    QTest::newRow("usage-seed-not-a-number")
        << generate + QStringList { "--seed", "-1" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --seed is a whole number from 0 to 18446744073709551615, not '-1'\n"
            + usageHint
        << 2;
    QTest::newRow("usage-generate-with-a-file")
        << generate + QStringList { "puzzle.txt" } << QByteArray() << QByteArray()
        << "velmoro2-cli: generate reads no puzzles\n" + usageHint << 2;
    QTest::newRow("usage-format-lines-unknown-with-generate")
        << generate + QStringList { "--format", "csv" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --format is lines or file, not 'csv'\n" + usageHint << 2;
    QTest::newRow("usage-verdict-with-generate")
        << generate + QStringList { "--verdict" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --verdict goes with solve or check only\n" + usageHint << 2;
    QTest::newRow("usage-stats-with-generate")
        << generate + QStringList { "--stats" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --stats does not go with generate\n" + usageHint << 2;
    QTest::newRow("usage-verbose-with-generate")
        << generate + QStringList { "--verbose" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --verbose does not go with generate\n" + usageHint << 2;
    // The escape byte of the command name comes back as the four visible characters \x1b. Printed
    // as it is, the sequence would clear the user's terminal.
    QTest::newRow("usage-unknown-command-shown-safely")
        << QStringList { "\x1b[2J" } << QByteArray() << QByteArray()
        << "velmoro2-cli: unknown command '\\x1b[2J': use solve, check, count, explain, rate, "
           "generate or print\n"
            + usageHint
        << 2;
    QTest::newRow("usage-limit-with-generate")
        << generate + QStringList { "--limit", "3" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --limit goes with count only\n" + usageHint << 2;
    QTest::newRow("usage-seed-with-solve")
        << QStringList { "solve", "--seed", "1" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --seed goes with generate only\n" + usageHint << 2;
    QTest::newRow("usage-rules-with-count")
        << QStringList { "count", "--rules", "hidden" } << QByteArray() << QByteArray()
        << "velmoro2-cli: --rules goes with explain or generate only\n" + usageHint << 2;
}

void TestCli::formatsVerdictsAndExitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, exitCode);

    // The working directory is the temporary one, so bare file names are found and appear in the
    // messages without a path that changes from run to run.
    const CliRun run = runCli(arguments, input, directory.path());
    // Comes first because the other results mean nothing if the process did not end. Output and
    // error text are compared before the status, so a failing row shows the differing text rather
    // than just a number.
    QVERIFY(run.finished);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, exitCode);
}

// Each row describes one faulty input and the single line expected for it, without the line end.
// Rows with "exists" false leave the file unwritten, and "options" holds extra arguments for
// solve.
void TestCli::badInputGetsOneLineAndTheRestIsDone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("message");

    const QByteArray file = fileText(3, puzzle);
    const QByteArray notCell = "is not a cell value (a nonzero whole number, or \".\" for an open "
                               "cell)";
    const QByteArray notLine = "is not a puzzle: a puzzle line holds 16, 81, 256 or 625 (4 x 4, "
                               "9 x 9, 16 x 16 or 25 x 25 cells)";
    QByteArray badCharacter = puzzle;
    // Indexes count from 0 and messages from 1: index 4 here is "character 5", index 19 below is
    // "character 20" and index 40 is "character 41".
    badCharacter[4] = 'x';
    QByteArray sixteen(256, '.');
    // A 16 x 16 board uses 1 to 9 and A to G for its sixteen digits, so H is the first letter
    // beyond them.
    sixteen[19] = 'H';
    QByteArray latin1 = puzzle;
    // A byte outside ASCII is reported by its number, since on its own it may not be printable
    // text. The cast is needed because 0xe9 does not fit a signed char.
    latin1[40] = char(0xe9);
    // The literal is split after \x7f because a hex escape takes each hex digit that follows, and
    // the E of "ELF" would be read as part of it.
    static const char elfJunk[] = "\x7f"
                                  "ELF\x02\x01\x01\0\0\0\x03\0>\0\n\xff\xfe";
    QByteArray bigNumber = file;
    // Puts 12 in the first cell of row 1, right after the base line. This works only while that
    // cell of the puzzle is open: otherwise nothing is replaced and the file would be a valid
    // puzzle.
    bigNumber.replace("3\n.", "3\n12");

    QTest::newRow("short-row") << "short.txt" << withLine(file, 5, "1 2 3 ") << true
                               << QStringList()
                               << QByteArray("short.txt:5: row 4 has too few cells (cells are "
                                             "separated by single spaces)");
    QTest::newRow("bad-token") << "token.txt" << withLine(file, 3, "6 2 . . 9 x 5 . . ") << true
                               << QStringList() << "token.txt:3: row 2, column 6: \"x\" " + notCell;
    QTest::newRow("zero-token") << "zero.txt" << withLine(file, 2, "0 . . . . . . . . ") << true
                                << QStringList() << "zero.txt:2: row 1, column 1: \"0\" " + notCell;
    // Skipping two characters removes the old base "3" and its line end, so only the base differs
    // from a valid file.
    QTest::newRow("wrong-base") << "base6.txt"
                                << "6\n" + file.mid(2) << true << QStringList()
                                << QByteArray("base6.txt:1: base 6 is not supported: the base is "
                                              "2 to 5, for boards from 4 x 4 to 25 x 25");
    QTest::newRow("header-not-a-number")
        << "header.txt" << withLine(file, 1, "x") << true << QStringList()
        << QByteArray("header.txt:1: the first line does not give the base as a number");
    QTest::newRow("file-ends-early") << "early.txt" << firstLines(file, 4) << true << QStringList()
                                     << QByteArray("early.txt:5: the file ends before row 4");
    QTest::newRow("line-of-80") << "line80.txt" << puzzle.left(80) + '\n'
                                << true << QStringList()
                                << "line80.txt:1: a line of 80 characters " + notLine;
    QTest::newRow("line-of-82") << "line82.txt"
                                << "# 82\n" + puzzle + "1\n"
                                << true << QStringList()
                                << "line82.txt:2: a line of 82 characters " + notLine;
    QTest::newRow("bad-character")
        << "character.txt" << badCharacter + '\n'
        << true << QStringList()
        << QByteArray("character.txt:1: character 5 is \"x\": a cell of a 9 x 9 puzzle is 1 to 9, "
                      "or \".\" or \"0\" when empty");
    QTest::newRow("byte-beyond-ascii")
        << "latin1.txt" << latin1 + '\n'
        << true << QStringList()
        << QByteArray("latin1.txt:1: character 41 is byte 0xe9: a cell of a 9 x 9 puzzle is 1 to "
                      "9, or \".\" or \"0\" when empty");
    QTest::newRow("digit-above-4x4")
        << "small.txt" << QByteArray("1..4.41..35.4..3\n") << true << QStringList()
        << QByteArray("small.txt:1: character 11 is \"5\": a cell of a 4 x 4 puzzle is 1 to 4, "
                      "or \".\" or \"0\" when empty");
    QTest::newRow("letter-above-16x16")
        << "large.txt" << sixteen + '\n'
        << true << QStringList()
        << QByteArray("large.txt:1: character 20 is \"H\": a cell of a 16 x 16 puzzle is 1 to 9 "
                      "or A to G, or \".\" or \"0\" when empty");
    // The length is passed explicitly because the data holds zero bytes, at which a plain C string
    // would end. Subtracting 1 leaves out the terminator that the compiler adds.
    QTest::newRow("binary-junk")
        << "junk.bin" << QByteArray(elfJunk, sizeof elfJunk - 1) << true << QStringList()
        << QByteArray("junk.bin:1: binary data (a zero byte), not puzzles: the input is skipped");
    QTest::newRow("empty-file") << "empty.txt" << QByteArray("") << true << QStringList()
                                << QByteArray("empty.txt:1: no puzzle: the input is empty");
    QTest::newRow("only-comments")
        << "comments.txt" << QByteArray("# nothing\n\n# here\n") << true << QStringList()
        << QByteArray("comments.txt:1: no puzzle: the input is empty");
    QTest::newRow("missing-file") << "missing.txt" << QByteArray() << false << QStringList()
                                  << QByteArray("missing.txt: cannot read: No such file or "
                                                "directory");
    // The only row with an option. The number is refused while reading, even though the output was
    // asked for in another form.
    QTest::newRow("number-above-the-side")
        << "big.txt" << bigNumber << true << QStringList { "--format", "lines" }
        << QByteArray("big.txt:2: row 1, column 1: 12 is not a digit of a 9 x 9 puzzle (1 to 9, or "
                      "\".\" for an open cell)");
}

void TestCli::badInputGetsOneLineAndTheRestIsDone()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, message);

    if (exists)
        writeFile(name, content);
    // The faulty input stands between two good ones, so the expected two results show both that
    // earlier output is kept and that the run goes on afterwards.
    const QStringList inputs { "simple.txt", name, "simple.txt" };
    const CliRun run
        = runCli(QStringList { "solve", "--verdict" } + options + inputs, {}, directory.path());
    QVERIFY(run.finished);
    QCOMPARE(run.err, message + '\n');
    QCOMPARE(run.out, solution + " solved\n" + solution + " solved\n");
    // Both puzzles that could be read were solved, and still the status is 2: one bad input
    // decides it.
    QCOMPARE(run.exitCode, 2);

    // Counting reads its input the same way; --format is for solve alone.
    if (!options.isEmpty())
        return;
    const CliRun counted = runCli(QStringList { "count" } + inputs, {}, directory.path());
    QVERIFY(counted.finished);
    QCOMPARE(counted.err, message + '\n');
    // The puzzle has one solution and is counted twice. The bad input leaves no line of its own on
    // standard output.
    QCOMPARE(counted.out, QByteArray("1\n1\n"));
    QCOMPARE(counted.exitCode, 2);
}

void TestCli::helpDocumentsTheLineForms()
{
    const CliRun run = runCli({ "--help" });
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    // Looks for pieces of the help instead of comparing the whole, so other parts can be reworded
    // freely. One piece includes a line break and two spaces, so it also depends on how the help
    // text is wrapped at that point.
    for (const char* const text : { "16 characters for 4 x 4, 81 for 9 x 9, 256 for 16 x 16",
             "625 for 25 x 25", "16 x 16 uses 1-9 and A-G", "25 x 25 uses 1-9 and A-P",
             "\".\" or \"0\" is an\n  empty cell", "--jobs <N>", "--format <form>", "--verdict",
             "--candidates", "--mode <mode>", "--stats", "Exit status: 0", "count     count the",
             "--limit <N>", "--budget <N>", "--unique",
             "count: 0 when every puzzle has exactly one solution", "generate  make puzzles",
             "--size <side>", "--rules <set>", "--count <N>", "--symmetry <kind>", "--seed <S>",
             "The same --seed gives the same puzzles", "explain   tell why",
             "rate      tell the" }) {
        // The missing piece is passed as the failure message. The check returns at the first one
        // not found, so later ones go unreported until it is put right.
        QVERIFY2(run.out.contains(text), text);
    }
}

void TestCli::statsSummariseTheBatch_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QByteArray>("counts");

    // Solve and check need "--verdict" here to keep their verdicts off standard error, because the
    // summary is matched against that whole stream.
    QTest::newRow("solve") << QStringList { "solve", "--verdict" }
                           << QByteArray("complete: 1, solved: 1, not solvable by elimination: 1, "
                                         "no solution: 0");
    QTest::newRow("check") << QStringList { "check", "--verdict" }
                           << QByteArray("complete: 1, solvable: 1, not solvable by elimination: "
                                         "1, no solution: 0");
    // The puzzle and the solved board have one solution each, which makes 2. The empty board has
    // several and falls into the second group.
    QTest::newRow("count") << QStringList { "count" }
                           << QByteArray("one solution: 2, none, several or unknown: 1");
    QTest::newRow("explain") << QStringList { "explain" }
                             << QByteArray(
                                    "complete: 1, solved: 1, not solvable by elimination: 1, "
                                    "no solution: 0");
    QTest::newRow("rate") << QStringList { "rate" }
                          << QByteArray("complete: 1, solved: 1, not solvable by elimination: 1, "
                                        "no solution: 0");
}

void TestCli::statsSummariseTheBatch()
{
    QFETCH(QStringList, command);
    QFETCH(QByteArray, counts);

    writeFile("stats-bad.txt", "3\n");
    const CliRun run = runCli(
        command + QStringList { "--stats", "batch.txt", "stats-bad.txt" }, {}, directory.path());
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    // The pattern covers standard error from start to end, so an extra line would fail the test.
    // Only the time and the speed are left open, as they differ between runs; the time must have
    // three decimals. The expected counts are escaped so that they match as plain text.
    const QRegularExpression summary("^stats-bad.txt:2: the file ends before row 1\n"
                                     "puzzles read: 3, bad inputs: 1\n"
        + QRegularExpression::escape(QString::fromLatin1(counts))
        + "\nelapsed: [0-9]+\\.[0-9]{3} s, [0-9]+ puzzles per second\n$");
    QVERIFY2(summary.match(QString::fromUtf8(run.err)).hasMatch(), run.err.constData());
}

// Each row sets its own number of jobs, and together the rows cover solve, check, explain, rate
// and count.
void TestCli::jobsKeepTheInputOrder_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("solve-2") << QStringList { "solve", "--jobs", "2" };
    QTest::newRow("solve-3-verdict") << QStringList { "solve", "-j", "3", "--verdict" };
    QTest::newRow("check-8-candidates") << QStringList { "check", "-j", "8", "--candidates" };
    QTest::newRow("explain-2") << QStringList { "explain", "--jobs", "2" };
    QTest::newRow("explain-3-json") << QStringList { "explain", "-j", "3", "--format", "json" };
    QTest::newRow("rate-2") << QStringList { "rate", "-j", "2" };
    QTest::newRow("check-2-unique") << QStringList { "check", "-j", "2", "--unique" };
    QTest::newRow("count-2") << QStringList { "count", "-j", "2" };
}

void TestCli::jobsKeepTheInputOrder()
{
    QFETCH(QStringList, arguments);

    // Every qqwing puzzle of every grade, with a bad line now and then, so that the threads
    // finish out of order.
    QByteArray batch;
    int line = 0;
    for (const char* const grade : { "simple", "easy", "intermediate", "expert" }) {
        QFile csv(QFINDTESTDATA(QStringLiteral("data/qqwing-%1.csv").arg(grade)));
        QVERIFY(csv.open(QIODevice::ReadOnly | QIODevice::Text));
        // Skips the heading line of the CSV file, which would otherwise enter the batch as a bad
        // line.
        csv.readLine();
        while (!csv.atEnd()) {
            // The puzzle is the first field. The line end belongs to the last field of the line,
            // so one is added here.
            batch += csv.readLine().split(',').constFirst() + '\n';
            if (++line % 97 == 0)
                batch += "1234.678\n";
        }
    }

    // The arguments already hold a number of jobs, so this run relies on the last "--jobs"
    // winning. If the first one won, both runs would use the same number and the comparison would
    // show nothing.
    const CliRun one = runCli(arguments + QStringList { "--jobs", "1" }, batch);
    const CliRun many = runCli(arguments, batch);
    QVERIFY(one.finished);
    QVERIFY(many.finished);
    // The bad lines make this 2 for each command. This check and the next confirm that the
    // single-job run saw the whole mixture, so that two equally empty outputs cannot pass as
    // equal.
    QCOMPARE(one.exitCode, 2);
    QVERIFY(one.err.contains("<stdin>:98: a line of 8 characters"));
    // Error lines must keep their order too, not only results. The streams are compared
    // separately, so the order between them is not tested.
    QCOMPARE(many.out, one.out);
    QCOMPARE(many.err, one.err);
    QCOMPARE(many.exitCode, one.exitCode);
}

void TestCli::outputThatCannotBeWrittenFails()
{
    // The device exists on Linux, for example, but not on each platform. It can be opened normally
    // and then refuses each write as if the disk were full.
    if (!QFile::exists("/dev/full"))
        QSKIP("no /dev/full here to stand for a full disk");
    // The process is started directly because standard output has to go to the device instead of
    // being collected. The redirection and the working directory must be set before the start to
    // have an effect.
    QProcess process;
    process.setStandardOutputFile("/dev/full");
    process.setWorkingDirectory(directory.path());
    process.start(cliProgram(), { "solve", "--verdict", "simple.txt" });
    // Also false if the program could not be started at all or has not ended within Qt's default
    // waiting time.
    QVERIFY(process.waitForFinished());
    // Checked before the exit code, which has a meaning only if the process ended by itself and
    // did not crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.readAllStandardError(),
        QByteArray("velmoro2-cli: cannot write the output: No space left on device\n"));
    // The puzzle itself is solvable, so without noticing the failed write the program would end
    // with 0 and the lost output would go unseen.
    QCOMPARE(process.exitCode(), 2);
}

// Creates the main function with a core application, so the tests run without a display. The moc
// file is included after it because the class with Q_OBJECT is declared in a source file and not
// in a header.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
