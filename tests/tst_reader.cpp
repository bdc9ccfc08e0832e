// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/inputsource.h"
#include "text/lineform.h"
#include "text/linesplitter.h"
#include "text/printable.h"

#include <QTest>

// The reader of puzzle text on its own, without the program around it: what each line makes of
// the state it finds (between puzzles, in a puzzle file's rows, passing over a refused file's
// rows, in a grid), and where it says so.

namespace {

const QByteArray small = "1.3..4.22.4..3.1";
// The same board as small, so one expected text fits both. The header takes 2 bytes and each row
// 9; the cuts with left() and mid() below depend on that.
const QByteArray smallFile = "2\n1 . 3 . \n. 4 . 2 \n2 . 4 . \n. 3 . 1 \n";
// Widened before the shift, since 1 << 31 does not fit a positive int.
const qint64 past31 = qint64(1) << 31;

// One line per item: its kind, its line, and its board in the one-line form or its words.
QByteArrayList summary(const InputReader::Items& items)
{
    // Plain text lines make a failed comparison readable, and they check order, kind, line and
    // content at once.
    QByteArrayList lines;
    for (const InputItem& item : items) {
        const QByteArray line = QByteArray::number(item.line);
        switch (item.kind) {
        case InputItem::Kind::Puzzle: {
            QByteArray board;
            writeLineForm(item.board, board);
            // Whatever is neither a line nor a file is named a grid.
            const char* const form = item.form == PuzzleForm::Line ? " line "
                : item.form == PuzzleForm::File                    ? " file "
                                                                   : " grid ";
            lines << "puzzle " + line + form + board;
            break;
        }
        case InputItem::Kind::Fault:
            lines << "fault " + line + ": " + item.what.toUtf8();
            break;
        case InputItem::Kind::Comment:
            lines << "comment " + line;
            break;
        case InputItem::Kind::Text:
            lines << "text " + line + ": " + item.what.toUtf8();
            break;
        }
    }
    return lines;
}

// Feeds the bytes in pieces of pieceSize, the last one possibly shorter: 10 bytes in pieces of 7
// go in as 7 and 3. pieceSize must be above 0, or the loop would not advance. All pieces add to
// the same list of items.
InputReader::Items read(const QByteArray& bytes, qsizetype pieceSize, qint64 firstLine = 1)
{
    InputReader reader(firstLine);
    InputReader::Items items;
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
        reader.feed(
            QByteArrayView(bytes).sliced(at, std::min(pieceSize, bytes.size() - at)), items);
    // Needed even after the last byte, because a last line without a line end, an unfinished file
    // or grid and an input without a puzzle can be settled only here.
    reader.end(items);
    return items;
}

}

class TestReader : public QObject
{
    Q_OBJECT

private slots:
    void eachLineMovesTheStateOn_data();
    void eachLineMovesTheStateOn();
    void linesAreCountedPastTwoToTheThirtyOne();
    void messagesGiveLinesPastTwoToTheThirtyOne();
    void unsafeTextIsShownByCode_data();
    void unsafeTextIsShownByCode();
};

