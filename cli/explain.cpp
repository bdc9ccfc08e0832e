// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "explain.h"

#include "candidategrid.h"
#include "stepjson.h"
#include "steptext.h"

#include "solver/steplog.h"

namespace {

// Prints the steps as they come, in the form asked for.
class Explainer : public StepObserver
{
public:
    // With the puzzle's JSON string the steps are written as JSON, otherwise as text.
    Explainer(const Board& puzzle, const QByteArray* puzzleJson, QByteArray& text)
        : replay(puzzle)
        , json(puzzleJson)
        , out(text)
    { }

    void step(const Step& step) override
    {
        const StepChange change = replay.apply(step);
        if (!change.shown)
            return;
        if (json)
            appendStepJson(*json, step, change, out);
        else
            appendStepText(step, change, out);
    }

    // The board as a person following the steps sees it.
    const Board& board() const { return replay.board(); }

private:
    StepReplay replay;
    const QByteArray* json;
    QByteArray& out;
};

void appendStop(const Board& board, QByteArray& out)
{
    const int open = board.openCellCount();
    out += "elimination stops here, with ";
    if (open == 0) {
        out += "no open cell";
    } else {
        out += QByteArray::number(open);
        out += open == 1 ? " open cell" : " open cells";
    }
    out += ":\n";
    writeCandidateGrid(board, out);
}

}

Outcome explainPuzzle(
    const Options& options, const QByteArray& where, const Board& puzzle, QByteArray& out)
{
    const QByteArray jsonPuzzle = options.json ? jsonString(where) : QByteArray();
    if (!options.json) {
        out += where;
        out += '\n';
    }
    Board board = puzzle;
    Board::Rows rows = board.rows();
    Explainer explainer(puzzle, options.json ? &jsonPuzzle : nullptr, out);
    const int result = solveWith(rows.matrix(), board.base, options.rules, &explainer);

    Outcome outcome = outcomeOf(result);
    if (outcome == Outcome::Complete && puzzle.openCellCount() > 0)
        outcome = Outcome::Solvable;
    const char* const verdict = verdictWords(Command::Explain, outcome);
    const bool stopped = outcome == Outcome::NotSolvable;
    if (options.json) {
        appendEndJson(jsonPuzzle, verdict, stopped ? &explainer.board() : nullptr, out);
        return outcome;
    }
    if (stopped)
        appendStop(explainer.board(), out);
    out += verdict;
    out += "\n\n";
    return outcome;
}
