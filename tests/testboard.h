// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TESTS_TESTBOARD_H
#define TESTS_TESTBOARD_H

#include <QList>
#include <QString>

#include <memory>
#include <random>
#include <vector>

// A board matrix held the way the main window holds one: a table of row pointers, each row
// allocated on its own, so that the sanitizers see any read past the end of a row.
class TestBoard
{
public:
    explicit TestBoard(int base);
    TestBoard(const TestBoard& other);
    TestBoard& operator=(const TestBoard& other);

    // Reads side * side cells: '.' is the empty code, '1'..'9' and then 'A'..'P' the digits
    // 1..25, and digits between braces, such as "{37}", an open cell with those candidates
    // and bit 0 set. Anything else is skipped.
    static TestBoard fromText(int base, const QString& text);

    // The codes of the cells in a text read as fromText reads it, however many there are.
    static QList<int> codesOf(int base, const QString& text);

    // Every cell from a list of side * side codes, row by row.
    static TestBoard fromCodes(int base, const QList<int>& codes);

    int base() const { return m_base; }
    int side() const { return m_base * m_base; }
    int openFlag() const { return 1 << (side() + 1); }
    int emptyCode() const { return (openFlag() << 1) - 1; }
    // The code of an open cell holding exactly the given digits, bit 0 set as in the empty code.
    int candidates(std::initializer_list<int> digits) const;

    int** matrix() { return m_pointers.data(); }
    int& at(int row, int col) { return m_rows[row][col]; }
    int at(int row, int col) const { return m_rows[row][col]; }

    // Every code, row by row, for comparing whole boards.
    QList<int> codes() const;

    // The board mirrored on its main diagonal: rows become columns.
    TestBoard transposed() const;

private:
    int m_base;
    std::vector<std::unique_ptr<int[]>> m_rows;
    std::vector<int*> m_pointers;
};

// A complete and correct board, drawn at random: the same generator gives the same board.
QList<int> randomSolution(int base, std::mt19937& random);

// Finds four cells at the corners of a rectangle, its rows in different bands and its columns
// in different stacks, holding a and b in one row and b and a in the other, and exchanges a and
// b within each row: every row and column keeps its digits, four blocks get one twice. Returns
// false when the solution has no such rectangle.
bool swapRectangle(QList<int>& solution, int base);

#endif
