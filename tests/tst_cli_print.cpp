// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirunner.h"
#include "pdftools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// The companion's print command as a user runs it: the booklet read back with poppler's tools,
// bad puzzles among good ones, and outputs that cannot be written.

namespace {

// Runs the print command on puzzles fed through standard input or a file, then examines the PDF
// bytes, the error text, the exit code and what is left on disk. For the contents, the booklet
// goes to standard output and through pdfInfo, or through pdfText and sectionsOf, which give the
// text under headings such as "Puzzle 1". initTestCase fills puzzles and solutions, two lists
// matched by index, and has to succeed before the tests that index them. Tests that write files
// each work in a temporary directory of their own.
const QByteArray symbols = "123456789ABCDEFGHIJKLMNOP";

// A 4 x 4 puzzle that elimination solves, and its solution.
const QByteArray small = "1.3..4.22.4..3.1";
const QByteArray smallSolved = "1234341221434321";

// A full 25 x 25 board of the shifted pattern.
QByteArray bigSolved()
{
    QByteArray cells;
    for (int row = 0; row < 25; ++row) {
        // A row starts five symbols after the one above it, so the five rows of a box fill it
        // without repeats. row / 5 moves each band one symbol further, so columns do not repeat
        // either: row 1 starts at index 5, symbol 6, and row 5 at (25 + 1) % 25 = 1, symbol 2.
        for (int column = 0; column < 25; ++column)
            cells += symbols[(row * 5 + row / 5 + column) % 25];
    }
    return cells;
}

// The full board with one cell of each row emptied, in a different column each time: every
// empty cell is a naked single, so the puzzle has that one solution.
QByteArray bigPuzzle()
{
    QByteArray cells = bigSolved();
    // 7 and 25 have no common factor, so the 25 rows get 25 different columns: row 3 empties
    // column 21, row 4 column 28 % 25 = 3. With one gap in a row, the other 24 cells settle it.
    for (int row = 0; row < 25; ++row)
        cells[row * 25 + (row * 7) % 25] = '.';
    return cells;
}

// The symbols of a one-line puzzle's givens, in order.
QString givensOf(const QByteArray& line)
{
    QString givens;
    for (const char cell : line) {
        // Only '.' counts as empty. A 0 would be taken for a given, so the puzzles passed in have
        // to use dots.
        if (cell != '.')
            givens += QLatin1Char(cell);
    }
    return givens;
}

// The input form of the program, one puzzle a line, with the last line ended as well.
QByteArray lines(const QList<QByteArray>& list) { return list.join('\n') + '\n'; }

// The whole file, or an empty array when it cannot be opened, so to the caller a missing file
// looks the same as an empty one.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

// Qt Test creates one object for all the slots, so the lists loaded at the start stay available to
// each test and to the data functions.
class TestCliPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pagesFollowPerPageAndSolutions_data();
    void pagesFollowPerPageAndSolutions();
    void textGivesBackGivensAndSolutions_data();
    void textGivesBackGivensAndSolutions();
    void titleAndRatingArePrinted();
    void sameBytesEveryRun();
    void sourceDateEpochIsTheCreationDate();
    void badPuzzleIsReportedAndTheRestPrinted();
    void puzzleWithoutSolutionIsNoted();
    void failedWriteLeavesNoFile_data();
    void failedWriteLeavesNoFile();
    void onlyBadInputKeepsTheOldFile();
    void standardOutputTakesTheBooklet();
    void namedPipeIsWrittenNotReplaced();
    void usageErrorsAreRefused_data();
    void usageErrorsAreRefused();

private:
    QList<QByteArray> puzzles; // qqwing "simple" puzzles, which elimination solves
    QList<QByteArray> solutions; // qqwing's solutions of them
};

