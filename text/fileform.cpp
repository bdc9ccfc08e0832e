// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/fileform.h"

#include "files/puzzlefault.h"
#include "files/puzzlewriter.h"
#include "text/printable.h"

#include <QIODevice>
#include <QTextStream>

#include <algorithm>
#include <array>

namespace {

constexpr int smallestBase = 2;
constexpr int largestBase = 5;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isNumber(QByteArrayView token)
{
    // One sign is allowed, but a sign alone leaves nothing and is no number. A "-" field of a
    // candidate grid thus keeps its line from looking like a row of a puzzle file.
    if (token.startsWith('-') || token.startsWith('+'))
        token = token.sliced(1);
    // Ten digits hold any int; longer runs of digits are one-line puzzles.
    return !token.isEmpty() && token.size() <= 10
        && std::all_of(token.begin(), token.end(), isDigit);
}

QString cellFault(int row, int column, QByteArrayView token)
{
    PuzzleFault fault;
    fault.kind = PuzzleFault::Kind::InvalidValue;
    fault.row = row;
    fault.column = column;
    fault.token = printableText(token);
    return describePuzzleFault(fault);
}

}

std::optional<int> headerBase(QByteArrayView trimmed)
{
    // With two digits at most, toInt can't overflow. The range isn't judged here: "7" is still a
    // header, which baseFault then refuses by name.
    if (trimmed.isEmpty() || trimmed.size() > 2
        || !std::all_of(trimmed.begin(), trimmed.end(), isDigit))
        return std::nullopt;
    return trimmed.toInt();
}

std::optional<QString> baseFault(int base)
{
    if (base >= smallestBase && base <= largestBase)
        return std::nullopt;
    return QStringLiteral("base %1 is not supported: the base is 2 to 5, for boards from 4 x 4 to "
                          "25 x 25")
        .arg(base);
}

bool looksLikeRow(QByteArrayView trimmed)
{
    int parts = 0;
    qsizetype at = 0;
    while (at < trimmed.size()) {
        qsizetype end = at;
        while (end < trimmed.size() && trimmed[end] != ' ' && trimmed[end] != '\t')
            ++end;
        const QByteArrayView token = trimmed.sliced(at, end - at);
        // A puzzle written without blanks, such as "53..7....", is one token that is neither "."
        // nor a number, so it fails here.
        if (token != "." && !isNumber(token))
            return false;
        ++parts;
        at = end;
        // A run of blanks or tabs is one gap here, unlike in readFileRow, so a badly spaced row
        // still counts as a row.
        while (at < trimmed.size() && (trimmed[at] == ' ' || trimmed[at] == '\t'))
            ++at;
    }
    return parts >= 2;
}

std::optional<QString> readFileRow(QByteArrayView trimmed, int row, Board& board)
{
    const int side = board.side();
    // Every space separates two cells, so "1  2" has three parts, and its empty middle one is
    // refused below as an invalid value. Having at least side parts also keeps the start of each
    // token within the line.
    const qsizetype parts = trimmed.count(' ') + 1;
    if (parts < side) {
        return QStringLiteral("row %1 has too few cells (cells are separated by single spaces)")
            .arg(row + 1);
    }
    qsizetype at = 0;
    for (int column = 0; column < side; ++column) {
        qsizetype end = trimmed.indexOf(' ', at);
        if (end < 0)
            end = trimmed.size();
        const QByteArrayView token = trimmed.sliced(at, end - at);
        at = end + 1;
        if (token == ".") {
            board.at(row, column) = board.emptyCode();
            continue;
        }
        bool isInt = false;
        const int value = token.toInt(&isInt);
        // Text that is no int and zero share one fault. Other numbers outside the range, such as
        // 12 or -3 on a 9 x 9 board, get the message below that names the limits.
        if (!isInt || value == 0)
            return cellFault(row, column, token);
        if (value < 1 || value > side) {
            return QStringLiteral("row %1, column %2: %3 is not a digit of a %4 x %4 puzzle (1 to "
                                  "%4, or \".\" for an open cell)")
                .arg(row + 1)
                .arg(column + 1)
                .arg(value)
                .arg(side);
        }
        board.at(row, column) = value;
    }
    // Checked last, so a wrong cell among the first side cells is reported ahead of the surplus.
    // By now the row in board is filled.
    if (parts > side) {
        return QStringLiteral("row %1 has %2 cells: a row of a %3 x %3 puzzle has %3")
            .arg(row + 1)
            .arg(parts)
            .arg(side);
    }
    return std::nullopt;
}

void writePuzzleFile(const Board& board, QByteArray& out)
{
    // The writer gets one pointer per row into the board's own cells, which lie row by row;
    // entries past the side stay null.
    std::array<const int*, Board::maxSide> rows {};
    for (int row = 0; row < board.side(); ++row)
        rows[row] = board.cells.data() + row * board.side();
    // The stream gets a buffer of its own, because one opened on out would start at its beginning
    // and write over what it already holds.
    QByteArray text;
    QTextStream stream(&text, QIODevice::WriteOnly);
    writePuzzle(stream, board.base, board.openFlag(), rows.data());
    // QTextStream buffers what it writes, so text may be incomplete until this flush.
    stream.flush();
    out += text;
}
