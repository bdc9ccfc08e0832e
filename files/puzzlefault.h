// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Why a puzzle file was refused, and where. The reader stops at the first fault it meets.
struct PuzzleFault
{
    enum class Kind {
        Base, // the header line is missing, or its value is not a base the caller accepts
        InvalidLine, // a row line is missing or has fewer parts than the side
        InvalidValue, // a cell token is neither "." nor a nonzero integer
    };

    Kind kind = Kind::Base;
    int line = 0; // line of the file, from 1, where the fault lies
    bool endOfData = false; // the data ended where this line should begin
    int base = 0; // Base: the header's value, 0 when it is missing or not a number
    int row = -1; // InvalidLine, InvalidValue: board row, from 0
    int column = -1; // InvalidValue: board column, from 0
    QString token; // InvalidValue: the token as refused, its line feeds removed
};

// Sends the fault's message to the debug stream: its text, then the header's value, the row
// index or the quoted token as the stream writes them.
void debugPuzzleFault(const PuzzleFault& fault);

// The fault in plain English words for a person, without the file name and the line, rows and
// columns counted from 1; for instance: row 4 has too few cells.
QString describePuzzleFault(const PuzzleFault& fault);
