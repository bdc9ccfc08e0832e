// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/board.h"
#include "files/puzzlereader.h"
#include "files/puzzlewriter.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <vector>

namespace {

// A board matrix as the window keeps it: a table of row pointers, each row side codes long.
class CodeMatrix
{
public:
    // Members are initialised in the order they are declared, so base and side must stay above the
    // three members computed from side. Every cell starts as 1, an ordinary digit.
    explicit CodeMatrix(int boardBase)
        : base(boardBase)
        , side(boardBase * boardBase)
        , openFlag(cellcode::openFlag(side))
        , emptyCode(cellcode::emptyCode(side))
        , cells(side, std::vector<int>(side, 1))
    {
        // The pointers stay good while cells are overwritten, which the tests do, but not if a row
        // is resized. A copy of the matrix would still point into the cells of the first one, so
        // pass it by reference.
        for (const std::vector<int>& row : cells)
            rows.push_back(row.data());
    }

    // Rows given as strings of digits and ".", which becomes openCode.
    CodeMatrix(int boardBase, const QStringList& rowTexts, int openCode)
        : CodeMatrix(boardBase)
    {
        // One character per cell means values up to 9, so this form suits bases 2 and 3. rowTexts
        // needs at least side rows of side characters each.
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) {
                const QChar c = rowTexts[row][column];
                cells[row][column] = c == QLatin1Char('.') ? openCode : c.digitValue();
            }
        }
    }

    const int* const* matrix() const { return rows.data(); }

    const int base;
    const int side;
    const int openFlag;
    const int emptyCode;
    // Not a QList: its rows would share one buffer until written, and the pointers with it.
    std::vector<std::vector<int>> cells;

private:
    std::vector<const int*> rows;
};

// Gives only the bytes; whether writePuzzle() reports success is checked in the tests that call it
// directly.
QByteArray written(const CodeMatrix& board)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly | QIODevice::Text);
    writePuzzle(buffer, board.base, board.openFlag, board.matrix());
    return buffer.data();
}

// A file that cannot be opened gives the same empty result as an empty file. It is read without
// text mode, so line ends are compared byte for byte.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QStringList example9 = { "1.3.5.7.9", ".5.7.9.2.", "7.9.2.4.6", ".3.5.7.9.", "5.7.9.2.4",
    ".9.2.4.6.", "3.5.7.9.2", ".7.9.2.4.", "9.2.4.6.8" };
const QStringList example4 = { "1..4", ".41.", ".34.", "4..3" };

}

class TestPuzzleWriter : public QObject
{
    Q_OBJECT

private slots:
    void writesTheWorkedExamples_data();
    void writesTheWorkedExamples();
    void writesThroughSaveFile();
    void cellTokens_data();
    void cellTokens();
    void roundTrips_data();
    void roundTrips();
    void reportsAFailedWrite();
};

void TestPuzzleWriter::writesTheWorkedExamples_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("base");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("openCode");

    // One fixture serves three open codes, because the file holds "." for an open cell whatever
    // its candidates are.
    QTest::newRow("9x9-empty-code") << "data/example-9x9.txt" << 3 << example9 << 2047;
    // 1570 is 1024 + 512 + 32 + 2: the open flag with bits 9, 5 and 1, bit n standing for
    // candidate n.
    QTest::newRow("9x9-candidates-1-5-9") << "data/example-9x9.txt" << 3 << example9 << 1570;
    // 1025 is the open flag with bit 0, which stands for no candidate.
    QTest::newRow("9x9-no-candidate-left") << "data/example-9x9.txt" << 3 << example9 << 1025;
    QTest::newRow("4x4-empty-code") << "data/example-4x4.txt" << 2 << example4 << 63;
    // 36 is 32 + 4: the open flag of a 4 x 4 board with bit 2.
    QTest::newRow("4x4-candidate-2") << "data/example-4x4.txt" << 2 << example4 << 36;
}

void TestPuzzleWriter::writesTheWorkedExamples()
{
    QFETCH(QString, fixture);
    QFETCH(int, base);
    QFETCH(QStringList, rows);
    QFETCH(int, openCode);

    const QByteArray expected = contents(QFINDTESTDATA(fixture));
    // Without this, a missing fixture would show up only as a difference from empty text.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(written(CodeMatrix(base, rows, openCode)), expected);
}

void TestPuzzleWriter::writesThroughSaveFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("puzzle.txt");
    {
        // The block closes the old file, so its text is on disk before the save file is opened on
        // the same path.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older puzzle\n");
    }
    const CodeMatrix board(3, example9, 2047);
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QVERIFY(writePuzzle(file, board.base, board.openFlag, board.matrix()));
    // QSaveFile writes to a temporary file and replaces the target only in commit(). The old text
    // must therefore survive writePuzzle(), which leaves the commit to its caller.
    QCOMPARE(contents(path), QByteArray("an older puzzle\n"));
    QVERIFY(file.commit());
    QCOMPARE(contents(path), contents(QFINDTESTDATA("data/example-9x9.txt")));
}

