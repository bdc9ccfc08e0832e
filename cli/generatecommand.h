// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options.h"

// Makes the puzzles that options ask for on options.jobs threads and prints them in the order of
// their numbers, each from a random state of its own that the seed and its number fix. Returns
// the exit status: 0, or 1 when a puzzle could not be made, which stops the run there.
int runGenerate(const Options& options);
