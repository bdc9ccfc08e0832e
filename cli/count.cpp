// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// count: prints the number of solutions of each puzzle, found by a search that guesses.

#include "commands.h"
#include "puzzlebatch.h"
#include "solutioncount.h"

namespace {

Outcome countPuzzle(const Options& options, const QByteArray&, const InputItem& puzzle,
    QByteArray& out, QByteArray&)
{
    const CountAnswer answer = countAnswer(puzzle.board, options.limit, options.budget);
    out += answer.words;
    out += '\n';
    return answer.unique ? Outcome::Solvable : Outcome::NotSolvable;
}

}

int countCommand(const Options& options) { return runOnPuzzles(options, countPuzzle); }
