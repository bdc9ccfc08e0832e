// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "lineform.h"

#include "symbols.h"

namespace {

// Converts between a board and its one-line text, taking the size from the length alone: 81 is 3
// to the fourth power, so the base is 3. Reading settles the base first, since the side and the
// code of an empty cell follow from it, then checks and stores cell by cell. Writing goes the
// other way. Both return faults as text for a person, counting from 1.
int baseOfLength(qsizetype length)
{
    for (int base = 2; base <= 5; ++base) {
        if (length == base * base * base * base)
            return base;
    }
    return 0;
}

// A byte as a person can read it on a terminal: the character in quotes when it is printable
// ASCII, its code otherwise.
QString shown(unsigned char byte)
{
    if (byte >= 0x20 && byte < 0x7f)
        return QStringLiteral("\"%1\"").arg(QLatin1Char(char(byte)));
    return QStringLiteral("byte 0x%1").arg(byte, 2, 16, QLatin1Char('0'));
}

QString digitRange(int side)
{
    if (side <= 9)
        return QStringLiteral("1 to %1").arg(side);
    // For side 16 this gives "1 to 9 or A to G".
    return QStringLiteral("1 to 9 or A to %1").arg(QLatin1Char(symbolOf(side)));
}

}

std::optional<QString> readLineForm(QByteArrayView line, Board& board)
{
    board.base = baseOfLength(line.size());
    if (board.base == 0) {
        return QStringLiteral("a line of %1 characters is not a puzzle: a puzzle line holds 16, "
                              "81, 256 or 625 (4 x 4, 9 x 9, 16 x 16 or 25 x 25 cells)")
            .arg(line.size());
    }
    const int side = board.side();
    const int emptyCode = board.emptyCode();
    for (qsizetype index = 0; index < line.size(); ++index) {
        // Plain char may be signed; as unsigned, a byte such as 0xC3 stays 195 for the lookup and
        // for the message.
        const auto byte = static_cast<unsigned char>(line[index]);
        const int digit = digitOfSymbol(byte);
        // The side matters too: "5" is a digit, but a 4 x 4 board refuses it.
        if (digit < 0 || digit > side) {
            return QStringLiteral("character %1 is %2: a cell of a %3 x %3 puzzle is %4, or \".\" "
                                  "or \"0\" when empty")
                .arg(index + 1)
                .arg(shown(byte))
                .arg(side)
                .arg(digitRange(side));
        }
        board.cells[index] = digit == 0 ? emptyCode : digit;
    }
    return std::nullopt;
}

std::optional<QString> writeLineForm(const Board& board, QByteArray& out)
{
    const int side = board.side();
    const int cellCount = side * side;
    const qsizetype start = out.size();
    out.resize(start + cellCount);
    // Taken after the resize, which may move the buffer.
    char* text = out.data() + start;
    for (int index = 0; index < cellCount; ++index) {
        const int code = board.cells[index];
        if (board.isOpen(code)) {
            text[index] = '.';
        } else if (code >= 1 && code <= side) {
            text[index] = symbolOf(code);
        } else {
            // Takes back the cells written so far, so that a failure leaves out as it was.
            out.truncate(start);
            // On a 9 x 9 board, index 12 is row 2, column 4.
            return QStringLiteral("row %1, column %2 holds %3, which the one-line form cannot "
                                  "show (write it as a puzzle file)")
                .arg(index / side + 1)
                .arg(index % side + 1)
                .arg(code);
        }
    }
    return std::nullopt;
}
