// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

namespace {

constexpr int usageStatus = 2;
constexpr int maxJobs = 256;
constexpr std::uint64_t maxCount = 1'000'000'000'000'000'000;
constexpr std::uint64_t maxPuzzles = 1'000'000'000;

const char* const epilogue = R"(
Input: any mix of one-line puzzles and puzzle files, told apart line by line.
  One-line puzzles, one per line, a character per cell, row by row. The length
  gives the size: 16 characters for 4 x 4, 81 for 9 x 9, 256 for 16 x 16 and
  625 for 25 x 25. Digits are 1 to 9, then A to P (either case) for 10 to 25,
  so 16 x 16 uses 1-9 and A-G and 25 x 25 uses 1-9 and A-P; "." or "0" is an
  empty cell. The puzzle is the line's first field, up to a blank or a comma;
  what follows it (a rating, a comment, a CSV solution) is ignored. A line of
  a hash, then the puzzle, is read as well.
  A puzzle file: a line with the base (2 to 5), then one line per row of cells
  separated by single spaces, "." for an empty cell, each a number from 1 to
  the side. Puzzle files may follow one another; a line right after a file's
  last row must begin a puzzle or be blank.
  Blank lines, lines that begin with "#", and text whose first field holds no
  digit and no "." (a title, a CSV header) are skipped. A UTF-8 byte-order
  mark is skipped; CR, LF and CR LF all end a line.

Output: solve prints each board in the form it came in unless --format says
otherwise, "." for a cell that elimination could not fill, and a board without
solution as it was given. Each board is printed as soon as it is done, in the
input's order. Verdicts go to standard error as "FILE:LINE: VERDICT", or with
--verdict to standard output after the board (check: after the candidate
grid). solve says "complete", "solved", "not solvable by elimination" or "no
solution: WHERE"; check says "complete", "solvable", "not solvable by
elimination" or "no solution: WHERE". "no solution" means the givens clash or
elimination, which only removes impossible candidates, meets a contradiction.
count prints one line per puzzle on standard output: the number of solutions,
"N or more" once it reaches --limit, or "unknown" when the search passes
--budget. explain prints, for each puzzle, a line "FILE:LINE", then one line
per step of elimination: what changed ("r3c5 = 7", "r6c1 r6c2 -4"; rows and
columns from 1) and why, then the verdict, after the candidate grid where
elimination stops; or with --format json one JSON object per step and one for
the verdict. rate prints one line per puzzle, fields set apart by tabs: the
puzzle, the easiest rules that solve it ("1 singles", "2 hidden",
"3 intersections", "4 subsets" or "5 beyond elimination"; "0 complete" for a
full board), then the steps of each rule; sort -t "<tab>" -k2,2n puts the
easiest first. Bad input gets one line "FILE:LINE: what is wrong" on standard
error; the other puzzles are still done.

Exit status: 0 when every puzzle was solved (or solvable) or complete, 1 when
any was not solvable by elimination (for explain, by its rules) or had no
solution, 2 on bad input or a usage error.
For count: 0 when every puzzle has exactly one solution, 1 when any has none,
several or an unknown number, 2 on bad input or a usage error.

generate prints new puzzles, one line each unless --format file says otherwise,
each with one solution: the rules named solve it by elimination, the rules
before them (singles, hidden, intersections, subsets, in that order) do not,
and no given, or no group of givens that --symmetry maps onto one another, can
be taken away without losing that. The same --seed gives the same puzzles on the
same build, whatever --jobs. Exit status: 0, or 1 when a size and rule set
yield no puzzle within a reasonable effort (said on standard error), 2 on a
usage error.
)";

const char* const programName = "velmoro2-cli";

EarlyExit usageError(const QString& what)
{
    return { usageStatus, {},
        QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
            .arg(QLatin1String(programName), what)
            .toUtf8() };
}

