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

// The companion built beside the tests.
QString cliProgram();

// Runs the companion with the arguments, standard input fed from input,
// in the given working directory (the test's own when empty).
CliRun runCli(
    const QStringList& arguments, const QByteArray& input = {}, const QString& directory = {});
