// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"

#include <QByteArray>

// Appends a grid for people to read: a digit cell shows its digit, an open cell the characters
// of its candidates ("-" for none), in columns as wide as the widest cell; blocks are set apart
// by "|" and by lines of "-". Each line ends with a line feed.
void writeCandidateGrid(const Board& board, QByteArray& out);
