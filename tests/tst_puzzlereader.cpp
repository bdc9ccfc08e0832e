// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/board.h"
#include "files/puzzlefault.h"
#include "files/puzzlereader.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

namespace {

// The worked example, one string per row, "." for an open cell.
const QStringList example9 = { "1.3.5.7.9", ".5.7.9.2.", "7.9.2.4.6", ".3.5.7.9.", "5.7.9.2.4",
    ".9.2.4.6.", "3.5.7.9.2", ".7.9.2.4.", "9.2.4.6.8" };
const QStringList example4 = { "1..4", ".41.", ".34.", "4..3" };

// Every character is one cell, so "1.3" with an empty code of 2047 becomes 1, 2047, 3. Values of
// more than one digit cannot be written this way.
QList<int> codesOf(const QStringList& rows, int emptyCode)
{
    QList<int> codes;
    for (const QString& row : rows) {
        for (const QChar c : row)
            codes << (c == QLatin1Char('.') ? emptyCode : c.digitValue());
    }
    return codes;
}

// A row as the writer writes it: every token followed by one space.
QByteArray rowLine(const QString& row)
{
    QByteArray line;
    for (const QChar c : row)
        line += c.toLatin1() + QByteArray(" ");
    return line + '\n';
}

QByteArray exampleWithRow(int replaced, const QByteArray& line)
{
    QByteArray file = "3\n";
    for (int row = 0; row < example9.size(); ++row)
        file += row == replaced ? line : rowLine(example9[row]);
    return file;
}

// Gives the rows without a header, which callers put in front themselves. The count may not exceed
// the nine rows of the example.
QByteArray exampleRows(int count)
{
    QByteArray rows;
    for (int row = 0; row < count; ++row)
        rows += rowLine(example9[row]);
    return rows;
}

// A Qt message handler is a plain function pointer and cannot carry state, so the captured
// messages go through this list.
QStringList capturedDebug;

void captureDebug(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg)
        capturedDebug << message;
}

// Carries everything one reading leaves behind. The codes and positions stored before a fault stay
// in the lists, which lets the tests check how far the reader came.
struct Outcome
{
    int base = 0;
    std::optional<PuzzleFault> fault;
    QList<int> codes; // in the order they were stored
    QList<int> positions; // row * side + column of each stored code
    QStringList debug; // the fault's debug message, as the stream wrote it
};

// Reads the way both callers do: the header, refused unless it gives acceptedBase, then the rows
// into a board of that base; a fault is sent to the debug stream.
Outcome readPuzzle(QIODevice& device, int acceptedBase = 3)
{
    Outcome outcome;
    PuzzleReader reader(device);
    // The header must be read first, because readRows goes on from where the device then stands.
    outcome.base = reader.readBase();
    if (outcome.base != acceptedBase) {
        outcome.fault = reader.baseFault();
    } else {
        const int side = acceptedBase * acceptedBase;
        // The callback receives the cells one at a time. Recording row * side + column, so row 2,
        // column 4 of a 9x9 board as 22, shows whether a cell was skipped, repeated or out of
        // order.
        outcome.fault
            = reader.readRows(side, cellcode::emptyCode(side), [&](int row, int column, int code) {
                  outcome.positions << row * side + column;
                  outcome.codes << code;
              });
    }
    capturedDebug.clear();
    // The handler is in place just for this one call, so other messages keep their usual way and
    // the list holds what the fault itself wrote.
    const QtMessageHandler previous = qInstallMessageHandler(captureDebug);
    if (outcome.fault)
        debugPuzzleFault(*outcome.fault);
    qInstallMessageHandler(previous);
    outcome.debug = capturedDebug;
    return outcome;
}

// The data is taken by value because QBuffer needs an array it can point to for as long as it is
// open. Text mode turns "\r\n" into "\n" on reading; binary mode leaves the carriage return in the
// line.
Outcome readPuzzle(QByteArray data, bool textMode = true)
{
    QBuffer buffer(&data);
    buffer.open(textMode ? QIODevice::ReadOnly | QIODevice::Text : QIODevice::ReadOnly);
    return readPuzzle(buffer);
}

