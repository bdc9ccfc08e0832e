// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <optional>

// The digits of a 9 x 9 board, row by row, 0 for an open cell.
using PuzzleDigits = std::array<int, 81>;

// Reads a whole 9 x 9 puzzle from text in one of the forms people copy puzzles in: one line of
// 81 cells; nine lines of nine cells, where spaces, "|", "-" and "+" only draw the grid and
// lines made of them alone are skipped; or a puzzle file's text, header line included. A cell
// is a digit 1 to 9, or "." or "0" for an open one. Returns nothing for text that is no whole
// puzzle in these forms: a file of another base, a short row, a cell value outside 1 to 9.
std::optional<PuzzleDigits> readPuzzleText(const QString& text);

// The board as one line of 81 characters, row by row: the digit of a digit cell, "." for an
// open cell (a code with openFlag set) and for a code outside 1 to 9. board must be 9 x 9.
QString puzzleLine(const int* const* board, int openFlag);
