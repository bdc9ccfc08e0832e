// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

// The companion reading puzzles as real collections hold them: ratings, hashes and CSV fields
// beside the puzzles, titles, byte-order marks, every line end, puzzle files one after another,
// lines of any length; and what it makes of puzzles that have no solution.

namespace {

// A 4 x 4 puzzle that elimination solves, and its solution, which every unit checks.
const QByteArray small = "1.3..4.22.4..3.1";
// One character a cell, row by row, so the rows are 1234, 3412, 2143 and 4321.
const QByteArray smallSolved = "1234341221434321";

QByteArray smallFile(const QByteArray& lastRow = ". 3 . 1 ")
{
    return "2\n1 . 3 . \n. 4 . 2 \n2 . 4 . \n" + lastRow + '\n';
}

// Has to stay below smallSolved, because objects at namespace scope are initialised in the order
// in which they are defined.
const QByteArray smallFileSolved = fileText(2, smallSolved);

// The last line gets its line feed too, so the input ends as a text file normally does.
QByteArray lines(const QList<QByteArray>& list) { return list.join('\n') + '\n'; }

// A run's arguments and standard input, and what it should give.
void addRunColumns()
{
    // Both tables that use these columns are run by the same test body, which fetches them by
    // name; each row gives its values in this order.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("exitCode");
}

}

// Most tests here run the companion on an input and compare standard output, standard error and
// exit code to the byte. The exit codes they expect are 0 when all went well, 1 when a puzzle was
// read but not solved, and 2 when some input was refused or the output failed. The members puzzle
// and solution are shared by the tests and are set once, before any table is built.
class TestCliInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void collectionsAreReadAsTheyCome_data();
    void collectionsAreReadAsTheyCome();
    void faultsAreToldWithTheirLine_data();
    void faultsAreToldWithTheirLine();
    void fileNamesAreOpenedByTheirBytes_data();
    void fileNamesAreOpenedByTheirBytes();
    void outputThatGoesAwayStopsTheWork_data();
    void outputThatGoesAwayStopsTheWork();
    void fileOutputReadsBackWhole();
    void aQqwingCsvIsReadWithItsHeader();
    void boardsComeOutBeforeTheInputEnds_data();
    void boardsComeOutBeforeTheInputEnds();

private:
    QByteArray puzzle; // a qqwing "simple" puzzle, which elimination solves
    QByteArray solution; // qqwing's solution of it
};

// Qt Test calls this before the first test and its table, and skips the tests if it fails. The
// lengths matter because the tables cut rows out of both strings and replace the cell at index 40.
void TestCliInput::initTestCase()
{
    const SimplePuzzle simple = simplePuzzle();
    puzzle = simple.puzzle;
    solution = simple.solution;
    QCOMPARE(puzzle.size(), 81);
    QCOMPARE(solution.size(), 81);
}

