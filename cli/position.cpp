// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "position.h"

#include "contradiction.h"
#include "options.h"
#include "solutioncount.h"

#include "solver/solver.h"

#include <bit>

namespace {

int bitOf(int digit) { return 1 << digit; }

// A digit that elimination placed where the marks crossed it out, in words; nothing when every
// placed digit is among the marks.
std::optional<QString> placedAgainstMarks(const Board& position, const Board& worked)
{
    for (int cell = 0; cell < position.cellCount(); ++cell) {
        const int marks = position.cells[size_t(cell)];
        const int code = worked.cells[size_t(cell)];
        if (position.isOpen(marks) && !worked.isOpen(code) && (marks & bitOf(code)) == 0) {
            return QStringLiteral("the marks cross out %1 at row %2, column %3, where the solved "
                                  "cells place it")
                .arg(code)
                .arg(cell / position.side() + 1)
                .arg(cell % position.side() + 1);
        }
    }
    return std::nullopt;
}

// Takes the crossed-out candidates from the open cells that elimination left.
void keepMarks(const Board& position, Board& worked)
{
    const int kept = ~cellcode::candidateMask(position.side());
    for (int cell = 0; cell < position.cellCount(); ++cell) {
        const int marks = position.cells[size_t(cell)];
        int& code = worked.cells[size_t(cell)];
        if (position.isOpen(marks) && worked.isOpen(code))
            code &= marks | kept;
    }
}

// Writes into givens the digits that the worked board forces: an open cell with one candidate,
// and a digit with one open cell left in a unit that does not hold it yet. Returns how many.
int placeForced(const Board& worked, Board& givens)
{
    const int side = worked.side();
    const int base = worked.base;
    int placed = 0;
    const auto place = [&](int cell, int digit) {
        if (givens.isOpen(givens.cells[size_t(cell)])) {
            givens.cells[size_t(cell)] = digit;
            ++placed;
        }
    };
    for (int cell = 0; cell < worked.cellCount(); ++cell) {
        const int code = worked.cells[size_t(cell)];
        const int candidates = code & cellcode::candidateMask(side);
        if (worked.isOpen(code) && std::has_single_bit(unsigned(candidates)))
            place(cell, std::countr_zero(unsigned(candidates)));
    }
    for (int unit = 0; unit < 3 * side; ++unit) {
        const int kind = unit / side;
        const int index = unit % side;
        for (int digit = 1; digit <= side; ++digit) {
            int places = 0;
            int only = -1;
            for (int at = 0; at < side; ++at) {
                const int row = kind == 0 ? index
                    : kind == 1           ? at
                                          : index / base * base + at / base;
                const int column = kind == 0 ? at
                    : kind == 1              ? index
                                             : index % base * base + at % base;
                const int code = worked.at(row, column);
                if (code == digit) {
                    places = -1;
                    break;
                }
                if (worked.isOpen(code) && (code & bitOf(digit)) != 0) {
                    ++places;
                    only = row * side + column;
                }
            }
            if (places == 1)
                place(only, digit);
        }
    }
    return placed;
}

}

Board solvedCellsOf(const Board& position)
{
    Board board = position;
    for (int cell = 0; cell < board.cellCount(); ++cell) {
        if (board.isOpen(board.cells[size_t(cell)]))
            board.cells[size_t(cell)] = board.emptyCode();
    }
    return board;
}

Judgement judgePosition(const Options& options, bool solving, const Board& position, Board& board)
{
    Board givens = solvedCellsOf(position);
    int result = 0;
    std::optional<QString> none = clashingGivens(givens);
    if (!none)
        none = contradictionAfterElimination(position, QStringLiteral("the marks leave"));
    while (!none) {
        board = givens;
        Board::Rows rows = board.rows();
        result = solve(rows.matrix(), board.base, -1, -1);
        keepMarks(position, board);
        none = placedAgainstMarks(position, board);
        if (!none)
            none = contradictionAfterElimination(board);
        // Once the engine solves the board, the marks can only agree with it or break it.
        if (none || result > 0 || placeForced(board, givens) == 0)
            break;
        none = clashingGivens(givens);
    }
    Judgement judgement;
    if (none) {
        judgement.outcome = Outcome::NoSolution;
        judgement.verdict = noSolutionWords(*none);
    } else {
        judgement.outcome = outcomeOf(result);
        // The marks forced the last digits; the position itself had open cells.
        if (judgement.outcome == Outcome::Complete)
            judgement.outcome = Outcome::Solvable;
        judgement.verdict = verdictWords(*options.command, judgement.outcome);
        if (!solving) {
            board = givens;
            Board::Rows rows = board.rows();
            prune(rows.matrix(), board.base, options.level, -1, -1);
            keepMarks(position, board);
        }
    }
    if (options.unique)
        judgement.verdict += ", solutions: " + countAnswer(position, 2, options.budget).words;
    return judgement;
}
