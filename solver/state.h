// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_STATE_H
#define SOLVER_STATE_H

// The solver state: the board of the current call, its size, the cycle under way and the rule
// switches that a pruning level sets. Each thread has its own copy, zero when the thread
// starts; the entry points overwrite the board and its size on every call, while the switches
// keep their values from one call to the next. constinit lets other files reach the variables
// directly instead of through a per-access initialisation check.
extern thread_local constinit int** workBoard;
extern thread_local constinit int workBase;
extern thread_local constinit int workSide;
extern thread_local constinit int workOpenFlag;
extern thread_local constinit int cycleCount;
extern thread_local constinit int fillDigits;
extern thread_local constinit bool hiddenSingleRule;
extern thread_local constinit bool blockLineRule;
extern thread_local constinit bool subsetRule;

// Sets the four switches for a level from 0 (every rule, digits written) to 4 (naked singles
// only). Any other level changes nothing.
void setPruningLevel(int level);

// Gives the empty code to every cell at or above the open flag, so that no candidate mask of an
// earlier call carries over. Digit cells, and codes below the open flag, are not touched.
void resetOpenCells(int** board);

// The diagnostic sink: it discards what it is given.
inline void trace(const char*, int = 0) { }

#endif
