// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the reader of puzzle text: one-line puzzles of every size, grids,
// puzzle files one after another, titles, comments, byte-order marks and every line end, in
// any mix. Besides the sanitizers' own findings it aborts when reading the bytes
// in pieces gives other items than reading them whole; when an item lies outside the input's
// lines, or puzzles come out of order; when a puzzle holds a cell that is neither a digit of
// its size nor the empty code; when a fault or a skipped text has no words; or when the
// puzzles, written one after another each in its form, do not read back as the same puzzles.

#include "text/fileform.h"
#include "text/inputsource.h"
#include "text/lineform.h"

#include <QByteArray>
#include <QHashFunctions>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Reads the bytes in pieces whose sizes come from the bytes themselves, so that line ends,
// byte-order marks and characters fall across the pieces' edges; 0 reads them whole.
InputReader::Items readInPieces(const QByteArray& bytes, unsigned seed)
{
    InputReader reader;
    InputReader::Items items;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype piece = seed == 0 ? bytes.size() : 1 + (seed + at * 7) % (seed % 97 + 1);
        reader.feed(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)), items);
        at += piece;
    }
    reader.end(items);
    return items;
}

bool sameItem(const InputItem& a, const InputItem& b)
{
    return a.kind == b.kind && a.line == b.line && a.form == b.form && a.what == b.what
        && (a.kind != InputItem::Kind::Puzzle
            || (a.board.base == b.board.base && a.board.cells == b.board.cells));
}

bool sameItems(const InputReader::Items& a, const InputReader::Items& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t index = 0; index < a.size(); ++index) {
        if (!sameItem(a[index], b[index]))
            return false;
    }
    return true;
}

// The number of lines that LF, CR and CR LF make, counted the plain way.
qint64 lineCount(const QByteArray& bytes)
{
    qint64 lines = 1;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '\n'
            || (bytes[at] == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n')))
            ++lines;
    }
    return lines;
}

void checkPuzzle(const Board& board)
{
    check(board.base >= 2 && board.base <= 5);
    const int side = board.side();
    for (int index = 0; index < side * side; ++index) {
        const int code = board.cells[size_t(index)];
        check((code >= 1 && code <= side) || code == board.emptyCode());
    }
}

void checkReadBack(const InputReader::Items& items)
{
    QByteArray written;
    std::vector<const InputItem*> puzzles;
    for (const InputItem& item : items) {
        if (item.kind != InputItem::Kind::Puzzle)
            continue;
        puzzles.push_back(&item);
        switch (item.form) {
        case PuzzleForm::Line:
            writeLineForm(item.board, written);
            written += '\n';
            break;
        case PuzzleForm::File:
            writePuzzleFile(item.board, written);
            break;
        case PuzzleForm::Grid:
            writeGrid(item.board, written);
            break;
        }
        // A blank line, so that a grid right after a puzzle file is not taken for its rows.
        written += '\n';
    }
    if (puzzles.empty())
        return;
    const InputReader::Items again = readInPieces(written, 0);
    check(again.size() == puzzles.size());
    for (size_t index = 0; index < again.size(); ++index) {
        const InputItem& item = again[index];
        check(item.kind == InputItem::Kind::Puzzle && item.form == puzzles[index]->form
            && item.board.base == puzzles[index]->board.base
            && item.board.cells == puzzles[index]->board.cells);
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const InputReader::Items items = readInPieces(bytes, 0);
    check(sameItems(items, readInPieces(bytes, 1)));
    check(sameItems(items, readInPieces(bytes, unsigned(qHash(bytes)) | 2)));

    const qint64 lines = lineCount(bytes);
    qint64 lastPuzzleLine = 0;
    for (const InputItem& item : items) {
        check(item.line >= 1 && item.line <= lines + 1);
        switch (item.kind) {
        case InputItem::Kind::Puzzle:
            check(item.line > lastPuzzleLine);
            lastPuzzleLine = item.line;
            checkPuzzle(item.board);
            break;
        case InputItem::Kind::Fault:
        case InputItem::Kind::Text:
            check(!item.what.isEmpty());
            break;
        case InputItem::Kind::Comment:
            break;
        }
    }
    checkReadBack(items);
    return 0;
}
