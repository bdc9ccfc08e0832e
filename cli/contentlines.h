// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

#include <cstring>

// Calls visit(line, text) for every line of bytes that holds something, line counted from 1 and
// text trimmed of spaces, tabs and carriage returns at both ends. Blank lines and comment lines,
// whose text begins with "#", are skipped. Stops early when visit returns false.
template <typename Visit> void forEachContentLine(QByteArrayView bytes, Visit visit)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    for (int line = 1; at < end; ++line) {
        const auto* feed = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
        const char* const lineEnd = feed ? feed : end;
        const char* first = at;
        const char* last = lineEnd;
        while (first < last && isBlank(*first))
            ++first;
        while (last > first && isBlank(last[-1]))
            --last;
        if (first < last && *first != '#' && !visit(line, QByteArrayView(first, last - first)))
            return;
        at = lineEnd + 1;
    }
}
