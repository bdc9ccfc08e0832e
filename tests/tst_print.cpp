// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdftools.h"

#include "board/symbols.h"
#include "print/booklet.h"

#include <QBuffer>
#include <QHashSeed>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

#include <ctime>

namespace {

// A full board that keeps the rules: each row the one above shifted by a block, or by one more
// at the start of a band.
Board fullBoard(int base)
{
    Board board;
    board.base = base;
    const int side = board.side();
    for (int row = 0; row < side; ++row) {
        // For base 3, row 0 starts with 1, row 1 with 3 % 9 + 1 = 4 and row 3, the first of the
        // next band, with (9 + 1) % 9 + 1 = 2. The remainder wraps the digits so that they stay
        // within 1 to side.
        for (int column = 0; column < side; ++column)
            board.at(row, column) = (row * base + row / base + column) % side + 1;
    }
    return board;
}

// The full board with about half of its cells emptied, in no regular pattern.
print::Entry entryOfBase(int base)
{
    print::Entry entry;
    entry.solution = fullBoard(base);
    // The puzzle starts as a copy of the solution, so the digits left in it agree with the
    // solution.
    entry.puzzle = *entry.solution;
    const int side = entry.puzzle.side();
    for (int cell = 0; cell < side * side; ++cell) {
        // A cell is emptied for 6 of the 11 possible remainders. On a 9x9 board cell 1 gives 7 and
        // keeps its digit, while cell 2 gives 14 % 11 = 3 and is emptied. The row number in the
        // sum moves the pattern along from row to row.
        if ((cell * 7 + cell / side) % 11 < 6)
            entry.puzzle.cells[size_t(cell)] = entry.puzzle.emptyCode();
    }
    return entry;
}

// The symbols of a board's digit cells, row by row.
QString digitsOf(const Board& board)
{
    QString digits;
    for (int cell = 0; cell < board.side() * board.side(); ++cell) {
        // A result of zero or less marks a cell without a digit, and such a cell adds nothing to
        // the string. The result therefore has no gaps or line breaks, which is the form the
        // sections of the extracted text are compared in.
        const int digit = cellcode::digitOf(board.cells[size_t(cell)], board.side());
        if (digit > 0)
            digits += QLatin1Char(symbolOf(digit));
    }
    return digits;
}

std::vector<print::Entry> entries(int count, int base = 3)
{
    // The entries are equal copies, built once. A test that needs one to differ changes it by
    // index in the returned vector.
    return std::vector<print::Entry>(size_t(count), entryOfBase(base));
}

}

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table that its
// namesake fetches row by row. The tests render a PDF into memory and then check either its raw
// bytes or what the helpers from pdftools.h read back from it.
class TestPrint : public QObject
{
    Q_OBJECT

private slots:
    void pageCountFollowsPuzzlesPerPage_data();
    void pageCountFollowsPuzzlesPerPage();
    void textGivesBackGivensAndSolutions_data();
    void textGivesBackGivensAndSolutions();
    void everyPageCarriesTitleAndNumber();
    void captionGoesUnderItsPuzzle();
    void missingSolutionIsNoted();
    void paperIsAsAsked_data();
    void paperIsAsAsked();
    void sameInputGivesSameBytes();
    void sameBytesInEveryTimeZone();
    void creationDateIsTheOneGiven();
    void noDateWithoutOne();
    void creationDateLeavesOtherBytesAlone_data();
    void creationDateLeavesOtherBytesAlone();
    void sourceDateEpochIsRead_data();
    void sourceDateEpochIsRead();
    void boardPageHoldsEveryDigit();
};

// The expected count is the puzzles divided by perPage, rounded up, plus the solution pages. Seven
// puzzles at two a page take four pages, and their solutions add one more to make five.
void TestPrint::pageCountFollowsPuzzlesPerPage_data()
{
    QTest::addColumn<int>("puzzles");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<bool>("solutions");
    QTest::addColumn<int>("pages");
    QTest::newRow("one-per-page") << 7 << 1 << false << 7;
    QTest::newRow("two-per-page") << 7 << 2 << false << 4;
    QTest::newRow("four-per-page") << 7 << 4 << false << 2;
    QTest::newRow("six-per-page") << 7 << 6 << false << 2;
    QTest::newRow("four-per-page-full") << 8 << 4 << false << 2;
    QTest::newRow("one-per-page-solutions") << 7 << 1 << true << 8;
    QTest::newRow("two-per-page-solutions") << 7 << 2 << true << 5;
    QTest::newRow("four-per-page-solutions") << 7 << 4 << true << 3;
    QTest::newRow("six-per-page-solutions") << 7 << 6 << true << 3;
    // Thirteen puzzles at six a page fill three pages, and thirteen solutions need a second
    // solution page, so 3 + 2 = 5.
    QTest::newRow("twelve-solutions-a-page") << 13 << 6 << true << 5;
    // An empty list still gives a document of one page rather than an empty result.
    QTest::newRow("none-is-one-page") << 0 << 4 << false << 1;
}

