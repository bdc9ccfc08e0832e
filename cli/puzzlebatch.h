// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options.h"
#include "verdict.h"

#include "text/puzzlescanner.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Where a puzzle is, as messages name it: "FILE:LINE".
QByteArray placeOf(const QByteArray& label, qint64 line);

// Appends "FILE:LINE: what" and a line end; without the line when it is 0, for an input that
// could not be read at all.
void appendMessage(QByteArray& err, const QByteArray& label, qint64 line, const QString& what);

// What a command does with one puzzle of the input named label, on the calling thread's solver
// state: appends what it prints to out and err and returns the puzzle's outcome.
using PuzzleWork = Outcome (*)(const Options& options, const QByteArray& label,
    const InputItem& puzzle, QByteArray& out, QByteArray& err);

// Takes what work appended to out, in the inputs' order, in place of standard output.
using OutTaker = std::function<void(const QByteArray& out)>;

// Reads the inputs the options name as they come, hands each puzzle to work on the threads that
// --jobs asks for and prints what it gives in the inputs' order (or hands out to take, when
// given); bad input, and with --verbose the lines skipped as no puzzle, get a line on standard
// error. Reading stops at the first failed write. Returns the exit status.
int runOnPuzzles(const Options& options, PuzzleWork work, const OutTaker& take = {});
