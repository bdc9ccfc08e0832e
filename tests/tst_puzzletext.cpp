// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/puzzletext.h"

#include <QTest>

#include <vector>

namespace {

// One puzzle in every form people copy puzzles in; "." for an open cell.
const QString rows[9] = { "..3.2.6..", "9..3.5..1", "..18.64..", "..81.29..", "7.......8",
    "..67.82..", "..26.95..", "8..2.3..9", "..5.1.3.." };

// The cell at row r, column c lands at index 9 * r + c of the 81 characters; the tables below edit
// and cut the text by that index.
QString asLine() { return QStringList(std::begin(rows), std::end(rows)).join(QString()); }

// The last row gets a line end too, so row r starts at offset 10 * r and whatever is added behind
// this text begins a tenth line.
QString asLines() { return QStringList(std::begin(rows), std::end(rows)).join(u'\n') + u'\n'; }

// As the puzzle file holds it: the base, then every cell followed by one space.
QString asFile(const QString& lineEnd = QStringLiteral("\n"))
{
    // lineEnd closes the header as well as the rows, so one argument turns the whole file to
    // "\r\n".
    QString text = QStringLiteral("3") + lineEnd;
    for (const QString& row : rows) {
        // The last cell is followed by a space as well. With "\n" a row therefore takes 19
        // characters, after a header of 2.
        for (const QChar c : row)
            text += c + QStringLiteral(" ");
        text += lineEnd;
    }
    return text;
}

// Drawn as a grid, the way many programs print a board.
QString asDrawnGrid()
{
    QString text;
    for (int row = 0; row < 9; ++row) {
        if (row == 3 || row == 6)
            text += QStringLiteral("------+-------+------\n");
        for (int column = 0; column < 9; ++column) {
            // Row 0 comes out as ". . 3 | . 2 . | 6 . . ", with a space left at its end.
            if (column == 3 || column == 6)
                text += QStringLiteral("| ");
            text += rows[row][column] + QStringLiteral(" ");
        }
        text += u'\n';
    }
    return text;
}

// Built straight from rows, without the reader under test, so a mistake in readPuzzleText() cannot
// hide in the expected value.
PuzzleDigits expectedDigits()
{
    PuzzleDigits digits {};
    for (size_t cell = 0; cell < digits.size(); ++cell) {
        const QChar c = rows[cell / 9][qsizetype(cell % 9)];
        // digitValue() gives -1 for ".", so an open cell needs its own branch to become 0.
        digits[cell] = c == QLatin1Char('.') ? 0 : c.digitValue();
    }
    return digits;
}

}

// Qt Test runs a slot once per row of the table that the slot of the same name with "_data" fills
// beforehand.
class TestPuzzleText : public QObject
{
    Q_OBJECT

private slots:
    void readsAWholePuzzle_data();
    void readsAWholePuzzle();
    void refusesWhatIsNoWholePuzzle_data();
    void refusesWhatIsNoWholePuzzle();
    void lineHoldsTheDigitsRowByRow();
};

void TestPuzzleText::readsAWholePuzzle_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("line") << asLine();
    // The rows hold no 0 of their own, so this changes open cells only and the expected digits
    // stay the same.
    QTest::newRow("line-with-zeros") << asLine().replace(u'.', u'0');
    QTest::newRow("line-between-blanks")
        << QStringLiteral("  \n") + asLine() + QStringLiteral(" \n");
    QTest::newRow("nine-lines") << asLines();
    QTest::newRow("nine-lines-crlf")
        << asLines().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QTest::newRow("drawn-grid") << asDrawnGrid();
    QTest::newRow("drawn-grid-with-zeros") << asDrawnGrid().replace(u'.', u'0');
    QTest::newRow("file") << asFile();
    QTest::newRow("file-crlf") << asFile(QStringLiteral("\r\n"));
    QTest::newRow("file-with-text-after-it") << asFile() + QStringLiteral("solved by hand\n");
    // Every single-puzzle form the companion reads.
    QTest::newRow("title-then-line") << QStringLiteral("Sudoku del giorno:\n") + asLine();
    QTest::newRow("line-with-a-rating") << asLine() + QStringLiteral(" 3.4");
    // The first field starts with digits too, so the reader has to pick the field of 81 cells
    // instead of gathering digits along the line.
    QTest::newRow("hash-line-rating")
        << QStringLiteral("0000183b305c ") + asLine() + QStringLiteral(" 1.2\n");
    // Two boards on one line still count as one puzzle; on two lines they are refused, as
    // "two-puzzles" below shows.
    QTest::newRow("csv-with-its-header")
        << QStringLiteral("quizzes,solutions\n") + asLine() + u',' + asLine() + u'\n';
    QTest::newRow("byte-order-mark-then-line") << QStringLiteral("\uFEFF") + asLine();
    QTest::newRow("comment-title-and-drawn-grid")
        << QStringLiteral("# from the paper\nHard\n") + asDrawnGrid();
}

