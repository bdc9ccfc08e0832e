// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/linesplitter.h"

#include <algorithm>

void LineSplitter::keep(QByteArrayView piece)
{
    partialZero = partialZero || piece.contains('\0');
    const qsizetype room = std::max<qsizetype>(0, longestLine - partial.size());
    partial += piece.first(std::min(room, piece.size()));
    partialTooLong = partialTooLong || piece.size() > room;
}

TextLine LineSplitter::line(QByteArrayView text, bool tooLong, bool zeroByte)
{
    TextLine line;
    line.number = ++lineCount;
    // The limit counts a byte-order mark too, as keep() does, which sees no line's start.
    line.tooLong = tooLong || text.size() > longestLine;
    line.zeroByte = zeroByte || text.contains('\0');
    text = text.first(std::min(text.size(), longestLine));
    if (!started && text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    started = true;
    line.text = text;
    return line;
}
