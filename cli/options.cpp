// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

#include "commands.h"

#include "text/printable.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace {

// Turns the command line into Options, or into an EarlyExit with a status and the text to print.
// Two tables drive it: one says which options a command takes and needs, the other how an option
// is read, and the help and the usage errors are built from them too. parseOptions has Qt split
// the arguments, answers help and version, lets commandOf pick the command and its inputs, then
// has readOptions check and store the rest. The command must be known before the values are read,
// since --format means different things to different commands.
constexpr int usageStatus = 2;
constexpr int maxJobs = 256;
// 10^18 stays below the largest signed 64-bit number, about 9.2 * 10^18.
constexpr std::uint64_t maxCount = 1'000'000'000'000'000'000;
// generate.cpp casts the count to signed types and numbers its puzzles with qsizetype; a thousand
// million fits even where that type has 32 bits.
constexpr std::uint64_t maxPuzzles = 1'000'000'000;

// A raw string: line breaks and backslashes reach the reader as typed here, so "\x1b" is shown as
// four characters, and the lines must be wrapped by hand. Limits and words quoted in it are plain
// text that does not follow the tables when they change.
const char* const epilogue = R"(
Input: any mix of one-line puzzles and puzzle files, told apart line by line.
  One-line puzzles, one per line, a character per cell, row by row. The length
  gives the size: 16 characters for 4 x 4, 81 for 9 x 9, 256 for 16 x 16 and
  625 for 25 x 25. Digits are 1 to 9, then A to P (either case) for 10 to 25,
  so 16 x 16 uses 1-9 and A-G and 25 x 25 uses 1-9 and A-P; "." or "0" is an
  empty cell. The puzzle is the line's first field, up to a blank or a comma;
  what follows it (a rating, a comment, a CSV solution) is ignored. A line of
  a hash, then the puzzle, is read as well.
  A grid: a line per row, each of as many cells as the grid has rows (4, 9, 16
  or 25), cells as in a one-line puzzle; blanks, "|", "-" and "+" only draw
  the grid, and lines that only draw it are skipped. solve prints it as a grid.
  A puzzle file: a line with the base (2 to 5), then one line per row of cells
  separated by single spaces, "." for an empty cell, each a number from 1 to
  the side. Puzzle files may follow one another; a line right after a file's
  last row must begin a puzzle or be blank.
  A position with candidates, as a grid or as a line. The grid is what check
  --candidates prints: a line of side fields per row, each the candidates of
  one cell; a single digit is a solved cell, "-" a cell without candidates;
  the characters | - + . : ' * only draw borders and are ignored. The line
  has side characters per cell (729 for 9 x 9; 64, 4096 or 15625): the digit
  where it is a candidate, "." or "0" where not. The marks only remove:
  solve and check run elimination on the solved cells, take away what the
  marks crossed out, place what that forces and go on; marks that leave a
  cell or a unit without a place for a digit, or cross out a digit the solved
  cells place, give "no solution". count counts the solutions within the marks.
  Blank lines, lines that begin with "#", and text whose first field holds no
  digit and no "." (a title, a CSV header) are skipped. A UTF-8 byte-order
  mark is skipped; CR, LF and CR LF all end a line. A line of more than 65,536
  bytes, blanks or not, is bad input unless it begins with "#". Standard input
  is read once: naming "-" twice is a usage error.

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
the verdict. Past subsets, where elimination stops on a puzzle with one
solution, the steps go on with the rules people use: fish, wings, chains,
forcing. A puzzle without solution ends with "no solution: WHERE" as solve
says it. explain --all lists, in the same forms, every step that the rules
see in the puzzle as it stands, doing none: the easiest rule's first, each
instance on its own line, then "N steps" ("no step" when there is none); of
the forcing rules, the last resort, only the first that finds a step. A
position with candidates is explained and rated from where it stands, with
the rules people use: the first step explain gives is the first --all lists,
and a solved cell whose digit a peer still holds is shown as a naked single.
Unique rectangles are used only on a puzzle with exactly one solution within
its marks. rate prints one line per puzzle, fields set apart by tabs: the
puzzle, the easiest rules that solve it ("1 singles", "2 hidden",
"3 intersections", "4 subsets", "5 fish", "6 wings", "7 chains", "8 forcing"
or "9 beyond elimination"; "0 complete" for a full board), its difficulty on
the explainer scale ("3.2"; "-" when no rule solves it), then the steps of each
rule of elimination; sort -t "<tab>" -k2,2n puts the easiest first. A puzzle
without solution gets no line, but "FILE:LINE: no solution: WHERE" on standard
error, as solve says it. Bad input gets one line "FILE:LINE: what is wrong" on
standard error; the other puzzles are still done. Names and text from the input
show control characters, bidirectional overrides and bytes that are not UTF-8
by their code ("\x1b", "\u202e").

