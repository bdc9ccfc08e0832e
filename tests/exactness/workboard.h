// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TESTS_EXACTNESS_WORKBOARD_H
#define TESTS_EXACTNESS_WORKBOARD_H

#include "boardmatrix.h"
#include "solver/state.h"

// Points the solver state at a board, as an entry point does before its first run, so that
// the solver's routines can be called one by one.
inline void workOn(exactness::BoardMatrix& board, int level = 1, int cycle = 1)
{
    workBoard = board.matrix();
    workBase = board.base();
    workSide = board.side();
    workOpenFlag = board.openFlag();
    cycleCount = cycle;
    setPruningLevel(level);
}

#endif
