// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/puzzlewriter.h"

#include "board/board.h"

#include <QTextStream>

// Writes the board as text in the form PuzzleReader takes back; the overload for a device wraps it
// in a stream, runs this one and judges the outcome by the stream's status.
void writePuzzle(QTextStream& out, int base, int openFlag, const int* const* board)
{
    const int side = base * base;
    out << base << Qt::endl;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const int code = board[row][column];
            if (cellcode::writesAsOpen(code, openFlag))
                out << '.';
            else
                out << code;
            // The space after the last cell keeps the line feed out of that cell's token when
            // PuzzleReader splits the line.
            out << ' ';
        }
        out << Qt::endl;
    }
}

bool writePuzzle(QIODevice& device, int base, int openFlag, const int* const* board)
{
    QTextStream out(&device);
    writePuzzle(out, base, openFlag, board);
    // Each Qt::endl has already flushed, so the status covers the writes to the device too.
    return out.status() == QTextStream::Ok;
}