void TestCliInput::collectionsAreReadAsTheyCome_data()
{
    addRunColumns();
    // With --verdict the verdict goes to standard output, after a board line or on a line of its
    // own after a file. Rows that leave it out expect the verdict on standard error, with the line
    // of the puzzle.
    const QStringList solve { "solve", "--verdict" };
    const QByteArray solved = solution + " solved\n";
    // A template: %1 stands for the side. QByteArray's replace changes the array in place, so each
    // use below starts from a copy.
    const QByteArray notDigit = "is not a digit of a %1 x %1 puzzle (1 to %1, or \".\" for an open "
                                "cell)";
    const QByteArray file9 = fileText(3, puzzle);
    const QByteArray bom = "\xEF\xBB\xBF";

    // Cell values of puzzle files are checked against the size.
    QTest::newRow("value-above-4x4")
        << solve << smallFile(". 3 . 64 ") << QByteArray()
        << "<stdin>:5: row 4, column 4: 64 " + QByteArray(notDigit).replace("%1", "4") + '\n'
        << 2;
    const QByteArray notDigit9 = QByteArray(notDigit).replace("%1", "9");
    // One above the largest digit, one far above it, and two negatives, the last being the
    // smallest 32-bit int.
    for (const char* const value : { "1024", "10", "-1", "-2147483648" }) {
        QByteArray text = file9;
        // Puts the value in the first cell, right after the header. The pattern matches only while
        // the puzzle begins with an open cell.
        text.replace("3\n.", "3\n" + QByteArray(value));
        // The value becomes part of the row's name, so that a failure tells which one it was.
        QTest::addRow("value-%s-on-9x9", value)
            << solve << text << QByteArray()
            << "<stdin>:2: row 1, column 1: " + QByteArray(value) + ' ' + notDigit9 + '\n'
            << 2;
    }
    // Asking for lines as output does not change how the cells of a file are checked.
    QTest::newRow("value-on-later-row-with-lines-form")
        << QStringList { "solve", "--format", "lines" } << smallFile(". 3 . 10 ") << QByteArray()
        << "<stdin>:5: row 4, column 4: 10 " + QByteArray(notDigit).replace("%1", "4") + '\n'
        << 2;
    // The first cell and 255 open ones fill the 256 cells of a 16 x 16 board. A single given is
    // not enough for elimination, so the board comes back as it was, with exit code 1.
    QTest::newRow("value-16-on-16x16-is-a-digit")
        << QStringList { "solve", "--format", "lines", "--verdict" }
        << fileText(4, "G" + QByteArray(255, '.'))
        << "G" + QByteArray(255, '.') + " not solvable by elimination\n"
        << QByteArray() << 1;

    // Whole lines of any length.
    QTest::newRow("row-padded-past-127-bytes")
        << solve << smallFile(". 3 . 1 " + QByteArray(200, ' ')) << smallFileSolved + "solved\n"
        << QByteArray() << 0;
    // Cells are split at spaces, so the 110 letters and the "." that follows them are one value,
    // in column 1, and the message quotes it whole.
    QTest::newRow("stray-text-before-a-row")
        << solve << smallFile(QByteArray(110, 'x') + ". 3 . 1 ") << QByteArray()
        << "<stdin>:5: row 4, column 1: \"" + QByteArray(110, 'x')
            + ".\" is not a cell value (a nonzero whole number, or \".\" for an open cell)\n"
        << 2;
    // 70000 bytes are over the limit of 65536. The line is refused, which makes the exit code 2,
    // but the puzzle after it is still solved.
    QTest::newRow("line-too-long-to-be-anything")
        << solve << QByteArray(70000, '1') + '\n' + small + '\n'
        << smallSolved + " solved\n"
        << QByteArray("<stdin>:1: a line of more than 65536 bytes is too long to be a puzzle or a "
                      "row of one\n")
        << 2;
    // Just as long as the line above, but the leading "#" makes it a comment, so it is neither
    // told nor counted as a fault.
    QTest::newRow("long-comment-is-a-comment")
        << solve << "#" + QByteArray(70000, '-') + '\n' + small + '\n'
        << smallSolved + " solved\n"
        << QByteArray() << 0;

    // The form is told per puzzle.
    QTest::newRow("rating-after-a-tab") << solve << lines({ puzzle + "\t3.5", small + "\t1.0" })
                                        << solved + smallSolved + " solved\n"
                                        << QByteArray() << 0;
    QTest::newRow("comment-after-the-puzzle")
        << solve << lines({ puzzle + "  # 17 clues" }) << solved << QByteArray() << 0;
    QTest::newRow("title-first") << solve << lines({ "Top 95 hardest puzzles", puzzle }) << solved
                                 << QByteArray() << 0;
    // Skipped text is mentioned only with --verbose, and then on standard error; the exit code
    // stays 0.
    QTest::newRow("title-and-comment-noted-when-verbose")
        << QStringList { "solve", "--verdict", "--verbose" }
        << lines({ "Top 95 hardest puzzles", "# from a forum", puzzle }) << solved
        << QByteArray("<stdin>:1: skipped \"Top 95 hardest puzzles\": text, not a puzzle\n"
                      "<stdin>:2: skipped a comment\n")
        << 0;
    // The puzzle is not the first field here. The hashes have 12 characters, which is no puzzle
    // size, while the fields after them have 81 and 16.
    QTest::newRow("hash-puzzle-rating")
        << solve << lines({ "0000183b305c " + puzzle + " 1.2", "00001ab4c7e1 " + small + " 3.1" })
        << solved + smallSolved + " solved\n"
        << QByteArray() << 0;
    // Both fields of the second line have 81 characters; the first is taken as the puzzle, and the
    // solution beside it gives no second board.
    QTest::newRow("csv-with-its-header")
        << solve << lines({ "quizzes,solutions", puzzle + ',' + solution }) << solved
        << QByteArray() << 0;
    // Eight characters are no puzzle size. The puzzles before and after the line are solved all
    // the same, but the exit code becomes 2.
    QTest::newRow("neither-costs-its-line-only")
        << solve << lines({ puzzle, "1234.678", small }) << solved + smallSolved + " solved\n"
        << QByteArray("<stdin>:2: a line of 8 characters is not a puzzle: a puzzle line holds 16, "
                      "81, 256 or 625 (4 x 4, 9 x 9, 16 x 16 or 25 x 25 cells)\n")
        << 2;
    // One character short of 81. As another field follows, the message speaks of a first field
    // rather than of a line.
    QTest::newRow("short-first-field-before-a-rating")
        << solve << lines({ puzzle.left(80) + " 3.5", small }) << smallSolved + " solved\n"
        << QByteArray("<stdin>:1: a first field of 80 characters is not a puzzle: a puzzle line "
                      "holds 16, 81, 256 or 625 (4 x 4, 9 x 9, 16 x 16 or 25 x 25 cells)\n")
        << 2;
    // Each board comes out in the form in which its puzzle came in: line, file, line.
    QTest::newRow("lines-and-files-mixed")
        << solve << small + '\n' + file9 + puzzle + '\n'
        << smallSolved + " solved\n" + fileText(3, solution) + "solved\n" + solved << QByteArray()
        << 0;
    // Four lines of four cells are a 4 x 4 grid, whether or not a header went missing.
    QTest::newRow("rows-without-a-header-make-a-grid")
        << solve << smallFile().mid(2) + small + '\n'
        << "1 2 3 4\n3 4 1 2\n2 1 4 3\n4 3 2 1\nsolved\n" + smallSolved + " solved\n"
        << QByteArray() << 0;
    // Two lines of three cells make no grid. They are told once, at the first of them, and the
    // puzzle below is still solved.
    QTest::newRow("rows-without-a-header")
        << solve << "1 2 3\n4 5 6\n" + small + '\n'
        << smallSolved + " solved\n"
        << QByteArray("<stdin>:1: a row of a puzzle file, but no header line with the base before "
                      "it\n")
        << 2;
    // Nine lines of nine, drawn or not, come out as nine lines of nine.
    QByteArray nineLines;
    QByteArray drawn = "Sudoku del giorno:\n";
    QByteArray solvedGrid;
    for (int row = 0; row < 9; ++row) {
        nineLines += puzzle.mid(row * 9, 9) + '\n';
        // Cuts the row into three pieces of three cells, with a bar before the second and the
        // third.
        for (int block = 0; block < 3; ++block)
            drawn += (block > 0 ? " | " : "") + puzzle.mid(row * 9 + block * 3, 3);
        // A rule is drawn after rows 3 and 6, where row is 2 and 5; the bound on row keeps one
        // from following the last.
        drawn += row % 3 == 2 && row < 8 ? "\n----+-----+----\n" : "\n";
        QByteArrayList cells;
        for (int column = 0; column < 9; ++column)
            cells << solution.mid(row * 9 + column, 1);
        solvedGrid += cells.join(' ') + '\n';
    }
    QTest::newRow("nine-lines-of-nine") << solve << nineLines << solvedGrid + "solved\n"
                                        << QByteArray() << 0;
    // The bars and rules must not count as cells. Without --verdict the verdict goes to standard
    // error.
    QTest::newRow("nine-lines-of-nine-drawn-after-a-title")
        << QStringList { "solve", "--format", "lines" } << drawn << solution + '\n'
        << QByteArray("<stdin>:2: solved\n") << 0;
    // A title above a puzzle is skipped quietly, but an input with nothing else is a fault.
    QTest::newRow("only-text") << solve << QByteArray("Top 95 hardest puzzles\n") << QByteArray()
                               << QByteArray("<stdin>:1: no puzzle: the input holds only text\n")
                               << 2;

    // Byte-order marks, characters and line ends.
    QTest::newRow("bom-before-a-line") << solve << bom + puzzle + '\n'
                                       << solved << QByteArray() << 0;
    // The mark must not hide the header line, which is the "2" right after it.
    QTest::newRow("bom-before-a-file") << solve << bom + smallFile() << smallFileSolved + "solved\n"
                                       << QByteArray() << 0;
    // One byte is replaced by the two bytes of a single character, so the line has 82 bytes but 81
    // characters. It must still be taken for a 9 x 9 puzzle, and the fault told at character 41.
    QByteArray accented = puzzle;
    accented.replace(40, 1, "\xC3\xA9");
    QTest::newRow("columns-count-characters")
        << solve << accented + '\n'
        << QByteArray()
        << QByteArray("<stdin>:1: character 41 is \"\xC3\xA9\": a cell of a 9 x 9 puzzle is 1 to "
                      "9, or \".\" or \"0\" when empty\n")
        << 2;
    // A carriage return alone ends a line too, so these are two puzzles.
    QTest::newRow("cr-line-ends") << solve << puzzle + '\r' + small + '\r'
                                  << solved + smallSolved + " solved\n"
                                  << QByteArray() << 0;
    QTest::newRow("cr-file") << solve << smallFile().replace('\n', '\r')
                             << smallFileSolved + "solved\n"
                             << QByteArray() << 0;
    QTest::newRow("crlf-file") << solve << smallFile().replace("\n", "\r\n")
                               << smallFileSolved + "solved\n"
                               << QByteArray() << 0;
    QTest::newRow("cr-then-lf-count-once") << QStringList { "solve" } << "\r\n\r\n" + small + "\r\n"
                                           << smallSolved + '\n'
                                           << QByteArray("<stdin>:3: solved\n") << 0;

    // Puzzle files one after another.
    QTest::newRow("two-files") << solve << smallFile() + file9
                               << smallFileSolved + "solved\n" + fileText(3, solution) + "solved\n"
                               << QByteArray() << 0;
    QTest::newRow("tenth-row") << QStringList { "solve" } << file9 + ". . . . . . . . . \n"
                               << fileText(3, solution)
                               << QByteArray("<stdin>:1: solved\n<stdin>:11: a row after the last "
                                             "row of the puzzle file above, which has 9 rows\n")
                               << 2;
    QTest::newRow("text-right-after-a-file")
        << solve << smallFile() + "solved\n"
        << smallFileSolved + "solved\n"
        << QByteArray("<stdin>:6: text right after the last row of the puzzle file above, which "
                      "has 4 rows (a blank line sets other text apart)\n")
        << 2;
    QTest::newRow("title-between-files")
        << solve << "Puzzle 1\n" + smallFile() + "\nPuzzle 2\n" + smallFile()
        << smallFileSolved + "solved\n" + smallFileSolved + "solved\n"
        << QByteArray() << 0;
    // The fault ends the first file only; the header after it starts a new puzzle, which is
    // solved.
    QTest::newRow("refused-file-then-the-next")
        << solve << smallFile(". 3 . x ") + smallFile() << smallFileSolved + "solved\n"
        << QByteArray("<stdin>:5: row 4, column 4: \"x\" is not a cell value (a nonzero whole "
                      "number, or \".\" for an open cell)\n")
        << 2;
    QTest::newRow("file-cut-short-then-a-line")
        << solve << smallFile().left(20) + small + '\n'
        << QByteArray()
        << QByteArray("<stdin>:4: row 3 has too few cells (cells are separated by single "
                      "spaces)\n")
        << 2;

    // Puzzles without solution.
    QByteArray clash = "123456789........9" + QByteArray(63, '.');
    // The second 9 is at index 17, which is row 2, column 9, right below the first. The input was
    // readable, so the exit code is 1, not 2.
    QTest::newRow("givens-clash-in-a-column")
        << solve << clash + '\n'
        << clash + " no solution: the givens hold 9 twice in column 9, at rows 1 and 2\n"
        << QByteArray() << 1;
    // Without --verdict the puzzle alone is on standard output, unchanged, and the reason goes to
    // standard error with its line.
    QTest::newRow("givens-clash-in-a-row")
        << QStringList { "solve" } << QByteArray("1..1............\n")
        << QByteArray("1..1............\n")
        << QByteArray(
               "<stdin>:1: no solution: the givens hold 1 twice in row 1, at columns 1 and 4\n")
        << 1;
    // The two cells share neither a row nor a column, so the block is the only place to name, and
    // both are given by row and column.
    QTest::newRow("givens-clash-in-a-block-of-a-file") << solve << smallFile(". 3 . 4 ")
                                                       << fileText(2, "1.3..4.22.4..3.4")
            + "no solution: the givens hold 4 twice in block 4, at row 3, "
              "column 3 and row 4, column 4\n" << QByteArray()
                                                       << 1;
    // Row 1 leaves 8 and 9 for its last cell, which column 9 rules out.
    const QByteArray noCandidate
        = "1234567.." + QByteArray(27, '.') + "........8........9" + QByteArray(27, '.');
    // The 8 is in row 5 and the 9 in row 6, both in column 9. No two givens clash, so the
    // contradiction shows only once elimination has begun.
    QTest::newRow("no-candidate-left")
        << solve << noCandidate + '\n'
        << noCandidate + " no solution: elimination leaves no digit for row 1, column 9\n"
        << QByteArray() << 1;
    // With check the verdict stands alone, without the board before it.
    QTest::newRow("no-candidate-left-check")
        << QStringList { "check", "--mode", "base", "--verdict" } << noCandidate + '\n'
        << QByteArray("no solution: elimination leaves no digit for row 1, column 9\n")
        << QByteArray() << 1;
    // Row 1 has only its last cell for 9, which column 9 already holds.
    const QByteArray placedTwice
        = "12345678." + QByteArray(36, '.') + "........9" + QByteArray(27, '.');
    // The given 9 is at index 53, which is row 6, column 9. The givens do not clash by themselves;
    // the second 9 is the one that elimination puts in row 1.
    QTest::newRow("digit-placed-twice")
        << solve << placedTwice + '\n'
        << placedTwice + " no solution: elimination leaves 9 twice in column 9, at rows 1 and 6\n"
        << QByteArray() << 1;
    // One puzzle without a solution sets the exit code to 1, though the other was solved.
    QTest::newRow("no-solution-among-solved")
        << QStringList { "solve" } << lines({ puzzle, clash }) << solution + '\n' + clash + '\n'
        << QByteArray(
               "<stdin>:1: solved\n<stdin>:2: no solution: the givens hold 9 twice in column 9, "
               "at rows 1 and 2\n")
        << 1;
}

