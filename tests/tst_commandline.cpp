// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QTest>

// The window's program run as a user runs it from a shell, with no display to connect to unless
// a test gives it the offscreen platform.

namespace {

struct Run
{
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" })
        environment.remove(QString::fromLatin1(name));
    return environment;
}

Run runProgram(const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.start(QStringLiteral(VELMORO2_PROGRAM), arguments);
    Run run;
    run.finished = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

}

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void opensTheNamedFileAtStart_data();
    void opensTheNamedFileAtStart();
};

void TestCommandLine::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("outStart");

    const QByteArray version = "velmoro2 " VELMORO2_VERSION "\n";
    const QByteArray usage = "Usage: " VELMORO2_PROGRAM " [options] [file]\n";
    QTest::newRow("version") << QStringList { "--version" } << version;
    QTest::newRow("version-short") << QStringList { "-v" } << version;
    QTest::newRow("help") << QStringList { "--help" } << usage;
    QTest::newRow("help-short") << QStringList { "-h" } << usage;
    QTest::newRow("after-a-file") << QStringList { "puzzle.txt", "--version" } << version;
    QTest::newRow("after-toolkit-options")
        << QStringList { "-style", "fusion", "-reverse", "--help" } << usage;
}

void TestCommandLine::answersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, outStart);

    const Run run = runProgram(arguments);
    QVERIFY2(run.finished, run.err.constData());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(outStart), run.out.constData());
    QCOMPARE(run.err, QByteArray());
    if (outStart.startsWith("Usage")) {
        QVERIFY(run.out.contains("-v, --version"));
        QVERIFY(run.out.contains("A puzzle file to open at start"));
    }
}

void TestCommandLine::opensTheNamedFileAtStart_data()
{
    QTest::addColumn<QStringList>("arguments");

    const QString puzzle = QFINDTESTDATA("data/example-4x4.txt");
    QTest::newRow("file") << QStringList { "-platform", "offscreen", puzzle };
    // Neither the toolkit's options nor their values are taken for the file.
    QTest::newRow("file-after-toolkit-options")
        << QStringList { "-platform", "offscreen", "-style", "fusion", "-reverse", puzzle };
    QTest::newRow("file-between-toolkit-options")
        << QStringList { "-reverse", puzzle, "-platform", "offscreen" };
}

// The window keeps running after the file is read: a file of another base leaves the reader's
// message on the debug output, which proves that the file named, and no other, was opened.
void TestCommandLine::opensTheNamedFileAtStart()
{
    QFETCH(QStringList, arguments);

    QProcess process;
    QProcessEnvironment environment = withoutDisplay();
    // Where the toolkit would log to the system journal, its debug output still comes here.
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(VELMORO2_PROGRAM), arguments);
    QVERIFY(process.waitForStarted());
    QByteArray err;
    const QByteArray expected = "can't manage a matrix with base:  2";
    while (!err.contains(expected) && process.waitForReadyRead(60000))
        err += process.readAllStandardError();
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished();
    QVERIFY2(err.contains(expected), err.constData());
    QVERIFY2(!err.contains("cannot read file"), err.constData());
    QVERIFY(running);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
