// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"
#include "verdict.h"

#include <QByteArray>

// Rates the puzzle by the easiest rule set that solves it and appends one line, its fields
// set apart by tabs so that a collection sorts with sort -t "<tab>":
//   the puzzle in the one-line form;
//   the rating, its rank first: "1 singles", "2 hidden", "3 intersections", "4 subsets",
//   "5 beyond elimination", or "0 complete" for a board without open cells;
//   the steps of each rule in the run with that set (the set of every rule beyond
//   elimination), each as "N naked", "N hidden", "N pointing", "N claiming", "N subsets".
// Returns the outcome: solved for every rating but the last two.
Outcome ratePuzzle(const Board& puzzle, QByteArray& out);
