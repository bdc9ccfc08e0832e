// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// Positions with candidates, as people exchange the board they are stuck on. A solved cell
// holds its digit; an open cell holds the open flag, bit 0 and the bits of its candidates, so
// that a cell with every candidate holds the empty code.
//
// The candidate line: side positions a cell, row by row (729 characters for 9 x 9; 64, 4096 and
// 15625 for the other sizes); position d of a cell holds digit d where it is a candidate, "."
// or "0" where it is not. A cell with one candidate is a solved cell.
//
// The candidate grid: a line of side fields per row, separated by blanks, each the candidates of
// one cell in any order; a field of one digit is a solved cell, a field "-" an open cell without
// candidates. The border characters | - + . : ' * are ignored wherever they stand, so grids drawn
// by other programs read too, and lines of nothing else are skipped.

// Whether a field has the length of a candidate line.
bool hasCandidateLineLength(QByteArrayView field);

// Reads a candidate line into board. Returns what is wrong, in plain words; board is then left
// half-filled.
std::optional<QString> readCandidateLine(
    QByteArrayView text, Board& board, const char* subject = "a line");

// Whether a line, trimmed of blanks, holds border characters only, one at least a line's
// ("-", ":", "'" or "*"), such as the frame around a grid: ". . . | . . ." is a row of a grid.
bool isBorderLine(QByteArrayView trimmed);

// The cells of a line of a candidate grid: its fields stripped of the border characters around
// them, those that held nothing else left out; "-" is kept as an empty cell, and "." as it is, a
// puzzle file's open cell that no grid holds.
std::vector<QByteArrayView> gridFields(QByteArrayView trimmed);

// The base of the grid of candidates whose row a line can be: side fields each made of digit
// symbols or "-", one of them at least with other than one symbol (a grid row of one digit a
// cell is read as givens); 0 for any other line.
int gridBaseOfCandidateRow(const std::vector<QByteArrayView>& fields);

// Reads the fields of row `row` of a candidate grid into board, whose base is set. Returns what
// is wrong, in plain words.
std::optional<QString> readGridRow(
    const std::vector<QByteArrayView>& fields, int row, Board& board);

// Whether any open cell of the board has lost a candidate: a position, not only givens.
bool hasMarks(const Board& board);

// Appends the board as a candidate line, without a line end: a solved cell as its digit alone.
void writeCandidateLine(const Board& board, QByteArray& out);
