// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/puzzlescanner.h"

#include "text/candidateform.h"
#include "text/fileform.h"
#include "text/lineform.h"
#include "text/printable.h"

#include "board/symbols.h"
#include "files/puzzlefault.h"

#include <algorithm>
#include <utility>

namespace {

// The shortest puzzle line, 4 x 4; a single field shorter than this may be a broken header.
constexpr qsizetype shortestPuzzle = 16;
// Enough of a skipped line for a note to say which it was.
constexpr qsizetype shownTextBytes = 60;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isSeparator(char c) { return isBlank(c) || c == ','; }

// Returns a view into the same bytes, so it lives no longer than they do. Commas stay, as they
// separate fields.
QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// The field that begins at or after from, skipping separators; empty when there is none.
QByteArrayView fieldAt(QByteArrayView text, qsizetype from)
{
    while (from < text.size() && isSeparator(text[from]))
        ++from;
    qsizetype end = from;
    // Runs of separators count as one, so an empty CSV column does not show up as a field of its
    // own.
    while (end < text.size() && !isSeparator(text[end]))
        ++end;
    return text.sliced(from, end - from);
}

// Reads a puzzle, or a position with candidates, as the field's length says.
std::optional<QString> readOneLine(
    QByteArrayView field, Board& board, const char* subject = "a line")
{
    // The candidate form is tried first; every other length goes to readLineForm(), which words
    // the fault for a wrong length.
    if (hasCandidateLineLength(field))
        return readCandidateLine(field, board, subject);
    return readLineForm(field, board, subject);
}

bool holdsDigitOrDot(QByteArrayView field)
{
    return std::any_of(
        field.begin(), field.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

QString tooLongFault()
{
    return QStringLiteral("a line of more than %1 bytes is too long to be a puzzle or a row of one")
        .arg(LineSplitter::longestLine);
}

}

// Gives the line to the state the scanner is in. A state that does not want the line leaves the
// state at Between, and the same line is then judged afresh by takeBetween(), so no line is lost
// where a puzzle breaks off.
void PuzzleScanner::take(const TextLine& line, Items& items)
{
    const QByteArrayView text = trimmed(line.text);
    // Cleared on every line, so the side is known only to the line directly after a file's last
    // row; even a blank line uses it up. takeRow() sets it later in this same call when a file is
    // complete.
    const int fileSideBefore = std::exchange(sideOfFileJustEnded, 0);
    switch (state) {
    case State::Rows:
        // Inside a puzzle file every line counts as the next row, blank lines and "#" lines
        // included.
        takeRow(line, text, items);
        return;
    case State::SkippingRows:
        if (skipsAsRow(text, line.tooLong))
            return;
        state = State::Between;
        break;
    case State::Grid:
        if (takeGridRow(line, text, items))
            return;
        break;
    case State::SkippingGridRows:
        if (skipsAsGridRow(text))
            return;
        state = State::Between;
        break;
    case State::Between:
        break;
    }
    takeBetween(line, text, fileSideBefore, items);
}

// The order of the tests decides what a line is. Whatever adds an item first releases the held
// line, or replaces it by a fault, so that items come out in the order of their lines.
void PuzzleScanner::takeBetween(
    const TextLine& line, QByteArrayView text, int fileSideBefore, Items& items)
{
    // Tested before the length, so a comment of any length remains a comment.
    if (text.startsWith('#')) {
        releaseHeld(items);
        InputItem comment;
        comment.kind = InputItem::Kind::Comment;
        comment.line = line.number;
        items.push_back(std::move(comment));
        return;
    }
    if (line.tooLong) {
        releaseHeld(items);
        items.push_back(InputItem::fault(line.number, tooLongFault()));
        return;
    }
    // Leaves a held line held: blank lines may stand between a broken header and its rows.
    if (text.isEmpty())
        return;
    // A row directly after the held line shows that it was meant as a header, so the fault goes to
    // the held line's number and the rows are skipped without a count.
    if (held && looksLikeRow(text)) {
        PuzzleFault header;
        header.kind = PuzzleFault::Kind::Base;
        items.push_back(InputItem::fault(held->number, describePuzzleFault(header)));
        held.reset();
        skipRows(-1);
        return;
    }
    // The frame that other programs draw above a grid, as ".-------.-------.".
    if (isBorderLine(text)) {
        releaseHeld(items);
        return;
    }
    // Right after a puzzle file no grid may start, because a surplus row of that file can look
    // like the first row of a grid. It falls through to the fault below instead.
    if (fileSideBefore == 0 && startsGrid(line, text, items))
        return;
    if (looksLikeRow(text)) {
        if (fileSideBefore != 0) {
            items.push_back(InputItem::fault(line.number,
                QStringLiteral(
                    "a row after the last row of the puzzle file above, which has %1 rows")
                    .arg(fileSideBefore)));
        } else {
            items.push_back(InputItem::fault(line.number,
                QStringLiteral("a row of a puzzle file, but no header line with the base before "
                               "it")));
        }
        // One fault stands for the whole run of rows; the ones that follow are skipped silently.
        skipRows(-1);
        return;
    }
    releaseHeld(items);
    if (const std::optional<int> base = headerBase(text)) {
        if (const std::optional<QString> refused = baseFault(*base)) {
            items.push_back(InputItem::fault(line.number, *refused));
            skipRows(-1);
            return;
        }
        // Starts from a fresh board, so nothing of an earlier or refused puzzle carries over.
        board = Board {};
        board.base = *base;
        row = 0;
        headerLine = line.number;
        state = State::Rows;
        return;
    }
    // A short single field may be a header with a bad base or just a word, and only the next line
    // that is not blank can tell. The text is copied because the line's view ends when the
    // splitter is fed again.
    if (fieldAt(text, 0).size() == text.size() && characterCount(text) < shortestPuzzle) {
        held = HeldLine { line.number, text.toByteArray(), fileSideBefore };
        return;
    }
    judge(line.number, text, fileSideBefore, items);
}

// row is the index of the row expected next, from 0, and so also the number of rows already
// stored.
void PuzzleScanner::takeRow(const TextLine& line, QByteArrayView text, Items& items)
{
    const std::optional<QString> refused
        = line.tooLong ? std::optional(tooLongFault()) : readFileRow(text, row, board);
    if (refused) {
        items.push_back(InputItem::fault(line.number, *refused));
        // The rest of the file is skipped by count: a fault in row index 3 of a 9 x 9 puzzle
        // leaves 9 - 3 - 1 = 5 rows. After the last row the count is 0 and scanning goes on at
        // once.
        skipRows(board.side() - row - 1);
        return;
    }
    if (++row < board.side())
        return;
    InputItem puzzle;
    puzzle.line = headerLine;
    puzzle.form = PuzzleForm::File;
    puzzle.board = board;
    items.push_back(std::move(puzzle));
    state = State::Between;
    // Lets the very next line be reported as surplus if it is a row or text.
    sideOfFileJustEnded = board.side();
}

// Returns false with nothing changed when the line begins no grid. Otherwise the line is used up
// as the first row, and its length fixes the base for the whole grid.
bool PuzzleScanner::startsGrid(const TextLine& line, QByteArrayView text, Items& items)
{
    // A line of 16 characters is a one-line 4 x 4 puzzle before it is a row of a 16 x 16 grid.
    if (hasPuzzleLength(fieldAt(text, 0)))
        return false;
    // Candidate rows are tried first; 0 means the fields make no such row, and only then is the
    // line read as one symbol per cell.
    const int candidateBase = gridBaseOfCandidateRow(gridFields(text));
    const QByteArray cells = candidateBase != 0 ? QByteArray() : gridRowCells(text);
    if (candidateBase == 0 && cells.isEmpty())
        return false;
    releaseHeld(items);
    board = Board {};
    board.base = candidateBase != 0 ? candidateBase
        : cells.size() == 4         ? 2
        : cells.size() == 9         ? 3
        : cells.size() == 16        ? 4
                                    : 5;
    row = 0;
    headerLine = line.number;
    // Set before the row is read, for takeCandidateRow() may move the state on when it refuses the
    // row.
    state = State::Grid;
    gridOfCandidates = candidateBase != 0;
    if (gridOfCandidates)
        takeCandidateRow(line, text, items);
    else
        storeGridRow(cells);
    return true;
}

// Returns true when the line is used up, even if it only draws the grid or holds a fault. On false
// the grid has been reported as cut short, and take() judges the line anew.
bool PuzzleScanner::takeGridRow(const TextLine& line, QByteArrayView text, Items& items)
{
    if (!line.tooLong && (text.isEmpty() || drawsOnly(text)))
        return true;
    // A grid of candidates may begin with rows of solved cells, one digit a cell.
    if (!gridOfCandidates && !line.tooLong && rowsSoFarSolved())
        gridOfCandidates = gridBaseOfCandidateRow(gridFields(text)) == board.base;
    if (gridOfCandidates)
        return takeCandidateRow(line, text, items);
    const QByteArray cells = line.tooLong ? QByteArray() : gridRowCells(text);
    // Covers a line that is no row, which gives no cells, as well as a row of another size, such
    // as 4 cells within a 9 x 9 grid.
    if (cells.size() != board.side()) {
        if (!line.tooLong && isBorderLine(text))
            return true;
        cutGridShort(items);
        return false;
    }
    storeGridRow(cells);
    if (row == board.side())
        finishGrid(items);
    return true;
}

bool PuzzleScanner::takeCandidateRow(const TextLine& line, QByteArrayView text, Items& items)
{
    if (!line.tooLong && isBorderLine(text))
        return true;
    // A comment or an overlong line counts as having no fields, so it ends the grid below.
    const std::vector<QByteArrayView> fields
        = line.tooLong || text.startsWith('#') ? std::vector<QByteArrayView>() : gridFields(text);
    // A line of fewer fields than any row is no row: the grid is cut short, and the line is read
    // afresh, as the next puzzle may begin there.
    if (fields.size() < 2) {
        cutGridShort(items);
        return false;
    }
    if (const std::optional<QString> refused = readGridRow(fields, row, board)) {
        items.push_back(InputItem::fault(line.number, *refused));
        // Set here and not through skipRows(), which would choose the state for file rows. A fault
        // in the last row leaves nothing to skip.
        rowsToSkip = board.side() - row - 1;
        state = rowsToSkip > 0 ? State::SkippingGridRows : State::Between;
        return true;
    }
    if (++row == board.side())
        finishGrid(items);
    return true;
}

void PuzzleScanner::finishGrid(Items& items)
{
    InputItem puzzle;
    puzzle.line = headerLine;
    puzzle.form = PuzzleForm::Grid;
    puzzle.board = board;
    items.push_back(std::move(puzzle));
    state = State::Between;
}

// Entered with rowsToSkip above 0. Blank and border lines pass without being counted; only lines
// of two fields or more use up the count.
bool PuzzleScanner::skipsAsGridRow(QByteArrayView text)
{
    if (text.isEmpty() || isBorderLine(text))
        return true;
    if (text.startsWith('#') || gridFields(text).size() < 2)
        return false;
    if (--rowsToSkip == 0)
        state = State::Between;
    return true;
}

bool PuzzleScanner::rowsSoFarSolved() const
{
    // Looks only at the rows already stored; the cells after them are not filled yet.
    for (int cell = 0; cell < row * board.side(); ++cell) {
        if (board.isOpen(board.cells[size_t(cell)]))
            return false;
    }
    return true;
}

void PuzzleScanner::storeGridRow(const QByteArray& cells)
{
    for (int column = 0; column < board.side(); ++column) {
        // gridRowCells() has checked each symbol against the side, so the digit is within 0 to
        // side here.
        const int digit = digitOfSymbol(static_cast<unsigned char>(cells[column]));
        board.at(row, column) = cellcode::codeOf(digit, board.side());
    }
    ++row;
}

void PuzzleScanner::cutGridShort(Items& items)
{
    // Reported at the grid's first row, not at the line that ended it, which may be the start of
    // another puzzle.
    items.push_back(InputItem::fault(headerLine,
        QStringLiteral("a grid of %1 %2 of %3 cells is cut short: a %3 x %3 puzzle has %3 rows")
            .arg(row)
            .arg(row == 1 ? QLatin1String("row") : QLatin1String("rows"))
            .arg(board.side())));
    state = State::Between;
}

bool PuzzleScanner::skipsAsRow(QByteArrayView text, bool tooLong)
{
    // A count above 0 means that the missing rows are known, and blank lines then use it up too.
    // With -1 the skipping lasts until the first line that does not look like a row, a blank one
    // included.
    const bool counted = rowsToSkip > 0;
    if (tooLong || !(looksLikeRow(text) || (counted && text.isEmpty())))
        return false;
    if (counted && --rowsToSkip == 0)
        state = State::Between;
    return true;
}

// Takes the number of rows left, 0 to skip none, or -1 when the size of the puzzle is unknown.
void PuzzleScanner::skipRows(int count)
{
    rowsToSkip = count;
    state = count == 0 ? State::Between : State::SkippingRows;
}

// Takes the number and the side separately because a held line is judged later than it was read,
// with the values of its own place.
void PuzzleScanner::judge(qint64 number, QByteArrayView text, int fileSideBefore, Items& items)
{
    const QByteArrayView first = fieldAt(text, 0);
    const QByteArrayView second = fieldAt(text, first.size());
    InputItem item;
    item.line = number;
    // A hash or a number before the puzzle, as in the banks that list hash, puzzle and rating.
    const bool firstIsPuzzle = hasPuzzleLength(first) || hasCandidateLineLength(first);
    // A second field that is refused raises no fault of its own; the line is then judged by its
    // first field.
    if (!firstIsPuzzle && (hasPuzzleLength(second) || hasCandidateLineLength(second))
        && !readOneLine(second, item.board)) {
        items.push_back(std::move(item));
        return;
    }
    // Separates a failed puzzle from plain text: "53..7" gets a fault about its length, while a
    // title such as "Easy" goes on as text.
    if (firstIsPuzzle || holdsDigitOrDot(first)) {
        const char* const subject = first.size() == text.size() ? "a line" : "a first field";
        if (const std::optional<QString> refused = readOneLine(first, item.board, subject))
            items.push_back(InputItem::fault(number, *refused));
        else
            items.push_back(std::move(item));
        return;
    }
    if (fileSideBefore != 0) {
        items.push_back(InputItem::fault(number,
            QStringLiteral("text right after the last row of the puzzle file above, which has %1 "
                           "rows (a blank line sets other text apart)")
                .arg(fileSideBefore)));
        return;
    }
    item.kind = InputItem::Kind::Text;
    // The cut may fall inside a character; printableText() then shows the bytes left of it as "\x"
    // codes.
    item.what = printableText(text.first(std::min(text.size(), shownTextBytes)));
    items.push_back(std::move(item));
}

void PuzzleScanner::releaseHeld(Items& items)
{
    if (!held)
        return;
    // Moved into a local before judging, since judge() works on a view of this text and it must
    // outlive the reset.
    const HeldLine line = std::move(*held);
    held.reset();
    judge(line.number, line.text, line.fileSideBefore, items);
}

// Skipped rows need nothing here, as their fault is already out.
void PuzzleScanner::finish(qint64 lineCount, Items& items)
{
    releaseHeld(items);
    if (state == State::Grid)
        cutGridShort(items);
    if (state == State::Rows) {
        PuzzleFault missing;
        missing.kind = PuzzleFault::Kind::InvalidLine;
        missing.endOfData = true;
        missing.row = row;
        items.push_back(InputItem::fault(lineCount + 1, describePuzzleFault(missing)));
    }
    state = State::Between;
}

// Unlike finish(), drops a half-read grid or file without a fault; a held line is still judged, as
// it was complete.
void PuzzleScanner::abandon(Items& items)
{
    releaseHeld(items);
    state = State::Between;
}
