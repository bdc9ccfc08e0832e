// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The one-line form: a whole puzzle on one line, one character per cell, row by row. Its length
// gives the size: 16 characters for 4 x 4, 81 for 9 x 9, 256 for 16 x 16 and 625 for 25 x 25.
// A digit is 1 to 9, then A to P (either case) for 10 to 25; "." or "0" is an empty cell.

// The number of characters of UTF-8 text; a byte that begins no valid character counts as one.
qsizetype characterCount(QByteArrayView text);

// Whether a field of text has the length of a puzzle in the one-line form.
bool hasPuzzleLength(QByteArrayView field);

// Reads a puzzle written in the one-line form into board. Returns what is wrong with it, in
// plain words, when it is not a puzzle; board is then left half-filled. The text is the whole
// line, or the field of a longer line that holds the puzzle (subject then says so in the
// message, as "a first field").
std::optional<QString> readLineForm(
    QByteArrayView text, Board& board, const char* subject = "a line");

// Appends the board as one line, without a line end: "." for an open cell.
void writeLineForm(const Board& board, QByteArray& out);

// The grid form: a puzzle as side lines of side cells, written as in the one-line form. Blanks,
// "|", "-" and "+" only draw the grid, and lines drawn with them alone are skipped, so nine
// lines of "5 3 . | . 7 . | . . ." read as well as nine lines of "53..7....".

// The cells of a grid row, without what draws the grid: side characters for a side of 4, 9,
// 16 or 25, each a cell of that side. Empty when the line is no grid row.
QByteArray gridRowCells(QByteArrayView trimmed);

// Whether a line holds only what draws a grid, as "------+-------+------".
bool drawsOnly(QByteArrayView trimmed);

// Appends the board as a grid: a line per row, its cells set apart by single spaces.
void writeGrid(const Board& board, QByteArray& out);
