// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "linesplitter.h"

#include <algorithm>

namespace {

// Bounds how much of a line is held: text past longestLine bytes is dropped, and the line is
// flagged as too long unless only blanks were dropped. keep gathers a line that comes in pieces;
// line numbers a finished one.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool holdsOnlyBlanks(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), isBlank);
}

}

void LineSplitter::keep(QByteArrayView piece)
{
    // Looks at the whole piece, since a zero byte may lie in the part that is dropped.
    partialZero = partialZero || piece.contains('\0');
    const qsizetype room = std::max<qsizetype>(0, longestLine - partial.size());
    partial += piece.first(std::min(room, piece.size()));
    if (piece.size() > room)
        partialTooLong = partialTooLong || !holdsOnlyBlanks(piece.sliced(room));
}

TextLine LineSplitter::line(QByteArrayView text, bool tooLong, bool zeroByte)
{
    TextLine line;
    line.number = ++lineCount;
    if (line.number == 1 && text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    line.zeroByte = zeroByte || text.contains('\0');
    line.tooLong = tooLong;
    if (text.size() > longestLine) {
        line.tooLong = line.tooLong || !holdsOnlyBlanks(text.sliced(longestLine));
        text = text.first(longestLine);
    }
    line.text = text;
    return line;
}
