// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"

#include "rules/ladder.h"

#include <QByteArray>

#include <optional>

struct Options;

// The ladder's grid of a puzzle as it stands, to explain or rate from there: the givens with the
// candidates their units leave, or a position with its marks less what its solved cells rule
// out. A position's solved cell whose digit a peer still holds is a digit the person has just
// written in, or sees alone in its cell: it stays open with that one candidate, so that the
// ladder shows it as the naked single it is before its peers lose the digit.
rules::Grid gridAsItStands(const Board& puzzle);

// "no solution: WHERE" for a puzzle as solve tells it, or nothing when it may have one; the marks
// of a position are judged as solve judges them.
std::optional<QByteArray> noSolutionVerdict(const Options& options, const Board& puzzle);

// The ladder's limits for a puzzle: the options' rules, and unique rectangles only on a puzzle
// with exactly one solution within its marks, counted only when the rules reach them; with
// corners missing a digit only when its solved cells alone have one solution too.
rules::Limits limitsFor(const Options& options, const Board& puzzle);
