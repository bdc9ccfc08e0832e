// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"
#include "stepreplay.h"

#include "rules/step.h"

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

// A step of the ladder past the engine's rules: its rule's name, its weight on the explainer
// scale, the digits it is about, the cells that justify it ("because"), the placed cell and
// digit or, for a removal, "removals": each cell with the digits it loses, and the reason in
// words:
//   {"puzzle":"p.txt:3","rule":"X-Wing","weight":3.2,"digits":"5","because":[[2,3],...],
//    "removals":[{"cell":[2,7],"removed":"5"},...],"reason":"X-Wing on 5 in rows 2 and 8, ..."}
void appendLadderStepJson(
    const QByteArray& puzzle, const rules::Step& step, int side, QByteArray& out);

// The puzzle's last object, with its line feed: the verdict's words and, when candidates is
// given, the board it shows.
void appendEndJson(
    const QByteArray& puzzle, QByteArrayView verdict, const Board* candidates, QByteArray& out);
