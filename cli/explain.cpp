// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// explain: tells why elimination places each digit and removes each candidate, step by step.
// The text opens with a line naming the puzzle, where ("FILE:LINE"), and ends with the verdict;
// where elimination stops, the candidate grid comes before it; a blank line follows. JSON Lines
// (stepjson.h) say the same to programs.
//
// A position with candidates is explained by the ladder alone, from the position as it stands:
// the engine reads no marks. With --all, the ladder lists every step it sees in the puzzle as
// it stands, givens or position, applying none: the easiest rule's first, and a verdict line
// that counts them.

#include "candidategrid.h"
#include "commands.h"
#include "contradiction.h"
#include "puzzlebatch.h"
#include "stepjson.h"
#include "steptext.h"

#include "ladderposition.h"
#include "solutioncount.h"

#include "rules/ladder.h"
#include "solver/steplog.h"
#include "text/candidateform.h"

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

// Prints one step of the ladder in the form asked for.
void appendLadderStep(const Options& options, const QByteArray& jsonPuzzle, const rules::Step& step,
    int side, QByteArray& out)
{
    if (options.json)
        appendLadderStepJson(jsonPuzzle, step, side, out);
    else
        appendLadderStepText(step, side, out);
}

// Ends a puzzle with its verdict, after the grid where the steps stop when given.
void appendEnd(const Options& options, const QByteArray& jsonPuzzle, QByteArrayView verdict,
    const Board* stoppedAt, QByteArray& out)
{
    if (options.json) {
        appendEndJson(jsonPuzzle, verdict, stoppedAt, out);
        return;
    }
    if (stoppedAt)
        appendStop(*stoppedAt, out);
    out += verdict;
    out += "\n\n";
}

// --all: every step of the ladder in the puzzle as it stands, none applied. It counts as solvable
// when there is one at least, or nothing is left to do.
Outcome listSteps(
    const Options& options, const QByteArray& jsonPuzzle, const Board& puzzle, QByteArray& out)
{
    if (const std::optional<QByteArray> none = noSolutionVerdict(options, puzzle)) {
        appendEnd(options, jsonPuzzle, *none, nullptr, out);
        return Outcome::NoSolution;
    }
    if (puzzle.openCellCount() == 0) {
        appendEnd(
            options, jsonPuzzle, verdictWords(*options.command, Outcome::Complete), nullptr, out);
        return Outcome::Complete;
    }
    const std::vector<rules::Step> steps
        = rules::allSteps(gridAsItStands(puzzle), limitsFor(options, puzzle));
    for (const rules::Step& step : steps)
        appendLadderStep(options, jsonPuzzle, step, puzzle.side(), out);
    const QByteArray count = steps.empty() ? QByteArray("no step")
        : steps.size() == 1                ? QByteArray("1 step")
                                           : QByteArray::number(qsizetype(steps.size())) + " steps";
    appendEnd(options, jsonPuzzle, count, nullptr, out);
    return steps.empty() ? Outcome::NotSolvable : Outcome::Solvable;
}

// A position with candidates: the ladder from the position as it stands, step by step, until
// it is solved, stuck, or runs into a contradiction that the marks hold.
Outcome explainPosition(
    const Options& options, const QByteArray& jsonPuzzle, const Board& puzzle, QByteArray& out)
{
    if (const std::optional<QByteArray> none = noSolutionVerdict(options, puzzle)) {
        appendEnd(options, jsonPuzzle, *none, nullptr, out);
        return Outcome::NoSolution;
    }
    rules::Grid grid = gridAsItStands(puzzle);
    const rules::Rating rating = rules::walk(
        grid, limitsFor(options, puzzle), [&](const rules::Step& step, const rules::Grid&) {
            appendLadderStep(options, jsonPuzzle, step, puzzle.side(), out);
        });
    const Board stoppedAt = grid.board();
    if (rating.broken) {
        const std::optional<QString> where
            = contradictionAfterElimination(stoppedAt, QStringLiteral("the steps leave"));
        appendEnd(options, jsonPuzzle,
            where ? noSolutionWords(*where)
                  : QByteArray(verdictWords(*options.command, Outcome::NoSolution)),
            nullptr, out);
        return Outcome::NoSolution;
    }
    const Outcome outcome = rating.solved ? Outcome::Solvable : Outcome::NotSolvable;
    appendEnd(options, jsonPuzzle, verdictWords(*options.command, outcome),
        rating.solved ? nullptr : &stoppedAt, out);
    return outcome;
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
    if (options.allSteps)
        return listSteps(options, jsonPuzzle, puzzle, out);
    if (hasMarks(puzzle))
        return explainPosition(options, jsonPuzzle, puzzle, out);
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
