// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ladderposition.h"

#include "options.h"
#include "position.h"
#include "solutioncount.h"

#include "text/candidateform.h"

// Gives the ladder what it needs to start on a puzzle: the grid, a verdict when there is no
// solution, and the limits on its rules. All three turn on hasMarks, because a position's marks
// narrow what its solved cells alone would allow.
rules::Grid gridAsItStands(const Board& puzzle)
{
    // Plain givens leave every candidate to the open cells, so every given would count as new.
    if (!hasMarks(puzzle))
        return rules::Grid(puzzle);
    const rules::Geometry& geo = rules::Geometry::of(puzzle.base);
    Board pending = puzzle;
    for (int cell = 0; cell < puzzle.cellCount(); ++cell) {
        const int digit = puzzle.cells[size_t(cell)];
        if (puzzle.isOpen(digit) || digit < 1 || digit > puzzle.side())
            continue;
        const int bit = 1 << digit;
        bool held = false;
        geo.peers[size_t(cell)].forEach([&](int peer) {
            // Peers are read from puzzle, not from pending, so a cell reopened earlier in the loop
            // does not count as an open peer that holds the digit. For digit 5, bit is 32: one
            // open peer with that bit set is enough to reopen the cell.
            const int code = puzzle.cells[size_t(peer)];
            held = held || (puzzle.isOpen(code) && (code & bit) != 0);
        });
        if (held)
            pending.cells[size_t(cell)] = puzzle.openFlag() | 1 | bit;
    }
    return rules::Grid(pending);
}

std::optional<QByteArray> noSolutionVerdict(const Options& options, const Board& puzzle)
{
    if (hasMarks(puzzle)) {
        Board worked = puzzle;
        Judgement judgement = judgePosition(options, true, puzzle, worked);
        if (judgement.outcome == Outcome::NoSolution)
            return std::move(judgement.verdict);
        return std::nullopt;
    }
    if (const std::optional<QString> where = noSolutionWhere(puzzle))
        return noSolutionWords(*where);
    return std::nullopt;
}

rules::Limits limitsFor(const Options& options, const Board& puzzle)
{
    rules::Limits limits { options.rules, false };
    limits.allForms = true;
    if (options.rules < RuleSet::chains)
        return limits;
    limits.unique = countAnswer(puzzle, 2, options.budget).unique;
    // Without marks there is nothing to set aside, so the one count serves both limits.
    if (!limits.unique || !hasMarks(puzzle)) {
        limits.uniqueWithoutMarks = limits.unique;
        return limits;
    }
    limits.uniqueWithoutMarks = countAnswer(solvedCellsOf(puzzle), 2, options.budget).unique;
    return limits;
}
