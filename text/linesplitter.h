// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// One line of an input, without its line end.
struct TextLine
{
    qint64 number = 0; // from 1; a long input passes 2^31 lines
    QByteArrayView text; // valid until the splitter is fed again
    bool tooLong = false; // text is only the first longestLine bytes of a longer line
    bool zeroByte = false; // the line holds a zero byte, so the input is binary data
};

// Cuts bytes handed over in pieces of any size into lines, the same lines whatever the pieces:
// a line feed, a carriage return or the two together end a line, and a UTF-8 byte-order mark
// at the very start is dropped. A line is kept whole up to longestLine bytes; past that it is
// too long, whatever the rest holds, so that not even a line of blanks vanishes unreported.
class LineSplitter
{
public:
    // Numbers the lines from firstLine: 1 for an input of its own.
    explicit LineSplitter(qint64 firstLine = 1)
        : lineCount(firstLine - 1)
    { }

    // Longer than any puzzle, any row of one and any CSV line with a puzzle and its solution
    // (1,251 bytes on a 25 x 25 board), short enough that a stream without line ends stays cheap.
    static constexpr qsizetype longestLine = 65536;

    // Calls take(const TextLine&) for every line that the bytes complete.
    template <typename Take> void feed(QByteArrayView bytes, Take take)
    {
        const char* at = bytes.data();
        const char* const end = at + bytes.size();
        if (at < end && afterCarriageReturn && *at == '\n')
            ++at;
        afterCarriageReturn = false;
        while (at < end) {
            const char* lineEnd = at;
            while (lineEnd < end && *lineEnd != '\n' && *lineEnd != '\r')
                ++lineEnd;
            if (lineEnd == end) {
                keep(QByteArrayView(at, end - at));
                return;
            }
            if (partial.isEmpty() && !partialTooLong && !partialZero) {
                take(line(QByteArrayView(at, lineEnd - at), false, false));
            } else {
                keep(QByteArrayView(at, lineEnd - at));
                take(line(partial, partialTooLong, partialZero));
                partial.clear();
                partialTooLong = partialZero = false;
            }
            at = lineEnd + 1;
            if (*lineEnd == '\r') {
                if (at == end)
                    afterCarriageReturn = true;
                else if (*at == '\n')
                    ++at;
            }
        }
    }

    // Calls take for a last line that no line end closed. Returns the number of the last line.
    template <typename Take> qint64 finish(Take take)
    {
        if (!partial.isEmpty() || partialTooLong || partialZero) {
            take(line(partial, partialTooLong, partialZero));
            partial.clear();
            partialTooLong = partialZero = false;
        }
        return lineCount;
    }

private:
    void keep(QByteArrayView piece);
    TextLine line(QByteArrayView text, bool tooLong, bool zeroByte);

    QByteArray partial; // the start of a line that the bytes so far did not end
    bool partialTooLong = false;
    bool partialZero = false;
    bool afterCarriageReturn = false; // a line feed next belongs to the line end before it
    bool started = false; // a line has been taken, so a byte-order mark is text
    qint64 lineCount = 0;
};
