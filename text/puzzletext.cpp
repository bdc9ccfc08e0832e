// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/puzzletext.h"

#include "text/inputsource.h"

#include "board/board.h"
#include "files/puzzlereader.h"

#include <QBuffer>

namespace {

constexpr int side = 9;

// The one 9 x 9 puzzle of the text as the companion reads it; nothing when the text holds a
// fault, no puzzle, more than one, or one of another size. Titles and comments may come with it.
std::optional<PuzzleDigits> readAsTheCompanion(const QString& text)
{
    InputReader reader;
    InputReader::Items items;
    reader.feed(text.toUtf8(), items);
    reader.end(items);
    const InputItem* found = nullptr;
    for (const InputItem& item : items) {
        if (item.kind == InputItem::Kind::Fault)
            return std::nullopt;
        if (item.kind == InputItem::Kind::Puzzle) {
            if (found)
                return std::nullopt;
            found = &item;
        }
    }
    if (!found || found->board.base != 3)
        return std::nullopt;
    PuzzleDigits digits {};
    for (size_t cell = 0; cell < digits.size(); ++cell)
        digits[cell] = cellcode::digitOf(found->board.cells[cell], side);
    return digits;
}

// A puzzle file's text as the file reader reads it; the window takes base 3 only.
std::optional<PuzzleDigits> readFileText(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    PuzzleReader reader(buffer);
    if (reader.readBase() != 3)
        return std::nullopt;
    PuzzleDigits digits {};
    bool inRange = true;
    const int open = 0;
    const std::optional<PuzzleFault> fault
        = reader.readRows(side, open, [&digits, &inRange](int row, int column, int code) {
              // A file may hold any number; a pasted board is read for the window alone.
              inRange = inRange && code >= 0 && code <= side;
              digits[size_t(row * side + column)] = code;
          });
    if (fault || !inRange)
        return std::nullopt;
    return digits;
}

}

std::optional<PuzzleDigits> readPuzzleText(const QString& text)
{
    if (std::optional<PuzzleDigits> digits = readAsTheCompanion(text))
        return digits;
    // What the window's Open reads, it reads pasted too, with whatever follows the last row.
    return readFileText(text);
}

QString puzzleLine(const int* const* board, int openFlag)
{
    QString line;
    line.reserve(side * side);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const int code = board[row][column];
            const bool digit = !cellcode::hasOpenFlag(code, openFlag) && code >= 1 && code <= side;
            line += digit ? QChar(u'0' + code) : QLatin1Char('.');
        }
    }
    return line;
}