Exit status: 0 when every puzzle was solved (or solvable) or complete, 1 when
any was not solvable by elimination (for explain, by its rules; for explain
--all, had no step) or had no solution, 2 on bad input or a usage error. When
the output cannot be written (a full disk, a closed pipe), every command stops
at once, says so and exits with 2.
For count: 0 when every puzzle has exactly one solution, 1 when any has none,
several or an unknown number, 2 on bad input or a usage error.

print writes the puzzles as one PDF booklet, the grids as large as the page
allows, a page number on every page; with --solutions, each puzzle's solution
after them, numbered alike, or why it has none (a puzzle without exactly one
solution also gets a line on standard error, and exit status 1). The same
puzzles and options give the same bytes; the creation date is that of
SOURCE_DATE_EPOCH, or none. An output that cannot be written is an error with
exit status 2, and leaves no file behind.

generate prints new puzzles, one line each unless --format file says otherwise,
each with one solution: the rules named solve it by elimination, the rules
before them (singles, hidden, intersections, subsets, fish, wings, chains,
forcing, in that order) do not,
and no given, or no group of givens that --symmetry maps onto one another, can
be taken away without losing that. The same --seed gives the same puzzles on the
same build, whatever --jobs. Exit status: 0, or 1 when a size and rule set
yield no puzzle within a reasonable effort (said on standard error), 2 on a
usage error.
)";

// Used for the usage errors and the version line. generate.cpp spells the same name out in a
// message of its own, so a new name has to go into both.
const char* const programName = "velmoro2-cli";

// The one table of commands, in the order the help lists them.
const std::vector<Command> commands {
    { "solve", "fill every cell that elimination can, print the board and the verdict",
        { { "format" }, { "verdict" }, { "stats" }, { "verbose" }, { "jobs" } }, {}, true,
        solveCommand },
    { "check", "prune the candidates and print the verdict",
        { { "mode" }, { "candidates" }, { "verdict" }, { "stats" }, { "verbose" }, { "jobs" },
            { "unique" }, { "budget", "unique" } },
        {}, true, checkCommand, "solvable" },
    { "count", "count the solutions with a search that guesses",
        { { "stats" }, { "verbose" }, { "jobs" }, { "limit" }, { "budget" } }, {}, true,
        countCommand, "one solution", "none, several or unknown", false },
    { "explain", "tell why elimination places each digit, step by step",
        { { "format" }, { "stats" }, { "verbose" }, { "jobs" }, { "rules" }, { "all" } }, {}, true,
        explainCommand },
    { "rate", "tell the easiest rules that solve each puzzle",
        { { "stats" }, { "verbose" }, { "jobs" } }, {}, true, rateCommand },
    { "generate", "make puzzles that need the rules asked",
        { { "format" }, { "jobs" }, { "size" }, { "rules" }, { "count" }, { "symmetry" },
            { "seed" } },
        { "size", "rules" }, false, generateCommand },
    { "print", "write the puzzles as a PDF booklet to print, with their solutions if asked",
        { { "stats" }, { "verbose" }, { "jobs" }, { "output" }, { "per-page" }, { "paper" },
            { "title" }, { "solutions" }, { "rate" } },
        { "output" }, true, printCommand, "printed", "printed without its solution" },
};

// The text goes into the third field of EarlyExit, while help and version fill the second. Both
// values are put in by a single arg call, so a "%1" that the user typed and what quotes is not
// replaced in turn.
EarlyExit usageError(const QString& what)
{
    return { usageStatus, {},
        QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
            .arg(QLatin1String(programName), what)
            .toUtf8() };
}