// Also the body of faultsAreToldWithTheirLine. QCOMPARE leaves the test at the first difference,
// so the texts, which tell more, are compared before the exit code.
void TestCliInput::collectionsAreReadAsTheyCome()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, exitCode);

    const CliRun run = runCli(arguments, input);
    QVERIFY(run.finished);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, exitCode);
}

void TestCliInput::faultsAreToldWithTheirLine_data()
{
    addRunColumns();
    const QStringList solve { "solve", "--verdict" };
    const QByteArray solved = solution + " solved\n";
    // The message without its position, since the rows below expect it at different lines.
    const QByteArray tooLong = "a line of more than 65536 bytes is too long to be a puzzle or a "
                               "row of one\n";
    // Longer than the limit of 65536 bytes by itself, before anything is added to it.
    const QByteArray blanks(70000, ' ');

    // A line over the limit is told, whatever it holds, and the puzzles around it are done.
    QTest::newRow("blanks-over-the-limit-between-puzzles")
        << solve << lines({ puzzle, blanks + puzzle, puzzle }) << solved + solved
        << "<stdin>:2: " + tooLong << 2;
    // The two puzzles around the long line are counted, with one solution each.
    QTest::newRow("blanks-over-the-limit-counted")
        << QStringList { "count" } << lines({ puzzle, blanks + puzzle, puzzle })
        << QByteArray("1\n1\n") << "<stdin>:2: " + tooLong << 2;
    // Blanks alone are refused as well: the length decides, not what the line holds.
    QTest::newRow("blanks-over-the-limit-first")
        << solve << lines({ blanks, puzzle }) << solved << "<stdin>:1: " + tooLong << 2;
    // With nothing else in the input, the message about the length is the only output.
    QTest::newRow("blanks-over-the-limit-alone")
        << solve << lines({ blanks + puzzle }) << QByteArray() << "<stdin>:1: " + tooLong << 2;
    QTest::newRow("tabs-and-text-over-the-limit")
        << solve << lines({ puzzle, QByteArray(70000, '\t') + "x", puzzle }) << solved + solved
        << "<stdin>:2: " + tooLong << 2;

    // Terminal controls in the input reach messages by their code.
    QTest::newRow("title-with-a-c1-control")
        << QStringList { "solve", "--verdict", "--verbose" }
        << lines({ "Top \xC2\x9B"
                   "31m95",
               puzzle })
        << solved << QByteArray("<stdin>:1: skipped \"Top \\u009b31m95\": text, not a puzzle\n")
        << 0;
    // Three bytes that make one character, U+202E, take the place of the cell at index 40, so the
    // fault is at character 41. It turns the direction of text on a terminal, so the message gives
    // its code.
    QByteArray overridden = puzzle;
    overridden.replace(40, 1, "\xE2\x80\xAE");
    QTest::newRow("cell-with-a-right-to-left-override")
        << solve << overridden + '\n'
        << QByteArray()
        << QByteArray("<stdin>:1: character 41 is U+202E: a cell of a 9 x 9 puzzle is 1 to 9, or "
                      "\".\" or \"0\" when empty\n")
        << 2;
    // In a puzzle file the value is quoted in the message, with the control written as an escape.
    QTest::newRow("file-cell-with-a-c1-control")
        << solve << smallFile(". 3 . \xC2\x9B ") << QByteArray()
        << QByteArray("<stdin>:5: row 4, column 4: \"\\u009b\" is not a cell value (a nonzero "
                      "whole number, or \".\" for an open cell)\n")
        << 2;

    // Puzzles without a solution are called so by explain and rate too.
    const QByteArray clash = "11..............";
    // Shared by the rows for explain and rate, which must give the same reason in the same words.
    const QByteArray clashWhere = "no solution: the givens hold 1 twice in row 1, at columns 1 "
                                  "and 2";
    const QByteArray noCandidate
        = "1234567.." + QByteArray(27, '.') + "........8........9" + QByteArray(27, '.');
    const QByteArray noCandidateWhere = "no solution: elimination leaves no digit for row 1, "
                                        "column 9";
    // In its text form explain puts the position on a line of its own, then the verdict, then a
    // blank line, all on standard output.
    QTest::newRow("explain-givens-clash") << QStringList { "explain" } << clash + '\n'
                                          << "<stdin>:1\n" + clashWhere + "\n\n"
                                          << QByteArray() << 1;
    QTest::newRow("explain-givens-clash-json")
        << QStringList { "explain", "--format", "json" } << clash + '\n'
        << "{\"puzzle\":\"<stdin>:1\",\"verdict\":\"" + clashWhere + "\"}\n"
        << QByteArray() << 1;
    // Naked singles alone are enough to come upon the cell without a digit, so the verdict is the
    // same as with all the rules.
    QTest::newRow("explain-no-candidate-with-fewer-rules")
        << QStringList { "explain", "--rules", "singles" } << noCandidate + '\n'
        << "<stdin>:1\n" + noCandidateWhere + "\n\n"
        << QByteArray() << 1;
    QTest::newRow("explain-no-candidate-json")
        << QStringList { "explain", "--format", "json" } << noCandidate + '\n'
        << "{\"puzzle\":\"<stdin>:1\",\"verdict\":\"" + noCandidateWhere + "\"}\n"
        << QByteArray() << 1;
    // An empty board is no contradiction. Its verdict differs from the ones above, and it comes
    // with what each cell may still hold, here all four digits in all 16 cells.
    QTest::newRow("explain-still-stops-where-elimination-does")
        << QStringList { "explain", "--format", "json" } << QByteArray(16, '.') + '\n'
        << QByteArray("{\"puzzle\":\"<stdin>:1\",\"verdict\":\"not solvable by elimination\","
                      "\"candidates\":[[\"1234\",\"1234\",\"1234\",\"1234\"],[\"1234\",\"1234\","
                      "\"1234\",\"1234\"],[\"1234\",\"1234\",\"1234\",\"1234\"],[\"1234\","
                      "\"1234\",\"1234\",\"1234\"]]}\n")
        << QByteArray() << 1;
    // The puzzle has 8 givens and so 8 open cells, and each is filled by a naked single; the other
    // counts stay 0.
    const QByteArray smallRated = small
        + "\t1 singles\t1.2\t8 naked\t0 hidden\t0 pointing\t0 "
          "claiming\t0 subsets\n";
    // Puzzles 1 and 3 have no rating, so they get no line on standard output; their reasons go to
    // standard error and make the exit code 1.
    QTest::newRow("rate-skips-puzzles-without-solution")
        << QStringList { "rate" } << lines({ clash, small, noCandidate }) << smallRated
        << "<stdin>:1: " + clashWhere + "\n<stdin>:3: " + noCandidateWhere + '\n'
        << 1;
    // A puzzle that elimination cannot finish keeps its line, with "-" in place of a number. That
    // also gives exit code 1, but no message.
    QTest::newRow("rate-still-rates-beyond-elimination") << QStringList { "rate" }
                                                         << lines({ QByteArray(16, '.'), small })
                                                         << QByteArray(16, '.')
            + "\t9 beyond elimination\t-\t0 naked\t0 hidden\t0 pointing\t0 "
              "claiming\t0 subsets\n"
            + smallRated << QByteArray() << 1;

    // Standard input is read once.
    QTest::newRow("standard-input-named-twice")
        << QStringList { "solve", "-", "-" } << puzzle + '\n'
        << QByteArray()
        << QByteArray("velmoro2-cli: \"-\" (standard input) can be read only once\n"
                      "Try 'velmoro2-cli --help' for more information.\n")
        << 2;
}