void TestPrint::pageCountFollowsPuzzlesPerPage()
{
    QFETCH(int, puzzles);
    QFETCH(int, perPage);
    QFETCH(bool, solutions);
    QFETCH(int, pages);
    print::Layout layout;
    layout.perPage = perPage;
    layout.solutions = solutions;
    const QByteArray pdf = print::booklet(entries(puzzles), layout, std::nullopt);
    QVERIFY(!pdf.isEmpty());
    // A missing Pages entry would convert to 0, which no row of the table expects.
    QCOMPARE(pdfInfo(pdf).value(QStringLiteral("Pages")).toInt(), pages);
}

// From 16x16 on, the digits go beyond 9, so these rows also cover the symbols that stand for
// larger digits.
void TestPrint::textGivesBackGivensAndSolutions_data()
{
    QTest::addColumn<int>("base");
    QTest::newRow("4x4") << 2;
    QTest::newRow("9x9") << 3;
    QTest::newRow("16x16") << 4;
    QTest::newRow("25x25") << 5;
}

void TestPrint::textGivesBackGivensAndSolutions()
{
    QFETCH(int, base);
    std::vector<print::Entry> list = { entryOfBase(base), entryOfBase(base) };
    // A second puzzle that differs from the first, so that their order shows.
    list[1].puzzle.cells[0] = list[1].puzzle.emptyCode();
    print::Layout layout;
    // With two puzzles to a page, the text of each board has to come out in one run under its own
    // heading, not mixed with its neighbour's, or the sections would not match.
    layout.perPage = 2;
    layout.solutions = true;
    layout.title = QStringLiteral("Booklet");
    const QByteArray pdf = print::booklet(list, layout, std::nullopt);
    const QMap<QString, QString> sections = sectionsOf(pdfText(pdf));
    QCOMPARE(sections.value(QStringLiteral("Puzzle 1")), digitsOf(list[0].puzzle));
    QCOMPARE(sections.value(QStringLiteral("Puzzle 2")), digitsOf(list[1].puzzle));
    QCOMPARE(sections.value(QStringLiteral("Solution 1")), digitsOf(*list[0].solution));
    QCOMPARE(sections.value(QStringLiteral("Solution 2")), digitsOf(*list[1].solution));
}

void TestPrint::everyPageCarriesTitleAndNumber()
{
    print::Layout layout;
    layout.perPage = 6;
    layout.solutions = true;
    layout.title = QStringLiteral("Club night, round 2");
    // Thirteen entries at six a page make puzzle pages 0 to 2 and solution pages 3 and 4, which is
    // where the page < 3 below comes from.
    const QByteArray pdf = print::booklet(entries(13), layout, std::nullopt);
    QCOMPARE(pdfInfo(pdf).value(QStringLiteral("Title")), layout.title);
    // The extracted text parts its pages with form feeds. Skipping empty parts keeps a form feed
    // at the very end from counting as a sixth page.
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 5);
    for (int page = 0; page < pages.size(); ++page) {
        const QStringList lines = pages[page].split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0),
            page < 3 ? layout.title : QStringLiteral("Club night, round 2: solutions"));
        // The list is searched for a whole line, so the page number must stand on a line of its
        // own. The total of 5 takes in the solution pages.
        QVERIFY2(
            lines.contains(QStringLiteral("Page %1 of 5").arg(page + 1)), qPrintable(pages[page]));
    }
}

void TestPrint::captionGoesUnderItsPuzzle()
{
    std::vector<print::Entry> list = entries(2);
    list[0].caption = QStringLiteral("2 hidden");
    list[1].caption = QStringLiteral("4 subsets");
    const QString text = pdfText(print::booklet(list, {}, std::nullopt));
    const qsizetype first = text.indexOf(QStringLiteral("Puzzle 1"));
    const qsizetype second = text.indexOf(QStringLiteral("Puzzle 2"));
    QVERIFY(first >= 0 && second > first);
    // The first place the caption occurs must also be the start of a line. If the caption were
    // missing, both searches would give -1 and the comparison of -1 with 0 would fail.
    QCOMPARE(text.indexOf(QStringLiteral("2 hidden\n")),
        text.indexOf(QStringLiteral("\n2 hidden\n")) + 1);
    QVERIFY(text.indexOf(QStringLiteral("\n2 hidden\n")) > first);
    QVERIFY(text.indexOf(QStringLiteral("\n2 hidden\n")) < second);
    QVERIFY(text.indexOf(QStringLiteral("\n4 subsets\n")) > second);
}

