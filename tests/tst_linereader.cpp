// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/linereader.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

// Pins down how a device is read line by line in pieces of at most 127 bytes. The data-driven test
// feeds bytes from memory and compares two parallel lists: the text of the pieces, and whether
// each piece finished its line. The other test reads files from disk and checks that the end is
// reported as no line, also when asked again. A caller that wants whole lines has to join pieces
// until the flag says the line ended.
class TestLineReader : public QObject
{
    Q_OBJECT

private slots:
    void readsLinesInPiecesOf127Bytes_data();
    void readsLinesInPiecesOf127Bytes();
    void endOfFileGivesNoLine();
};

void TestLineReader::readsLinesInPiecesOf127Bytes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("textMode");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QList<bool>>("ended");

    // The two lengths on either side of the limit: 126 bytes and the line feed make 127 and fit in
    // one piece, while 127 bytes fill it and leave the line feed alone in the next.
    const QString a126(126, QLatin1Char('a'));
    const QString a127(127, QLatin1Char('a'));

    QTest::newRow("line-feed-kept")
        << QByteArray("3\n1 . \n") << true << QStringList { "3\n", "1 . \n" }
        << QList<bool> { true, true };
    QTest::newRow("last-line-without-feed")
        << QByteArray("3\n1 .") << true << QStringList { "3\n", "1 ." }
        << QList<bool> { true, false };
    QTest::newRow("crlf-in-text-mode")
        << QByteArray("3\r\n1 . \r\n") << true << QStringList { "3\n", "1 . \n" }
        << QList<bool> { true, true };
    QTest::newRow("crlf-in-binary-mode")
        << QByteArray("3\r\n1 . \r\n") << false << QStringList { "3\r\n", "1 . \r\n" }
        << QList<bool> { true, true };
    QTest::newRow("empty-lines") << QByteArray("\n\n") << true << QStringList { "\n", "\n" }
                                 << QList<bool> { true, true };
    QTest::newRow("126-bytes-and-feed-in-one-piece")
        << (a126.toLatin1() + '\n') << true << QStringList { a126 + '\n' } << QList<bool> { true };
    QTest::newRow("127-bytes-leave-the-feed-to-the-next-piece")
        << (a127.toLatin1() + '\n') << true << QStringList { a127, "\n" }
        << QList<bool> { false, true };
    QTest::newRow("long-line-in-pieces")
        << (a127.toLatin1() + a127.toLatin1() + "bc\n") << true
        << QStringList { a127, a127, "bc\n" } << QList<bool> { false, false, true };
    // The length is given because the data holds a zero byte, where a plain C string would stop.
    // The text after the zero, " 3 ", is dropped with its line feed, yet the line counts as ended
    // and reading goes on with "4".
    QTest::newRow("zero-byte-ends-the-text")
        << QByteArray("1 2\0 3 \n4\n", 10) << true << QStringList { "1 2", "4\n" }
        << QList<bool> { true, true };
    // An empty piece is still a line, unlike the end of the data, which gives none.
    QTest::newRow("zero-byte-first")
        << QByteArray("\0 3\n", 4) << true << QStringList { "" } << QList<bool> { true };
    // Bytes are read as Latin-1: 0xe8 becomes U+00E8 and 0xff becomes U+00FF, where neither would
    // be valid UTF-8 here.
    QTest::newRow("latin-1") << QByteArray("\xe8 \xff\n") << true
                             << QStringList { QString::fromUtf8("\u00e8 \u00ff\n") }
                             << QList<bool> { true };
    QTest::newRow("empty-data") << QByteArray() << true << QStringList {} << QList<bool> {};
}

void TestLineReader::readsLinesInPiecesOf127Bytes()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, textMode);
    QFETCH(QStringList, pieces);
    QFETCH(QList<bool>, ended);

    QBuffer buffer(&data);
    QVERIFY(buffer.open(textMode ? QIODevice::ReadOnly | QIODevice::Text : QIODevice::ReadOnly));
    QStringList read;
    QList<bool> readEnded;
    bool lineEnded = false;
    // The loop tests whether there is a line, not whether it has text, so an empty piece does not
    // stop it.
    while (const std::optional<QString> line = readFileLine(buffer, &lineEnded)) {
        read << *line;
        readEnded << lineEnded;
    }
    QCOMPARE(read, pieces);
    QCOMPARE(readEnded, ended);
    // Nothing may be left unread once no line comes back.
    QVERIFY(buffer.atEnd());
}

void TestLineReader::endOfFileGivesNoLine()
{
    QFile empty(QFINDTESTDATA("data/empty.txt"));
    QVERIFY(empty.open(QIODevice::ReadOnly | QIODevice::Text));
    QVERIFY(!readFileLine(empty));

    QFile example(QFINDTESTDATA("data/example-4x4.txt"));
    QVERIFY(example.open(QIODevice::ReadOnly | QIODevice::Text));
    int lines = 0;
    while (readFileLine(example))
        ++lines;
    QCOMPARE(lines, 5);
    // Asking again past the end must give the same answer.
    QVERIFY(!readFileLine(example));
}

QTEST_APPLESS_MAIN(TestLineReader)
#include "tst_linereader.moc"
