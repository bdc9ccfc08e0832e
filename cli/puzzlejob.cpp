// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzlejob.h"

#include "candidategrid.h"
#include "fileform.h"
#include "lineform.h"
#include "solutioncount.h"

#include "solver/solver.h"

namespace {

// Carries one task from its text or ready board to the printed result. runTask refuses faulty
// input first, then either counts solutions and returns, or runs the solver on the board and
// writes the board, grid and verdict. Results go to out and messages to err, each message led by
// the input's label, with the line number only when it is above 0.
void appendLocation(QByteArray& err, const Input& input, int line)
{
    err += input.label;
    if (line > 0) {
        err += ':';
        err += QByteArray::number(line);
    }
    err += ": ";
}

// Returns BadInput so that a caller can report a fault and leave in one statement.
Outcome refuse(const Input& input, int line, const QString& what, QByteArray& err)
{
    appendLocation(err, input, line);
    err += what.toUtf8();
    err += '\n';
    return Outcome::BadInput;
}

OutputForm formOf(const Options& options, const Input& input)
{
    if (options.form != OutputForm::AsInput)
        return options.form;
    return input.format == InputFormat::Lines ? OutputForm::Lines : OutputForm::File;
}

}

Outcome runTask(
    const Options& options, const Input& input, const Task& task, QByteArray& out, QByteArray& err)
{
    if (input.fault)
        return refuse(input, task.line, input.fault->what, err);

    Board board;
    // An input in the file form brings its board already read; a line is parsed only here, so its
    // faults show up per task.
    if (input.format == InputFormat::File) {
        board = input.board;
    } else if (const std::optional<QString> fault = readLineForm(task.text, board)) {
        return refuse(input, task.line, *fault, err);
    }

    if (options.command == Command::Count) {
        const CountAnswer answer = countAnswer(board, options.limit, options.budget);
        out += answer.words;
        out += '\n';
        // Solvable here means exactly one solution, known for sure: none, several or a count cut
        // short by the budget all give NotSolvable.
        return answer.unique ? Outcome::Solvable : Outcome::NotSolvable;
    }
    // Counted before elimination changes the board.
    const QByteArray solutions = options.unique
        ? ", solutions: " + countAnswer(board, 2, options.budget).words
        : QByteArray();

    const bool solving = options.command == Command::Solve;
    // The solver works on the board's own cells through these rows, so the board written further
    // down is the one it leaves.
    Board::Rows rows = board.rows();
    const int result = solving ? solve(rows.matrix(), board.base, -1, -1)
                               : prune(rows.matrix(), board.base, options.level, -1, -1);
    const Outcome outcome = outcomeOf(result);
    const QByteArray words = verdictWords(options.command, outcome) + solutions;

    if (solving) {
        if (formOf(options, input) == OutputForm::Lines) {
            if (const std::optional<QString> fault = writeLineForm(board, out))
                return refuse(input, task.line, *fault, err);
            // In the line form the verdict shares the board's line, which keeps one line per
            // puzzle.
            if (options.verdictOnStdout) {
                out += ' ';
                out += words;
            }
            out += '\n';
        } else {
            writePuzzleFile(board, out);
            if (options.verdictOnStdout) {
                out += words;
                out += '\n';
            }
        }
    } else {
        if (options.verdictOnStdout) {
            out += words;
            out += '\n';
        }
        if (options.candidates) {
            writeCandidateGrid(board, out);
            out += '\n';
        }
    }
    if (!options.verdictOnStdout) {
        appendLocation(err, input, task.line);
        err += words;
        err += '\n';
    }
    return outcome;
}
