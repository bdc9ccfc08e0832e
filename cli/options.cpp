// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <utility>

namespace {

constexpr int usageStatus = 2;
constexpr int maxJobs = 256;
constexpr std::uint64_t maxCount = 1'000'000'000'000'000'000;

const char* const epilogue = R"(
Input, told apart by its content:
  A puzzle file: a line with the base (2 to 5), then one line per row of cells
  separated by single spaces, "." for an empty cell; one puzzle per file.
  One-line puzzles, one per line, a character per cell, row by row. The length
  gives the size: 16 characters for 4 x 4, 81 for 9 x 9, 256 for 16 x 16 and
  625 for 25 x 25. Digits are 1 to 9, then A to P (either case) for 10 to 25,
  so 16 x 16 uses 1-9 and A-G and 25 x 25 uses 1-9 and A-P; "." or "0" is an
  empty cell. Blank lines and lines that begin with "#" are skipped.

Output: solve prints each board in the input's form unless --format says
otherwise, "." for a cell that elimination could not fill. Verdicts go to
standard error as "FILE:LINE: VERDICT", or with --verdict to standard output
after the board. solve says "complete", "solved" or "not solvable by
elimination"; check says "complete", "solvable" or "not solvable by
elimination". count prints one line per puzzle on standard output: the number
of solutions, "N or more" once it reaches --limit, or "unknown" when the search
passes --budget. Bad input gets one line "FILE:LINE: what is wrong" on standard
error; the other puzzles are still done.

Exit status: 0 when every puzzle was solved (or solvable) or complete, 1 when
any was not solvable by elimination, 2 on bad input or a usage error. For
count: 0 when every puzzle has exactly one solution, 1 when any has none,
several or an unknown number, 2 on bad input or a usage error.
)";

const char* const programName = "velmoro2-cli";

EarlyExit usageError(const QString& what)
{
    return { usageStatus, {},
        QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
            .arg(QLatin1String(programName), what)
            .toUtf8() };
}

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    return arguments;
}

}

