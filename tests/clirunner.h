// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// What one run of the command-line companion gave.
struct CliRun
{
    bool finished = false; // it ended by itself, without crashing, in the time allowed
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A board of the given base as a puzzle file is written: the base, then every cell followed by
// one space, "." for an empty one. cells holds a character a cell, as in the one-line form.
QByteArray fileText(int base, const QByteArray& cells);

// A qqwing "simple" puzzle, which elimination solves, and qqwing's solution of it: the first
// row of tests/data/qqwing-simple.csv. Both are empty when the file cannot be read.
struct SimplePuzzle
{
    QByteArray puzzle;
    QByteArray solution;
};
SimplePuzzle simplePuzzle();

// The companion built beside the tests.
QString cliProgram();

// Runs a bash script with the arguments as $1, $2..., standard input closed, for what a run
// of the companion needs a shell for: bytes in arguments, pipelines, ignored signals.
CliRun runShell(const QString& script, const QStringList& arguments);

// Runs the companion with the arguments, standard input fed from input,
// in the given working directory (the test's own when empty).
CliRun runCli(
    const QStringList& arguments, const QByteArray& input = {}, const QString& directory = {});
