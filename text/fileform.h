// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The puzzle file form as the companion reads it: the window's header, rows and cell tokens,
// with whole lines of any length and, unlike the window, every cell checked against the size.

// The base that a header line gives, when the line, trimmed of blanks, is a number of one or
// two digits; a longer number is a one-line puzzle or a row of digits, not a header.
std::optional<int> headerBase(QByteArrayView trimmed);

// Why a header's base is refused, or nothing for a base from 2 to 5.
std::optional<QString> baseFault(int base);

// Whether a line, trimmed of blanks, can be a row: two parts or more, each "." or a number.
bool looksLikeRow(QByteArrayView trimmed);

// Reads row `row` of a puzzle file into board, whose base is set: exactly side cells separated
// by single spaces, blanks around the row allowed; a cell is "." (open) or a number from 1 to
// side. Returns what is wrong, in plain words; the cells before the fault stay stored.
std::optional<QString> readFileRow(QByteArrayView trimmed, int row, Board& board);

// Appends the board as a puzzle file, written the way the window saves one.
void writePuzzleFile(const Board& board, QByteArray& out);
