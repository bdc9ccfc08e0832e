// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "verdict.h"

#include "text/puzzlescanner.h"

#include <QByteArray>

struct Options;

// The companion's commands, one file each, as the table of commands (options.cpp) names them.
// Each runs the whole command and returns the exit status.
int solveCommand(const Options& options);
int checkCommand(const Options& options);
int countCommand(const Options& options);
int explainCommand(const Options& options);
int rateCommand(const Options& options);
int generateCommand(const Options& options);
int printCommand(const Options& options);

// rate's work on one puzzle, whose rating print puts under the puzzle.
Outcome ratePuzzle(const Options& options, const QByteArray& label, const InputItem& puzzle,
    QByteArray& out, QByteArray& err);
// The same for a position with candidates, which the ladder rates from where it stands.
Outcome ratePosition(const Options& options, const QByteArray& label, const InputItem& position,
    QByteArray& out, QByteArray& err);
// "3.2": a difficulty in tenths as a number with one decimal, as rate prints it.
QByteArray weightWords(int tenths);