void TestPrint::missingSolutionIsNoted()
{
    std::vector<print::Entry> list = entries(2);
    list[0].solution.reset();
    // The note is printed in place of the solution grid when an entry has no solution.
    list[0].solutionNote = QStringLiteral("no solution");
    print::Layout layout;
    layout.solutions = true;
    const QMap<QString, QString> sections
        = sectionsOf(pdfText(print::booklet(list, layout, std::nullopt)));
    // The note is expected as one word because sections hold their text without white space.
    QCOMPARE(sections.value(QStringLiteral("Solution 1")), QStringLiteral("nosolution"));
    QCOMPARE(sections.value(QStringLiteral("Solution 2")), digitsOf(*list[1].solution));
}

// The sizes are in points, 72 to the inch: letter is 8.5 x 11 inches, so 612 x 792, and A4 is 210
// x 297 mm, which rounds to 595 x 842.
void TestPrint::paperIsAsAsked_data()
{
    QTest::addColumn<print::Paper>("paper");
    QTest::addColumn<QString>("size");
    QTest::newRow("a4") << print::Paper::a4 << QStringLiteral("595 x 842 pts (A4)");
    QTest::newRow("letter") << print::Paper::letter << QStringLiteral("612 x 792 pts (letter)");
    // The tests run in the C locale, whose paper is A4.
    QTest::newRow("local") << print::Paper::local << QStringLiteral("595 x 842 pts (A4)");
}