// QFETCH reads the table of the test that is running, so this body gets the rows of
// faultsAreToldWithTheirLine_data. That works as long as both tables have the same columns.
void TestCliInput::faultsAreToldWithTheirLine() { collectionsAreReadAsTheyCome(); }

// The column shown is the name as messages must print it. Valid UTF-8 stays as it is, while stray
// bytes and characters that would disturb a terminal are written as escapes.
void TestCliInput::fileNamesAreOpenedByTheirBytes_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("shown");

    // The byte E9 alone is not valid UTF-8, so it is shown as a byte, unlike the same letter in
    // the next row.
    QTest::newRow("latin-1") << QByteArray("caf\xE9.txt") << true << QByteArray("caf\\xe9.txt");
    QTest::newRow("utf-8") << QByteArray("caf\xC3\xA9.txt") << true
                           << QByteArray("caf\xC3\xA9.txt");
    QTest::newRow("escape") << QByteArray("\x1B[2Jx.txt") << true << QByteArray("\\x1b[2Jx.txt");
    // Printed raw, the line feed would break the message in two.
    QTest::newRow("line-feed") << QByteArray("two\nlines.txt") << true
                               << QByteArray("two\\x0alines.txt");
    // This is valid UTF-8, yet shown by its code, since it would make the name read backwards.
    QTest::newRow("right-to-left-override")
        << QByteArray("\xE2\x80\xAEtxt.exe") << true << QByteArray("\\u202etxt.exe");
    QTest::newRow("latin-1-missing")
        << QByteArray("absent\xE9.txt") << false << QByteArray("absent\\xe9.txt");
}

