// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/linereader.h"

#include <QIODevice>

#include <array>

std::optional<QString> readFileLine(QIODevice& device, bool* lineEnded)
{
    std::array<char, 128> buffer {};
    const qint64 length = device.readLine(buffer.data(), qint64(buffer.size()));
    if (length < 0)
        return std::nullopt;
    if (lineEnded)
        *lineEnded = length > 0 && buffer[length - 1] == '\n';
    // Bounded by what was read, so the text never runs past the bytes of this call.
    return QString::fromLatin1(buffer.data(), qsizetype(qstrnlen(buffer.data(), uint(length))));
}
