// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "inputformat.h"

#include "contentlines.h"

#include <algorithm>

namespace {

// Judges an input by its bytes alone: whether it is binary, and whether its first line with
// content looks like a one-line puzzle or like the header of a puzzle file.
constexpr qsizetype shortestPuzzleLine = 16;

}

std::optional<InputFormat> detectFormat(QByteArrayView bytes)
{
    std::optional<InputFormat> format;
    forEachContentLine(bytes, [&format](int, QByteArrayView text) {
        const bool spaced = text.contains(' ') || text.contains('\t');
        format
            = !spaced && text.size() >= shortestPuzzleLine ? InputFormat::Lines : InputFormat::File;
        // False ends the walk, so later lines have no say.
        return false;
    });
    return format;
}

std::optional<int> zeroByteLine(QByteArrayView bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    if (zero < 0)
        return std::nullopt;
    return int(std::count(bytes.begin(), bytes.begin() + zero, '\n')) + 1;
}