void TestCliInput::fileNamesAreOpenedByTheirBytes()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, exists);
    QFETCH(QByteArray, shown);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    // A name that is not UTF-8 has no QString, so the file is made, and named to the program,
    // byte by byte.
    const QByteArray path = QFile::encodeName(directory.path()) + '/' + name;
    if (exists) {
        // The directory is new, so O_EXCL fails only if something is there that should not be.
        const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(descriptor >= 0);
        const QByteArray text = small + '\n';
        QCOMPARE(::write(descriptor, text.constData(), size_t(text.size())), ssize_t(text.size()));
        ::close(descriptor);
    }
    // The name reaches the shell as octal escapes for printf, three digits a byte: "c" is \143 and
    // the byte E9 is \351. The cast keeps a signed char from making E9 negative.
    QByteArray octal;
    for (const char byte : name)
        octal += '\\'
            + QByteArray::number(static_cast<unsigned char>(byte), 8).rightJustified(3, '0');
    // Changing to the directory first lets the program get the bare name, so that its messages
    // show nothing else. The shell drops line feeds at the end of a command's output, so a name
    // here must not end in one.
    const CliRun run = runShell(QStringLiteral("cd \"$1\" && exec \"$2\" solve \"$(printf '%1')\"")
                                    .arg(QLatin1String(octal)),
        { directory.path(), cliProgram() });
    QVERIFY(run.finished);
    if (exists) {
        QCOMPARE(run.out, smallSolved + '\n');
        QCOMPARE(run.err, shown + ":1: solved\n");
        QCOMPARE(run.exitCode, 0);
    } else {
        QCOMPARE(run.out, QByteArray());
        // The text after the colon is the system's own for a file that does not exist.
        QCOMPARE(run.err, shown + ": cannot read: No such file or directory\n");
        QCOMPARE(run.exitCode, 2);
    }
}

