// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The board as the search holds it: the digits placed in each unit, the digits ruled out of
// each cell by other means, and the cells still open, with the deductions that make guessing
// rare: naked and hidden singles, then block pointing and line claiming once singles are
// exhausted. A cell's candidates are the digits that none of its three units holds and that
// were not ruled out of it: placing a digit sets three masks instead of updating every peer,
// and a guess copies a few hundred bytes on a 9 x 9 board. The base is a template argument so
// that every loop has a fixed length.
//
// mask   bit d - 1 for digit d, so that 25 digits fit in 32 bits.
// unit   a row (0..side-1), a column (side..2 side-1) or a block (2 side..3 side-1).

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <type_traits>

namespace search {

using Mask = std::uint32_t;

// Plain x86-64 has no population count instruction, and std::popcount then calls a library
// function: a third of the search's time on qqwing's puzzles when it was used here. Bit
// arithmetic does it in registers.
inline int bitCount(Mask mask)
{
#if defined(__POPCNT__) || !defined(__x86_64__)
    return std::popcount(mask);
#else
    mask = mask - ((mask >> 1) & 0x55555555u);
    mask = (mask & 0x33333333u) + ((mask >> 2) & 0x33333333u);
    return int((((mask + (mask >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
#endif
}

template <int Base> struct Layout
{
    static constexpr int side = Base * Base;
    static constexpr int cellCount = side * side;
    static constexpr int unitCount = 3 * side;
    static constexpr Mask allDigits = (Mask(1) << side) - 1;
    using Index = std::conditional_t<(cellCount <= 256), std::uint8_t, std::uint16_t>;

    struct Tables
    {
        std::array<std::array<Index, side>, unitCount> unitCells {};
        std::array<std::array<std::uint8_t, 3>, cellCount> unitsOf {};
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
    // How often each unit was where a contradiction showed, for choosing where to guess.
    using Weights = std::array<std::uint32_t, L::unitCount>;

    // Places the givens and, when allowed is not empty, keeps in each open cell only the digits
    // that its mask there allows (bit d - 1 for digit d). Returns false when the givens clash,
    // so that no solution exists.
    bool start(std::span<const int> digits, std::span<const Mask> allowed = {})
    {
        placed.fill(0);
        ruledOut.fill(0);
        openCount = 0;
        for (int cell = 0; cell < L::cellCount; ++cell) {
            const int digit = digits[size_t(cell)];
            solution[cell] = 0;
            if (!allowed.empty())
                ruledOut[cell] = L::allDigits & ~allowed[size_t(cell)];
            if (digit == 0) {
                openCells[openCount++] = Index(cell);
                continue;
            }
            if (digit < 0 || digit > L::side || !place(cell, Mask(1) << (digit - 1)))
                return false;
        }
        return true;
    }

    Mask candidatesOf(int cell) const
    {
        const auto& units = L::tables.unitsOf[cell];
        return L::allDigits
            & ~(placed[units[0]] | placed[units[1]] | placed[units[2]] | ruledOut[cell]);
    }

    // Puts a digit in an open cell. Returns false when one of its units holds it already.
    bool place(int cell, Mask digit)
    {
        if (!(candidatesOf(cell) & digit))
            return false;
        solution[cell] = std::uint8_t(std::countr_zero(digit) + 1);
        for (const int unit : L::tables.unitsOf[cell])
            placed[unit] |= digit;
        return true;
    }

    // Places naked and hidden singles until none is left. Given weights to keep, a count's, it
    // then applies pointing and claiming where they pay and starts again if they ruled
    // anything out, and it counts each contradiction in the units where it shows. Returns false on
    // a contradiction: a cell without candidates, or a unit where some digit has no place.
    bool propagate(Weights* weights = nullptr)
    {
        const auto failed = [weights](auto... units) {
            if (weights)
                ((++(*weights)[units]), ...);
            return false;
        };
        for (;;) {
            // Naked singles are placed as the sweep meets them, so the cells after them see
            // them at once; the sweep also drops filled cells from the open list.
            std::array<Mask, L::unitCount> once {};
            std::array<Mask, L::unitCount> twice {};
            bool placedAny = false;
            int kept = 0;
            for (int index = 0; index < openCount; ++index) {
                const int cell = openCells[index];
                if (solution[cell] != 0)
                    continue;
                const Mask candidates = candidatesOf(cell);
                if (candidates == 0) {
                    const auto& units = L::tables.unitsOf[cell];
                    return failed(units[0], units[1], units[2]);
                }
                if ((candidates & (candidates - 1)) == 0) {
                    place(cell, candidates);
                    placedAny = true;
                    continue;
                }
                openCells[kept++] = Index(cell);
                // Tallies that a single has made stale are not worth keeping up: on qqwing's
                // simple puzzles, 2.5 -> 2.1 us of processor time a puzzle.
                if (placedAny)
                    continue;
                for (const int unit : L::tables.unitsOf[cell]) {
                    twice[unit] |= once[unit] & candidates;
                    once[unit] |= candidates;
                }
            }
            openCount = kept;
            if (openCount == 0)
                return true;
            // The tallies are stale once a single went in; the next sweep makes fresh ones.
            if (placedAny)
                continue;
            for (int unit = 0; unit < L::unitCount; ++unit) {
                if ((once[unit] | placed[unit]) != L::allDigits)
                    return failed(unit);
                // Hidden singles placed earlier in this loop may have taken a digit or a cell
                // that the tallies still show: then the unit has no place left for the digit.
                for (Mask hidden = once[unit] & ~twice[unit] & ~placed[unit]; hidden != 0;
                     hidden &= hidden - 1) {
                    const Mask digit = hidden & -hidden;
                    if (!placeHidden(unit, digit))
                        return failed(unit);
                    placedAny = true;
                }
            }
            if (!placedAny && (!weights || !intersectionsPay() || !intersections()))
                return true;
        }
    }

    // Without weights, the open cell with the fewest candidates, the first of them on a tie.
    // With them, the one with the fewest candidates for the failures met in its units, so
    // that a guess goes where contradictions cluster and fails or succeeds sooner:
    // velmoro2-count-bench, mean count to two, forum hardest 625 -> 412 us, the first 500 of
    // top 1465 (then without pointing) 155 -> 115 us, blanked 16 x 16 7.0 -> 2.7 ms. The count is
    // squared against the weight, so that a cell of two candidates is seldom passed over for a
    // wider one in a busier unit: top 1465 26.4 -> 25.8 us, forum hardest 206 -> 202 us (mean of
    // runs; the weight alone or the count cubed did no better). Only called on a propagated board
    // that is not full, where two is the fewest an open cell has.
    int fewestCandidates(const Weights* weights = nullptr) const
    {
        int best = openCells[0];
        int bestCount = L::side + 1;
        std::uint32_t bestWeight = 0;
        for (int index = 0; index < openCount; ++index) {
            const int cell = openCells[index];
            const int count = candidateCount(candidatesOf(cell));
            if (!weights) {
                if (count < bestCount) {
                    best = cell;
                    bestCount = count;
                    if (count <= 2)
                        break;
                }
                continue;
            }
            const auto& units = L::tables.unitsOf[cell];
            const std::uint32_t weight
                = (*weights)[units[0]] + (*weights)[units[1]] + (*weights)[units[2]];
            if (std::uint64_t(count * count) * (bestWeight + 1)
                < std::uint64_t(bestCount * bestCount) * (weight + 1)) {
                best = cell;
                bestCount = count;
                bestWeight = weight;
            }
        }
        return best;
    }

    // The number of candidates in a mask: on 9 x 9 boards read from a table of 512 bytes, which
    // the weighted scan over every open cell reaches more cheaply than the bit arithmetic
    // (velmoro2-count-bench, mean count to two, top 1465 25.8 -> 24.9 us).
    static int candidateCount(Mask candidates)
    {
        if constexpr (L::side <= 9)
            return smallCounts[candidates];
        else
            return bitCount(candidates);
    }

    bool isFull() const { return openCount == 0; }

    // The digits of a full board, row by row.
    void writeDigits(std::span<int> digits) const
    {
        for (int cell = 0; cell < L::cellCount; ++cell)
            digits[size_t(cell)] = solution[cell];
    }

private:
    // Sized for 9 x 9 at most, the boards that read it.
    static constexpr std::array<std::uint8_t, (1u << std::min(L::side, 9))> makeSmallCounts()
    {
        std::array<std::uint8_t, (1u << std::min(L::side, 9))> counts {};
        for (size_t mask = 1; mask < counts.size(); ++mask)
            counts[mask] = std::uint8_t(counts[mask & (mask - 1)] + 1);
        return counts;
    }
    static constexpr auto smallCounts = makeSmallCounts();

    // Pointing and claiming pay where a wrong guess is dear: on boards from 16 x 16 up, and on a
    // 9 x 9 board while most of it is open. velmoro2-count-bench, median count to two on 9 x 9
    // without them / at every node / with 50 open cells or more: qqwing expert 13.5 / 17.5 /
    // 13.0 us, the first 500 of top 1465 92.9 / 63.6 / 58.3 us, forum hardest 395 / 456 /
    // 415 us, 17 clues 13.7 / 8.7 / 10.5 us. On 16 x 16 blanked boards: mean 7.3 -> 6.9 ms.
    bool intersectionsPay() const { return Base >= 4 || openCount >= 50; }

    // Block pointing and line claiming over every segment, the cells a row or a column shares
    // with a block: a digit that the segment alone holds within its block leaves the rest of
    // the line, and one that the segment alone holds within its line leaves the rest of the
    // block. Every mask is taken before the first removal; removals only narrow the board, so
    // each stays sound. Returns whether any candidate was ruled out.
    bool intersections()
    {
        // The segments of rows and of columns from one pass over the open cells, not two over
        // every cell: velmoro2-count-bench, mean count to two, top 1465 25.3 -> 24.2 us, forum
        // hardest 195 -> 186 us.
        std::array<std::array<std::array<Mask, Base>, L::side>, 2> segmentsOf {};
        for (int index = 0; index < openCount; ++index) {
            const int cell = openCells[index];
            const Mask candidates = candidatesOf(cell);
            const int row = cell / L::side;
            const int column = cell % L::side;
            segmentsOf[0][row][column / Base] |= candidates;
            segmentsOf[1][column][row / Base] |= candidates;
        }
        bool removed = false;
        // Row segments, then the same with rows and columns swapped.
        for (const bool byColumn : { false, true }) {
            const auto cellAt = [byColumn](int line, int position) {
                return byColumn ? position * L::side + line : line * L::side + position;
            };
            const auto& segments = segmentsOf[byColumn];
            for (int line = 0; line < L::side; ++line) {
                const int band = line / Base * Base;
                for (int stack = 0; stack < Base; ++stack) {
                    Mask inLine = 0;
                    Mask inBlock = 0;
                    for (int k = 0; k < Base; ++k) {
                        inLine |= k == stack ? 0 : segments[line][k];
                        inBlock |= band + k == line ? 0 : segments[band + k][stack];
                    }
                    const Mask here = segments[line][stack];
                    const Mask pointed = here & ~inBlock & inLine;
                    const Mask claimed = here & ~inLine & inBlock;
                    for (int position = 0; pointed && position < L::side; ++position) {
                        if (position / Base != stack)
                            removed |= ruleOut(cellAt(line, position), pointed);
                    }
                    for (int k = 0; claimed && k < Base; ++k) {
                        if (band + k == line)
                            continue;
                        for (int position = stack * Base; position < (stack + 1) * Base; ++position)
                            removed |= ruleOut(cellAt(band + k, position), claimed);
                    }
                }
            }
        }
        return removed;
    }

    bool ruleOut(int cell, Mask digits)
    {
        if (solution[cell] != 0 || !(candidatesOf(cell) & digits))
            return false;
        ruledOut[cell] |= digits;
        return true;
    }

    bool placeHidden(int unit, Mask digit)
    {
        for (const int cell : L::tables.unitCells[unit]) {
            if (solution[cell] == 0 && (candidatesOf(cell) & digit))
                return place(cell, digit);
        }
        return false;
    }

    std::array<Mask, L::unitCount> placed; // the digits each unit holds
    std::array<Mask, L::cellCount> ruledOut; // digits taken from open cells by other rules
    std::array<std::uint8_t, L::cellCount> solution; // 0 while open
    std::array<Index, L::cellCount> openCells; // the open cells, and some filled since
    int openCount = 0;
};

}
