// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "input.h"
#include "options.h"
#include "verdict.h"

#include <QByteArray>

// Reads the task's puzzle, solves or checks it on the calling thread's solver state, or counts
// its solutions, and appends what it gives: the board, the candidate grid, the count and, with
// --verdict, the verdict to out; the verdict otherwise, and any fault, to err as
// "FILE:LINE: ...". A puzzle that fails adds nothing to out.
Outcome runTask(
    const Options& options, const Input& input, const Task& task, QByteArray& out, QByteArray& err);
