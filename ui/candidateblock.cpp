// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "candidateblock.h"

// Turns bits 1 to 9 of a cell code into 17 characters whatever the code, so two blocks can be
// compared position by position.
QString candidateBlock(int code)
{
    QString block;
    for (int digit = 1; digit <= 9; ++digit) {
        if ((digit - 1) % 3 != 0)
            block += QLatin1Char(' ');
        block += (code >> digit) & 1 ? QChar(u'0' + digit) : QChar(u' ');
        if (digit == 3 || digit == 6)
            block += QLatin1Char('\n');
    }
    return block;
}
