// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Puzzles on paper: sheets of puzzles as a PDF from the toolkit's own writer, and one board on
// any paged device, such as a printer. Drawing needs the fonts of a QGuiApplication (the
// offscreen platform will do), but no widgets. This header needs the toolkit's core alone, so
// that the companion can hand puzzles to the print module without linking the GUI module.

#include "board/board.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class QPainter;
class QRectF;

namespace print {

// One puzzle of a booklet, numbered by its place in the list, from 1.
struct Entry
{
    Board puzzle; // its digit cells are the givens; open cells stay empty on paper
    std::optional<Board> solution; // shown on the solution pages
    QString solutionNote; // shown there instead when there is no solution to show
    QString caption; // a line under the puzzle, such as its rating; empty for none
};

enum class Paper {
    local, // the paper of the user's locale, as localPaper() tells
    a4,
    letter,
};

struct Layout
{
    int perPage = 4; // 1, 2, 4 or 6; any other count is taken as 4
    Paper paper = Paper::local;
    QString title; // on top of every page and in the document's properties
    bool solutions = false; // pages of solutions after the puzzles
};

// The booklet as the bytes of a PDF: the puzzles laid out per page as large as the page allows,
// then, when asked, their solutions, small, on pages of their own, numbered as the puzzles;
// a page number at the foot of every page. The document carries created as its creation date,
// or no date at all; the same arguments give the same bytes. Empty when the writer fails.
// While it writes, new hashes of the process take a fixed seed: call it while no other thread
// hashes text from outside.
QByteArray booklet(
    const std::vector<Entry>& entries, const Layout& layout, std::optional<QDateTime> created);

// Draws a board in square: thin cell lines, thick block lines and a thick frame, the symbol of
// each digit cell (1 to 9, then A to P) centred in it, nothing in open cells. The digits that
// are digits of givens too are bold, the others regular; every digit is bold without givens.
// givens must have the board's base when given.
void drawBoard(
    QPainter& painter, const QRectF& square, const Board& board, const Board* givens = nullptr);

// Draws a board as large as page allows, under title when it is not empty: the page of a
// printer, for one board as it stands.
void drawBoardPage(
    QPainter& painter, const QRectF& page, const Board& board, const QString& title = QString());

// The paper of the user's locale (LC_PAPER): letter where it is the custom, A4 everywhere else.
Paper localPaper();

// The moment that SOURCE_DATE_EPOCH names, for builds that must give the same bytes each run;
// none when it is unset, or not a whole number of seconds.
std::optional<QDateTime> sourceDateEpoch();

// Puts created, or no date at all, in place of the creation date that the toolkit's PDF writer
// takes from the clock, and moves the cross-reference offsets to match. Returns false, with pdf
// unchanged, when pdf is not laid out as that writer lays it out.
bool setCreationDate(QByteArray& pdf, const std::optional<QDateTime>& created);

}