void TestCliInput::outputThatGoesAwayStopsTheWork_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("error");

    // These are the system's texts for EPIPE and ENOSPC, as the program repeats them.
    const QByteArray brokenPipe = "Broken pipe";
    const QByteArray full = "No space left on device";
    // So many puzzles that the run cannot end by itself before its output fails.
    const QStringList generate { "generate", "--size", "4", "--rules", "singles", "--count",
        "1000000000" };
    // The word "pipe" makes the script send the output to a reader that leaves; any other value is
    // a path to write to.
    QTest::newRow("solve-reader-leaves")
        << QStringList { "solve", "--verdict" } << "pipe" << brokenPipe;
    QTest::newRow("solve-jobs-reader-leaves")
        << QStringList { "solve", "--verdict", "--jobs", "2" } << "pipe" << brokenPipe;
    QTest::newRow("check-reader-leaves")
        << QStringList { "check", "--verdict" } << "pipe" << brokenPipe;
    QTest::newRow("count-jobs-reader-leaves")
        << QStringList { "count", "--jobs", "2" } << "pipe" << brokenPipe;
    QTest::newRow("explain-reader-leaves") << QStringList { "explain" } << "pipe" << brokenPipe;
    QTest::newRow("rate-jobs-reader-leaves")
        << QStringList { "rate", "--jobs", "2" } << "pipe" << brokenPipe;
    QTest::newRow("generate-reader-leaves") << generate << "pipe" << brokenPipe;
    QTest::newRow("generate-jobs-reader-leaves")
        << generate + QStringList { "--jobs", "2" } << "pipe" << brokenPipe;
    // On Linux each write to /dev/full fails as if the disk were full.
    QTest::newRow("solve-full-disk") << QStringList { "solve", "--verdict" } << "/dev/full" << full;
    QTest::newRow("solve-jobs-full-disk")
        << QStringList { "solve", "--verdict", "--jobs", "2" } << "/dev/full" << full;
    QTest::newRow("generate-jobs-full-disk")
        << generate + QStringList { "--jobs", "2" } << "/dev/full" << full;
}

