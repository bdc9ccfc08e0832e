// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What a screen reader says for the cells and the face, in the window's Italian.

// A cell's name by its place, rows and columns counted from 1: "riga 3, colonna 5".
QString cellName(int row, int column);

// What a cell shows for a code: its digit, its candidates ("possibilità: 1, 5, 9"), or "vuota"
// while candidates are hidden.
QString cellDescription(int code, int openFlag, bool showCandidates);

// The verdict that state image n (1 to 4) shows; empty for any other n.
QString verdictWords(int n);
