// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef BENCH_PUZZLES_H
#define BENCH_PUZZLES_H

#include <memory>
#include <string>
#include <vector>

// A board to start from: its cell codes row by row, the empty code for an empty cell.
struct Puzzle
{
    int base = 3;
    std::vector<int> codes;
};

// A board matrix held as the window holds one, row by row, reloaded before every call.
class WindowBoard
{
public:
    explicit WindowBoard(int base);
    void load(const Puzzle& puzzle);
    int** matrix() { return m_pointers.data(); }

private:
    int m_side;
    std::vector<std::unique_ptr<int[]>> m_rows;
    std::vector<int*> m_pointers;
};

// The puzzles of one qqwing grade from the test data; empty when the file cannot be read.
std::vector<Puzzle> qqwingPuzzles(const std::string& difficulty);

Puzzle emptyPuzzle(int base);

// A random solution of the base emptied cell by cell for as long as solve still resolves it:
// a puzzle that elimination solves but only just.
Puzzle sparsePuzzle(int base, unsigned seed);

// qqwing's form of a 9 x 9 puzzle: 81 digits, 0 for an empty cell.
std::vector<int> qqwingForm(const Puzzle& puzzle);

#endif
