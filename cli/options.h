// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>

#include "generator/symmetry.h"
#include "solver/steplog.h"

#include <cstdint>
#include <optional>
#include <variant>

enum class Command { Solve, Check, Count, Explain, Rate, Generate };

enum class OutputForm { AsInput, Lines, File };

// What the command line asks for.
struct Options
{
    Command command = Command::Solve;
    int level = 2; // check: the pruning level of the pass that leaves the candidates
    bool candidates = false;
    bool unique = false; // check: count the solutions too
    std::uint64_t limit = 2; // count: how many solutions are enough to stop at
    std::uint64_t budget = 1'000'000; // count, check --unique: the search's nodes before "unknown"
    OutputForm form = OutputForm::AsInput;
    RuleSet rules = RuleSet::subsets; // explain, generate: the rules the engine runs with
    bool json = false; // explain: JSON Lines instead of text
    bool verdictOnStdout = false;
    bool stats = false;
    bool verbose = false; // a note for every line skipped as no puzzle
    int jobs = 1;
    QStringList inputs; // file names, "-" for standard input; never empty but for generate
    // generate: what to make, how many, and the seed that fixes them (none: a fresh one)
    int base = 3;
    generator::Symmetry symmetry = generator::Symmetry::none;
    std::uint64_t count = 1;
    std::optional<std::uint64_t> seed;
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
