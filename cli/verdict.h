// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options.h"

// What became of one puzzle.
enum class Outcome {
    BadInput, // it could not be read, or its board could not be printed
    NotSolvable, // elimination fails on it; for count, none, several or unknown
    Solvable, // elimination resolves every open cell; for count, exactly one solution
    Complete, // it had no open cell, and every unit holds each digit once; never for count
};

// The outcome of an engine result: 2, 1 or 0 (and -1, which a call without a selected cell
// never gives, as not solvable).
Outcome outcomeOf(int result);

// The verdict's words as the command says them; empty for BadInput.
const char* verdictWords(Command command, Outcome outcome);
