// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QTest>

// The real program on a real X display, on a session bus with the accessibility registry, heard
// as a screen reader hears it: a listener of the registry's events drives the window and writes
// down what comes to it.

class TestScreenReader : public QObject
{
    Q_OBJECT

private slots:
    void resultsReachTheScreenReader();
};

void TestScreenReader::resultsReachTheScreenReader()
{
    QProcess listener;
    listener.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A session bus of the test's own, on which the registry starts when the listener asks.
    listener.start(QStringLiteral("dbus-run-session"),
        { QStringLiteral("--"), QStringLiteral("/usr/bin/python3"),
            QFINDTESTDATA("screenreader-events.py"), QStringLiteral(VELMORO2_PROGRAM),
            QFINDTESTDATA("data/easy-puzzle.txt") });
    QVERIFY(listener.waitForFinished(100000));
    QCOMPARE(listener.exitCode(), 0);
    const QStringList heard = QString::fromUtf8(listener.readAllStandardOutput()).split(u'\n');

    QVERIFY2(heard.contains(QStringLiteral("done")), qPrintable(heard.join(u'\n')));
    // Both radio buttons are named by the choice they make.
    QCOMPARE(heard.filter(QStringLiteral("group: ")),
        QStringList({ "group: base: livello di eliminazione",
            "group: avanzato: livello di eliminazione" }));
    const QStringList announced = heard.filter(QStringLiteral("announce: "));
    QCOMPARE(announced.size(), 4);
    // Ctrl+H: the cell, then the rule in the tool tip's words.
    QVERIFY2(announced[0].startsWith(QStringLiteral("announce: riga "))
            && announced[0].contains(QStringLiteral(": singolo")),
        qPrintable(announced[0]));
    // A digit that spoils the puzzle, committed by a click on the next cell, then "Risolvi".
    QCOMPARE(
        announced[1], QStringLiteral("announce: non risolvibile per l'ultimo valore inserito"));
    QCOMPARE(announced[2], announced[1]);
    // "Apri" on the puzzle again.
    QCOMPARE(announced[3], QStringLiteral("announce: risolvibile con i metodi razionali"));
}

QTEST_GUILESS_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