void TestPrint::paperIsAsAsked()
{
    QFETCH(print::Paper, paper);
    QFETCH(QString, size);
    print::Layout layout;
    layout.paper = paper;
    // A null value means the variable was not set at all, which differs from set but empty. The
    // branch after the call uses this to put back the exact earlier state.
    const QByteArray localeBefore = qgetenv("LC_ALL");
    qputenv("LC_ALL", "C");
    const QByteArray pdf = print::booklet(entries(1), layout, std::nullopt);
    // The locale is restored before the comparison, because a failing QCOMPARE returns from the
    // function at once and would leave LC_ALL changed for the tests that follow.
    if (localeBefore.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", localeBefore);
    QCOMPARE(pdfInfo(pdf).value(QStringLiteral("Page size")), size);
}

void TestPrint::sameInputGivesSameBytes()
{
    print::Layout layout;
    layout.solutions = true;
    layout.title = QStringLiteral("Twice");
    std::vector<print::Entry> list = entries(5, 4);
    list[2].caption = QStringLiteral("3 intersections");
    // The hashes of a second run start from another seed, as they would in another process.
    const QByteArray first = print::booklet(list, layout, std::nullopt);
    // Without this check, renderings that all failed with an empty result would count as equal.
    QVERIFY(!first.isEmpty());
    for (int run = 0; run < 4; ++run) {
        QHashSeed::resetRandomGlobalSeed();
        QCOMPARE(print::booklet(list, layout, std::nullopt), first);
    }
}

void TestPrint::sameBytesInEveryTimeZone()
{
    const QByteArray zoneBefore = qgetenv("TZ");
    // This rendering uses whatever zone the process was started in. The loop then compares the
    // named zones with it, UTC among them.
    const QByteArray utc = print::booklet(entries(3), {}, std::nullopt);
    // Zones whose offsets the writer spells with more bytes than UTC's, and with fewer.
    QByteArrayList zones { "Asia/Kolkata", "America/St_Johns", "UTC" };
    for (const QByteArray& zone : zones) {
        qputenv("TZ", zone);
        // The C library keeps its own copy of the zone settings, and tzset makes it read TZ again
        // after the change.
        tzset();
        QCOMPARE(print::booklet(entries(3), {}, std::nullopt), utc);
    }
    if (zoneBefore.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zoneBefore);
    tzset();
}

void TestPrint::creationDateIsTheOneGiven()
{
    // 1700000000 seconds after the epoch is 14 November 2023, 22:13:20 UTC, the moment spelled out
    // in both checks below.
    const QDateTime created = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    const QByteArray pdf = print::booklet(entries(3), {}, created);
    QVERIFY(pdf.contains("/CreationDate (D:20231114221320Z)"));
    QCOMPARE(pdfInfo(pdf).value(QStringLiteral("CreationDate")),
        QStringLiteral("Tue Nov 14 22:13:20 2023 UTC"));
    // A PDF's cross-reference table holds byte offsets. A date string of another length moves the
    // objects after it, so the table must be corrected to match, which qpdf verifies.
    QVERIFY2(qpdfCheck(pdf), "qpdf finds the cross-references damaged");
}

void TestPrint::noDateWithoutOne()
{
    const QByteArray pdf = print::booklet(entries(3), {}, std::nullopt);
    // This looks through the raw bytes, so a modification date would be found as well as a
    // creation date.
    QVERIFY(!pdf.contains("Date"));
    QVERIFY(!pdfInfo(pdf).contains(QStringLiteral("CreationDate")));
    QVERIFY2(qpdfCheck(pdf), "qpdf finds the cross-references damaged");
}

void TestPrint::creationDateLeavesOtherBytesAlone_data()
{
    QTest::addColumn<QByteArray>("pdf");
    // The head carries a date that could be replaced, so in the rows built on it the
    // cross-references are what stands in the way. Object 1 starts at byte 9, right after the nine
    // bytes of the first line, as the entry 0000000009 says.
    const QByteArray head = "%PDF-1.4\n1 0 obj\n<<\n/Title (T)\n/CreationDate "
                            "(D:20261216231423+01'00')\n>>\nendobj\n";
    const QByteArray object = "2 0 obj\n<< /Type /Catalog >>\nendobj\n";
    QTest::newRow("not-a-pdf") << QByteArray("hello");
    QTest::newRow("no-date") << QByteArray(
        "%PDF-1.4\n1 0 obj\n<<\n/Title (T)\n>>\nendobj\nxref\n0 1\n0000000000 65535 f \ntrailer\n"
        "startxref\n40\n%%EOF\n");
    QTest::newRow("no-cross-references") << head + object + "trailer\n%%EOF\n";
    // The table announces three entries, but startxref follows after two.
    QTest::newRow("short-cross-references")
        << head + object + "xref\n0 3\n0000000000 65535 f \n0000000009 00000 n \nstartxref\n99\n";
    QTest::newRow("offset-not-a-number")
        << head + object + "xref\n0 2\n0000000000 65535 f \n00000x0009 00000 n \nstartxref\n99\n";
}

void TestPrint::creationDateLeavesOtherBytesAlone()
{
    QFETCH(QByteArray, pdf);
    // The call works on its argument in place, so it gets a copy and pdf stays available for
    // comparison. A refusal must leave the bytes untouched, not half edited.
    QByteArray changed = pdf;
    QVERIFY(!print::setCreationDate(changed, std::nullopt));
    QCOMPARE(changed, pdf);
}

// In the seconds column -1 means that no moment is expected. Zero is a valid moment, the epoch
// itself.
void TestPrint::sourceDateEpochIsRead_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<qint64>("seconds");
    QTest::newRow("number") << QByteArray("1700000000") << qint64(1700000000);
    QTest::newRow("zero") << QByteArray("0") << qint64(0);
    // QByteArray() is null while QByteArray("") in the next row is empty but not null. The test
    // turns the first into an unset variable and the second into one set to nothing.
    QTest::newRow("unset") << QByteArray() << qint64(-1);
    QTest::newRow("empty") << QByteArray("") << qint64(-1);
    QTest::newRow("negative") << QByteArray("-5") << qint64(-1);
    QTest::newRow("words") << QByteArray("yesterday") << qint64(-1);
}

void TestPrint::sourceDateEpochIsRead()
{
    QFETCH(QByteArray, value);
    QFETCH(qint64, seconds);
    if (value.isNull())
        qunsetenv("SOURCE_DATE_EPOCH");
    else
        qputenv("SOURCE_DATE_EPOCH", value);
    const std::optional<QDateTime> moment = print::sourceDateEpoch();
    // The variable is removed before the checks, so a failing row cannot pass its value on to
    // later booklets or rows.
    qunsetenv("SOURCE_DATE_EPOCH");
    QCOMPARE(moment.has_value(), seconds >= 0);
    if (moment)
        QCOMPARE(moment->toSecsSinceEpoch(), seconds);
}

void TestPrint::boardPageHoldsEveryDigit()
{
    const print::Entry entry = entryOfBase(3);
    QByteArray pdf;
    {
        // The inner block matters: at its end the painter, the writer and the buffer are destroyed
        // in that order, and the PDF is finished before its bytes are read below.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        print::drawBoardPage(painter, QRectF(0, 0, writer.width(), writer.height()), entry.puzzle,
            QStringLiteral("Puzzle 1"));
    }
    QCOMPARE(sectionsOf(pdfText(pdf)).value(QStringLiteral("Puzzle 1")), digitsOf(entry.puzzle));
}

// QTEST_MAIN creates an application object first, which Qt needs for drawing text. The moc file is
// included because the class is declared in this source file.
QTEST_MAIN(TestPrint)
#include "tst_print.moc"
