// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

#include <optional>

enum class InputFormat {
    Lines, // one-line puzzles, one per line
    File, // one puzzle file
};

// Tells the format from the first line that holds something: a one-line puzzle holds no space
// and at least 16 characters (a 4 x 4 board), while a puzzle file opens with a short header
// giving the base. No value when no line holds anything.
std::optional<InputFormat> detectFormat(QByteArrayView bytes);

// The line, from 1, of the first zero byte, which no text holds: the input is binary data.
std::optional<int> zeroByteLine(QByteArrayView bytes);
