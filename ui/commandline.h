// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

// The window's program takes one argument of its own, a puzzle file to open at start, and the
// toolkit's standard options. --help and --version are answered before any display is opened,
// so both work where there is none.

// The text that --help, --help-all or --version ask for, to be printed on standard output
// before the program ends; nothing when the program should go on to its window. Unknown options
// are no error: they are left to the toolkit, which ignores what it does not know either.
std::optional<QByteArray> answerWithoutWindow(int& argc, char** argv);

// The puzzle file named among the arguments, once the application object has taken the
// toolkit's options and their values out of them; empty when none is named. Arguments after
// the first file are ignored.
QString namedPuzzleFile(const QStringList& arguments);