// The positions expected when cells are stored row by row without a gap.
QList<int> firstPositions(int count)
{
    QList<int> positions;
    for (int i = 0; i < count; ++i)
        positions << i;
    return positions;
}

}

// The tests feed a file or an array through readPuzzle and compare the codes stored, the fault and
// its debug message with a table. In the expected codes an open cell is 2047 on a 9x9 board and 63
// on a 4x4 one.
class TestPuzzleReader : public QObject
{
    Q_OBJECT

private slots:
    void readsFixtures_data();
    void readsFixtures();
    void headerGivesTheBase_data();
    void headerGivesTheBase();
    void baseIsTheCallersChoice();
    void rowRules_data();
    void rowRules();
    void fileEndingEarly_data();
    void fileEndingEarly();
    void faultsInPlainWords_data();
    void faultsInPlainWords();
};

void TestPuzzleReader::readsFixtures_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("stored");

    QTest::newRow("worked-example") << "data/example-9x9.txt" << QString() << 81;
    QTest::newRow("worked-example-crlf") << "data/example-9x9-crlf.txt" << QString() << 81;
    QTest::newRow("four-by-four")
        << "data/example-4x4.txt"
        << "Error detected in the file: can't manage a matrix with base:  2" << 0;
    // The count of 27 is three full rows of nine. The short row is refused as a whole, so none of
    // its cells are stored.
    QTest::newRow("short-fourth-row") << "data/short-fourth-row.txt"
                                      << "error while reading file: invalid line  3" << 27;
    QTest::newRow("empty") << "data/empty.txt"
                           << "Error detected in the file: can't manage a matrix with base:  0"
                           << 0;
}

void TestPuzzleReader::readsFixtures()
{
    QFETCH(QString, fixture);
    QFETCH(QString, message);
    QFETCH(int, stored);

    QFile file(QFINDTESTDATA(fixture));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const Outcome outcome = readPuzzle(file);
    QCOMPARE(bool(outcome.fault), !message.isEmpty());
    // Either nothing was written or exactly this one message, compared to the letter, including
    // the two spaces before the number.
    QCOMPARE(outcome.debug, message.isEmpty() ? QStringList() : QStringList { message });
    QCOMPARE(outcome.codes, codesOf(example9, 2047).first(stored));
    QCOMPARE(outcome.positions, firstPositions(stored));
}

void TestPuzzleReader::headerGivesTheBase_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("message");

    const QString refused = "Error detected in the file: can't manage a matrix with base:  %1";
    QTest::newRow("plain") << QByteArray("3\n") << 3 << QString();
    QTest::newRow("spaces-around") << QByteArray(" 3 \n") << 3 << QString();
    QTest::newRow("trailing-spaces") << QByteArray("3    \n") << 3 << QString();
    QTest::newRow("tab-after") << QByteArray("3\t\n") << 3 << QString();
    QTest::newRow("crlf") << QByteArray("3\r\n") << 3 << QString();
    QTest::newRow("leading-zero") << QByteArray("03\n") << 3 << QString();
    // The space between the digits is dropped, so the header reads as 33 rather than as 3 with
    // something after it.
    QTest::newRow("space-inside") << QByteArray("3 3\n") << 33 << refused.arg(33);
    QTest::newRow("not-a-number") << QByteArray("x\n") << 0 << refused.arg(0);
    QTest::newRow("blank-line") << QByteArray("\n") << 0 << refused.arg(0);
    QTest::newRow("zero") << QByteArray("0\n") << 0 << refused.arg(0);
    QTest::newRow("base-2") << QByteArray("2\n") << 2 << refused.arg(2);
    QTest::newRow("base-4") << QByteArray("4\n") << 4 << refused.arg(4);
    QTest::newRow("negative") << QByteArray("-3\n") << -3 << refused.arg(-3);
    // A number that does not fit an int gives 0, the same as a header that is no number at all.
    QTest::newRow("too-large-for-int") << QByteArray("99999999999\n") << 0 << refused.arg(0);
}

