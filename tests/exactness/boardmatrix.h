// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TESTS_EXACTNESS_BOARDMATRIX_H
#define TESTS_EXACTNESS_BOARDMATRIX_H

#include "board/board.h"

#include <initializer_list>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

namespace exactness {

// A board matrix held the way the main window holds one: a table of row pointers, each row
// allocated on its own, so that the sanitizers see any read past the end of a row.
class BoardMatrix
{
public:
    explicit BoardMatrix(int base);
    BoardMatrix(const BoardMatrix& other);
    BoardMatrix& operator=(const BoardMatrix& other);

    // Reads side * side cells: '.' is the empty code, '1'..'9' and then 'A'..'P' the digits
    // 1..25, and digits between braces, such as "{37}", an open cell with those candidates
    // and bit 0 set. Anything else is skipped.
    static BoardMatrix fromText(int base, std::string_view text);

    // The codes of the cells in a text read as fromText reads it, however many there are.
    static std::vector<int> codesOf(int base, std::string_view text);

    // Every cell from a list of side * side codes, row by row.
    static BoardMatrix fromCodes(int base, const std::vector<int>& codes);

    int base() const { return m_base; }
    int side() const { return m_base * m_base; }
    int openFlag() const { return cellcode::openFlag(side()); }
    int emptyCode() const { return cellcode::emptyCode(side()); }
    // The code of an open cell holding exactly the given digits, bit 0 set as in the empty code.
    int candidates(std::initializer_list<int> digits) const;

    int** matrix() { return m_pointers.data(); }
    int& at(int row, int col) { return m_rows[row][col]; }
    int at(int row, int col) const { return m_rows[row][col]; }

    // Every code, row by row, for comparing whole boards.
    std::vector<int> codes() const;

    // The board mirrored on its main diagonal: rows become columns.
    BoardMatrix transposed() const;

private:
    int m_base;
    std::vector<std::unique_ptr<int[]>> m_rows;
    std::vector<int*> m_pointers;
};

// A complete and correct board, drawn at random: the same generator gives the same board.
std::vector<int> randomSolution(int base, std::mt19937& random);

}

#endif
