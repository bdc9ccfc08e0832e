// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/puzzletext.h"

#include "board/board.h"
#include "files/puzzlereader.h"

#include <QBuffer>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int side = 9;

bool drawsTheGrid(QChar c)
{
    return c.isSpace() || c == QLatin1Char('|') || c == QLatin1Char('-') || c == QLatin1Char('+');
}

// The cells of the text, row lines of one length each, read in order; nothing when a character
// is no cell.
std::optional<PuzzleDigits> readCells(const QStringList& lines)
{
    PuzzleDigits digits {};
    size_t cell = 0;
    for (const QString& line : lines) {
        for (const QChar c : line) {
            if (c == QLatin1Char('.') || c == QLatin1Char('0'))
                digits[cell] = 0;
            else if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
                digits[cell] = c.digitValue();
            else
                return std::nullopt;
            ++cell;
        }
    }
    return digits;
}

// The lines of cells of a one-line or nine-line puzzle, without what draws the grid.
QStringList cellLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QString cells;
        for (const QChar c : line) {
            if (!drawsTheGrid(c))
                cells += c;
        }
        if (!cells.isEmpty())
            lines << cells;
    }
    return lines;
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
    const QStringList lines = cellLines(text);
    const bool oneLine = lines.size() == 1 && lines.first().size() == side * side;
    const bool nineLines = lines.size() == side
        && std::all_of(
            lines.cbegin(), lines.cend(), [](const QString& line) { return line.size() == side; });
    if (oneLine || nineLines) {
        if (std::optional<PuzzleDigits> digits = readCells(lines))
            return digits;
    }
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