void TestPuzzleReader::headerGivesTheBase()
{
    QFETCH(QByteArray, header);
    QFETCH(int, base);
    QFETCH(QString, message);

    // Nine good rows follow the header, so a fault in this test can come from the header alone.
    QByteArray data = header + exampleRows(9);
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
    const Outcome outcome = readPuzzle(buffer);
    QCOMPARE(outcome.base, base);
    if (message.isEmpty()) {
        QVERIFY(!outcome.fault);
        QCOMPARE(outcome.codes, codesOf(example9, 2047));
        return;
    }
    // Without a fault the debug list is empty and this comparison fails and returns, so the fault
    // is present where it is dereferenced below.
    QCOMPARE(outcome.debug, QStringList { message });
    QCOMPARE(outcome.fault->kind, PuzzleFault::Kind::Base);
    QCOMPARE(outcome.fault->line, 1);
    QVERIFY(!outcome.fault->endOfData);
    QVERIFY(outcome.codes.isEmpty());
    // A refused file is read no further than its header line.
    QCOMPARE(buffer.pos(), qint64(header.size()));
}

// The 4x4 file that the fixtures test sees refused is read in full here, because the accepted base
// is decided by the caller and not by the reader.
void TestPuzzleReader::baseIsTheCallersChoice()
{
    QFile file(QFINDTESTDATA("data/example-4x4.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const Outcome companion = readPuzzle(file, 2);
    QVERIFY(!companion.fault);
    QCOMPARE(companion.codes, codesOf(example4, 63));
    QCOMPARE(companion.positions, firstPositions(16));
}

void TestPuzzleReader::rowRules_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("textMode");
    QTest::addColumn<QList<int>>("rowCodes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("faultLine");

    const QString invalidLine = "error while reading file: invalid line  %1";
    const QString invalidValue = "error while reading file: invalid value  %1";
    const QList<int> oneToNine = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    // The row has 157 bytes before its line feed. A first read of 127 bytes takes the 17
    // characters of the cells and 110 spaces, and 30 spaces are left for the next read.
    const QByteArray long9 = "1 2 3 4 5 6 7 8 9" + QByteArray(140, ' ') + '\n';

    QTest::newRow("written-row") << 2 << QByteArray("1 2 3 4 5 6 7 8 9 \n") << true << oneToNine
                                 << QString() << 0;
    QTest::newRow("no-trailing-space-digit")
        << 0 << QByteArray("1 2 3 4 5 6 7 8 9\n") << true << oneToNine << QString() << 0;
    QTest::newRow("no-trailing-space-dot")
        << 8 << QByteArray("1 2 3 4 5 6 7 8 .\n") << true
        << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 2047 } << QString() << 0;
    QTest::newRow("extra-tokens") << 4 << QByteArray("1 2 3 4 5 6 7 8 9 5 x  y\n") << true
                                  << oneToNine << QString() << 0;
    QTest::newRow("crlf-in-text-mode")
        << 1 << QByteArray("1 2 3 4 5 6 7 8 .\r\n") << true
        << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 2047 } << QString() << 0;
    // The values are not held against the side of the board: negative numbers, a plus sign, a
    // leading zero and the largest int pass, and a written 2047 ends up equal to an open cell.
    QTest::newRow("numbers-unchecked")
        << 5 << QByteArray("12 -4 05 2047 1024 +7 99 . 2147483647 \n") << true
        << QList<int> { 12, -4, 5, 2047, 1024, 7, 99, 2047, 2147483647 } << QString() << 0;
    // The length of 22 is given because the constructor would otherwise stop at the zero byte. The
    // nine cells before that byte are complete, so the row is accepted.
    QTest::newRow("zero-byte-after-the-row")
        << 6 << QByteArray("1 2 3 4 5 6 7 8 9 \0 x\n", 22) << true << oneToNine << QString() << 0;
    QTest::newRow("long-last-row-rest-unread") << 8 << long9 << true << oneToNine << QString() << 0;

    // The trailing space yields a ninth, empty token. The row passes as long enough, its eight
    // cells are stored, and the fault is the empty value.
    QTest::newRow("short-row-with-trailing-space")
        << 0 << QByteArray("1 2 3 4 5 6 7 8 \n") << true << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8 }
        << invalidValue.arg("\"\"") << 2;
    // Without the trailing space there are just eight tokens, so the whole row is refused before a
    // cell is stored.
    QTest::newRow("short-row-without-trailing-space")
        << 0 << QByteArray("1 2 3 4 5 6 7 8\n") << true << QList<int> {} << invalidLine.arg(0) << 2;
    QTest::newRow("short-fourth-row")
        << 3 << QByteArray("1 2 3\n") << true << QList<int> {} << invalidLine.arg(3) << 5;
    QTest::newRow("tabs") << 2 << QByteArray("1\t2\t3\t4\t5\t6\t7\t8\t9\t\n") << true
                          << QList<int> {} << invalidLine.arg(2) << 4;
    // Two spaces in a row enclose an empty token, so the fault comes at column 1 after a single
    // stored cell.
    QTest::newRow("double-space") << 1 << QByteArray("1  2 3 4 5 6 7 8 9 \n") << true
                                  << QList<int> { 1 } << invalidValue.arg("\"\"") << 3;
    QTest::newRow("zero") << 7 << QByteArray("1 2 0 4 5 6 7 8 9 \n") << true << QList<int> { 1, 2 }
                          << invalidValue.arg("\"0\"") << 9;
    QTest::newRow("letter") << 0 << QByteArray("1 2 3 4 5 6 7 8 x \n") << true
                            << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8 } << invalidValue.arg("\"x\"")
                            << 2;
    QTest::newRow("two-dots") << 0 << QByteArray(".. 2 3 4 5 6 7 8 9 \n") << true << QList<int> {}
                              << invalidValue.arg("\"..\"") << 2;
    // In binary mode the carriage return stays attached to the last token, and ".\r" is not taken
    // for an open cell.
    QTest::newRow("crlf-in-binary-mode")
        << 0 << QByteArray("1 2 3 4 5 6 7 8 .\r\n") << false
        << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8 } << invalidValue.arg("\".\\r\"") << 2;
    // The row ends at the zero byte, which leaves four cells and so too few. The same byte after
    // the ninth cell does no harm, as an earlier row of the table shows.
    QTest::newRow("zero-byte-inside-the-row") << 0 << QByteArray("1 2 3 4\0 5 6 7 8 9 \n", 20)
                                              << true << QList<int> {} << invalidLine.arg(0) << 2;
    // The first 127 bytes make row 0; the rest of the same line is taken for row 1.
    QTest::newRow("long-row-continues-as-next-row")
        << 0 << long9 << true << oneToNine << invalidValue.arg("\"\"") << 2;
}

