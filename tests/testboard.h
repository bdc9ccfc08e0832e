// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TESTS_TESTBOARD_H
#define TESTS_TESTBOARD_H

#include "boardmatrix.h"

#include <QList>
#include <QString>

#include <random>

// The plain board matrix in Qt's types, so that QCOMPARE shows the codes that differ.
class TestBoard : public exactness::BoardMatrix
{
public:
    using BoardMatrix::BoardMatrix;
    TestBoard(const BoardMatrix& board)
        : BoardMatrix(board)
    { }

    static TestBoard fromText(int base, const QString& text);
    static QList<int> codesOf(int base, const QString& text);
    static TestBoard fromCodes(int base, const QList<int>& codes);

    QList<int> codes() const;
    TestBoard transposed() const { return BoardMatrix::transposed(); }
};

// A complete and correct board, drawn at random: the same generator gives the same board.
QList<int> randomSolution(int base, std::mt19937& random);

// Finds four cells at the corners of a rectangle, its rows in different bands and its columns
// in different stacks, holding a and b in one row and b and a in the other, and exchanges a and
// b within each row: every row and column keeps its digits, four blocks get one twice. Returns
// false when the solution has no such rectangle.
bool swapRectangle(QList<int>& solution, int base);

#endif
