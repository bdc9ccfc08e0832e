// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <variant>

enum class Command { Solve, Check, Count };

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
    bool verdictOnStdout = false;
    bool stats = false;
    int jobs = 1;
    QStringList inputs; // file names, "-" for standard input; never empty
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
