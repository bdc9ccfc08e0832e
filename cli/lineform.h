// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The one-line form: a whole puzzle on one line, one character per cell, row by row. Its length
// gives the size: 16 characters for 4 x 4, 81 for 9 x 9, 256 for 16 x 16 and 625 for 25 x 25.
// A digit is 1 to 9, then A to P (either case) for 10 to 25; "." or "0" is an empty cell.

// Reads one line, without its line end, into board. Returns what is wrong with it, in plain
// words, when it is not a puzzle line; board is then left half-filled.
std::optional<QString> readLineForm(QByteArrayView line, Board& board);

// Appends the board as one line, without a line end: "." for an open cell. Returns what is
// wrong, appending nothing, when a cell holds a code that the form has no character for (a
// number outside 1..side, which only a puzzle file can give).
std::optional<QString> writeLineForm(const Board& board, QByteArray& out);
