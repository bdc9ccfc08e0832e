// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"
#include "text/linesplitter.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

enum class PuzzleForm {
    Line, // a one-line puzzle
    File, // a puzzle file: a header with the base, then a line per row
    Grid, // a line of cells per row, as people draw a puzzle
};

// What a stretch of input turned out to be: a puzzle, a fault, or a line skipped as no puzzle.
struct InputItem
{
    enum class Kind { Puzzle, Fault, Comment, Text };

    Kind kind = Kind::Puzzle;
    qint64 line = 0; // where it begins, from 1; 0 when the input could not be read at all
    PuzzleForm form = PuzzleForm::Line;
    // Puzzle: its givens, every cell a digit 1..side or the empty code; in a position with
    // candidates, an open cell holds the empty code less the candidates crossed out.
    Board board;
    QString what; // Fault: what is wrong, in plain words; Text: the start of the line, printable

    static InputItem fault(qint64 line, const QString& what)
    {
        InputItem item;
        item.kind = Kind::Fault;
        item.line = line;
        item.what = what;
        return item;
    }
};

// Tells puzzles apart line by line, so that one input may hold one-line puzzles, puzzle files
// one after another, titles and comments in any mix:
// - a line whose first field (up to a blank or a comma) has a puzzle's length is a one-line
//   puzzle, whatever follows it (a rating, a comment, a CSV solution); so is the second field
//   when the first is not a puzzle and the second is (a hash, then the puzzle);
// - a number of one or two digits is a puzzle file's header, and the side lines after it are
//   its rows;
// - a line of 4, 9, 16 or 25 cells, with or without blanks, "|", "-" and "+" that draw the
//   grid, begins a grid of as many such lines; lines that only draw it, and blank lines, are
//   skipped inside it; a grid whose rows have side fields of candidates, as check --candidates
//   prints them, is a position with candidates (candidateform.h), and so is a line of side
//   characters a cell;
// - a line that begins with "#" is a comment, and a line whose first field holds no digit and
//   no "." is text, such as a title or a CSV header; both are skipped;
// - anything else is a fault of its own line, and the next line is read afresh. Rows without a
//   header, or left over from a refused puzzle file, are one fault together.
class PuzzleScanner
{
public:
    using Items = std::vector<InputItem>;

    // Takes the next line and appends what it completes.
    void take(const TextLine& line, Items& items);

    // Ends the input after its last line, lineCount, appending what is still open.
    void finish(qint64 lineCount, Items& items);

    // Ends the input where it stops being text: a line held back is judged, a puzzle file
    // half-read is dropped.
    void abandon(Items& items);

private:
    enum class State {
        Between, // between puzzles
        Rows, // reading a puzzle file's rows
        SkippingRows, // passing over the rows of a refused puzzle file
        Grid, // reading a grid's rows
        SkippingGridRows, // passing over the rows of a refused grid of candidates
    };

    // A short line of one field, held back: before rows it is their broken header, otherwise
    // text or a fault of its own.
    struct HeldLine
    {
        qint64 number = 0;
        QByteArray text;
        int fileSideBefore = 0;
    };

    void takeBetween(const TextLine& line, QByteArrayView text, int fileSideBefore, Items& items);
    void takeRow(const TextLine& line, QByteArrayView text, Items& items);
    bool startsGrid(const TextLine& line, QByteArrayView text, Items& items);
    bool takeGridRow(const TextLine& line, QByteArrayView text, Items& items);
    void storeGridRow(const QByteArray& cells);
    void cutGridShort(Items& items);
    void finishGrid(Items& items);
    bool takeCandidateRow(const TextLine& line, QByteArrayView text, Items& items);
    bool skipsAsGridRow(QByteArrayView text);
    bool rowsSoFarSolved() const;
    bool skipsAsRow(QByteArrayView text, bool tooLong);
    void judge(qint64 number, QByteArrayView text, int fileSideBefore, Items& items);
    void releaseHeld(Items& items);
    void skipRows(int count);

    State state = State::Between;
    Board board; // Rows, Grid: the puzzle under way
    int row = 0;
    qint64 headerLine = 0; // Rows, Grid: where the puzzle began
    int rowsToSkip = 0; // Skipping...Rows: how many more may come; -1 for as many as come
    bool gridOfCandidates = false; // Grid: its rows are fields of candidates
    int sideOfFileJustEnded = 0; // nonzero right after a puzzle file's last row
    std::optional<HeldLine> held;
};
