// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/lineform.h"

#include "board/symbols.h"
#include "text/printable.h"

#include <QList>

#include <algorithm>

namespace {

int baseOfLength(qsizetype length)
{
    for (int base = 2; base <= 5; ++base) {
        if (length == base * base * base * base)
            return base;
    }
    return 0;
}

// The length in bytes of the UTF-8 character that begins at text[at]: a byte that begins no
// valid character is taken as a character of its own.
qsizetype characterLength(QByteArrayView text, qsizetype at)
{
    return std::max<qsizetype>(1, utf8Length(text, at));
}

// A character as a person can read it on a terminal: in quotes when it is printable, by its
// code when it is a control character, a bidirectional override or a byte that begins no UTF-8
// character.
QString shown(QByteArrayView character)
{
    const QString text = QString::fromUtf8(character);
    if (character.size() > 1 && !isUnsafeOnTerminal(text.toUcs4().value(0)))
        return QStringLiteral("\"%1\"").arg(text);
    if (character.size() > 1)
        return QStringLiteral("U+%1")
            .arg(text.toUcs4().value(0), 4, 16, QLatin1Char('0'))
            .toUpper();
    const auto first = static_cast<unsigned char>(character[0]);
    if (first >= 0x20 && first < 0x7f)
        return QStringLiteral("\"%1\"").arg(QLatin1Char(char(first)));
    return QStringLiteral("byte 0x%1").arg(first, 2, 16, QLatin1Char('0'));
}

bool drawsGrid(char c) { return c == ' ' || c == '\t' || c == '|' || c == '-' || c == '+'; }

QString digitRange(int side)
{
    if (side <= 9)
        return QStringLiteral("1 to %1").arg(side);
    return QStringLiteral("1 to 9 or A to %1").arg(QLatin1Char(symbolOf(side)));
}

}

qsizetype characterCount(QByteArrayView text)
{
    qsizetype count = 0;
    for (qsizetype at = 0; at < text.size(); ++count)
        at += static_cast<unsigned char>(text[at]) < 0x80 ? 1 : characterLength(text, at);
    return count;
}

bool hasPuzzleLength(QByteArrayView field)
{
    // Only a field of puzzle length in bytes can be one in characters, for the first non-ASCII
    // character already makes it a wrong puzzle; counting then tells the message its length.
    return baseOfLength(field.size()) != 0 || baseOfLength(characterCount(field)) != 0;
}

std::optional<QString> readLineForm(QByteArrayView text, Board& board, const char* subject)
{
    const qsizetype length = characterCount(text);
    board.base = baseOfLength(length);
    if (board.base == 0) {
        return QStringLiteral("%1 of %2 %3 is not a puzzle: a puzzle line holds 16, 81, 256 or "
                              "625 (4 x 4, 9 x 9, 16 x 16 or 25 x 25 cells)")
            .arg(QLatin1String(subject))
            .arg(length)
            .arg(length == 1 ? QLatin1String("character") : QLatin1String("characters"));
    }
    const int side = board.side();
    const int emptyCode = board.emptyCode();
    qsizetype at = 0;
    for (int index = 0; index < side * side; ++index) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const qsizetype bytes = byte < 0x80 ? 1 : characterLength(text, at);
        const int digit = bytes == 1 ? digitOfSymbol(byte) : -1;
        if (digit < 0 || digit > side) {
            return QStringLiteral("character %1 is %2: a cell of a %3 x %3 puzzle is %4, or \".\" "
                                  "or \"0\" when empty")
                .arg(index + 1)
                .arg(shown(text.sliced(at, bytes)))
                .arg(side)
                .arg(digitRange(side));
        }
        board.cells[index] = digit == 0 ? emptyCode : digit;
        at += bytes;
    }
    return std::nullopt;
}

QByteArray gridRowCells(QByteArrayView trimmed)
{
    QByteArray cells;
    for (const char c : trimmed) {
        if (!drawsGrid(c))
            cells += c;
    }
    const int side = int(cells.size());
    if (side != 4 && side != 9 && side != 16 && side != 25)
        return {};
    for (const char c : cells) {
        const int digit = digitOfSymbol(static_cast<unsigned char>(c));
        if (digit < 0 || digit > side)
            return {};
    }
    return cells;
}

bool drawsOnly(QByteArrayView trimmed)
{
    return !trimmed.isEmpty() && std::all_of(trimmed.begin(), trimmed.end(), drawsGrid);
}

void writeGrid(const Board& board, QByteArray& out)
{
    const int side = board.side();
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const int code = board.at(row, column);
            if (column > 0)
                out += ' ';
            out += board.isOpen(code) ? '.' : symbolOf(code);
        }
        out += '\n';
    }
}

void writeLineForm(const Board& board, QByteArray& out)
{
    const int cellCount = board.side() * board.side();
    const qsizetype start = out.size();
    out.resize(start + cellCount);
    char* text = out.data() + start;
    for (int index = 0; index < cellCount; ++index) {
        const int code = board.cells[index];
        text[index] = board.isOpen(code) ? '.' : symbolOf(code);
    }
}
