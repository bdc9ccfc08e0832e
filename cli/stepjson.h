// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"
#include "stepreplay.h"

#include <QByteArray>
#include <QByteArrayView>

// The JSON Lines form of an explanation, for programs: one object a line, each naming its
// puzzle first ("puzzle": "FILE:LINE"). Rows, columns and unit indexes count from 1, as in the
// text; digits are strings of the puzzle's characters. A step:
//   {"puzzle":"p.txt:3","rule":"block pointing","unit":{"kind":"block","index":5},
//    "target":{"kind":"row","index":6},"digits":"4","removed":"4","because":[[6,4]],
//    "changed":[[6,1],[6,2]]}
// where a placement has "cell":[3,5] and "digit":"7" in place of "digits" and "removed".
// "digits" are those the rule found, "removed" those that left the changed cells, and
// "changed" the cells that lost a candidate, as the board is followed from the candidates its
// givens leave: doing the steps in order from there gives the board where the run ends. The
// last object of a puzzle gives the verdict and, where elimination stops, "candidates": that
// board row by row, each cell a string, its digit or its candidates ("" for none).

// The text as a JSON string, in quotes: what a file name holds is escaped as JSON asks.
QByteArray jsonString(QByteArrayView text);

// One step's object, with its line feed; puzzle is a JSON string.
void appendStepJson(
    const QByteArray& puzzle, const Step& step, const StepChange& change, QByteArray& out);

// The puzzle's last object, with its line feed: the verdict's words and, when candidates is
// given, the board it shows.
void appendEndJson(
    const QByteArray& puzzle, QByteArrayView verdict, const Board* candidates, QByteArray& out);
