// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "verdict.h"

// A position with candidates: solved cells, and open cells holding the candidates a person left
// them. The marks only remove, so the position's solutions are the solutions of its solved cells
// that give every open cell one of its candidates. The engine reads solved cells alone; the
// marks are kept by taking what it leaves in each open cell less what they crossed out, placing
// what that forces (a cell with one candidate left, a digit with one place left in a unit) as
// solved cells, and running it again until nothing more is forced.

// The position's solved cells, every open cell empty: what the engine reads.
Board solvedCellsOf(const Board& position);

// judge for a position: board is left as elimination and the marks leave it, and a position
// that the engine solves with a digit the marks rule out has no solution.
Judgement judgePosition(const Options& options, bool solving, const Board& position, Board& board);
