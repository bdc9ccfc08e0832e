// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "linesplitter.h"
#include "puzzlescanner.h"

#include <QByteArray>
#include <QString>

// One file, or standard input, read piece by piece as it comes, so that a puzzle is ready as
// soon as its last line is, and memory stays bounded however long the input runs. Every
// command reads its puzzles through it.
class InputSource
{
public:
    // Opens a file, or standard input for "-"; a failure comes out as the first item.
    explicit InputSource(const QString& argument);
    ~InputSource();
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    // The name that messages give, UTF-8: the file name, or "<stdin>".
    const QByteArray& label() const { return name; }

    // Waits for the next piece of the input, however small, and appends the items it completes.
    // Returns false once the input is done; its last items are appended by then. A zero byte
    // ends the input there as binary data; an input without a puzzle is a fault of line 1.
    bool read(PuzzleScanner::Items& items);

    // How many bytes have been read so far.
    qint64 position() const { return bytesRead; }

private:
    void take(const TextLine& line, PuzzleScanner::Items& items);
    void end(PuzzleScanner::Items& items);
    // Keeps track of whether the input held a puzzle, or only text, from the items appended.
    void notice(const PuzzleScanner::Items& items, size_t from);

    QByteArray name;
    int descriptor = -1;
    int openError = 0;
    bool done = false;
    bool binary = false;
    bool anyPuzzleOrFault = false;
    bool anyText = false;
    qint64 bytesRead = 0;
    QByteArray buffer;
    LineSplitter splitter;
    PuzzleScanner scanner;
};

// The size of a file, or of standard input for "-", when it is a regular file; -1 otherwise.
qint64 inputSize(const QString& argument);

// Whether standard input is a terminal that a person types puzzles into.
bool inputIsTerminal();
