// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"

#include <QString>

#include <optional>

// Proofs that a puzzle has no solution, in words that say where. Elimination only ever removes
// candidates that no solution can have, so a contradiction it runs into is one of the puzzle.

// Two givens with one digit in one unit, as "the givens hold 9 twice in column 9, at rows 1
// and 2".
std::optional<QString> clashingGivens(const Board& given);

// A contradiction on a board that elimination has worked on: an open cell without a candidate,
// a digit twice in a unit, or a digit that has no cell left in a unit. The words begin with what
// left the board so: "elimination leaves" unless told.
std::optional<QString> contradictionAfterElimination(
    const Board& worked, const QString& leaves = QStringLiteral("elimination leaves"));
