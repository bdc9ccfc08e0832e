// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdict.h"

#include "contradiction.h"
#include "options.h"
#include "solutioncount.h"

#include "solver/solver.h"

Outcome outcomeOf(int result)
{
    switch (result) {
    case 2:
        return Outcome::Complete;
    case 1:
        return Outcome::Solvable;
    default:
        return Outcome::NotSolvable;
    }
}

const char* verdictWords(const Command& command, Outcome outcome)
{
    switch (outcome) {
    case Outcome::Complete:
        return "complete";
    case Outcome::Solvable:
        return command.solvedWords;
    case Outcome::NotSolvable:
        return command.notSolvableWords;
    case Outcome::NoSolution:
        return "no solution";
    case Outcome::BadInput:
        break;
    }
    return "";
}

std::optional<QString> noSolutionWhere(const Board& given, const Board* worked)
{
    // The engine calls a board solved or complete only when every unit holds each digit once,
    // so only a board it fails on can have clashing givens; looking for them on every board
    // took 14 % of the time of a run of easy puzzles.
    if (std::optional<QString> where = clashingGivens(given))
        return where;
    if (worked)
        return contradictionAfterElimination(*worked);
    Board trial = given;
    Board::Rows rows = trial.rows();
    solve(rows.matrix(), trial.base, -1, -1);
    return contradictionAfterElimination(trial);
}

QByteArray noSolutionWords(const QString& where) { return "no solution: " + where.toUtf8(); }

Judgement judge(const Options& options, bool solving, const Board& given, Board& board)
{
    Board::Rows rows = board.rows();
    const int result = solving ? solve(rows.matrix(), board.base, -1, -1)
                               : prune(rows.matrix(), board.base, options.level, -1, -1);
    Judgement judgement { outcomeOf(result), {} };
    judgement.verdict = verdictWords(*options.command, judgement.outcome);
    // A prune at the base level stops before it meets what a full solve meets.
    if (judgement.outcome == Outcome::NotSolvable) {
        if (const std::optional<QString> where
            = noSolutionWhere(given, solving ? &board : nullptr)) {
            judgement.outcome = Outcome::NoSolution;
            judgement.verdict = noSolutionWords(*where);
        }
    }
    if (options.unique)
        judgement.verdict += ", solutions: " + countAnswer(given, 2, options.budget).words;
    return judgement;
}
