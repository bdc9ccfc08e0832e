// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include <algorithm>

// Whether cells, row by row, are a full board of the base whose every row, column and block
// holds each digit 1..side exactly once.
inline bool eachUnitHoldsEveryDigitOnce(int base, const QList<int>& cells)
{
    const int side = base * base;
    if (cells.size() != side * side)
        return false;
    for (int unit = 0; unit < side; ++unit) {
        QList<int> row, column, block;
        for (int i = 0; i < side; ++i) {
            row << cells[unit * side + i];
            column << cells[i * side + unit];
            block << cells[((unit / base) * base + i / base) * side + (unit % base) * base
                + i % base];
        }
        for (QList<int>* digits : { &row, &column, &block }) {
            std::sort(digits->begin(), digits->end());
            for (int i = 0; i < side; ++i) {
                if (digits->at(i) != i + 1)
                    return false;
            }
        }
    }
    return true;
}