std::variant<Options, EarlyExit> parseOptions(int& argc, char* argv[])
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Solves or checks Sudoku puzzles from 4 x 4 to 25 x 25 by elimination alone, never by "
        "guessing, and counts their solutions.\n\n"
        "  solve   fill every cell that elimination can, print the board and the verdict\n"
        "  check   prune the candidates and print the verdict\n"
        "  count   count the solutions with a search that guesses"));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption modeOption(QStringLiteral("mode"),
        QStringLiteral("check: the rules that prune the candidates shown with --candidates, "
                       "\"avanzato\" (singles and line and block interplay; the default) or "
                       "\"base\" (naked singles only). The verdict is the same with both."),
        QStringLiteral("mode"));
    const QCommandLineOption candidatesOption(QStringLiteral("candidates"),
        QStringLiteral("check: print a grid of the candidates left in every cell."));
    const QCommandLineOption formatOption(QStringLiteral("format"),
        QStringLiteral("solve: print boards as \"lines\" (one line each) or as puzzle \"file\"s; "
                       "by default in the input's form."),
        QStringLiteral("form"));
    const QCommandLineOption verdictOption(QStringLiteral("verdict"),
        QStringLiteral("Print each verdict on standard output, after its board, instead of on "
                       "standard error."));
    const QCommandLineOption statsOption(QStringLiteral("stats"),
        QStringLiteral("Print a summary on standard error: puzzles read, how many of each "
                       "verdict, the time taken and puzzles per second."));
    const QCommandLineOption jobsOption({ QStringLiteral("j"), QStringLiteral("jobs") },
        QStringLiteral("Work on N threads (default 1); the output keeps the input's order."),
        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption uniqueOption(QStringLiteral("unique"),
        QStringLiteral("check: add the number of solutions (0, 1 or \"2 or more\") to the "
                       "verdict, on its line."));
    const QCommandLineOption limitOption(QStringLiteral("limit"),
        QStringLiteral("count: stop at N solutions and print \"N or more\" (default 2)."),
        QStringLiteral("N"), QStringLiteral("2"));
    const QCommandLineOption budgetOption(QStringLiteral("budget"),
        QStringLiteral("count, check --unique: give up a puzzle whose search tries more than N "
                       "candidates, and print \"unknown\" (default 1000000)."),
        QStringLiteral("N"), QStringLiteral("1000000"));
    parser.addOptions({ modeOption, candidatesOption, formatOption, verdictOption, statsOption,
        jobsOption, uniqueOption, limitOption, budgetOption });
    parser.addPositionalArgument(QStringLiteral("command"),
        QStringLiteral("solve, check or count."), QStringLiteral("command"));
    parser.addPositionalArgument(QStringLiteral("FILE"),
        QStringLiteral("Puzzles to read; none, or \"-\", reads standard input."),
        QStringLiteral("[FILE...]"));

    if (!parser.parse(argumentsOf(argc, argv)))
        return usageError(parser.errorText());
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
        // Making the application object costs a noticeable share of a short run's start-up;
        // only the help needs it, for the program's name in the usage line.
        const QCoreApplication application(argc, argv);
        return EarlyExit { 0, parser.helpText().toUtf8() + epilogue, {} };
    }
    if (parser.isSet(versionOption))
        return EarlyExit { 0, QByteArray(programName) + " " VELMORO2_VERSION "\n", {} };

    Options options;
    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(QStringLiteral("name a command: solve, check or count"));
    const QString command = positional.takeFirst();
    if (command == QLatin1String("solve"))
        options.command = Command::Solve;
    else if (command == QLatin1String("check"))
        options.command = Command::Check;
    else if (command == QLatin1String("count"))
        options.command = Command::Count;
    else
        return usageError(
            QStringLiteral("unknown command '%1': use solve, check or count").arg(command));
    options.inputs = positional.isEmpty() ? QStringList { QStringLiteral("-") } : positional;

    const bool solving = options.command == Command::Solve;
    const bool checking = options.command == Command::Check;
    const bool counting = options.command == Command::Count;
    for (const QCommandLineOption* checkOnly : { &modeOption, &candidatesOption, &uniqueOption }) {
        if (!checking && parser.isSet(*checkOnly)) {
            return usageError(
                QStringLiteral("--%1 goes with check only").arg(checkOnly->names().constLast()));
        }
    }
    if (!solving && parser.isSet(formatOption))
        return usageError(QStringLiteral("--format goes with solve only"));
    if (counting && parser.isSet(verdictOption))
        return usageError(QStringLiteral("--verdict goes with solve or check only"));
    if (!counting && parser.isSet(limitOption))
        return usageError(QStringLiteral("--limit goes with count only"));
    if (!counting && !parser.isSet(uniqueOption) && parser.isSet(budgetOption))
        return usageError(QStringLiteral("--budget goes with count or check --unique only"));

    if (parser.isSet(modeOption)) {
        const QString mode = parser.value(modeOption);
        if (mode == QLatin1String("base"))
            options.level = 4;
        else if (mode != QLatin1String("avanzato"))
            return usageError(QStringLiteral("--mode is base or avanzato, not '%1'").arg(mode));
    }
    if (parser.isSet(formatOption)) {
        const QString form = parser.value(formatOption);
        if (form == QLatin1String("lines"))
            options.form = OutputForm::Lines;
        else if (form == QLatin1String("file"))
            options.form = OutputForm::File;
        else
            return usageError(QStringLiteral("--format is lines or file, not '%1'").arg(form));
    }
    bool jobsValid = false;
    options.jobs = parser.value(jobsOption).toInt(&jobsValid);
    if (!jobsValid || options.jobs < 1 || options.jobs > maxJobs) {
        return usageError(QStringLiteral("--jobs is a whole number from 1 to %1, not '%2'")
                              .arg(maxJobs)
                              .arg(parser.value(jobsOption)));
    }
    for (auto [option, value] : { std::pair { &limitOption, &options.limit },
             std::pair { &budgetOption, &options.budget } }) {
        bool valid = false;
        *value = parser.value(*option).toULongLong(&valid);
        if (!valid || *value < 1 || *value > maxCount) {
            return usageError(QStringLiteral("--%1 is a whole number from 1 to %2, not '%3'")
                                  .arg(option->names().constLast())
                                  .arg(maxCount)
                                  .arg(parser.value(*option)));
        }
    }
    options.candidates = parser.isSet(candidatesOption);
    options.unique = parser.isSet(uniqueOption);
    options.verdictOnStdout = parser.isSet(verdictOption);
    options.stats = parser.isSet(statsOption);
    return options;
}
