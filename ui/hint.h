// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where elimination places its next digit, and by which rule in which unit, told in the
// window's Italian: "singolo nascosto nel blocco 2".
struct Hint
{
    int row = -1; // the cell, from 0; -1 when elimination places nothing
    int column = -1;
    QString text;
};

// The hint for the board as it stands: that it has no solution, when no filling of its open
// cells keeps every rule, or else nextDigitHint's. The row is then -1.
Hint boardHint(const int* const* board);

// Runs elimination with every rule, as "Risolvi" does, on a copy of the 9 x 9 board and takes
// the first digit it places; the board itself is not changed. The digit is not told.
Hint nextDigitHint(const int* const* board);
