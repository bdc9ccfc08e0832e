// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// solve: fills every cell that elimination can and prints the board, then the verdict.

#include "commands.h"
#include "puzzlebatch.h"

#include "text/fileform.h"
#include "text/lineform.h"

namespace {

OutputForm formOf(const Options& options, PuzzleForm form)
{
    if (options.form != OutputForm::AsInput)
        return options.form;
    switch (form) {
    case PuzzleForm::Line:
        return OutputForm::Lines;
    case PuzzleForm::File:
        return OutputForm::File;
    case PuzzleForm::Grid:
        break;
    }
    return OutputForm::Grid;
}

Outcome solvePuzzle(const Options& options, const QByteArray& label, const InputItem& puzzle,
    QByteArray& out, QByteArray& err)
{
    Board board = puzzle.board;
    const Judgement judgement = judge(options, true, puzzle.board, board);
    // A board without solution is shown as given: what elimination left of it breaks rules.
    const Board& shown = judgement.outcome == Outcome::NoSolution ? puzzle.board : board;
    if (formOf(options, puzzle.form) == OutputForm::Lines) {
        writeLineForm(shown, out);
        if (options.verdictOnStdout)
            out += ' ' + judgement.verdict;
        out += '\n';
    } else {
        if (formOf(options, puzzle.form) == OutputForm::File)
            writePuzzleFile(shown, out);
        else
            writeGrid(shown, out);
        if (options.verdictOnStdout)
            out += judgement.verdict + '\n';
    }
    if (!options.verdictOnStdout)
        err += placeOf(label, puzzle.line) + ": " + judgement.verdict + '\n';
    return judgement.outcome;
}

}

int solveCommand(const Options& options) { return runOnPuzzles(options, solvePuzzle); }
