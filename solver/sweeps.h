// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_SWEEPS_H
#define SOLVER_SWEEPS_H

#include "solver/grid.h"

// rowStep, columnStep and blockStep on a grid, for bases 2 to 5.
template <int Base> int sweepRows(Grid<Base>& grid, int doneRows);
template <int Base> int sweepColumns(Grid<Base>& grid, int doneColumns);
template <int Base> int sweepBlocks(Grid<Base>& grid, int doneBlocks);

#endif
