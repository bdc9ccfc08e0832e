// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Text from outside (file names, titles, cells) goes into messages on a terminal, where a
// control character could move the cursor, recolour the screen or reverse the line. So it is
// shown the way a person can read it safely: what is not valid UTF-8 as "\xe9" per byte; C0 and
// C1 controls, DEL, line and paragraph separators, bidirectional marks, embeddings, overrides
// and isolates, and byte-order marks, as "\x1b" or "\u202e"; everything else as it is.

// The length in bytes of the UTF-8 character that begins at text[at], or 0 when the bytes there
// begin no valid character (a stray continuation, an overlong form, a surrogate, a cut-off end).
qsizetype utf8Length(QByteArrayView text, qsizetype at);

// Whether a character is one that must not reach a terminal as it is.
bool isUnsafeOnTerminal(char32_t character);

// The text as it is shown, UTF-8.
QByteArray printable(QByteArrayView text);

// The same, as a string to build a message with.
QString printableText(QByteArrayView text);
