// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/printable.h"

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

// Trusts its caller: utf8Length() must have returned this length for the same place, since neither
// the bounds nor the continuation bytes are checked here.
char32_t decoded(QByteArrayView text, qsizetype at, qsizetype length)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte keeps only its payload bits: 0x1f for two bytes, 0x0f for three, 0x07 for
    // four. So E2 80 AE gives 2, then 0x80, then 0x202e.
    char32_t character = length == 1 ? lead : lead & (0x7f >> length);
    for (qsizetype next = at + 1; next < at + length; ++next)
        character = (character << 6) | (static_cast<unsigned char>(text[next]) & 0x3f);
    return character;
}

void appendCode(const char* prefix, unsigned code, int digits, QByteArray& out)
{
    out += prefix;
    out += QByteArray::number(code, 16).rightJustified(digits, '0');
}

}

qsizetype utf8Length(QByteArrayView text, qsizetype at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;
    // 0xc0 and 0xc1 could only begin overlong two-byte forms, and bytes from 0xf5 only characters
    // past 0x10ffff. That is why the overlong test below needs no case for two bytes.
    const qsizetype length = lead >= 0xc2 && lead <= 0xdf ? 2
        : lead >= 0xe0 && lead <= 0xef                    ? 3
        : lead >= 0xf0 && lead <= 0xf4                    ? 4
                                                          : 0;
    // Must come before the loop, which reads up to text[at + length - 1].
    if (length == 0 || at + length > text.size())
        return 0;
    for (qsizetype next = at + 1; next < at + length; ++next) {
        if (!isContinuation(static_cast<unsigned char>(text[next])))
            return 0;
    }
    const char32_t character = decoded(text, at, length);
    const bool overlong
        = (length == 3 && character < 0x800) || (length == 4 && character < 0x10000);
    const bool surrogate = character >= 0xd800 && character <= 0xdfff;
    return overlong || surrogate || character > 0x10ffff ? 0 : length;
}

bool isUnsafeOnTerminal(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) // C0, DEL and C1 controls
        || c == 0x061c || c == 0x200e || c == 0x200f // bidirectional marks
        || (c >= 0x2028 && c <= 0x202e) // line and paragraph separators, embeddings, overrides
        || (c >= 0x2066 && c <= 0x2069) // isolates
        // A byte-order mark shows nothing, and decoding drops it at the start of a string.
        || c == 0xfeff;
}

QByteArray printable(QByteArrayView text)
{
    QByteArray shown;
    shown.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = utf8Length(text, at);
        if (length == 0) {
            // Steps over one byte only, so that a good character right after a broken one
            // survives: E9 followed by "a" comes out as "\xe9a".
            appendCode("\\x", static_cast<unsigned char>(text[at]), 2, shown);
            ++at;
            continue;
        }
        const char32_t character = decoded(text, at, length);
        if (!isUnsafeOnTerminal(character))
            shown += text.sliced(at, length);
        else if (character < 0x80)
            appendCode("\\x", unsigned(character), 2, shown);
        else
            appendCode("\\u", unsigned(character), 4, shown);
        at += length;
    }
    return shown;
}

// printable() leaves only valid UTF-8 and has already spelled out byte-order marks, so the
// decoding here loses nothing.
QString printableText(QByteArrayView text) { return QString::fromUtf8(printable(text)); }
