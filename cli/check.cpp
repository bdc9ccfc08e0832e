// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// check: prunes the candidates and prints the verdict, after the candidate grid when asked.

#include "candidategrid.h"
#include "commands.h"
#include "puzzlebatch.h"

namespace {

Outcome checkPuzzle(const Options& options, const QByteArray& label, const InputItem& puzzle,
    QByteArray& out, QByteArray& err)
{
    Board board = puzzle.board;
    const Judgement judgement = judge(options, false, puzzle.board, board);
    if (options.candidates)
        writeCandidateGrid(board, out);
    if (options.verdictOnStdout)
        out += judgement.verdict + '\n';
    else
        err += placeOf(label, puzzle.line) + ": " + judgement.verdict + '\n';
    if (options.candidates)
        out += '\n';
    return judgement.outcome;
}

}

int checkCommand(const Options& options) { return runOnPuzzles(options, checkPuzzle); }
