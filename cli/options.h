// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include "generator/symmetry.h"
#include "print/booklet.h"
#include "solver/steplog.h"

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

struct Options;

// An option as one command takes it: by itself, or only beside another option of that command.
struct OptionUse
{
    const char* name;
    const char* onlyWith = nullptr;
};

// A command of the companion, a row of the one table of commands (options.cpp): its name and
// its line in the help, the options it takes and those it needs, and what it does. Everything
// the command line says is checked against the table before the command runs.
struct Command
{
    const char* name;
    const char* summary;
    std::vector<OptionUse> options;
    std::vector<const char*> needed;
    bool readsPuzzles = true;
    // Runs the command and returns the exit status.
    int (*run)(const Options& options) = nullptr;
    // The words of its verdicts; count's have no "complete" and no "no solution".
    const char* solvedWords = "solved";
    const char* notSolvableWords = "not solvable by elimination";
    bool tellsCompleteAndNoSolution = true;
};

// How boards are printed; a grid only as the input's form.
enum class OutputForm { AsInput, Lines, File, Grid };

// What the command line asks for.
struct Options
{
    const Command* command = nullptr;
    int level = 2; // check: the pruning level of the pass that leaves the candidates
    bool candidates = false;
    bool unique = false; // check: count the solutions too
    std::uint64_t limit = 2; // count: how many solutions are enough to stop at
    std::uint64_t budget = 1'000'000; // count, check --unique: the search's nodes before "unknown"
    OutputForm form = OutputForm::AsInput;
    RuleSet rules = RuleSet::forcing; // explain, generate: the rules used, the ladder's included
    bool json = false; // explain: JSON Lines instead of text
    bool allSteps = false; // explain: list every step of the puzzle as it stands, none applied
    bool verdictOnStdout = false;
    bool stats = false;
    bool verbose = false; // a note for every line skipped as no puzzle
    int jobs = 1;
    // File names as their bytes, "-" (at most once) for standard input; never empty for a
    // command that reads puzzles.
    QByteArrayList inputs;
    // generate: what to make, how many, and the seed that fixes them (none: a fresh one)
    int base = 3;
    generator::Symmetry symmetry = generator::Symmetry::none;
    std::uint64_t count = 1;
    std::optional<std::uint64_t> seed;
    // print: where the booklet goes ("-" for standard output), and what it shows
    QString output;
    int perPage = 4;
    print::Paper paper = print::Paper::local;
    QString title;
    bool solutions = false;
    bool rate = false;
};

// The program's whole answer when the command line asks for no puzzle work: help, the version,
// or a usage error.
struct EarlyExit
{
    int status = 0;
    QByteArray out;
    QByteArray err;
};

// Reads the command line as main receives it.
std::variant<Options, EarlyExit> parseOptions(int& argc, char* argv[]);
