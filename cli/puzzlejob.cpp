// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzlejob.h"

#include "candidategrid.h"
#include "contradiction.h"
#include "explain.h"
#include "fileform.h"
#include "lineform.h"
#include "rate.h"
#include "solutioncount.h"

#include "solver/solver.h"

namespace {

void appendMessage(QByteArray& err, const QByteArray& label, int line, const QString& what)
{
    err += label;
    if (line > 0) {
        err += ':';
        err += QByteArray::number(line);
    }
    err += ": ";
    err += what.toUtf8();
    err += '\n';
}

// Control characters would garble a terminal line, so they are shown by their code.
QString printable(const QString& text)
{
    QString shown;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

OutputForm formOf(const Options& options, PuzzleForm form)
{
    if (options.form != OutputForm::AsInput)
        return options.form;
    return form == PuzzleForm::Line ? OutputForm::Lines : OutputForm::File;
}

struct Judgement
{
    Outcome outcome = Outcome::NotSolvable;
    QByteArray verdict; // the verdict's words, and where a puzzle without solution fails
};

// Runs the engine on board, which it leaves solved or pruned, and judges the puzzle given.
Judgement judge(const Options& options, const Board& given, Board& board)
{
    const bool solving = options.command == Command::Solve;
    Board::Rows rows = board.rows();
    const int result = solving ? solve(rows.matrix(), board.base, -1, -1)
                               : prune(rows.matrix(), board.base, options.level, -1, -1);
    Judgement judgement { outcomeOf(result), {} };
    // The engine calls a board solved or complete only when every unit holds each digit once,
    // so only a board it fails on can have clashing givens; looking for them on every board
    // took 14 % of the time of a run of easy puzzles.
    std::optional<QString> where;
    if (judgement.outcome == Outcome::NotSolvable)
        where = clashingGivens(given);
    if (!where && judgement.outcome == Outcome::NotSolvable) {
        if (solving) {
            where = contradictionAfterElimination(board);
        } else {
            // A prune at the base level stops before it meets what a full solve meets.
            Board trial = given;
            Board::Rows trialRows = trial.rows();
            solve(trialRows.matrix(), trial.base, -1, -1);
            where = contradictionAfterElimination(trial);
        }
    }
    if (where)
        judgement.outcome = Outcome::NoSolution;
    judgement.verdict = verdictWords(options.command, judgement.outcome);
    if (where)
        judgement.verdict += ": " + where->toUtf8();
    if (options.unique)
        judgement.verdict += ", solutions: " + countAnswer(given, 2, options.budget).words;
    return judgement;
}

}

std::optional<Outcome> runItem(const Options& options, const QByteArray& label,
    const InputItem& item, QByteArray& out, QByteArray& err)
{
    switch (item.kind) {
    case InputItem::Kind::Fault:
        appendMessage(err, label, item.line, item.what);
        return Outcome::BadInput;
    case InputItem::Kind::Comment:
        if (options.verbose)
            appendMessage(err, label, item.line, QStringLiteral("skipped a comment"));
        return std::nullopt;
    case InputItem::Kind::Text:
        if (options.verbose) {
            appendMessage(err, label, item.line,
                QStringLiteral("skipped \"%1\": text, not a puzzle").arg(printable(item.what)));
        }
        return std::nullopt;
    case InputItem::Kind::Puzzle:
        break;
    }

    if (options.command == Command::Count) {
        const CountAnswer answer = countAnswer(item.board, options.limit, options.budget);
        out += answer.words;
        out += '\n';
        return answer.unique ? Outcome::Solvable : Outcome::NotSolvable;
    }
    if (options.command == Command::Explain)
        return explainPuzzle(options, label + ':' + QByteArray::number(item.line), item.board, out);
    if (options.command == Command::Rate)
        return ratePuzzle(item.board, out);
    Board board = item.board;
    const Judgement judgement = judge(options, item.board, board);
    if (options.command == Command::Solve) {
        // A board without solution is shown as given: what elimination left of it breaks rules.
        const Board& shown = judgement.outcome == Outcome::NoSolution ? item.board : board;
        if (formOf(options, item.form) == OutputForm::Lines) {
            writeLineForm(shown, out);
            if (options.verdictOnStdout)
                out += ' ' + judgement.verdict;
            out += '\n';
        } else {
            writePuzzleFile(shown, out);
            if (options.verdictOnStdout)
                out += judgement.verdict + '\n';
        }
    } else {
        if (options.candidates)
            writeCandidateGrid(board, out);
        if (options.verdictOnStdout)
            out += judgement.verdict + '\n';
        if (options.candidates)
            out += '\n';
    }
    if (!options.verdictOnStdout) {
        err += label + ':' + QByteArray::number(item.line) + ": " + judgement.verdict;
        err += '\n';
    }
    return judgement.outcome;
}