void TestReader::eachLineMovesTheStateOn_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArrayList>("items");

    // The line number is part of the text, so this serves only inputs whose second line is the
    // long one.
    const QByteArray tooLong = "fault 2: a line of more than 65536 bytes is too long to be a "
                               "puzzle or a row of one";
    const QByteArray notAPuzzle = ": a puzzle line holds 16, 81, 256 or 625 (4 x 4, 9 x 9, 16 x "
                                  "16 or 25 x 25 cells)";

    // Between puzzles.
    QTest::newRow("one-line") << small + '\n' << QByteArrayList { "puzzle 1 line " + small };
    QTest::newRow("one-line-with-rating") << small + " 3.4\n"
                                          << QByteArrayList { "puzzle 1 line " + small };
    QTest::newRow("csv") << small + ",1234341221434321\n"
                         << QByteArrayList { "puzzle 1 line " + small };
    QTest::newRow("hash-puzzle-rating") << "0000183b305c " + small + " 1.2\n"
                                        << QByteArrayList { "puzzle 1 line " + small };
    QTest::newRow("title-then-puzzle") << "Sudoku del giorno:\n" + small
            + '\n' << QByteArrayList { "text 1: Sudoku del giorno:", "puzzle 2 line " + small };
    QTest::newRow("comment") << "# hard ones\n" + small
                             << QByteArrayList { "comment 1", "puzzle 2 line " + small };
    // The fault covers its own line only, and the puzzle after it is still read.
    QTest::newRow("neither") << "1234.678\n" + small + '\n'
                             << QByteArrayList { "fault 1: a line of 8 characters is not a puzzle"
                                        + notAPuzzle,
                                    "puzzle 2 line " + small };
    // Away from the start of the input the mark is not dropped but becomes text, shown by its
    // code.
    QTest::newRow("byte-order-mark-inside-is-text") << small
            + "\n\xEF\xBB\xBF\n" << QByteArrayList { "puzzle 1 line " + small, "text 2: \\ufeff" };
    QTest::newRow("empty") << QByteArray("\n\n")
                           << QByteArrayList { "fault 1: no puzzle: the input is empty" };
    // The title is still reported as text; the fault comes after it although it names the same
    // line, because it is known only at the end.
    QTest::newRow("only-text") << QByteArray("a title\n")
                               << QByteArrayList { "text 1: a title",
                                      "fault 1: no puzzle: the input holds only text" };
    QTest::newRow("zero-byte") << small + QByteArray("\n\0x\n", 4) + small
                               << QByteArrayList { "puzzle 1 line " + small,
                                      "fault 2: binary data (a zero byte), not puzzles: the rest "
                                      "of the input is skipped" };

    // A puzzle file: header, rows, and back between puzzles.
    QTest::newRow("file") << smallFile << QByteArrayList { "puzzle 1 file " + small };
    QTest::newRow("file-then-line") << smallFile
            + small << QByteArrayList { "puzzle 1 file " + small, "puzzle 6 line " + small };
    QTest::newRow("file-cut-short")
        << smallFile.left(20) << QByteArrayList { "fault 4: the file ends before row 3" };
    QTest::newRow("base-refused")
        << "7\n1 2\n3 4\n" + small
        << QByteArrayList { "fault 1: base 7 is not supported: the base is 2 to 5, for boards "
                            "from 4 x 4 to 25 x 25",
               "puzzle 4 line " + small };
    QTest::newRow("row-refused-then-its-rows-skipped")
        << QByteArray(smallFile).replace("1 . 3 .", "1 . 3 x") + small
        << QByteArrayList { "fault 2: row 1, column 4: \"x\" is not a cell value (a nonzero "
                            "whole number, or \".\" for an open cell)",
               "puzzle 6 line " + small };
    // Rows of three cells fit no board, so they cannot be a grid; both together give one fault, on
    // the first.
    QTest::newRow("rows-without-header")
        << "1 2 3\n4 5 6\n" + small
        << QByteArrayList {
               "fault 1: a row of a puzzle file, but no header line with the base before it",
               "puzzle 3 line " + small
           };
    // Dropping the 2 bytes of the header leaves four rows of four cells, which is a whole grid and
    // no longer a fault.
    QTest::newRow("rows-without-header-that-make-a-grid") << smallFile.mid(2)
            + small << QByteArrayList { "puzzle 1 grid " + small, "puzzle 5 line " + small };
    // The rows that follow show that the first line was meant as a header. They are passed over
    // with it, although without that line the same rows make a grid, as in the case above.
    QTest::newRow("broken-header-held-back")
        << "2x\n" + smallFile.mid(2)
        << QByteArrayList { "fault 1: the first line does not give the base as a number" };
    // Also held back at first, but the next line is a puzzle and not a row, so the short line is
    // judged on its own as a puzzle line of the wrong length.
    QTest::newRow("short-line-held-then-judged")
        << "12x\n" + small
        << QByteArrayList { "fault 1: a line of 3 characters is not a puzzle" + notAPuzzle,
               "puzzle 2 line " + small };
    QTest::newRow("row-after-the-last-row")
        << smallFile + "1 2 3 4\n"
        << QByteArrayList { "puzzle 1 file " + small,
               "fault 6: a row after the last row of the puzzle file above, which has 4 rows" };
    // Here text is a fault and not a text item, because no blank line parts it from the file.
    QTest::newRow("text-right-after-a-file")
        << smallFile + "next\n"
        << QByteArrayList { "puzzle 1 file " + small,
               "fault 6: text right after the last row of the puzzle file above, which has 4 rows "
               "(a blank line sets other text apart)" };

    // A grid: rows of cells, with or without what draws it.
    QTest::newRow("grid") << QByteArray("1.3.\n.4.2\n2.4.\n.3.1\n")
                          << QByteArrayList { "puzzle 1 grid " + small };
    QTest::newRow("grid-drawn") << QByteArray(
                                       "1 . | 3 .\n. 4 | . 2\n----+----\n2 . | 4 .\n. 3 | . 1\n")
            + small << QByteArrayList { "puzzle 1 grid " + small, "puzzle 6 line " + small };
    QTest::newRow("grid-after-a-title")
        << QByteArray("Easy\n1.3.\n\n.4.2\n2.4.\n.3.1\n")
        << QByteArrayList { "text 1: Easy", "puzzle 2 grid " + small };
    // Each zero is an open cell, so the board comes out as 81 dots.
    QTest::newRow("grid-of-9x9-rows-with-zeros") << QByteArray(9, '0').append('\n').repeated(
        9) << QByteArrayList { "puzzle 1 grid " + QByteArray(81, '.') };
    QTest::newRow("grid-cut-short")
        << QByteArray("1.3.\n.4.2\nthe end\n")
        << QByteArrayList { "fault 1: a grid of 2 rows of 4 cells is cut short: a 4 x 4 puzzle "
                            "has 4 rows",
               "text 3: the end" };
    // Here the end of the input cuts the grid short, and the message says "1 row", not "1 rows".
    QTest::newRow("grid-cut-short-at-the-end")
        << QByteArray("1.3.\n")
        << QByteArrayList { "fault 1: a grid of 1 row of 4 cells is cut short: a 4 x 4 puzzle "
                            "has 4 rows" };
    // A row of five cells ends the grid of four-cell rows, then is judged by itself, so two faults
    // come out.
    QTest::newRow("grid-row-of-another-size")
        << QByteArray("1.3.\n.4.2\n2.4.\n.3.1.\n")
        << QByteArrayList { "fault 1: a grid of 3 rows of 4 cells is cut short: a 4 x 4 puzzle "
                            "has 4 rows",
               "fault 4: a line of 5 characters is not a puzzle" + notAPuzzle };
    // Sixteen cells could be a whole 4 x 4 board or one row of a 16 x 16 board; the whole board
    // wins.
    QTest::newRow("sixteen-cells-are-a-line-not-a-grid-row") << small
            + '\n' << QByteArrayList { "puzzle 1 line " + small };

    // Lines over the limit are faults whatever they hold; a comment stays a comment.
    const QByteArray blanks(70000, ' ');
    // A blank line is normally passed over without an item, but one over the limit is reported.
    QTest::newRow("blanks-over-the-limit")
        << small + '\n' + blanks + '\n' + small
        << QByteArrayList { "puzzle 1 line " + small, tooLong, "puzzle 3 line " + small };
    // The puzzle behind the blanks is not picked out, because the length of the whole line
    // decides.
    QTest::newRow("blanks-then-a-puzzle-over-the-limit")
        << small + '\n' + blanks + small + '\n' + small
        << QByteArrayList { "puzzle 1 line " + small, tooLong, "puzzle 3 line " + small };
    QTest::newRow("tabs-over-the-limit") << small + '\n' + QByteArray(70000, '\t') + '\n'
                                         << QByteArrayList { "puzzle 1 line " + small, tooLong };
    // The fault stands alone: no second one says that the input holds no puzzle.
    QTest::newRow("alone-over-the-limit") << '\n' + blanks << QByteArrayList { tooLong };
    QTest::newRow("row-over-the-limit")
        << smallFile.left(12) + blanks + '\n'
        << QByteArrayList { "fault 3: a line of more than 65536 bytes is too long to be a "
                            "puzzle or a row of one" };
    QTest::newRow("comment-over-the-limit")
        << "#" + blanks + '\n' + small << QByteArrayList { "comment 1", "puzzle 2 line " + small };
}

