// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/puzzlereader.h"

#include "files/linereader.h"

#include <QStringList>

namespace {

// Decodes one cell token; no value when it is neither "." nor a nonzero integer (toInt gives
// 0 for text that is not a number, so "0" is refused with it).
std::optional<int> cellCode(const QString& token, int emptyCode)
{
    if (token == QLatin1String("."))
        return emptyCode;
    if (const int value = token.toInt(nullptr, 10))
        return value;
    return std::nullopt;
}

}

PuzzleReader::PuzzleReader(QIODevice& device)
    : input(device)
{ }

std::optional<QString> PuzzleReader::nextLine()
{
    bool lineEnded = false;
    std::optional<QString> text = readFileLine(input, &lineEnded);
    if (!text) {
        // Where the missing line would begin: after the last line, even one without a line feed.
        pieceLine = midLine ? lineNumber + 1 : lineNumber;
        return text;
    }
    pieceLine = lineNumber;
    midLine = !lineEnded;
    if (lineEnded)
        ++lineNumber;
    return text;
}

int PuzzleReader::readBase()
{
    std::optional<QString> header = nextLine();
    headerMissing = !header;
    headerBase = header ? header->remove(QLatin1Char(' ')).toInt(nullptr, 10) : 0;
    return headerBase;
}

PuzzleFault PuzzleReader::baseFault() const
{
    PuzzleFault fault;
    fault.kind = PuzzleFault::Kind::Base;
    fault.line = 1;
    fault.endOfData = headerMissing;
    fault.base = headerBase;
    return fault;
}

std::optional<PuzzleFault> PuzzleReader::readRows(
    int side, int emptyCode, const CellSink& storeCell)
{
    for (int row = 0; row < side; ++row) {
        const std::optional<QString> line = nextLine();
        QStringList parts;
        if (line)
            parts = line->split(QLatin1Char(' '), Qt::KeepEmptyParts, Qt::CaseSensitive);
        if (parts.size() < side) {
            PuzzleFault fault;
            fault.kind = PuzzleFault::Kind::InvalidLine;
            fault.line = pieceLine;
            fault.endOfData = !line;
            fault.row = row;
            return fault;
        }
        for (int column = 0; column < side; ++column) {
            QString& token = parts[column];
            std::optional<int> code = cellCode(token, emptyCode);
            if (!code)
                code = cellCode(token.remove(QLatin1Char('\n')), emptyCode);
            if (!code) {
                PuzzleFault fault;
                fault.kind = PuzzleFault::Kind::InvalidValue;
                fault.line = pieceLine;
                fault.row = row;
                fault.column = column;
                fault.token = token;
                return fault;
            }
            storeCell(row, column, *code);
        }
    }
    return std::nullopt;
}
