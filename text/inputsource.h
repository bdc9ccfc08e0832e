// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/linesplitter.h"
#include "text/puzzlescanner.h"

#include <QByteArray>

// The bytes of one input, handed over in pieces of any size, turned into items: the lines
// are judged by PuzzleScanner; a zero byte ends the input there as binary data, and an input
// without a puzzle or a fault is a fault of line 1.
class InputReader
{
public:
    using Items = PuzzleScanner::Items;

    // Numbers the lines from first: 1 for an input of its own.
    explicit InputReader(qint64 first = 1)
        : splitter(first)
        , firstLine(first)
    { }

    // Appends the items that the bytes complete.
    void feed(QByteArrayView bytes, Items& items);

    // Appends the items that the end of the input completes.
    void end(Items& items);

    // Whether a zero byte has ended the input, so that nothing more needs reading.
    bool stopped() const { return binary; }

private:
    void take(const TextLine& line, Items& items);
    // Keeps track of whether the input held a puzzle, or only text, from the items appended.
    void notice(const Items& items, size_t from);

    LineSplitter splitter;
    qint64 firstLine;
    PuzzleScanner scanner;
    bool binary = false;
    bool anyPuzzleOrFault = false;
    bool anyText = false;
};

// One file, or standard input, read piece by piece as it comes, so that a puzzle is ready as
// soon as its last line is, and memory stays bounded however long the input runs. Every
// command reads its puzzles through it.
class InputSource
{
public:
    // Opens a file by the bytes of its name exactly as given, which need not be UTF-8, or
    // standard input for "-"; a failure comes out as the first item.
    explicit InputSource(const QByteArray& argument);
    ~InputSource();
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    // The name that messages give, printable UTF-8: the file name, or "<stdin>".
    const QByteArray& label() const { return name; }

    // Waits for the next piece of the input, however small, and appends the items it completes.
    // Returns false once the input is done; its last items are appended by then.
    bool read(InputReader::Items& items);

    // How many bytes have been read so far.
    qint64 position() const { return bytesRead; }

private:
    QByteArray name;
    int descriptor = -1;
    int openError = 0;
    bool done = false;
    qint64 bytesRead = 0;
    QByteArray buffer;
    InputReader reader;
};

// The size of a file, or of standard input for "-", when it is a regular file; -1 otherwise.
qint64 inputSize(const QByteArray& argument);

// Whether standard input is a terminal that a person types puzzles into.
bool inputIsTerminal();