// Arguments are taken byte for byte as Latin-1, so that a file name comes back as the very bytes
// given, UTF-8 or not; what a message quotes of them is decoded as UTF-8, and shown safely.
QString quoted(const QString& argument) { return printableText(argument.toLatin1()); }

using Error = std::optional<QString>;

// Reads a decimal number within least and most, both included. On a refusal it returns the message
// and leaves into as it was, so the caller's default survives.
Error wholeNumber(
    const char* name, const QString& value, std::uint64_t least, std::uint64_t most, auto& into)
{
    bool valid = false;
    // valid turns false for an empty value, for "-1", for "4x" and for a number past 64 bits, so
    // none of these reaches the range check as a stray 0.
    const std::uint64_t number = value.toULongLong(&valid);
    if (!valid || number < least || number > most) {
        // "--jobs 300" gives "--jobs is a whole number from 1 to 256, not '300'". The user's text
        // is filled in last, because each later arg call would also replace a place marker found
        // inside it.
        return QStringLiteral("--%1 is a whole number from %2 to %3, not '%4'")
            .arg(QLatin1String(name))
            .arg(least)
            .arg(most)
            .arg(quoted(value));
    }
    // The type of into is a reference here, which the cast must not keep. The cast itself checks
    // nothing, so most has to fit the target type.
    into = static_cast<std::remove_reference_t<decltype(into)>>(number);
    return std::nullopt;
}

// One of the words a value may be; the error lists them all.
template <typename Value>
Error oneOf(const char* name, const QString& value,
    std::initializer_list<std::pair<const char*, Value>> words, Value& into)
{
    // The words are collected on the way for the error message; a match returns before they are
    // used. The comparison is exact, so "A4" is not taken for "a4".
    QStringList names;
    for (const auto& [word, meaning] : words) {
        if (value == QLatin1String(word)) {
            into = meaning;
            return std::nullopt;
        }
        names << QLatin1String(word);
    }
    // The last word is split off to stand after "or", which needs a list of at least two words to
    // read well and of at least one to work at all. For "a4" and "letter", the value "a5" gives
    // "--paper is a4 or letter, not 'a5'".
    const QString last = names.takeLast();
    return QStringLiteral("--%1 is %2 or %3, not '%4'")
        .arg(QLatin1String(name), names.join(QStringLiteral(", ")), last, quoted(value));
}

// An option: its names, the name of its value (none for a switch), its help, and how its value
// goes into the options; returns the usage error of a value it refuses.
struct Option
{
    // The long name must come last: readOptions takes the last name to look the option up in the
    // command table, so { "j", "jobs" } is known there as "jobs".
    QStringList names;
    const char* valueName;
    const char* help;
    // Null for a switch. readOptions calls it whenever isSet is null, so a row of the table must
    // set one of the two. It may rely on options.command, which is chosen by then.
    Error (*read)(const QString& value, Options& options);
    bool Options::*isSet = nullptr; // a switch: what it turns on
};

using generator::Symmetry;

