// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board.h"
#include "inputfault.h"

#include <QByteArray>

#include <optional>

// Reads a puzzle file of any base from 2 to 5, by the window's rules for the header, the rows
// and the cell tokens (numbers are not range-checked), into board. Returns the first fault.
std::optional<InputFault> readPuzzleFile(const QByteArray& bytes, Board& board);

// Appends the board as a puzzle file, written the way the window saves one.
void writePuzzleFile(const Board& board, QByteArray& out);