// Qt Test runs this before the other slots, data functions included. If it fails, the remaining
// tests are not run, so they may index the lists without checking.
void TestCliPrint::initTestCase()
{
    QFile csv(QFINDTESTDATA("data/qqwing-simple.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly | QIODevice::Text));
    // The first line holds the column headings.
    csv.readLine();
    while (puzzles.size() < 13 && !csv.atEnd()) {
        const QList<QByteArray> fields = csv.readLine().split(',');
        puzzles << fields[0];
        solutions << fields[1];
    }
    // A shorter file ends the loop early and is caught here. The page counts expected further down
    // are worked out for exactly 13 puzzles.
    QCOMPARE(puzzles.size(), 13);
}

void TestCliPrint::pagesFollowPerPageAndSolutions_data()
{
    QTest::addColumn<QString>("perPage");
    QTest::addColumn<bool>("withSolutions");
    QTest::addColumn<int>("pages");
    // 13 puzzles; 12 solutions of 9 x 9 fit a page.
    QTest::newRow("one") << "1" << false << 13;
    // A page that is not full still counts: 13 puzzles at two a page need 7 pages, at four 4 and
    // at six 3.
    QTest::newRow("two") << "2" << false << 7;
    QTest::newRow("four") << "4" << false << 4;
    QTest::newRow("six") << "6" << false << 3;
    // Solutions add 13 / 12 rounded up, 2 pages, whatever the number of puzzles a page: 13 + 2 =
    // 15 here, and 7 + 2, 4 + 2 and 3 + 2 in the rows below.
    QTest::newRow("one-solutions") << "1" << true << 15;
    QTest::newRow("two-solutions") << "2" << true << 9;
    QTest::newRow("four-solutions") << "4" << true << 6;
    QTest::newRow("six-solutions") << "6" << true << 5;
}

void TestCliPrint::pagesFollowPerPageAndSolutions()
{
    QFETCH(QString, perPage);
    QFETCH(bool, withSolutions);
    QFETCH(int, pages);
    QStringList arguments { QStringLiteral("print"), QStringLiteral("--output"),
        QStringLiteral("-"), QStringLiteral("--per-page"), perPage };
    if (withSolutions)
        arguments << QStringLiteral("--solutions");
    const CliRun run = runCli(arguments, lines(puzzles));
    QVERIFY(run.finished);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // A missing entry would read as 0, which matches none of the expected counts.
    QCOMPARE(pdfInfo(run.out).value(QStringLiteral("Pages")).toInt(), pages);
}

void TestCliPrint::textGivesBackGivensAndSolutions_data()
{
    QTest::addColumn<QByteArray>("puzzle");
    QTest::addColumn<QByteArray>("solution");
    QTest::newRow("4x4") << small << smallSolved;
    // These lists are filled by the time this runs, as initTestCase comes before the data
    // functions.
    QTest::newRow("9x9") << puzzles[0] << solutions[0];
    QTest::newRow("25x25") << bigPuzzle() << bigSolved();
}

void TestCliPrint::textGivesBackGivensAndSolutions()
{
    QFETCH(QByteArray, puzzle);
    QFETCH(QByteArray, solution);
    // A 9 x 9 puzzle follows the one under test, so the 4 x 4 and 25 x 25 rows also put two board
    // sizes into one booklet, and the numbering of sections is checked past 1.
    const CliRun run = runCli(
        { QStringLiteral("print"), QStringLiteral("--output"), QStringLiteral("-"),
            QStringLiteral("--solutions"), QStringLiteral("--per-page"), QStringLiteral("1") },
        lines({ puzzle, puzzles[1] }));
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    const QMap<QString, QString> sections = sectionsOf(pdfText(run.out));
    // Givens are compared in reading order without the empty cells, as the text of a page holds
    // nothing for those.
    QCOMPARE(sections.value(QStringLiteral("Puzzle 1")), givensOf(puzzle));
    QCOMPARE(sections.value(QStringLiteral("Solution 1")), QString::fromLatin1(solution));
    QCOMPARE(sections.value(QStringLiteral("Puzzle 2")), givensOf(puzzles[1]));
    QCOMPARE(sections.value(QStringLiteral("Solution 2")), QString::fromLatin1(solutions[1]));
}

void TestCliPrint::titleAndRatingArePrinted()
{
    const QString title = QStringLiteral("Train ride, Tuesday");
    const CliRun run
        = runCli({ QStringLiteral("print"), QStringLiteral("--output"), QStringLiteral("-"),
                     QStringLiteral("--title"), title, QStringLiteral("--rate") },
            lines({ small }));
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    // The title has to appear twice, in the document's information and as the first line of its
    // text.
    QCOMPARE(pdfInfo(run.out).value(QStringLiteral("Title")), title);
    const QString text = pdfText(run.out);
    QVERIFY2(text.startsWith(title + QLatin1Char('\n')), qPrintable(text));
    // What rate says of the puzzle, the field after it.
    const CliRun rated = runCli({ QStringLiteral("rate") }, lines({ small }));
    const QByteArray rating = rated.out.split('\t').value(1);
    // value(1) gives an empty array when there is no such field. The search below would then look
    // for a rating line with nothing on it, so that case fails here.
    QVERIFY(!rating.isEmpty());
    QVERIFY2(text.contains(QStringLiteral("\nRating: %1\n").arg(QString::fromUtf8(rating))),
        qPrintable(text));
}

void TestCliPrint::sameBytesEveryRun()
{
    // Solutions, rating and title are all switched on, so each of these parts has to come out the
    // same in both runs.
    const QStringList arguments { QStringLiteral("print"), QStringLiteral("--output"),
        QStringLiteral("-"), QStringLiteral("--solutions"), QStringLiteral("--rate"),
        QStringLiteral("--title"), QStringLiteral("Twice") };
    const CliRun first = runCli(arguments, lines(puzzles));
    const CliRun second = runCli(arguments, lines(puzzles));
    QVERIFY(first.finished && second.finished);
    QCOMPARE(first.exitCode, 0);
    QVERIFY(first.out.startsWith("%PDF-"));
    QCOMPARE(second.out, first.out);
    // A time of writing would make later runs differ, so without SOURCE_DATE_EPOCH the file must
    // name no date at all.
    QVERIFY(!first.out.contains("Date"));
}

void TestCliPrint::sourceDateEpochIsTheCreationDate()
{
    // Set in the test's own environment, which the program it starts takes over. The value counts
    // seconds since 1970 in UTC.
    qputenv("SOURCE_DATE_EPOCH", "1700000000");
    const CliRun run
        = runCli({ QStringLiteral("print"), QStringLiteral("--output"), QStringLiteral("-") },
            lines({ small }));
    // Unset before the first check, because a failing QVERIFY returns from the function at once
    // and would leave the variable set for the tests after it.
    qunsetenv("SOURCE_DATE_EPOCH");
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(pdfInfo(run.out).value(QStringLiteral("CreationDate")),
        QStringLiteral("Tue Nov 14 22:13:20 2023 UTC"));
}

void TestCliPrint::badPuzzleIsReportedAndTheRestPrinted()
{
    QByteArray bad = puzzles[1];
    // X is not among the symbols, which end at P, so the second line cannot be read as a puzzle.
    bad[4] = 'X';
    const CliRun run
        = runCli({ QStringLiteral("print"), QStringLiteral("--output"), QStringLiteral("-") },
            lines({ puzzles[0], bad, puzzles[2] }));
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith("<stdin>:2: "), run.err.constData());
    // One line end means one message, so the good puzzles around the bad one cause none.
    QCOMPARE(run.err.count('\n'), 1);
    const QMap<QString, QString> sections = sectionsOf(pdfText(run.out));
    QCOMPARE(sections.value(QStringLiteral("Puzzle 1")), givensOf(puzzles[0]));
    // The bad line uses up no number: the third puzzle of the input is printed as Puzzle 2, and
    // there is no Puzzle 3.
    QCOMPARE(sections.value(QStringLiteral("Puzzle 2")), givensOf(puzzles[2]));
    QVERIFY(!sections.contains(QStringLiteral("Puzzle 3")));
}

void TestCliPrint::puzzleWithoutSolutionIsNoted()
{
    QByteArray clash = small;
    clash[1] = '1'; // beside the 1 of the first cell
    const CliRun run = runCli({ QStringLiteral("print"), QStringLiteral("--output"),
                                  QStringLiteral("-"), QStringLiteral("--solutions") },
        lines({ clash, small }));
    QVERIFY(run.finished);
    // A puzzle that can be read but has no solution gives status 1, not the 2 of an unreadable
    // one, and the booklet is printed all the same.
    QCOMPARE(run.exitCode, 1);
    const QMap<QString, QString> sections = sectionsOf(pdfText(run.out));
    // The section text is compared without spaces, so the two words of the note run together.
    QCOMPARE(sections.value(QStringLiteral("Solution 1")), QStringLiteral("nosolution"));
    QCOMPARE(sections.value(QStringLiteral("Solution 2")), QString::fromLatin1(smallSolved));
}

// Three paths that cannot be written: in a folder that does not exist, at a folder itself, and
// below a regular file. They are relative to the temporary directory the program is started in.
void TestCliPrint::failedWriteLeavesNoFile_data()
{
    QTest::addColumn<QString>("output");
    QTest::newRow("missing-folder") << "missing/booklet.pdf";
    QTest::newRow("a-folder") << "folder";
    QTest::newRow("below-a-file") << "puzzles.txt/booklet.pdf";
}

void TestCliPrint::failedWriteLeavesNoFile()
{
    QFETCH(QString, output);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QVERIFY(QDir(directory.path()).mkdir(QStringLiteral("folder")));
    QFile input(directory.filePath(QStringLiteral("puzzles.txt")));
    QVERIFY(input.open(QIODevice::WriteOnly));
    input.write(lines({ small }));
    // Closing writes out what is still buffered, so the program finds the whole puzzle in the
    // file.
    input.close();
    // Taken after the folder and the input file are made, so anything more in the later listing
    // was left by the program.
    const QStringList before
        = QDir(directory.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);

    const CliRun run = runCli({ QStringLiteral("print"), QStringLiteral("--output"), output,
                                  QStringLiteral("puzzles.txt") },
        {}, directory.path());
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    // The message has to give the path as it was typed, not made absolute.
    QVERIFY2(run.err.startsWith("velmoro2-cli: cannot write " + output.toUtf8() + ": "),
        run.err.constData());
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QDir(directory.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
    // The listing above does not look inside the folder, so a file left in there would show only
    // here.
    QVERIFY(QDir(directory.filePath(QStringLiteral("folder"))).isEmpty());
}

void TestCliPrint::onlyBadInputKeepsTheOldFile()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("booklet.pdf"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("last week's booklet");
    old.close();
    // X makes the only puzzle unreadable, so there is nothing to print and the booklet already
    // there must keep its contents.
    const CliRun run = runCli({ QStringLiteral("print"), QStringLiteral("--output"), path },
        lines({ "1.3..4.22.4..3.X" }));
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(readFile(path), QByteArray("last week's booklet"));
    // The listing must hold the old file alone, so that a partly written one left beside it would
    // fail the test.
    QCOMPARE(QDir(directory.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        QStringList { QStringLiteral("booklet.pdf") });
}

void TestCliPrint::standardOutputTakesTheBooklet()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("booklet.pdf"));
    const CliRun toFile
        = runCli({ QStringLiteral("print"), QStringLiteral("--output"), path }, lines(puzzles));
    const CliRun toOutput
        = runCli({ QStringLiteral("print"), QStringLiteral("--output"), QStringLiteral("-") },
            lines(puzzles));
    QVERIFY(toFile.finished && toOutput.finished);
    QCOMPARE(toFile.exitCode, 0);
    // With a path given, the booklet goes to the file and nothing to standard output.
    QCOMPARE(toFile.out, QByteArray());
    QCOMPARE(toOutput.exitCode, 0);
    // This leans on two runs giving the same bytes, which sameBytesEveryRun checks on its own.
    QCOMPARE(toOutput.out, readFile(path));
    QVERIFY2(qpdfCheck(toOutput.out), "qpdf finds the booklet damaged");
}

void TestCliPrint::namedPipeIsWrittenNotReplaced()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString pipe = directory.filePath(QStringLiteral("pipe"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QProcess reader;
    // The reader has to be started before print, because opening a pipe for writing normally waits
    // until someone opens it for reading, and runCli returns only after its run.
    reader.start(QStringLiteral("cat"), { pipe });
    QVERIFY(reader.waitForStarted());
    const CliRun run
        = runCli({ QStringLiteral("print"), QStringLiteral("--output"), pipe }, lines({ small }));
    // cat ends once the writer has closed the pipe. Had print put a new file in its place, cat
    // would still be waiting on the old pipe and this would time out.
    QVERIFY(reader.waitForFinished());
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(pdfInfo(reader.readAllStandardOutput()).value(QStringLiteral("Pages")),
        QStringLiteral("1"));
    // Something must still stand at the path and must not be a regular file, which is what a
    // replaced pipe would have become.
    const QFileInfo info(pipe);
    QVERIFY(info.exists() && !info.isFile());
}

void TestCliPrint::usageErrorsAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    // Each row has one mistake: an option left out, a value that is not offered, or an option
    // given to the wrong command.
    QTest::newRow("no-output") << QStringList { QStringLiteral("print") }
                               << QByteArray("print needs --output");
    QTest::newRow("three-per-page") << QStringList { QStringLiteral("print"),
        QStringLiteral("--output"), QStringLiteral("-"), QStringLiteral("--per-page"),
        QStringLiteral("3") } << QByteArray("--per-page is 1, 2, 4 or 6, not '3'");
    QTest::newRow("legal-paper") << QStringList { QStringLiteral("print"),
        QStringLiteral("--output"), QStringLiteral("-"), QStringLiteral("--paper"),
        QStringLiteral("legal") } << QByteArray("--paper is a4 or letter, not 'legal'");
    QTest::newRow("output-for-solve") << QStringList { QStringLiteral("solve"),
        QStringLiteral("--output"), QStringLiteral("x.pdf") }
                                      << QByteArray("--output goes with print only");
}

void TestCliPrint::usageErrorsAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    // The puzzle on standard input is a good one, so the arguments alone can bring about status 2.
    const CliRun run = runCli(arguments, lines({ small }));
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    // Only part of the error text is compared, which leaves room for other words around the
    // message.
    QVERIFY2(run.err.contains(message), run.err.constData());
}

// The booklet is drawn in the program's own process, so the test itself needs no GUI application.
QTEST_GUILESS_MAIN(TestCliPrint)
#include "tst_cli_print.moc"
