// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdftools.h"

#include <QDebug>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace {

// Hands a PDF to a command-line tool through a temporary file and turns the tool's exit code or
// standard output into an answer for a test. pdfInfo, pdfText and qpdfCheck all go through runOn;
// the exit code starts at -1, so a tool that did not start reads as a failed run. sectionsOf works
// on plain text, such as pdfText returns.
struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
};

// Runs a tool on the document, named as the last argument, since not every one reads a pipe.
ToolRun runOn(const QString& tool, QStringList arguments, const QByteArray& pdf)
{
    QTemporaryFile file;
    // The tool opens the file by name from another process, so the bytes must have left this one's
    // buffer first.
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush())
        return {};
    arguments << file.fileName();
    // Without "-" as its output name, pdftotext writes a text file and leaves standard output
    // empty.
    if (tool == QLatin1String("pdftotext"))
        arguments << QStringLiteral("-");
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForStarted()) {
        qWarning() << tool << "is missing: scripts/setup installs it";
        return {};
    }
    process.waitForFinished(120'000);
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        process.readAllStandardOutput() };
}

}

QMap<QString, QString> pdfInfo(const QByteArray& pdf)
{
    QMap<QString, QString> fields;
    const ToolRun run = runOn(QStringLiteral("pdfinfo"), {}, pdf);
    if (run.exitCode != 0)
        return fields;
    for (const QString& line : QString::fromUtf8(run.out).split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // The first colon splits the line, so a value such as a time keeps its own colons; lines
        // without a name before a colon are skipped.
        if (colon > 0)
            fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return fields;
}

QString pdfText(const QByteArray& pdf)
{
    const ToolRun run = runOn(QStringLiteral("pdftotext"), { QStringLiteral("-raw") }, pdf);
    return run.exitCode == 0 ? QString::fromUtf8(run.out) : QString();
}

QMap<QString, QString> sectionsOf(const QString& text)
{
    static const QRegularExpression label(QStringLiteral("^(Puzzle|Solution) [0-9]+$"));
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    QMap<QString, QString> sections;
    for (const QString& page : text.split(QLatin1Char('\f'))) {
        // Starting each page without a label drops whatever stands above its first one.
        QString current;
        for (const QString& line : page.split(QLatin1Char('\n'))) {
            if (label.match(line).hasMatch())
                current = line;
            else if (!current.isEmpty())
                sections[current] += QString(line).remove(blanks);
        }
    }
    return sections;
}

bool qpdfCheck(const QByteArray& pdf)
{
    return runOn(QStringLiteral("qpdf"), { QStringLiteral("--check") }, pdf).exitCode == 0;
}
