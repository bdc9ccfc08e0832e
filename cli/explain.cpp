// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// explain: tells why elimination places each digit and removes each candidate, step by step.
// The text opens with a line naming the puzzle, where ("FILE:LINE"), and ends with the verdict;
// where elimination stops, the candidate grid comes before it; a blank line follows. JSON Lines
// (stepjson.h) say the same to programs.

#include "candidategrid.h"
#include "commands.h"
#include "contradiction.h"
#include "puzzlebatch.h"
#include "stepjson.h"
#include "steptext.h"

#include "solutioncount.h"

#include "rules/ladder.h"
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

Outcome explainPuzzle(const Options& options, const QByteArray& label, const InputItem& item,
    QByteArray& out, QByteArray&)
{
    const QByteArray where = placeOf(label, item.line);
    const Board& puzzle = item.board;
    const QByteArray jsonPuzzle = options.json ? jsonString(where) : QByteArray();
    if (!options.json) {
        out += where;
        out += '\n';
    }
    const qsizetype stepsStart = out.size();
    Board board = puzzle;
    Board::Rows rows = board.rows();
    Explainer explainer(puzzle, options.json ? &jsonPuzzle : nullptr, out);
    Outcome outcome = outcomeOf(solveWith(rows.matrix(), board.base, options.rules, &explainer));
    if (outcome == Outcome::Complete && puzzle.openCellCount() > 0)
        outcome = Outcome::Solvable;
    QByteArray verdict = verdictWords(*options.command, outcome);
    if (outcome == Outcome::NotSolvable) {
        // Steps taken on givens that clash explain nothing but the clash. Looking for one only
        // here, where elimination fails, keeps the cost off every other puzzle.
        const std::optional<QString> clash = clashingGivens(puzzle);
        if (clash)
            out.truncate(stepsStart);
        // Fewer rules may stop before the contradiction that every rule meets; with every
        // rule, the run has already gone as far as solve goes.
        const std::optional<QString> none = clash
            ? clash
            : noSolutionWhere(puzzle, options.rules == RuleSet::subsets ? &board : nullptr);
        if (none) {
            outcome = Outcome::NoSolution;
            verdict = noSolutionWords(*none);
        }
    }
    // Past the engine's rules, the ladder goes on from where the engine stopped, on a puzzle
    // with one solution: on one with more, no rule can finish it.
    Board stoppedAt = explainer.board();
    if (outcome == Outcome::NotSolvable && beyondEngine(options.rules)
        && countAnswer(puzzle, 2, options.budget).unique) {
        rules::Grid grid(stoppedAt);
        const rules::Rating rating = rules::walk(grid, rules::Limits { options.rules, true },
            [&](const rules::Step& step, const rules::Grid&) {
                if (options.json)
                    appendLadderStepJson(jsonPuzzle, step, puzzle.side(), out);
                else
                    appendLadderStepText(step, puzzle.side(), out);
            });
        stoppedAt = grid.board();
        if (rating.solved) {
            outcome = Outcome::Solvable;
            verdict = verdictWords(*options.command, outcome);
        }
    }
    const bool stopped = outcome == Outcome::NotSolvable;
    if (options.json) {
        appendEndJson(jsonPuzzle, verdict, stopped ? &stoppedAt : nullptr, out);
        return outcome;
    }
    if (stopped)
        appendStop(stoppedAt, out);
    out += verdict;
    out += "\n\n";
    return outcome;
}

}

int explainCommand(const Options& options) { return runOnPuzzles(options, explainPuzzle); }