void TestReader::eachLineMovesTheStateOn()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArrayList, items);

    // The extra 1 puts the whole input into one piece and would keep the step above 0 even for an
    // empty input.
    QCOMPARE(summary(read(input, input.size() + 1)), items);
    // The same items, whatever pieces the bytes come in.
    QCOMPARE(summary(read(input, 1)), items);
    // Pieces of 7 end in the middle of lines, so a line has to be put together from more than one
    // piece.
    QCOMPARE(summary(read(input, 7)), items);
}

void TestReader::linesAreCountedPastTwoToTheThirtyOne()
{
    LineSplitter splitter(past31 - 1);
    QList<qint64> numbers;
    const auto take = [&numbers](const TextLine& line) { numbers << line.number; };
    // Covers three line ends: "\n", "\r\n" counted once, and a "\r" at the very end, where a "\n"
    // might still have followed.
    splitter.feed("a\nb\r\nc\r", take);
    // finish() has to come before the numbers are compared, as the last line may be held until
    // then. It returns the number of the last line, not of the one after it.
    QCOMPARE(splitter.finish(take), past31 + 1);
    QCOMPARE(numbers, (QList<qint64> { past31 - 1, past31, past31 + 1 }));
}

void TestReader::messagesGiveLinesPastTwoToTheThirtyOne()
{
    QCOMPARE(summary(read(small + "\nx12\n", 5, past31)),
        (QByteArrayList { "puzzle 2147483648 line " + small,
            "fault 2147483649: a line of 3 characters is not a puzzle: a puzzle line holds 16, "
            "81, 256 or 625 (4 x 4, 9 x 9, 16 x 16 or 25 x 25 cells)" }));
    QCOMPARE(summary(read(smallFile.left(20), 5, past31)),
        QByteArrayList { "fault 2147483651: the file ends before row 3" });
}

