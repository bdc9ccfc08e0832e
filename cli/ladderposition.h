// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"

#include "rules/grid.h"

// The ladder's grid of a puzzle as it stands, to explain or rate from there: the givens with the
// candidates their units leave, or a position with its marks less what its solved cells rule
// out. A position's solved cell whose digit a peer still holds is a digit the person has just
// written in, or sees alone in its cell: it stays open with that one candidate, so that the
// ladder shows it as the naked single it is before its peers lose the digit.
rules::Grid gridAsItStands(const Board& puzzle);
