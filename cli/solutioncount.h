// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"

#include <QByteArray>

#include <cstdint>

// The number of solutions of a puzzle as the companion prints it.
struct CountAnswer
{
    QByteArray words; // "0", "1", "N or more" at the limit, or "unknown (...)"
    bool unique = false; // exactly one solution, known for sure
};

// Counts the board's solutions with the search, up to limit, giving up after budget nodes. A
// given outside 1..side counts as one that no solution holds; in a position with candidates,
// only the solutions within them count.
CountAnswer countAnswer(const Board& board, std::uint64_t limit, std::uint64_t budget);
