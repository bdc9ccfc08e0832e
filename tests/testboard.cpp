// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testboard.h"

#include <algorithm>
#include <bit>

TestBoard::TestBoard(int base)
    : m_base(base)
{
    for (int row = 0; row < side(); ++row) {
        m_rows.push_back(std::make_unique<int[]>(side()));
        m_pointers.push_back(m_rows.back().get());
    }
}

TestBoard::TestBoard(const TestBoard& other)
    : TestBoard(other.m_base)
{
    *this = other;
}

TestBoard& TestBoard::operator=(const TestBoard& other)
{
    if (this != &other) {
        Q_ASSERT(other.m_base == m_base);
        for (int row = 0; row < side(); ++row)
            std::copy_n(other.m_rows[row].get(), side(), m_rows[row].get());
    }
    return *this;
}

TestBoard TestBoard::fromText(int base, const QString& text)
{
    return fromCodes(base, codesOf(base, text));
}

QList<int> TestBoard::codesOf(int base, const QString& text)
{
    const auto digitOf = [](QChar c) {
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return c.unicode() - '0';
        if (c >= QLatin1Char('A') && c <= QLatin1Char('P'))
            return c.unicode() - 'A' + 10;
        return 0;
    };
    const int openFlag = 1 << (base * base + 1);
    QList<int> codes;
    int group = 0;
    for (const QChar c : text) {
        if (group) {
            if (c == QLatin1Char('}')) {
                codes.append(group);
                group = 0;
            } else if (digitOf(c)) {
                group |= 1 << digitOf(c);
            }
        } else if (c == QLatin1Char('{')) {
            group = openFlag | 1;
        } else if (c == QLatin1Char('.')) {
            codes.append((openFlag << 1) - 1);
        } else if (digitOf(c)) {
            codes.append(digitOf(c));
        }
    }
    return codes;
}

TestBoard TestBoard::fromCodes(int base, const QList<int>& codes)
{
    TestBoard board(base);
    Q_ASSERT(codes.size() == board.side() * board.side());
    for (int i = 0; i < codes.size(); ++i)
        board.at(i / board.side(), i % board.side()) = codes[i];
    return board;
}

int TestBoard::candidates(std::initializer_list<int> digits) const
{
    int code = openFlag() | 1;
    for (const int digit : digits)
        code |= 1 << digit;
    return code;
}

QList<int> TestBoard::codes() const
{
    QList<int> all;
    for (int row = 0; row < side(); ++row)
        all.append(QList<int>(m_rows[row].get(), m_rows[row].get() + side()));
    return all;
}

TestBoard TestBoard::transposed() const
{
    TestBoard mirror(m_base);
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

    bool fill()
    {
        int best = -1;
        int bestOptions = 0;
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
            if (--m_budget < 0)
                return false;
            set(best, digit, true);
            if (fill())
                return true;
            set(best, digit, false);
        }
        return false;
    }

    QList<int> grid() const { return QList<int>(m_grid.begin(), m_grid.end()); }

private:
    int blockOf(int cell) const { return cell / m_side / m_base * m_base + cell % m_side / m_base; }

    int optionsOf(int cell) const
    {
        const int used = m_rows[cell / m_side] | m_columns[cell % m_side] | m_blocks[blockOf(cell)];
        return ~used & static_cast<int>(((1u << m_side) - 1) << 1);
    }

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
    int m_budget = 2000;
    std::vector<int> m_grid;
    std::vector<int> m_rows;
    std::vector<int> m_columns;
    std::vector<int> m_blocks;
};

}

QList<int> randomSolution(int base, std::mt19937& random)
{
    for (;;) {
        Filler filler(base, random);
        if (filler.fill())
            return filler.grid();
    }
}

bool swapRectangle(QList<int>& solution, int base)
{
    const int side = base * base;
    const auto at = [&](int row, int col) -> int& { return solution[row * side + col]; };
    for (int r1 = 0; r1 < side; ++r1) {
        for (int r2 = (r1 / base + 1) * base; r2 < side; ++r2) {
            for (int c1 = 0; c1 < side; ++c1) {
                for (int c2 = (c1 / base + 1) * base; c2 < side; ++c2) {
                    if (at(r1, c1) == at(r2, c2) && at(r1, c2) == at(r2, c1)) {
                        std::swap(at(r1, c1), at(r1, c2));
                        std::swap(at(r2, c1), at(r2, c2));
                        return true;
                    }
                }
            }
        }
    }
    return false;
}
