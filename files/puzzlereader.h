// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/puzzlefault.h"

#include <functional>
#include <optional>

class QIODevice;

// Reads a puzzle file from a device opened for reading, in text mode where CR LF line ends
// may occur: first the header with readBase(), then, once the caller has accepted the base
// and made room for the board, the rows with readRows(). Lines are taken with readFileLine(),
// so a line longer than 127 bytes counts as more than one. Whatever follows the last row line
// is never read.
class PuzzleReader
{
public:
    // Receives each cell code the moment it is decoded, before the next cell is read.
    using CellSink = std::function<void(int row, int column, int code)>;

    explicit PuzzleReader(QIODevice& device);

    // Reads the header line and returns the base it gives: every space is removed and the rest
    // is taken as a decimal integer, white space around it ignored. Returns 0 when the line is
    // not a number or the file is empty. Which bases are acceptable is the caller's choice.
    int readBase();

    // The fault that refuses the header just read, for a caller that does not accept its base.
    PuzzleFault baseFault() const;

    // Reads side row lines and hands every cell code to storeCell: emptyCode for the token ".",
    // otherwise the token's decimal value, which is not range-checked. A token that is neither
    // is tried again with its line feeds removed, so a row without its trailing space reads as
    // well. Returns the first fault (a missing line or one with fewer than side parts, or a
    // token that is still neither, "0" included); the cells stored before it stay stored.
    // Parts after the side-th of a line are ignored.
    std::optional<PuzzleFault> readRows(int side, int emptyCode, const CellSink& storeCell);

private:
    std::optional<QString> nextLine();

    QIODevice& input;
    int lineNumber = 1; // line of the file where the next piece begins
    bool midLine = false; // the last piece stopped before its line feed
    int pieceLine = 0; // line of the file where the last piece began
    int headerBase = 0;
    bool headerMissing = false;
};
