// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzles.h"
#include "board/board.h"

#include "solver/solver.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <random>

// Supplies the boards the benchmarks run on: read from a CSV file, empty, or made by blanking a
// full solution. WindowBoard owns its rows and hands out pointers to them as a matrix; load
// overwrites every row, so one board serves puzzle after puzzle whatever the last call left in it.
WindowBoard::WindowBoard(int base)
    : m_side(base * base)
{
    for (int row = 0; row < m_side; ++row) {
        m_rows.push_back(std::make_unique<int[]>(m_side));
        m_pointers.push_back(m_rows.back().get());
    }
}

void WindowBoard::load(const Puzzle& puzzle)
{
    for (int row = 0; row < m_side; ++row)
        std::copy_n(puzzle.codes.data() + row * m_side, m_side, m_rows[row].get());
}

std::vector<Puzzle> qqwingPuzzles(const std::string& difficulty)
{
    std::ifstream file(std::string(VELMORO2_PUZZLE_DIR) + "/qqwing-" + difficulty + ".csv");
    std::vector<Puzzle> puzzles;
    std::string line;
    // The first line is dropped unread; if the file did not open, this and the loop's read fail
    // and the list stays empty.
    std::getline(file, line);
    while (std::getline(file, line)) {
        if (line.size() < 81)
            continue;
        Puzzle puzzle;
        for (int i = 0; i < 81; ++i)
            puzzle.codes.push_back(line[i] == '.' ? cellcode::emptyCode(9) : line[i] - '0');
        puzzles.push_back(puzzle);
    }
    return puzzles;
}

Puzzle emptyPuzzle(int base)
{
    const int side = base * base;
    return { base, std::vector<int>(side * side, cellcode::emptyCode(side)) };
}

Puzzle sparsePuzzle(int base, unsigned seed)
{
    const int side = base * base;
    std::mt19937 random(seed);
    std::vector<int> digits(side);
    std::iota(digits.begin(), digits.end(), 1);
    std::shuffle(digits.begin(), digits.end(), random);

    Puzzle puzzle { base, {} };
    for (int row = 0; row < side; ++row) {
        // Rows shift by base within a band and by one more per band, so no row, column or box
        // repeats a digit. In base 3, row 4 starts at 3 * 1 + 1 = 4.
        for (int col = 0; col < side; ++col)
            puzzle.codes.push_back(digits[(base * (row % base) + row / base + col) % side]);
    }

    std::vector<int> order(side * side);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    WindowBoard board(base);
    // Each cell is tried once, in shuffled order, and gets its digit back unless solve returns 1
    // without it.
    for (const int cell : order) {
        const int kept = puzzle.codes[cell];
        puzzle.codes[cell] = cellcode::emptyCode(side);
        board.load(puzzle);
        if (solve(board.matrix(), base, -1, -1) != 1)
            puzzle.codes[cell] = kept;
    }
    return puzzle;
}

std::vector<int> qqwingForm(const Puzzle& puzzle)
{
    std::vector<int> digits;
    for (const int code : puzzle.codes)
        digits.push_back(code >= 1 && code <= 9 ? code : 0);
    return digits;
}