// The one table of options, in the order the help lists them.
const std::vector<Option> optionTable {
    { { "mode" }, "mode",
        "check: the rules that prune the candidates shown with --candidates, \"avanzato\" "
        "(singles and line and block interplay; the default) or \"base\" (naked singles "
        "only). The verdict is the same with both.",
        [](const QString& value, Options& options) {
            // The wider set of rules has the smaller number: "avanzato" stores 2 and "base" stores
            // 4. Code that compares levels has to keep that in mind.
            return oneOf("mode", value, { { "base", 4 }, { "avanzato", 2 } }, options.level);
        } },
    { { "candidates" }, nullptr, "check: print a grid of the candidates left in every cell.",
        nullptr, &Options::candidates },
    { { "format" }, "form",
        "solve, generate: print boards as \"lines\" (one line each) or as puzzle \"file\"s; "
        "by default in the input's form, lines for generate. explain: \"text\" (the "
        "default) or \"json\", JSON Lines.",
        [](const QString& value, Options& options) {
            // One option fills two different fields: explain chooses between text and JSON through
            // json, the other commands choose a board form through form. The command is recognised
            // by its function, so renaming it in the table changes nothing here.
            if (options.command->run == explainCommand)
                return oneOf(
                    "format", value, { { "text", false }, { "json", true } }, options.json);
            return oneOf("format", value,
                { { "lines", OutputForm::Lines }, { "file", OutputForm::File } }, options.form);
        } },
    { { "verdict" }, nullptr,
        "Print each verdict on standard output, after its board or candidate grid, instead "
        "of on standard error.",
        nullptr, &Options::verdictOnStdout },
    { { "stats" }, nullptr,
        "Print a summary on standard error: puzzles read, how many of each verdict, the time "
        "taken and puzzles per second.",
        nullptr, &Options::stats },
    { { "verbose" }, nullptr,
        "Note on standard error every line skipped as no puzzle: titles, comments.", nullptr,
        &Options::verbose },
    { { "j", "jobs" }, "N", "Work on N threads (default 1); the output keeps the input's order.",
        [](const QString& value, Options& options) {
            return wholeNumber("jobs", value, 1, maxJobs, options.jobs);
        } },
    { { "unique" }, nullptr,
        "check: add the number of solutions (0, 1 or \"2 or more\") to the verdict, on its "
        "line.",
        nullptr, &Options::unique },
    { { "limit" }, "N", "count: stop at N solutions and print \"N or more\" (default 2).",
        [](const QString& value, Options& options) {
            return wholeNumber("limit", value, 1, maxCount, options.limit);
        } },
    { { "budget" }, "N",
        "count, check --unique: give up a puzzle whose search tries more than N candidates, "
        "and print \"unknown\" (default 1000000).",
        [](const QString& value, Options& options) {
            return wholeNumber("budget", value, 1, maxCount, options.budget);
        } },
    { { "size" }, "side", "generate: the side of the board, 4, 9, 16 or 25.",
        [](const QString& value, Options& options) {
            // The user names the side, but the base is stored: "9" becomes 3, and generate.cpp
            // gets the side back as 3 * 3.
            return oneOf(
                "size", value, { { "4", 2 }, { "9", 3 }, { "16", 4 }, { "25", 5 } }, options.base);
        } },
    { { "rules" }, "set",
        "explain: the rules elimination may use; generate: the rules the puzzles need. Each "
        "set adds to the one before: \"singles\" (naked singles), \"hidden\" (and hidden "
        "singles), \"intersections\" (and line and block interplay), \"subsets\" (and "
        "identical subsets: every rule, as solve uses), \"fish\" (and X-Wing, Swordfish, "
        "Jellyfish, with fins too), \"wings\" (and Skyscraper, 2-String Kite, empty rectangle, "
        "XY-, XYZ- and W-Wing), \"chains\" (and colouring, chains, ALS-XZ, unique rectangles) "
        "or \"forcing\" (and forcing chains and nets: everything, the default for explain).",
        [](const QString& value, Options& options) -> Error {
            // The accepted names and the list in the error both come from the rule set functions,
            // not from this table. Only the help text above has to be kept in step by hand.
            const std::optional<RuleSet> named = ruleSetNamed(value.toStdString());
            if (!named) {
                return QStringLiteral("--rules is %1, not '%2'")
                    .arg(QString::fromStdString(ruleSetNames()), quoted(value));
            }
            // The sets are ordered, each adding to the one before, and limitsFor in
            // ladderposition.cpp relies on that when it compares the value with RuleSet::chains.
            options.rules = *named;
            return std::nullopt;
        } },
    { { "all" }, nullptr,
        "explain: list every step the rules see in the puzzle as it stands, givens or a "
        "position, none of them done: the easiest rule's first, then \"N steps\".",
        nullptr, &Options::allSteps },
    { { "count" }, "N", "generate: how many puzzles to make (default 1).",
        [](const QString& value, Options& options) {
            return wholeNumber("count", value, 1, maxPuzzles, options.count);
        } },
    { { "symmetry" }, "kind",
        "generate: the symmetry of the givens, \"none\" (the default), \"rotate180\", "
        "\"rotate90\", \"mirror\" or \"diagonal\".",
        [](const QString& value, Options& options) {
            return oneOf("symmetry", value,
                { { "none", Symmetry::none }, { "rotate180", Symmetry::rotate180 },
                    { "rotate90", Symmetry::rotate90 }, { "mirror", Symmetry::mirror },
                    { "diagonal", Symmetry::diagonal } },
                options.symmetry);
        } },
    { { "seed" }, "S",
        "generate: start from this seed, a whole number, to make the same puzzles again; by "
        "default every run differs.",
        [](const QString& value, Options& options) {
            // The whole 64-bit range is allowed, 0 included, so no number is left over to mean
            // "not given".
            std::uint64_t seed = 0;
            const Error error
                = wholeNumber("seed", value, 0, std::numeric_limits<std::uint64_t>::max(), seed);
            // Storing the number gives options.seed a value, which is how generateCommand tells a
            // chosen seed, even 0, from none. After a refused value this stores 0, but the error
            // returned with it ends the parsing and the options are dropped.
            options.seed = seed;
            return error;
        } },
    { { "output" }, "file", "print: the PDF file to write, \"-\" for standard output.",
        [](const QString& value, Options& options) -> Error {
            // Taken byte for byte, as the inputs are.
            options.output = QFile::decodeName(value.toLatin1());
            // No name is refused at this point, as nothing is opened yet.
            return std::nullopt;
        } },
    { { "per-page" }, "N", "print: puzzles on a page, 1, 2, 4 (the default) or 6.",
        [](const QString& value, Options& options) {
            return oneOf("per-page", value, { { "1", 1 }, { "2", 2 }, { "4", 4 }, { "6", 6 } },
                options.perPage);
        } },
    { { "paper" }, "size",
        "print: \"a4\" or \"letter\"; by default the paper of the locale, A4 where it names "
        "none.",
        [](const QString& value, Options& options) {
            return oneOf("paper", value,
                { { "a4", print::Paper::a4 }, { "letter", print::Paper::letter } }, options.paper);
        } },
    { { "title" }, "text", "print: a title on top of every page, and the document's.",
        [](const QString& value, Options& options) -> Error {
            // The argument holds one character per byte, so it is turned back into bytes and then
            // decoded. An "é" typed in UTF-8 arrives as two characters, becomes the bytes C3 A9
            // again and is read as one letter.
            options.title = QString::fromUtf8(value.toLatin1());
            return std::nullopt;
        } },
    { { "solutions" }, nullptr,
        "print: add the solutions, small, on pages of their own after the puzzles.", nullptr,
        &Options::solutions },
    { { "rate" }, nullptr, "print: put each puzzle's rating under it, as rate gives it.", nullptr,
        &Options::rate },
};

