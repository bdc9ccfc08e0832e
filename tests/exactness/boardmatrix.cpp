// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardmatrix.h"
#include "board/board.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace exactness {

// Holds a board of side * side cell codes, converts it from text and to and from flat lists, and
// draws random complete boards. Each row is an allocation of its own, and m_pointers repeats the
// row addresses so that matrix() can serve code that takes an int**. Assignment copies numbers
// into the rows already there, which keeps those addresses valid. randomSolution starts one Filler
// after another until one completes its grid within its budget.
BoardMatrix::BoardMatrix(int base)
    : m_base(base)
{
    for (int row = 0; row < side(); ++row) {
        m_rows.push_back(std::make_unique<int[]>(side()));
        m_pointers.push_back(m_rows.back().get());
    }
}

// The delegated constructor first gives the copy rows and pointers of its own, so the assignment
// only has to copy numbers.
BoardMatrix::BoardMatrix(const BoardMatrix& other)
    : BoardMatrix(other.m_base)
{
    *this = other;
}

BoardMatrix& BoardMatrix::operator=(const BoardMatrix& other)
{
    if (this != &other) {
        // The rows are never resized, so both boards must have the same base.
        assert(other.m_base == m_base);
        for (int row = 0; row < side(); ++row)
            std::copy_n(other.m_rows[row].get(), side(), m_rows[row].get());
    }
    return *this;
}

BoardMatrix BoardMatrix::fromText(int base, std::string_view text)
{
    return fromCodes(base, codesOf(base, text));
}

std::vector<int> BoardMatrix::codesOf(int base, std::string_view text)
{
    const auto digitOf = [](char c) {
        if (c >= '1' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'P')
            return c - 'A' + 10;
        return 0;
    };
    const int openFlag = cellcode::openFlag(base * base);
    std::vector<int> codes;
    // Zero outside braces; inside them, the code gathered so far. It starts with bit 0 set, so
    // even "{}" yields a cell.
    int group = 0;
    for (const char c : text) {
        if (group) {
            if (c == '}') {
                codes.push_back(group);
                group = 0;
            } else if (digitOf(c)) {
                // Digit d sets bit d: "{37}" gives 1 + 8 + 128 = 137, combined with the open flag.
                group |= 1 << digitOf(c);
            }
        } else if (c == '{') {
            group = openFlag | 1;
        } else if (c == '.') {
            codes.push_back(cellcode::emptyCode(base * base));
        } else if (digitOf(c)) {
            codes.push_back(digitOf(c));
        }
    }
    return codes;
}

BoardMatrix BoardMatrix::fromCodes(int base, const std::vector<int>& codes)
{
    BoardMatrix board(base);
    const int side = board.side();
    assert(codes.size() == static_cast<std::size_t>(side * side));
    // Codes run row by row: on a side of 9, i = 20 is row 2, column 2, counted from 0.
    for (int i = 0; i < side * side; ++i)
        board.at(i / side, i % side) = codes[i];
    return board;
}

int BoardMatrix::candidates(std::initializer_list<int> digits) const
{
    int code = openFlag() | 1;
    for (const int digit : digits)
        code |= 1 << digit;
    return code;
}

std::vector<int> BoardMatrix::codes() const
{
    std::vector<int> all;
    for (int row = 0; row < side(); ++row)
        all.insert(all.end(), m_rows[row].get(), m_rows[row].get() + side());
    return all;
}

BoardMatrix BoardMatrix::transposed() const
{
    BoardMatrix mirror(m_base);
    for (int row = 0; row < side(); ++row) {
        for (int col = 0; col < side(); ++col)
            mirror.at(col, row) = at(row, col);
    }
    return mirror;
}

namespace {

    // Fills the grid by backtracking over the cell with the fewest digits left, trying its digits
    // in random order. Gives up after a small budget of placements: starting afresh is much
    // quicker than digging out of an unlucky start.
    class Filler
    {
    public:
        Filler(int base, std::mt19937& random)
            : m_base(base)
            , m_side(base * base)
            , m_random(random)
            , m_grid(m_side * m_side, 0)
            , m_rows(m_side, 0)
            , m_columns(m_side, 0)
            , m_blocks(m_side, 0)
        { }

        // Returns true once no cell is empty, with the solution left in m_grid. An empty cell
        // without a possible digit fails the branch at once; otherwise the digits of the tightest
        // cell are tried in turn, each taken back if the recursion below it fails.
        bool fill()
        {
            int best = -1;
            int bestOptions = 0;
            // One more than any cell can have, so the first empty cell is always accepted.
            int bestCount = m_side + 1;
            for (int cell = 0; cell < m_side * m_side; ++cell) {
                if (m_grid[cell])
                    continue;
                const int options = optionsOf(cell);
                const int count = std::popcount(static_cast<unsigned>(options));
                if (count == 0)
                    return false;
                if (count < bestCount) {
                    best = cell;
                    bestOptions = options;
                    bestCount = count;
                }
            }
            if (best < 0)
                return true;
            std::vector<int> digits;
            for (int digit = 1; digit <= m_side; ++digit) {
                if (bestOptions & (1 << digit))
                    digits.push_back(digit);
            }
            std::shuffle(digits.begin(), digits.end(), m_random);
            for (const int digit : digits) {
                // The budget is shared by the whole recursion. Once it is spent, the callers' next
                // attempts fail here too, and the search unwinds quickly.
                if (--m_budget < 0)
                    return false;
                set(best, digit, true);
                if (fill())
                    return true;
                set(best, digit, false);
            }
            return false;
        }

        const std::vector<int>& grid() const { return m_grid; }

    private:
        int blockOf(int cell) const
        {
            // Blocks are numbered row by row. On a side of 9, cell 50 is row 5, column 5: 5 / 3 *
            // 3 + 5 / 3 = 4, the middle block.
            return cell / m_side / m_base * m_base + cell % m_side / m_base;
        }

        int optionsOf(int cell) const
        {
            const int used
                = m_rows[cell / m_side] | m_columns[cell % m_side] | m_blocks[blockOf(cell)];
            // Bits 1 to side stand for the digits and bit 0 stays clear: for side 9, 511 << 1 =
            // 1022.
            return ~used & static_cast<int>(((1u << m_side) - 1) << 1);
        }

        // The masks are toggled, so a digit must be free when set, and taken back with the same
        // digit.
        void set(int cell, int digit, bool on)
        {
            m_grid[cell] = on ? digit : 0;
            m_rows[cell / m_side] ^= 1 << digit;
            m_columns[cell % m_side] ^= 1 << digit;
            m_blocks[blockOf(cell)] ^= 1 << digit;
        }

        int m_base;
        int m_side;
        std::mt19937& m_random;
        // Must stay above the number of cells: base 5 needs 625 placements even without a wrong
        // turn, and with fewer randomSolution would never return.
        int m_budget = 2000;
        std::vector<int> m_grid;
        std::vector<int> m_rows;
        std::vector<int> m_columns;
        std::vector<int> m_blocks;
    };

}

std::vector<int> randomSolution(int base, std::mt19937& random)
{
    // A new Filler brings an empty grid and a full budget, but draws on from where the generator
    // stopped, so it does not replay the failed attempt.
    for (;;) {
        Filler filler(base, random);
        if (filler.fill())
            return filler.grid();
    }
}

}