void TestPuzzleText::readsAWholePuzzle()
{
    QFETCH(QString, text);

    const std::optional<PuzzleDigits> digits = readPuzzleText(text);
    // QVERIFY leaves the function on failure, so the next line never dereferences an empty
    // optional.
    QVERIFY(digits);
    QCOMPARE(*digits, expectedDigits());
}

void TestPuzzleText::refusesWhatIsNoWholePuzzle_data()
{
    QTest::addColumn<QString>("text");

    QString letter = asLine();
    // Index 40 is the open middle cell. The length stays 81, which leaves the letter as the only
    // reason to refuse.
    letter[40] = u'x';
    QString shortRow = asLines();
    // Row 1 starts at offset 10, so this takes out its third cell and leaves a row of eight among
    // rows of nine.
    shortRow.remove(12, 1);
    QString fileWithTwelve = asFile();
    // The pattern occurs only in row 1, which keeps nine cells but now has a value too high for
    // this board.
    fileWithTwelve.replace(QStringLiteral("9 . . 3"), QStringLiteral("12 . . 3"));
    QString fileShortRow = asFile();
    fileShortRow.replace(QStringLiteral("7 . . . . . . . 8 \n"), QStringLiteral("7 . . 8\n"));

    QTest::newRow("empty") << QString();
    QTest::newRow("one-digit") << QStringLiteral("5");
    QTest::newRow("three-digits") << QStringLiteral("123");
    QTest::newRow("line-of-80") << asLine().left(80);
    QTest::newRow("line-of-82") << asLine() + u'1';
    QTest::newRow("line-with-a-letter") << letter;
    // Fields 0 to 7 are the first eight rows, without the last line end.
    QTest::newRow("eight-lines") << asLines().section(u'\n', 0, 7);
    QTest::newRow("row-of-eight") << shortRow;
    QTest::newRow("ten-lines") << asLines() + rows[0];
    QTest::newRow("file-of-base-2")
        << QStringLiteral("2\n1 . . 4 \n. 4 1 . \n. 3 4 . \n4 . . 3 \n");
    QTest::newRow("file-with-a-short-row") << fileShortRow;
    QTest::newRow("file-with-12") << fileWithTwelve;
    // The header takes 2 characters and two rows take 38, so the cut falls exactly after the
    // second row.
    QTest::newRow("file-cut-short") << asFile().left(40);
    QTest::newRow("two-puzzles") << asLine() + u'\n' + asLine();
    QTest::newRow("a-4x4-puzzle") << QStringLiteral("1.3..4.22.4..3.1");
    QTest::newRow("only-a-title") << QStringLiteral("Sudoku del giorno:\n");
}

void TestPuzzleText::refusesWhatIsNoWholePuzzle()
{
    QFETCH(QString, text);

    QVERIFY(!readPuzzleText(text));
}

void TestPuzzleText::lineHoldsTheDigitsRowByRow()
{
    // Open cells with candidates, digits, and a code above 9 that a file may have left.
    std::vector<std::array<int, 9>> cells(9);
    // The pointers lead into the arrays held by cells, so cells must not grow or shrink while
    // board is in use.
    std::vector<int*> board;
    for (size_t row = 0; row < 9; ++row) {
        cells[row].fill(1024 | 1 << 4 | 1 << 7);
        board.push_back(cells[row].data());
    }
    cells[0][0] = 5;
    cells[0][8] = 9;
    cells[4][4] = 1;
    // 12 is no digit of this board, yet it lies below the open flag 1024; puzzleLine() has to
    // write it as ".".
    cells[8][8] = 12;
    const QString line = puzzleLine(board.data(), 1024);
    QCOMPARE(line.size(), 81);
    QCOMPARE(line.left(9), QStringLiteral("5.......9"));
    // Row 4 starts at 4 * 9 = 36, and its 1 in column 4 is cell 40.
    QCOMPARE(line.mid(36, 9), QStringLiteral("....1...."));
    QCOMPARE(line.right(9), QStringLiteral("........."));
    // The line reads back as the board it came from.
    const std::optional<PuzzleDigits> digits = readPuzzleText(line);
    QVERIFY(digits);
    QCOMPARE((*digits)[0], 5);
    QCOMPARE((*digits)[40], 1);
    // The 12 went out as ".", so it comes back as an open cell and not as 12.
    QCOMPARE((*digits)[80], 0);
}

QTEST_APPLESS_MAIN(TestPuzzleText)
#include "tst_puzzletext.moc"
