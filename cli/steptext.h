// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stepreplay.h"

#include "rules/step.h"

#include <QByteArray>

// The words of one step for a person, on one line: first what changed, "r3c5 = 7" for a
// placement or "r6c1 r6c2 -4" for a removal, then, from the fourteenth column on, why:
//   r3c5 = 7      hidden single in block 2
//   r6c1 r6c2 -4  block 5 points 4 along row 6
//   r1c4 r1c7 -28 pair 28 in r1c1 r1c3 (row 1)
// Rows, columns and units count from 1; digits are written as the puzzle's characters.
void appendStepText(const Step& step, const StepChange& change, QByteArray& out);

// The characters of the digits whose candidate bits are set, in order: "28" for bits 2 and 8.
void appendDigits(int bits, QByteArray& out);

// "r3c5": the cell's row and column, from 1.
void appendCell(Cell cell, QByteArray& out);

// A step of the ladder past the engine's rules, in the same form:
//   r2c7 r8c7 -5  X-Wing on 5 in rows 2 and 8, columns 3 and 7
void appendLadderStepText(const rules::Step& step, int side, QByteArray& out);
