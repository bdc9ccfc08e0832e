// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include <algorithm>
#include <numeric>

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

// A full board, row by row: the classic shifted pattern, then its digits, the rows inside each
// band, the bands, the columns inside each stack and the stacks shuffled. Each shuffle keeps
// every row, column and block holding each digit once.
template <class Random> QList<int> fullBoard(int base, Random& random)
{
    const int side = base * base;
    const auto shuffled = [&random](int count) {
        QList<int> order(count);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        return order;
    };
    const auto lines = [&] {
        const QList<int> groups = shuffled(base);
        QList<int> order;
        for (const int group : groups) {
            for (const int inner : shuffled(base))
                order << group * base + inner;
        }
        return order;
    };
    const QList<int> digits = shuffled(side);
    const QList<int> rows = lines();
    const QList<int> columns = lines();
    QList<int> cells;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const int r = rows[row];
            cells << digits[(base * (r % base) + r / base + columns[column]) % side] + 1;
        }
    }
    return cells;
}