// "a, b or c".
QString listed(const QStringList& words, const char* conjunction = "or")
{
    // One word stands alone and an empty list gives an empty string; this also keeps words.last()
    // below from being called on an empty list.
    if (words.size() < 2)
        return words.join(QString());
    return QStringLiteral("%1 %2 %3")
        .arg(words.mid(0, words.size() - 1).join(QStringLiteral(", ")), QLatin1String(conjunction),
            words.last());
}

QString commandNames()
{
    QStringList names;
    for (const Command& command : commands)
        names << QLatin1String(command.name);
    return listed(names);
}

// Finds how a command uses an option, given by its long name without dashes. Null means that the
// command does not take it. The pointer leads into the command's own list, so it is good for as
// long as the command is.
const OptionUse* useOf(const Command& command, const QString& option)
{
    const auto found = std::find_if(command.options.begin(), command.options.end(),
        [&](const OptionUse& use) { return option == QLatin1String(use.name); });
    return found == command.options.end() ? nullptr : &*found;
}

// Which commands take an option, from the table: "--budget goes with count or check --unique
// only", or "--stats does not go with generate" when all but one take it.
QString misplaced(const QString& option)
{
    // Commands fall into three groups: those that take the option freely, those that take it
    // beside another option, and those that do not take it. For "budget" these are count, then
    // "check --unique", then the rest.
    QStringList plain, conditional, without;
    for (const Command& command : commands) {
        const OptionUse* use = useOf(command, option);
        if (!use)
            without << QLatin1String(command.name);
        else if (use->onlyWith)
            conditional << QStringLiteral("%1 --%2").arg(
                QLatin1String(command.name), QLatin1String(use->onlyWith));
        else
            plain << QLatin1String(command.name);
    }
    // The short form is kept for options with no conditional use, since naming only the one
    // command left out would hide that another command needs a second option as well.
    if (without.size() == 1 && conditional.isEmpty())
        return QStringLiteral("--%1 does not go with %2").arg(option, without.first());
    // Free uses are listed before conditional ones, whatever the order of the table, so count
    // comes before "check --unique" although check is the earlier row.
    return QStringLiteral("--%1 goes with %2 only").arg(option, listed(plain + conditional));
}