void TestReader::unsafeTextIsShownByCode_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("plain") << QByteArray("puzzles.txt") << QByteArray("puzzles.txt");
    QTest::newRow("utf-8-kept") << QByteArray("caf\xC3\xA9") << QByteArray("caf\xC3\xA9");
    // E9 opens a sequence of three bytes in UTF-8, but a "." follows, so the byte stands alone.
    QTest::newRow("latin-1") << QByteArray("caf\xE9.txt") << QByteArray("caf\\xe9.txt");
    QTest::newRow("escape") << QByteArray("\x1B[2J") << QByteArray("\\x1b[2J");
    QTest::newRow("line-feed") << QByteArray("a\nb") << QByteArray("a\\x0ab");
    QTest::newRow("carriage-return") << QByteArray("a\rb") << QByteArray("a\\x0db");
    QTest::newRow("delete") << QByteArray("a\x7F") << QByteArray("a\\x7f");
    // The literal is split because a hex escape takes in every hex digit after it and would
    // swallow the 31. The bytes C2 9B decode to U+009B.
    QTest::newRow("c1-csi") << QByteArray("a\xC2\x9B"
                                          "31m")
                            << QByteArray("a\\u009b31m");
    QTest::newRow("next-line") << QByteArray("a\xC2\x85") << QByteArray("a\\u0085");
    QTest::newRow("line-separator") << QByteArray("a\xE2\x80\xA8") << QByteArray("a\\u2028");
    QTest::newRow("right-to-left-override")
        << QByteArray("\xE2\x80\xAEtxt.exe") << QByteArray("\\u202etxt.exe");
    QTest::newRow("first-strong-isolate") << QByteArray("\xE2\x81\xA8x") << QByteArray("\\u2068x");
    QTest::newRow("right-to-left-mark") << QByteArray("\xE2\x80\x8F") << QByteArray("\\u200f");
    QTest::newRow("byte-order-mark") << QByteArray("\xEF\xBB\xBF") << QByteArray("\\ufeff");
    // C0 AF would be "/" in a longer form than needed, which UTF-8 forbids, so both bytes are
    // shown and no "/" appears.
    QTest::newRow("overlong") << QByteArray("\xC0\xAF") << QByteArray("\\xc0\\xaf");
    // These bytes would decode to U+D800, a surrogate, which UTF-8 does not allow.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("\\xed\\xa0\\x80");
    // E2 80 lacks its third byte; the end of the text must not make the reader drop the two it
    // has.
    QTest::newRow("cut-short") << QByteArray("a\xE2\x80") << QByteArray("a\\xe2\\x80");
    QTest::newRow("four-bytes-kept")
        << QByteArray("\xF0\x9F\x99\x82") << QByteArray("\xF0\x9F\x99\x82");
}

void TestReader::unsafeTextIsShownByCode()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, shown);

    QCOMPARE(printable(text), shown);
}

QTEST_APPLESS_MAIN(TestReader)
#include "tst_reader.moc"
