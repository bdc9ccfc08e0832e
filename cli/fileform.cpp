// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileform.h"

#include "files/puzzlereader.h"
#include "files/puzzlewriter.h"

#include <QBuffer>
#include <QTextStream>

namespace {

// Turns the bytes of a puzzle file into a board and a board back into such bytes, leaving the
// syntax to PuzzleReader and writePuzzle. Reading takes the header first, since the base settles
// how many rows follow, and the first fault of either step comes back with its line.
constexpr int smallestBase = 2;
constexpr int largestBase = 5;

InputFault inputFault(const PuzzleFault& fault)
{
    QString what = describePuzzleFault(fault);
    // A base of 0 gets the plain description alone; a base of 7, say, also gets the range.
    if (fault.kind == PuzzleFault::Kind::Base && fault.base != 0)
        what += QStringLiteral(": the base is 2 to 5, for boards from 4 x 4 to 25 x 25");
    return { fault.line, what };
}

}

std::optional<InputFault> readPuzzleFile(const QByteArray& bytes, Board& board)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly | QIODevice::Text);
    PuzzleReader reader(device);
    const int base = reader.readBase();
    // Checked before the base is stored, since board.side() and the reading of the rows follow
    // from it.
    if (base < smallestBase || base > largestBase)
        return inputFault(reader.baseFault());
    board.base = base;
    const std::optional<PuzzleFault> fault = reader.readRows(board.side(), board.emptyCode(),
        [&board](int row, int column, int code) { board.at(row, column) = code; });
    if (fault)
        return inputFault(*fault);
    return std::nullopt;
}

void writePuzzleFile(const Board& board, QByteArray& out)
{
    // writePuzzle takes a pointer to the start of each row; on a 9 x 9 board, rows[2] points at
    // cell 18. Entries past the side stay null.
    std::array<const int*, Board::maxSide> rows {};
    for (int row = 0; row < board.side(); ++row)
        rows[row] = board.cells.data() + row * board.side();
    QByteArray text;
    QTextStream stream(&text, QIODevice::WriteOnly);
    writePuzzle(stream, board.base, board.openFlag(), rows.data());
    // QTextStream buffers what it is given, so without the flush text could lack its end when it
    // is appended.
    stream.flush();
    out += text;
}