void TestPuzzleReader::rowRules()
{
    QFETCH(int, row);
    QFETCH(QByteArray, line);
    QFETCH(bool, textMode);
    QFETCH(QList<int>, rowCodes);
    QFETCH(QString, message);
    QFETCH(int, faultLine);

    const Outcome outcome = readPuzzle(exampleWithRow(row, line), textMode);
    QCOMPARE(outcome.base, 3);
    const QList<int> example = codesOf(example9, 2047);
    // The expected codes are the untouched rows before the replaced one, then what that row itself
    // yields. The rows after it are added only when no fault is expected, since reading stops at a
    // fault.
    QList<int> stored = example.first(row * 9) + rowCodes;
    if (message.isEmpty()) {
        QVERIFY(!outcome.fault);
        // For row 8 this slice starts at 81, the very end of the list, and is empty.
        stored += example.sliced((row + 1) * 9);
    } else {
        QVERIFY(outcome.fault);
        QCOMPARE(outcome.fault->line, faultLine);
        QVERIFY(!outcome.fault->endOfData);
    }
    QCOMPARE(outcome.debug, message.isEmpty() ? QStringList() : QStringList { message });
    QCOMPARE(outcome.codes, stored);
    QCOMPARE(outcome.positions, firstPositions(stored.size()));
}

