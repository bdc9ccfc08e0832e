// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirunner.h"

#include <QFile>
#include <QTest>

namespace {

// Runs the command-line companion or a bash script as a child process and gathers its exit code
// and both output streams in a CliRun. runShell and runCli only set up the QProcess; runToEnd then
// starts it, feeds it, and waits up to the time limit below. fileText and simplePuzzle supply
// puzzle text.
constexpr int timeoutMs = 300'000;

}

QByteArray fileText(int base, const QByteArray& cells)
{
    const int side = base * base;
    const QByteArray digits = "123456789ABCDEFGHIJKLMNOP";
    QByteArray text = QByteArray::number(base) + '\n';
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const char cell = cells[row * side + column];
            // The position in digits gives the number written: '1' becomes 1, 'A' becomes 10.
            text += cell == '.' ? QByteArray(".") : QByteArray::number(digits.indexOf(cell) + 1);
            text += ' ';
        }
        text += '\n';
    }
    return text;
}

SimplePuzzle simplePuzzle()
{
    QFile csv(QFINDTESTDATA("data/qqwing-simple.csv"));
    if (!csv.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    csv.readLine();
    const QList<QByteArray> fields = csv.readLine().split(',');
    if (fields.size() < 2)
        return {};
    return { fields[0], fields[1] };
}

QString cliProgram() { return QStringLiteral(VELMORO2_CLI); }

namespace {

CliRun runToEnd(QProcess& process, const QByteArray& input)
{
    process.start();
    CliRun run;
    // When the program does not start, the defaults stand: finished false, exitCode -1.
    if (!process.waitForStarted())
        return run;
    process.write(input);
    // Gives the child its end of input; one that reads to the end would otherwise wait until the
    // timeout.
    process.closeWriteChannel();
    run.finished
        = process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

}

CliRun runShell(const QString& script, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(QStringLiteral("bash"));
    // bash -c takes the first word after the script as $0, so this extra one lets arguments begin
    // at $1.
    process.setArguments(
        QStringList { QStringLiteral("-c"), script, QStringLiteral("bash") } + arguments);
    return runToEnd(process, {});
}

CliRun runCli(const QStringList& arguments, const QByteArray& input, const QString& directory)
{
    QProcess process;
    process.setProgram(cliProgram());
    process.setArguments(arguments);
    if (!directory.isEmpty())
        process.setWorkingDirectory(directory);
    return runToEnd(process, input);
}
