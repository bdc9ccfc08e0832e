// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the puzzle reader, in text and in binary mode, accepting any base
// from 2 to 5 as the command-line companion does. Besides the sanitizers' own findings it
// aborts when a piece of a line is longer than 127 bytes or holds a zero byte, when cells are
// not handed over in row-major order, or when a board that was read does not read back the
// same after it has been written.

#include "board/board.h"
#include "files/linereader.h"
#include "files/puzzlefault.h"
#include "files/puzzlereader.h"
#include "files/puzzlewriter.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void discardMessage(QtMsgType, const QMessageLogContext&, const QString&) { }

struct ReadBoard
{
    int base = 0;
    int side = 0;
    int openFlag = 0;
    int emptyCode = 0;
    std::vector<int> codes;
    std::optional<PuzzleFault> fault;
};

ReadBoard readBoard(QByteArray data, QIODevice::OpenMode mode)
{
    QBuffer buffer(&data);
    check(buffer.open(mode));
    PuzzleReader reader(buffer);
    ReadBoard board;
    board.base = reader.readBase();
    if (board.base < 2 || board.base > 5) {
        board.fault = reader.baseFault();
        return board;
    }
    board.side = board.base * board.base;
    board.openFlag = cellcode::openFlag(board.side);
    board.emptyCode = cellcode::emptyCode(board.side);
    board.fault = reader.readRows(board.side, board.emptyCode, [&](int row, int column, int code) {
        check(row * board.side + column == int(board.codes.size()));
        board.codes.push_back(code);
    });
    return board;
}

void checkPieces(QByteArray data)
{
    QBuffer buffer(&data);
    check(buffer.open(QIODevice::ReadOnly));
    while (const std::optional<QString> piece = readFileLine(buffer))
        check(piece->size() <= 127 && !piece->contains(QChar(0)));
    check(buffer.atEnd());
}

bool allLinesFit(const QByteArray& written)
{
    for (const QByteArray& line : written.split('\n')) {
        if (line.size() + 1 > 127)
            return false;
    }
    return true;
}

void checkRoundTrip(const ReadBoard& board)
{
    std::vector<const int*> rows;
    for (int row = 0; row < board.side; ++row)
        rows.push_back(board.codes.data() + row * board.side);
    QBuffer buffer;
    check(buffer.open(QIODevice::WriteOnly | QIODevice::Text));
    check(writePuzzle(buffer, board.base, board.openFlag, rows.data()));
    // Long numbers can make a written line longer than a reader's piece; such a file is not
    // expected to read back.
    if (!allLinesFit(buffer.data()))
        return;

    const ReadBoard again = readBoard(buffer.data(), QIODevice::ReadOnly | QIODevice::Text);
    check(!again.fault && again.base == board.base);
    for (size_t i = 0; i < board.codes.size(); ++i) {
        const int code = board.codes[i];
        check(again.codes[i] == (code > board.openFlag ? board.emptyCode : code));
    }
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The faults' debug messages would drown the fuzzer's own output.
    qInstallMessageHandler(discardMessage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkPieces(bytes);
    for (const QIODevice::OpenMode mode :
        { QIODevice::ReadOnly | QIODevice::Text, QIODevice::OpenMode(QIODevice::ReadOnly) }) {
        const ReadBoard board = readBoard(bytes, mode);
        if (board.fault) {
            check(board.fault->line >= 1);
            debugPuzzleFault(*board.fault);
            check(!describePuzzleFault(*board.fault).isEmpty());
        } else {
            check(int(board.codes.size()) == board.side * board.side);
            checkRoundTrip(board);
        }
    }
    return 0;
}