void TestPuzzleReader::fileEndingEarly_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("faultLine");
    QTest::addColumn<bool>("endOfData");

    const QString invalidLine = "error while reading file: invalid line  %1";
    QTest::newRow("empty-file") << QByteArray()
                                << "Error detected in the file: can't manage a matrix with base:  0"
                                << 0 << 1 << true;
    QTest::newRow("header-only") << QByteArray("3\n") << invalidLine.arg(0) << 0 << 2 << true;
    QTest::newRow("header-without-line-feed")
        << QByteArray("3") << invalidLine.arg(0) << 0 << 2 << true;
    QTest::newRow("four-rows") << "3\n" + exampleRows(4) << invalidLine.arg(4) << 36 << 6 << true;
    // Removing the last line feed does not spoil the fifth row: its 45 cells count, and the fault
    // is the absent row after it.
    QTest::newRow("fifth-row-without-line-feed")
        << "3\n" + exampleRows(5).chopped(1) << invalidLine.arg(5) << 45 << 7 << true;
    // The fifth row has begun but has too few cells. There was data on the line, so endOfData is
    // false, unlike in the rows above.
    QTest::newRow("cut-inside-fifth-row")
        << "3\n" + exampleRows(4) + "5 . 7" << invalidLine.arg(4) << 36 << 6 << false;
    QTest::newRow("last-row-without-line-feed")
        << "3\n" + exampleRows(9).chopped(1) << QString() << 81 << 0 << false;
    QTest::newRow("last-row-without-space-and-line-feed")
        << "3\n" + exampleRows(9).chopped(2) << QString() << 81 << 0 << false;
    // Reading stops after the ninth row, so what follows is not looked at, even bytes that are no
    // text. The length of 9 carries the zero byte into the array.
    QTest::newRow("extra-lines-ignored")
        << "3\n" + exampleRows(9) + QByteArray("x\n\0\xff\n0 0\n", 9) << QString() << 81 << 0
        << false;
}

void TestPuzzleReader::fileEndingEarly()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, message);
    QFETCH(int, stored);
    QFETCH(int, faultLine);
    QFETCH(bool, endOfData);

    const Outcome outcome = readPuzzle(data);
    QCOMPARE(outcome.codes, codesOf(example9, 2047).first(stored));
    // For a file without a fault, the faultLine and endOfData columns are placeholders and are not
    // compared.
    if (message.isEmpty()) {
        QVERIFY(!outcome.fault);
        return;
    }
    QVERIFY(outcome.fault);
    QCOMPARE(outcome.debug, message.isEmpty() ? QStringList() : QStringList { message });
    QCOMPARE(outcome.fault->line, faultLine);
    QCOMPARE(outcome.fault->endOfData, endOfData);
}

// The wording for people counts rows and columns from 1, so the row replaced at index 3 is called
// row 4, whereas the debug message counts it from 0.
void TestPuzzleReader::faultsInPlainWords_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("words");

    QTest::newRow("empty-file") << QByteArray()
                                << "the file is empty: its first line should give the base";
    QTest::newRow("not-a-number") << QByteArray("x\n")
                                  << "the first line does not give the base as a number";
    QTest::newRow("base-4") << QByteArray("4\n") << "base 4 is not supported";
    QTest::newRow("ends-early") << "3\n" + exampleRows(2) << "the file ends before row 3";
    QTest::newRow("short-row") << exampleWithRow(3, "1 2 3\n")
                               << "row 4 has too few cells (cells are separated by single spaces)";
    QTest::newRow("missing-cell")
        << exampleWithRow(0, "1  2 3 4 5 6 7 8 9\n")
        << "row 1, column 2: the cell is missing (too few cells, or two spaces in a row)";
    // The byte is shown as an escape in the message, so that an unprintable character can be seen
    // there.
    QTest::newRow("control-character")
        << exampleWithRow(8, "1 2 3 4 5 6 7 8 \x01\n")
        << "row 9, column 9: \"\\x01\" is not a cell value (a nonzero whole number, or \".\" for "
           "an open cell)";
}

void TestPuzzleReader::faultsInPlainWords()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, words);

    const Outcome outcome = readPuzzle(data);
    QVERIFY(outcome.fault);
    // The reader and its device are gone by now, so the fault must hold by itself everything the
    // sentence mentions.
    QCOMPARE(describePuzzleFault(*outcome.fault), words);
}

// No application object is created; reading from files and buffers does not need one.
QTEST_APPLESS_MAIN(TestPuzzleReader)
#include "tst_puzzlereader.moc"
