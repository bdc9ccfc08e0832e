// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The board as the search holds it: a candidate mask per cell and the digits placed per unit,
// with the two deductions that make guessing rare, naked and hidden singles. The base is a
// template argument so that every loop has a fixed length the compiler can unroll.
//
// mask   bit d - 1 for digit d, so that 25 digits fit in 32 bits.
// unit   a row (0..side-1), a column (side..2 side-1) or a block (2 side..3 side-1).

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <type_traits>

namespace search {

using Mask = std::uint32_t;

template <int Base> struct Layout
{
    static constexpr int side = Base * Base;
    static constexpr int cellCount = side * side;
    static constexpr int unitCount = 3 * side;
    // The row and the column, then the block cells outside both.
    static constexpr int peerCount = 2 * (side - 1) + (Base - 1) * (Base - 1);
    static constexpr Mask allDigits = (Mask(1) << side) - 1;
    using Index = std::conditional_t<(cellCount <= 256), std::uint8_t, std::uint16_t>;

    struct Tables
    {
        std::array<std::array<Index, side>, unitCount> unitCells {};
        std::array<std::array<std::uint8_t, 3>, cellCount> unitsOf {};
        std::array<std::array<Index, peerCount>, cellCount> peers {};
    };

    static constexpr Tables makeTables()
    {
        Tables tables;
        for (int cell = 0; cell < cellCount; ++cell) {
            const int row = cell / side;
            const int column = cell % side;
            const int block = (row / Base) * Base + column / Base;
            const int inBlock = (row % Base) * Base + column % Base;
            tables.unitCells[row][column] = Index(cell);
            tables.unitCells[side + column][row] = Index(cell);
            tables.unitCells[2 * side + block][inBlock] = Index(cell);
            tables.unitsOf[cell] = { std::uint8_t(row), std::uint8_t(side + column),
                std::uint8_t(2 * side + block) };
            int count = 0;
            for (int other = 0; other < side; ++other) {
                if (other != column)
                    tables.peers[cell][count++] = Index(row * side + other);
                if (other != row)
                    tables.peers[cell][count++] = Index(other * side + column);
                const int blockRow = (row / Base) * Base + other / Base;
                const int blockColumn = (column / Base) * Base + other % Base;
                if (blockRow != row && blockColumn != column)
                    tables.peers[cell][count++] = Index(blockRow * side + blockColumn);
            }
        }
        return tables;
    }

    static constexpr Tables tables = makeTables();
};

template <int Base> class SearchGrid
{
public:
    using L = Layout<Base>;
    using Index = typename L::Index;

    // Cells waiting to be placed as naked singles; each cell enters at most once per
    // propagation, when its last but one candidate goes.
    struct Singles
    {
        std::array<Index, L::cellCount> cells;
        int count = 0;
    };

    // Places the givens. Returns false when they clash, so that no solution exists.
    bool start(std::span<const int> digits, Singles& singles)
    {
        candidates.fill(L::allDigits);
        placed.fill(0);
        open = L::cellCount;
        for (int cell = 0; cell < L::cellCount; ++cell) {
            const int digit = digits[size_t(cell)];
            if (digit == 0)
                continue;
            if (digit < 0 || digit > L::side)
                return false;
            if (!place(cell, Mask(1) << (digit - 1), singles))
                return false;
        }
        return true;
    }

    // Puts a digit in a cell and takes it from the cell's peers. Returns false when the cell
    // cannot hold it or a peer is left without candidates.
    bool place(int cell, Mask digit, Singles& singles)
    {
        if (!(candidates[cell] & digit))
            return false;
        candidates[cell] = 0;
        solution[cell] = std::uint8_t(std::countr_zero(digit) + 1);
        --open;
        for (const int unit : L::tables.unitsOf[cell])
            placed[unit] |= digit;
        for (const int peer : L::tables.peers[cell]) {
            Mask left = candidates[peer];
            if (!(left & digit))
                continue;
            left &= ~digit;
            candidates[peer] = left;
            if (left == 0)
                return false;
            if (std::has_single_bit(left))
                singles.cells[singles.count++] = Index(peer);
        }
        return true;
    }

    // Places naked and hidden singles until none is left. Returns false on a contradiction: a
    // cell without candidates, or a unit where some digit has no place.
    bool propagate(Singles& singles)
    {
        for (;;) {
            while (singles.count > 0) {
                const int cell = singles.cells[--singles.count];
                // A hidden single may have filled it since it was queued.
                if (candidates[cell] != 0 && !place(cell, candidates[cell], singles))
                    return false;
            }
            if (open == 0)
                return true;
            bool placedAny = false;
            for (int unit = 0; unit < L::unitCount; ++unit) {
                const auto& cells = L::tables.unitCells[unit];
                Mask once = 0;
                Mask twice = 0;
                for (const int cell : cells) {
                    twice |= once & candidates[cell];
                    once |= candidates[cell];
                }
                if ((once | placed[unit]) != L::allDigits)
                    return false;
                for (Mask hidden = once & ~twice; hidden != 0; hidden &= hidden - 1) {
                    const Mask digit = hidden & -hidden;
                    int home = -1;
                    for (const int cell : cells) {
                        if (candidates[cell] & digit)
                            home = cell;
                    }
                    // Gone only when a single placed just before in this unit took its cell.
                    if (home < 0 || !place(home, digit, singles))
                        return false;
                    placedAny = true;
                }
            }
            if (!placedAny && singles.count == 0)
                return true;
        }
    }

    // The open cell with the fewest candidates, the first of them on a tie; -1 when the board is
    // full. Two is the fewest an open cell can have after propagation.
    int fewestCandidates() const
    {
        int best = -1;
        int bestCount = L::side + 1;
        for (int cell = 0; cell < L::cellCount; ++cell) {
            const Mask mask = candidates[cell];
            if (mask == 0)
                continue;
            const int count = std::popcount(mask);
            if (count < bestCount) {
                best = cell;
                bestCount = count;
                if (count <= 2)
                    break;
            }
        }
        return best;
    }

    bool isFull() const { return open == 0; }
    Mask candidatesOf(int cell) const { return candidates[cell]; }

    // The digits of a full board, row by row.
    void writeDigits(std::span<int> digits) const
    {
        for (int cell = 0; cell < L::cellCount; ++cell)
            digits[size_t(cell)] = solution[cell];
    }

private:
    std::array<Mask, L::cellCount> candidates; // an open cell's digits; 0 once filled
    std::array<Mask, L::unitCount> placed; // the digits each unit holds
    std::array<std::uint8_t, L::cellCount> solution; // the digit of each filled cell
    int open = L::cellCount;
};

}