void TestCliInput::outputThatGoesAwayStopsTheWork()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(QByteArray, error);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    // The program's standard error goes to a file, because the script uses its own standard output
    // to report the exit code.
    const QString errors = directory.filePath(QStringLiteral("err"));
    // Endless input, and SIGPIPE ignored as some callers leave it, so only the failed write can
    // tell the program that its reader has gone; head reads one byte and leaves.
    const QString script
        = QStringLiteral("trap '' PIPE\n"
                         "input=$1 out=$2 err=$3; shift 3\n"
                         "if [ \"$out\" = pipe ]; then\n"
                         "  yes \"$input\" 2>/dev/null | \"$@\" 2>\"$err\" | head -c 1 >/dev/null\n"
                         "else\n"
                         "  yes \"$input\" 2>/dev/null | \"$@\" 2>\"$err\" >\"$out\"\n"
                         "fi\n"
                         "echo \"${PIPESTATUS[1]}\"\n");
    // The wait only keeps a program that never stops from hanging the suite; it stops in far
    // less than a second.
    const CliRun run = runShell(script,
        QStringList { QString::fromLatin1(puzzle), output, errors, cliProgram() } + arguments);
    QVERIFY2(run.finished, "the program did not stop when its output went away");
    // The script prints PIPESTATUS[1], the exit code of the second command in the pipeline, which
    // is the program; yes comes first, at index 0.
    QCOMPARE(run.out, QByteArray("2\n"));
    QFile told(errors);
    QVERIFY(told.open(QIODevice::ReadOnly));
    // The whole file is compared, so the failure must be told once, however many jobs were at
    // work.
    QCOMPARE(told.readAll(), "velmoro2-cli: cannot write the output: " + error + '\n');
}

