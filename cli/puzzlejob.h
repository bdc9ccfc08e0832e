// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options.h"
#include "puzzlescanner.h"
#include "verdict.h"

#include <QByteArray>

#include <optional>

// Works on one item of an input named label, on the calling thread's solver state, and appends
// what it gives. A puzzle is solved, checked, explained, rated or counted: the board, the
// candidate grid, the explanation, the rating, the count and, with --verdict, the verdict go to
// out; the verdict otherwise goes to err as "FILE:LINE: ...". A fault goes to err and adds
// nothing to out. A skipped line gets a note on err with --verbose, and no outcome.
std::optional<Outcome> runItem(const Options& options, const QByteArray& label,
    const InputItem& item, QByteArray& out, QByteArray& err);