QString description()
{
    QString text = QStringLiteral(
        "Solves, checks, explains or rates Sudoku puzzles from 4 x 4 to 25 x 25 by elimination "
        "alone, never by guessing, counts their solutions, makes new ones and prints them.\n");
    // Two spaces or more after each name, so that a manual page made from the help gives each
    // command a paragraph of its own.
    qsizetype width = 0;
    // The longest name sets the column. With "generate" that is 8 characters, so "rate" is filled
    // up with 4 spaces and then gets the 2 of the pattern, and all summaries start at the same
    // place.
    for (const Command& command : commands)
        width = std::max(width, qsizetype(qstrlen(command.name)));
    for (const Command& command : commands) {
        text += QStringLiteral("\n  %1  %2")
                    .arg(QString::fromLatin1(command.name).leftJustified(width),
                        QLatin1String(command.summary));
    }
    return text;
}

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    arguments.reserve(argc);
    // Latin-1 maps each of the 256 byte values to the character of the same number, so toLatin1
    // later restores the bytes exactly. The program's name at index 0 is kept because
    // QCommandLineParser::parse expects it first and skips it.
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLatin1(argv[index]);
    return arguments;
}

// The command and what it reads, from the positional arguments.
std::variant<Options, EarlyExit> commandOf(QStringList positional)
{
    // This has to come before takeFirst, which must not be called on an empty list.
    if (positional.isEmpty())
        return usageError(QStringLiteral("name a command: %1").arg(commandNames()));
    const QString name = positional.takeFirst();
    Options options;
    // options.command points into the static table, so the pointer stays good for the whole run,
    // also in copies of the options.
    for (const Command& command : commands) {
        if (name == QLatin1String(command.name))
            options.command = &command;
    }
    if (!options.command) {
        return usageError(
            QStringLiteral("unknown command '%1': use %2").arg(quoted(name), commandNames()));
    }
    // File names given to a command that reads none, such as "generate a.txt", are an error
    // instead of being dropped silently. On success inputs stays empty, without the "-" that the
    // other commands get by default.
    if (!options.command->readsPuzzles) {
        if (!positional.isEmpty())
            return usageError(QStringLiteral("%1 reads no puzzles").arg(name));
        return options;
    }
    // Standard input cannot be rewound, so a second "-" would find nothing left. Naming an
    // ordinary file twice is allowed.
    if (positional.count(QStringLiteral("-")) > 1)
        return usageError(QStringLiteral("\"-\" (standard input) can be read only once"));
    if (positional.isEmpty())
        positional << QStringLiteral("-");
    // Goes back to the bytes of the command line, so that a file name that is not UTF-8 still
    // names its file.
    for (const QString& input : positional)
        options.inputs << input.toLatin1();
    return options;
}