// Solves puzzles into file form, reads that output back, and compares it with the same puzzles
// solved as lines. Some may be beyond elimination, and those must survive the trip as well.
void TestCliInput::fileOutputReadsBackWhole()
{
    QFile csv(QFINDTESTDATA("data/qqwing-expert.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly | QIODevice::Text));
    // Passes over the header of the CSV.
    csv.readLine();
    // The 4 x 4 puzzle has to come first: the count below looks for "\n3\n", and a 9 x 9 header at
    // the very start of the output would have no line feed before it.
    QByteArray puzzles = small + '\n';
    for (int count = 0; count < 20 && !csv.atEnd(); ++count)
        puzzles += csv.readLine().split(',').constFirst() + '\n';

    const CliRun asLines = runCli({ "solve", "--verdict" }, puzzles);
    const CliRun asFiles = runCli({ "solve", "--format", "file" }, puzzles);
    QVERIFY(asLines.finished);
    QVERIFY(asFiles.finished);
    // One header for each puzzle from the CSV, which must therefore hold at least 20.
    QCOMPARE(asFiles.out.count("\n3\n"), 20);
    const CliRun again = runCli({ "solve", "--format", "lines", "--verdict" }, asFiles.out);
    QVERIFY(again.finished);
    // The verdicts were asked for on standard output, so anything here would be a fault found in
    // the program's own files.
    QCOMPARE(again.err, QByteArray());
    // Read back, the solved boards are complete, and the others come back as they went out.
    QByteArray expected = asLines.out;
    // A solved board read back has no open cell left, so its verdict becomes "complete". The
    // leading space keeps the replacement to whole verdicts.
    expected.replace(" solved\n", " complete\n");
    QCOMPARE(again.out, expected);
    QCOMPARE(again.exitCode, asLines.exitCode);
}

// Passes the file by name rather than through standard input, and compares the boards with the
// solutions in its second column.
void TestCliInput::aQqwingCsvIsReadWithItsHeader()
{
    const QString path = QFINDTESTDATA("data/qqwing-easy.csv");
    QFile csv(path);
    QVERIFY(csv.open(QIODevice::ReadOnly | QIODevice::Text));
    // Makes sure that the second field is the solution before the loop relies on it.
    QVERIFY(csv.readLine().startsWith("Puzzle,Solution"));
    QByteArray solutions;
    while (!csv.atEnd())
        solutions += csv.readLine().split(',').at(1) + '\n';

    const CliRun run = runCli({ "solve", path });
    QVERIFY(run.finished);
    QCOMPARE(run.out, solutions);
    // The code is 0 only if elimination solves every puzzle in the file.
    QCOMPARE(run.exitCode, 0);
}

void TestCliInput::boardsComeOutBeforeTheInputEnds_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("one-job") << QStringList { "solve" };
    QTest::newRow("two-jobs") << QStringList { "solve", "--jobs", "2" };
    QTest::newRow("check-verdict") << QStringList { "check", "--verdict" };
}

// Talks to the process directly, because the input has to stay open while the first answer is
// awaited.
void TestCliInput::boardsComeOutBeforeTheInputEnds()
{
    QFETCH(QStringList, arguments);

    QProcess process;
    process.start(cliProgram(), arguments);
    QVERIFY(process.waitForStarted());
    process.write(puzzle + '\n');
    // The answer must come while the input is still open; the wait only keeps a broken build
    // from hanging the test.
    QByteArray first;
    // The answer may come in pieces, so they are gathered up to the first line feed. The 60
    // seconds are for each wait, and a wait that fails ends the loop.
    while (!first.contains('\n') && process.waitForReadyRead(60'000))
        first += process.readAllStandardOutput();
    QVERIFY2(first.contains('\n'), "no board before the input was closed");
    // Still running, so the answer was not merely flushed as the program ended.
    QCOMPARE(process.state(), QProcess::Running);
    process.write(small + '\n');
    // This ends the input, without which the program would go on waiting for more puzzles.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60'000));
    // Output read earlier is no longer in the process's buffer, so the two parts are joined.
    const QByteArray out = first + process.readAllStandardOutput();
    // With check there is a verdict for each puzzle instead of a board.
    if (arguments.constFirst() == QLatin1String("solve"))
        QCOMPARE(out, solution + '\n' + smallSolved + '\n');
    else
        QCOMPARE(out, QByteArray("solvable\nsolvable\n"));
    QCOMPARE(process.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestCliInput)
#include "tst_cli_input.moc"
