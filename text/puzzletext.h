// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <optional>

// The digits of a 9 x 9 board, row by row, 0 for an open cell.
using PuzzleDigits = std::array<int, 81>;

// Reads a whole 9 x 9 puzzle from text in any form the companion reads one (inputsource.h): one
// line of 81 cells, with a rating, a hash or a CSV solution beside it; nine lines of nine
// cells, where blanks, "|", "-" and "+" only draw the grid; a puzzle file's text; titles and
// comments around them. A puzzle file is read as the window's Open reads it as well. A cell is
// a digit 1 to 9, or "." or "0" for an open one. Returns nothing for text that is no whole
// puzzle, or more than one: a file of another base, a short row, a cell value outside 1 to 9.
std::optional<PuzzleDigits> readPuzzleText(const QString& text);

// The board as one line of 81 characters, row by row: the digit of a digit cell, "." for an
// open cell (a code with openFlag set) and for a code outside 1 to 9. board must be 9 x 9.
QString puzzleLine(const int* const* board, int openFlag);
