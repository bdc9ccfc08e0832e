// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"
#include "options.h"
#include "verdict.h"

#include <QByteArray>

// Solves the puzzle with the rules the options pick and appends why each digit was placed or
// candidate removed, in the order the engine did it, as text or JSON Lines (stepjson.h). The
// text opens with a line naming the puzzle, where ("FILE:LINE"), and ends with the verdict;
// where elimination stops, the candidate grid comes before it; a blank line follows. Returns
// the puzzle's outcome.
Outcome explainPuzzle(
    const Options& options, const QByteArray& where, const Board& puzzle, QByteArray& out);
