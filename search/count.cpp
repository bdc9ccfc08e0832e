// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/search.h"

#include "board/board.h"
#include "search/explore.h"
#include "solver/solver.h"

#include <algorithm>
#include <array>
#include <bit>

namespace search {

namespace {

    // The engine is worth its cost only where a guess is dear: on 9 x 9 boards the search
    // decides what it leaves for less (velmoro2-count-bench, median count to two on qqwing's
    // expert puzzles: 37.7 us with the engine first, 17.5 us without).
    constexpr int engineFromBase = 4;

    template <int Base>
    SolutionCount countOn(std::span<const int> digits, std::span<const Mask> allowed,
        std::uint64_t limit, std::uint64_t budget)
    {
        SolutionCount count;
        const Stop stop = explore<Base>(
            digits, allowed, true, budget, count.nodes, [](Mask left) { return left & -left; },
            [&](const SearchGrid<Base>&) { return ++count.solutions < limit; });
        count.exact = stop != Stop::OverBudget;
        return count;
    }

    // What elimination decides about a puzzle, before any guess.
    enum class Decided {
        none, // the rules stopped short of a verdict: the search takes over
        oneSolution,
        noSolution,
    };

    // Whether two givens of a unit hold one digit, or a given is no digit of the board. The
    // engine only rules the givens' digits out of open cells, so it never looks for this.
    bool givensClash(int base, std::span<const int> digits)
    {
        const int side = base * base;
        std::array<Mask, 3 * Board::maxSide> held {};
        for (int cell = 0; cell < side * side; ++cell) {
            const int digit = digits[size_t(cell)];
            if (digit == 0)
                continue;
            if (digit < 0 || digit > side)
                return true;
            const int row = cell / side;
            const int column = cell % side;
            const int units[3]
                = { row, side + column, 2 * side + row / base * base + column / base };
            const Mask bit = Mask(1) << (digit - 1);
            for (const int unit : units) {
                if (held[size_t(unit)] & bit)
                    return true;
                held[size_t(unit)] |= bit;
            }
        }
        return false;
    }

    // Reads the board that an elimination run left. Its rules are sound: every candidate they
    // remove is one that no solution holds there. So an open cell left without candidates, or a
    // unit where some digit has no cell left, means no solution; a board where every open cell
    // has one candidate left, and every unit then holds each digit once, is the one solution.
    // Anything else, cells still open after the run's cycle limit among them, decides nothing.
    // The resolved cells are written into digits, and every open cell's candidates into
    // allowed, for the search to start from.
    Decided readElimination(const Board& board, std::span<int> digits, std::span<Mask> allowed)
    {
        const int side = board.side();
        const Mask all = (Mask(1) << side) - 1;
        std::array<Mask, 3 * Board::maxSide> covered {};
        bool resolved = true;
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) {
                const int code = board.at(row, column);
                const bool open = board.isOpen(code);
                const Mask bits = open ? Mask(code >> 1) & all : Mask(1) << (code - 1);
                if (open) {
                    allowed[size_t(row * side + column)] = bits;
                    if (bits == 0)
                        return Decided::noSolution;
                    if ((bits & (bits - 1)) != 0)
                        resolved = false;
                    else
                        digits[size_t(row * side + column)] = std::countr_zero(bits) + 1;
                }
                const int block = row / board.base * board.base + column / board.base;
                covered[size_t(row)] |= bits;
                covered[size_t(side + column)] |= bits;
                covered[size_t(2 * side + block)] |= bits;
            }
        }
        for (int unit = 0; unit < 3 * side; ++unit) {
            if (covered[size_t(unit)] != all)
                return Decided::noSolution;
        }
        // With each unit covering every digit with one digit a cell, each digit is there once.
        return resolved ? Decided::oneSolution : Decided::none;
    }

    // Runs the elimination engine with every rule on the givens, which do not clash.
    Decided eliminate(int base, std::span<int> digits, std::span<Mask> allowed)
    {
        Board board;
        board.base = base;
        const int side = board.side();
        for (int cell = 0; cell < side * side; ++cell)
            board.cells[size_t(cell)] = cellcode::codeOf(digits[size_t(cell)], side);
        Board::Rows rows = board.rows();
        // Pruning at level 1 is a single run of every rule that writes no digit, leaving in each
        // open cell the candidates it kept.
        const int verdict = prune(rows.matrix(), base, 1, -1, -1);
        if (verdict == 1 || verdict == 2)
            return Decided::oneSolution;
        return readElimination(board, digits, allowed);
    }

}

SolutionCount countSolutions(
    int base, std::span<const int> digits, std::uint64_t limit, std::uint64_t budget)
{
    if (base < 2 || base > 5 || digits.size() != size_t(base * base * base * base) || limit == 0)
        return {};
    if (givensClash(base, digits))
        return { 0, true, 0 };
    const auto search
        = [&](std::span<const int> from, std::span<const Mask> allowed, std::uint64_t nodes) {
              return onBase(base, [&](auto constant) {
                  return countOn<decltype(constant)::value>(from, allowed, limit, nodes);
              });
          };
    // The search's own deductions first, without a guess: they decide most puzzles that
    // elimination decides, at a fraction of its cost.
    const SolutionCount propagated = search(digits, {}, 0);
    if (propagated.exact)
        return propagated;
    if (base < engineFromBase)
        return search(digits, {}, budget);
    std::array<int, Board::maxSide * Board::maxSide> start;
    const std::span<int> reduced(start.data(), digits.size());
    std::copy(digits.begin(), digits.end(), reduced.begin());
    std::array<Mask, Board::maxSide * Board::maxSide> candidates;
    const std::span<Mask> allowed(candidates.data(), digits.size());
    std::fill(allowed.begin(), allowed.end(), ~Mask(0));
    switch (eliminate(base, reduced, allowed)) {
    case Decided::oneSolution:
        return { 1, true, 0 };
    case Decided::noSolution:
        return { 0, true, 0 };
    case Decided::none:
        break;
    }
    return search(reduced, allowed, budget);
}

SolutionCount countSolutions(const Board& board, std::uint64_t limit, std::uint64_t budget)
{
    const int side = board.side();
    if (board.base < 2 || board.base > 5)
        return {};
    std::array<int, Board::maxSide * Board::maxSide> digits;
    for (int cell = 0; cell < side * side; ++cell) {
        const int code = board.cells[size_t(cell)];
        digits[size_t(cell)] = board.isOpen(code) ? 0 : code < 1 || code > side ? -1 : code;
    }
    return countSolutions(
        board.base, std::span<const int>(digits.data(), size_t(side * side)), limit, budget);
}

}