void TestPuzzleWriter::cellTokens_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("token");

    QTest::newRow("digit") << 7 << QByteArray("7");
    QTest::newRow("two-digits") << 12 << QByteArray("12");
    QTest::newRow("zero") << 0 << QByteArray("0");
    QTest::newRow("negative") << -4 << QByteArray("-4");
    // The lowest int has no positive counterpart in an int, so a writer that negates the number
    // first would overflow here.
    QTest::newRow("lowest") << std::numeric_limits<int>::min() << QByteArray("-2147483648");
    // A code is open only when it is strictly above the flag; the flag alone is still written as a
    // number.
    QTest::newRow("open-flag-itself") << 1024 << QByteArray("1024");
    QTest::newRow("above-open-flag") << 1025 << QByteArray(".");
    QTest::newRow("empty-code") << 2047 << QByteArray(".");
    QTest::newRow("highest") << std::numeric_limits<int>::max() << QByteArray(".");
}

void TestPuzzleWriter::cellTokens()
{
    QFETCH(int, code);
    QFETCH(QByteArray, token);

    CodeMatrix board(3);
    board.cells[4][0] = code;
    const QList<QByteArray> lines = written(board).split('\n');
    QCOMPARE(lines.value(5), token + " 1 1 1 1 1 1 1 1 ");
    QCOMPARE(lines.value(4), QByteArray("1 1 1 1 1 1 1 1 1 "));
}

void TestPuzzleWriter::roundTrips_data()
{
    QTest::addColumn<int>("base");

    QTest::newRow("base-2") << 2;
    QTest::newRow("base-3") << 3;
    QTest::newRow("base-4") << 4;
    QTest::newRow("base-5") << 5;
}

void TestPuzzleWriter::roundTrips()
{
    QFETCH(int, base);

    // A full board by the usual shifting pattern, then every third cell opened with a code that
    // varies between the empty code, a candidate mask and a mask with no candidate.
    CodeMatrix board(base);
    QList<int> expected;
    for (int row = 0; row < board.side; ++row) {
        for (int column = 0; column < board.side; ++column) {
            int& code = board.cells[row][column];
            // Gives 1 to side. With base 3, row 1 starts at (1 * 3 + 0 + 0) % 9 + 1 = 4 and row 3
            // at (0 + 1 + 0) % 9 + 1 = 2. code is a reference, so this writes into the board
            // itself.
            code = ((row % base) * base + row / base + column) % board.side + 1;
            const int cell = row * board.side + column;
            if (cell % 3 == 0) {
                // The shift binds tighter than "|". Starting from 2 it skips bit 0, so cell 3 of a
                // 9 x 9 board gets 1024 | 16, candidate 4.
                const int masks[] = { board.emptyCode, board.openFlag | 2 << (cell % board.side),
                    board.openFlag | 1 };
                // Cells 0, 3 and 6 take the masks in turn, and cell 9 starts again with the first.
                code = masks[cell / 3 % 3];
            }
            // Candidates are not kept in the file, so all three masks read back as the empty code.
            expected << (cell % 3 == 0 ? board.emptyCode : code);
        }
    }

    QByteArray data = written(board);
    // One line end for the header and one for each row, the last row included.
    QCOMPARE(data.count('\n'), board.side + 1);
    QVERIFY(data.startsWith(QByteArray::number(base) + '\n'));

    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
    PuzzleReader reader(buffer);
    // The header has to be taken off the device first; readRows() goes on from where readBase()
    // stopped.
    QCOMPARE(reader.readBase(), base);
    QList<int> read;
    const std::optional<PuzzleFault> fault
        = reader.readRows(board.side, board.emptyCode, [&](int, int, int code) { read << code; });
    QVERIFY(!fault);
    QCOMPARE(read, expected);
    // Nothing may be left over after the last row.
    QVERIFY(buffer.atEnd());
}

void TestPuzzleWriter::reportsAFailedWrite()
{
    // Every write to this device fails as on a full disk.
    QFile full("/dev/full");
    // QSKIP ends the test here, so on a system without this device the check on the buffer below
    // is not made either.
    if (!full.open(QIODevice::WriteOnly | QIODevice::Text))
        QSKIP("/dev/full is not available here");
    const CodeMatrix board(3, example9, 2047);
    // The puzzle is far smaller than the write buffer of QFile, so the device refuses it only at a
    // flush; false therefore has to take the flush into account.
    QVERIFY(!writePuzzle(full, board.base, board.openFlag, board.matrix()));

    // The same board on a device that takes it gives true, which ties the failure above to the
    // device.
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly | QIODevice::Text));
    QVERIFY(writePuzzle(buffer, board.base, board.openFlag, board.matrix()));
}

QTEST_APPLESS_MAIN(TestPuzzleWriter)
#include "tst_puzzlewriter.moc"