// The board and symmetry that generate asks for, into options; the usage error when a value is
// missing or unknown. The rules, which explain reads too, are read with the other options.
std::variant<bool, EarlyExit> readGenerateOptions(const QCommandLineParser& parser,
    const QCommandLineOption& sizeOption, const QCommandLineOption& rulesOption,
    const QCommandLineOption& symmetryOption, Options& options)
{
    if (!parser.isSet(sizeOption) || !parser.isSet(rulesOption))
        return usageError(QStringLiteral("generate needs --size and --rules"));
    const QString size = parser.value(sizeOption);
    const int base = size == QLatin1String("4") ? 2
        : size == QLatin1String("9")            ? 3
        : size == QLatin1String("16")           ? 4
        : size == QLatin1String("25")           ? 5
                                                : 0;
    if (base == 0)
        return usageError(QStringLiteral("--size is 4, 9, 16 or 25, not '%1'").arg(size));
    options.base = base;

    using generator::Symmetry;
    static const std::pair<const char*, Symmetry> symmetries[] = { { "none", Symmetry::none },
        { "rotate180", Symmetry::rotate180 }, { "rotate90", Symmetry::rotate90 },
        { "mirror", Symmetry::mirror }, { "diagonal", Symmetry::diagonal } };
    const QString symmetry = parser.value(symmetryOption);
    const auto symmetryFound = std::find_if(std::begin(symmetries), std::end(symmetries),
        [&](const auto& entry) { return symmetry == QLatin1String(entry.first); });
    if (symmetryFound == std::end(symmetries)) {
        return usageError(QStringLiteral("--symmetry is none, rotate180, rotate90, mirror or "
                                         "diagonal, not '%1'")
                              .arg(symmetry));
    }
    options.symmetry = symmetryFound->second;
    return true;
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
        "Solves, checks, explains or rates Sudoku puzzles from 4 x 4 to 25 x 25 by elimination "
        "alone, never by guessing, counts their solutions and makes new ones.\n\n"
        "  solve   fill every cell that elimination can, print the board and the verdict\n"
        "  check   prune the candidates and print the verdict\n"
        "  count   count the solutions with a search that guesses\n"
        "  explain tell why elimination places each digit, step by step\n"
        "  rate    tell the easiest rules that solve each puzzle\n"
        "  generate  make puzzles that need the rules asked"));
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
        QStringLiteral("solve, generate: print boards as \"lines\" (one line each) or as puzzle "
                       "\"file\"s; by default in the input's form, lines for generate. explain: "
                       "\"text\" (the default) or \"json\", JSON Lines."),
        QStringLiteral("form"));
    const QCommandLineOption verdictOption(QStringLiteral("verdict"),
        QStringLiteral("Print each verdict on standard output, after its board or candidate "
                       "grid, instead of on standard error."));
    const QCommandLineOption statsOption(QStringLiteral("stats"),
        QStringLiteral("Print a summary on standard error: puzzles read, how many of each "
                       "verdict, the time taken and puzzles per second."));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"),
        QStringLiteral("Note on standard error every line skipped as no puzzle: titles, "
                       "comments."));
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
    const QCommandLineOption sizeOption(QStringLiteral("size"),
        QStringLiteral("generate: the side of the board, 4, 9, 16 or 25."), QStringLiteral("side"));
    const QCommandLineOption rulesOption(QStringLiteral("rules"),
        QStringLiteral("explain: the rules elimination may use; generate: the rules the puzzles "
                       "need. Each set adds to the one before: \"singles\" (naked singles), "
                       "\"hidden\" (and hidden singles), \"intersections\" (and line and block "
                       "interplay) or \"subsets\" (and identical subsets: every rule, as solve "
                       "uses; the default for explain)."),
        QStringLiteral("set"));
    const QCommandLineOption countOption(QStringLiteral("count"),
        QStringLiteral("generate: how many puzzles to make (default 1)."), QStringLiteral("N"),
        QStringLiteral("1"));
    const QCommandLineOption symmetryOption(QStringLiteral("symmetry"),
        QStringLiteral("generate: the symmetry of the givens, \"none\" (the default), "
                       "\"rotate180\", \"rotate90\", \"mirror\" or \"diagonal\"."),
        QStringLiteral("kind"), QStringLiteral("none"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
        QStringLiteral("generate: start from this seed, a whole number, to make the same "
                       "puzzles again; by default every run differs."),
        QStringLiteral("S"));
    parser.addOptions({ modeOption, candidatesOption, formatOption, verdictOption, statsOption,
        verboseOption, jobsOption, uniqueOption, limitOption, budgetOption, sizeOption, rulesOption,
        countOption, symmetryOption, seedOption });
    parser.addPositionalArgument(QStringLiteral("command"),
        QStringLiteral("solve, check, count, explain, rate or generate."),
        QStringLiteral("command"));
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
        return usageError(
            QStringLiteral("name a command: solve, check, count, explain, rate or generate"));
    const QString command = positional.takeFirst();
    if (command == QLatin1String("solve"))
        options.command = Command::Solve;
    else if (command == QLatin1String("check"))
        options.command = Command::Check;
    else if (command == QLatin1String("count"))
        options.command = Command::Count;
    else if (command == QLatin1String("explain"))
        options.command = Command::Explain;
    else if (command == QLatin1String("rate"))
        options.command = Command::Rate;
    else if (command == QLatin1String("generate"))
        options.command = Command::Generate;
    else
        return usageError(QStringLiteral(
            "unknown command '%1': use solve, check, count, explain, rate or generate")
                              .arg(command));
    options.inputs = positional.isEmpty() ? QStringList { QStringLiteral("-") } : positional;

    const bool solving = options.command == Command::Solve;
    const bool checking = options.command == Command::Check;
    const bool counting = options.command == Command::Count;
    const bool explaining = options.command == Command::Explain;
    const bool generating = options.command == Command::Generate;
    if (generating) {
        if (!positional.isEmpty())
            return usageError(QStringLiteral("generate reads no puzzles"));
        options.inputs.clear();
        const std::variant<bool, EarlyExit> read
            = readGenerateOptions(parser, sizeOption, rulesOption, symmetryOption, options);
        if (const auto* early = std::get_if<EarlyExit>(&read))
            return *early;
    }
    for (const QCommandLineOption* generateOnly :
        { &sizeOption, &countOption, &symmetryOption, &seedOption }) {
        if (!generating && parser.isSet(*generateOnly)) {
            return usageError(QStringLiteral("--%1 goes with generate only")
                                  .arg(generateOnly->names().constLast()));
        }
    }
    for (const QCommandLineOption* checkOnly : { &modeOption, &candidatesOption, &uniqueOption }) {
        if (!checking && parser.isSet(*checkOnly)) {
            return usageError(
                QStringLiteral("--%1 goes with check only").arg(checkOnly->names().constLast()));
        }
    }
    if (!solving && !explaining && !generating && parser.isSet(formatOption))
        return usageError(QStringLiteral("--format goes with solve, explain or generate only"));
    if (!explaining && !generating && parser.isSet(rulesOption))
        return usageError(QStringLiteral("--rules goes with explain or generate only"));
    if (generating && parser.isSet(statsOption))
        return usageError(QStringLiteral("--stats does not go with generate"));
    if (!solving && !checking && parser.isSet(verdictOption))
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
    if (explaining && parser.isSet(formatOption)) {
        const QString form = parser.value(formatOption);
        options.json = form == QLatin1String("json");
        if (!options.json && form != QLatin1String("text"))
            return usageError(QStringLiteral("--format is text or json, not '%1'").arg(form));
    } else if (parser.isSet(formatOption)) {
        const QString form = parser.value(formatOption);
        if (form == QLatin1String("lines"))
            options.form = OutputForm::Lines;
        else if (form == QLatin1String("file"))
            options.form = OutputForm::File;
        else
            return usageError(QStringLiteral("--format is lines or file, not '%1'").arg(form));
    }
    if (parser.isSet(rulesOption)) {
        const QString rules = parser.value(rulesOption);
        const std::optional<RuleSet> named = ruleSetNamed(rules.toStdString());
        if (!named)
            return usageError(QStringLiteral("--rules is %1, not '%2'")
                                  .arg(QString::fromStdString(ruleSetNames()), rules));
        options.rules = *named;
    }
    bool jobsValid = false;
    options.jobs = parser.value(jobsOption).toInt(&jobsValid);
    if (!jobsValid || options.jobs < 1 || options.jobs > maxJobs) {
        return usageError(QStringLiteral("--jobs is a whole number from 1 to %1, not '%2'")
                              .arg(maxJobs)
                              .arg(parser.value(jobsOption)));
    }
    for (auto [option, value, most] : { std::tuple { &limitOption, &options.limit, maxCount },
             std::tuple { &budgetOption, &options.budget, maxCount },
             std::tuple { &countOption, &options.count, maxPuzzles } }) {
        bool valid = false;
        *value = parser.value(*option).toULongLong(&valid);
        if (!valid || *value < 1 || *value > most) {
            return usageError(QStringLiteral("--%1 is a whole number from 1 to %2, not '%3'")
                                  .arg(option->names().constLast())
                                  .arg(most)
                                  .arg(parser.value(*option)));
        }
    }
    if (parser.isSet(seedOption)) {
        bool valid = false;
        options.seed = parser.value(seedOption).toULongLong(&valid);
        if (!valid) {
            return usageError(
                QStringLiteral("--seed is a whole number from 0 to 18446744073709551615, not '%1'")
                    .arg(parser.value(seedOption)));
        }
    }
    options.candidates = parser.isSet(candidatesOption);
    options.unique = parser.isSet(uniqueOption);
    options.verdictOnStdout = parser.isSet(verdictOption);
    options.stats = parser.isSet(statsOption);
    options.verbose = parser.isSet(verboseOption);
    return options;
}