// The options given, into options, checked against the tables: what the command needs, what
// goes with it, and the values.
Error readOptions(const QCommandLineParser& parser, Options& options)
{
    // commandOf has set the pointer; it is not checked again here. The function makes three
    // passes: needed options, misplaced options, then values. A value is therefore read only once
    // the set of options as a whole makes sense.
    const Command& command = *options.command;
    // The names are collected whether given or not, so the message tells the full need: "generate
    // --size 9" gives "generate needs --size and --rules".
    QStringList needed;
    bool missing = false;
    for (const char* name : command.needed) {
        needed << QStringLiteral("--%1").arg(QLatin1String(name));
        missing = missing || !parser.isSet(QLatin1String(name));
    }
    if (missing) {
        return QStringLiteral("%1 needs %2")
            .arg(QLatin1String(command.name), listed(needed, "and"));
    }
    // The walk follows the table, so of several misplaced options the first in the table is
    // reported, not the first one typed.
    for (const Option& option : optionTable) {
        const QString name = option.names.constLast();
        const OptionUse* use = useOf(command, name);
        // An option is misplaced when the command does not take it, or takes it only beside
        // another that is absent. "check --budget 5" fails on the second ground and passes once
        // --unique is added.
        if (parser.isSet(name)
            && (!use || (use->onlyWith && !parser.isSet(QLatin1String(use->onlyWith)))))
            return misplaced(name);
    }
    for (const Option& option : optionTable) {
        const QString name = option.names.constLast();
        // An option that was not given keeps the default that Options starts with.
        if (!parser.isSet(name))
            continue;
        // A switch is turned on through its member pointer and has no value to read. For the
        // others, parser.value returns the last one when an option is repeated, so "--jobs 2
        // --jobs 4" works on 4 threads.
        if (option.isSet)
            options.*option.isSet = true;
        else if (const Error error = option.read(parser.value(name), options))
            return error;
    }
    return std::nullopt;
}
}

// Returns either complete options or what to print before leaving, and prints nothing itself. argc
// is taken by reference because QCoreApplication keeps a reference to it.
std::variant<Options, EarlyExit> parseOptions(int& argc, char* argv[])
{
    QCommandLineParser parser;
    parser.setApplicationDescription(description());
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    for (const Option& option : optionTable) {
        // Giving a value name is what makes Qt expect a value after the option; without one it is
        // a switch. The two kinds of row in the table must therefore differ in valueName as well
        // as in isSet.
        parser.addOption(option.valueName
                ? QCommandLineOption(
                    option.names, QLatin1String(option.help), QLatin1String(option.valueName))
                : QCommandLineOption(option.names, QLatin1String(option.help)));
    }
    // The positional arguments declared here only shape the help. Qt does not check them when
    // parsing; commandOf does.
    parser.addPositionalArgument(QStringLiteral("command"),
        QStringLiteral("%1.").arg(commandNames()), QStringLiteral("command"));
    parser.addPositionalArgument(QStringLiteral("FILE"),
        QStringLiteral("Puzzles to read; none, or \"-\", reads standard input."),
        QStringLiteral("[FILE...]"));

    // parse only reports a failure, whereas process would print it and end the program. Its error
    // text can repeat what the user typed, so it goes through quoted like other input.
    if (!parser.parse(argumentsOf(argc, argv)))
        return usageError(quoted(parser.errorText()));
    // addHelpOption also adds "help-all" but returns only the plain help option, so the second
    // name is asked for by itself. Help is answered before the command is looked at, so it works
    // without one and next to a wrong one.
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
        // Making the application object costs a noticeable share of a short run's start-up;
        // only the help needs it, for the program's name in the usage line.
        const QCoreApplication application(argc, argv);
        // The help text is built while application still exists, as the object lives until the
        // return is done.
        return EarlyExit { 0, parser.helpText().toUtf8() + epilogue, {} };
    }
    // VELMORO2_VERSION is joined to the strings beside it by the compiler, so it has to be defined
    // as a string literal, quotes included.
    if (parser.isSet(versionOption))
        return EarlyExit { 0, QByteArray(programName) + " " VELMORO2_VERSION "\n", {} };

    std::variant<Options, EarlyExit> parsed = commandOf(parser.positionalArguments());
    // This points into parsed, so what readOptions stores is already in the value returned below.
    // A null pointer means that commandOf gave an EarlyExit, which is passed on unchanged.
    Options* options = std::get_if<Options>(&parsed);
    if (!options)
        return parsed;
    // A failure here replaces the half-filled options by a usage error, so the caller does not see
    // them.
    if (const Error error = readOptions(parser, *options))
        return usageError(*error);
    return parsed;
}
