// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// rate: rates each puzzle by the easiest rule set that solves it, on one line whose fields are
// set apart by tabs so that a collection sorts with sort -t "<tab>":
//   the puzzle in the one-line form;
//   the rating, its rank first: "1 singles" to "4 subsets" for the engine's sets, "5 fish",
//   "6 wings", "7 chains", "8 forcing" for the ladder's, "9 beyond elimination", or
//   "0 complete" for a board without open cells;
//   the difficulty, the weight of the hardest step of the ladder on the explainer scale with
//   one decimal ("3.2"), "-" when the ladder does not solve it;
//   the steps of each rule in the engine's run with that set (with subsets past them), each
//   as "N naked", "N hidden", "N pointing", "N claiming", "N subsets".
// A puzzle without solution gets no rating: it is told on standard error as solve tells it.

#include "commands.h"
#include "puzzlebatch.h"
#include "stepreplay.h"

#include "solutioncount.h"

#include "rules/easiest.h"
#include "solver/steplog.h"
#include "text/candidateform.h"
#include "text/lineform.h"

#include <array>
#include <optional>

namespace {

// The steps of a run that a person would be shown, by rule.
class StepTally : public StepObserver
{
public:
    explicit StepTally(const Board& puzzle)
        : replay(puzzle)
    { }

    void step(const Step& step) override
    {
        if (replay.apply(step).shown)
            ++counts[size_t(step.rule)];
    }

    int of(Rule rule) const { return counts[size_t(rule)]; }

private:
    StepReplay replay;
    std::array<int, 6> counts {};
};

// Runs the rules on board, which is left as they leave it.
int runOn(Board& board, RuleSet rules, StepObserver* observer)
{
    Board::Rows rows = board.rows();
    return solveWith(rows.matrix(), board.base, rules, observer);
}

int run(const Board& puzzle, RuleSet rules, StepObserver* observer)
{
    Board board = puzzle;
    return runOn(board, rules, observer);
}

}

QByteArray weightWords(int tenths)
{
    return QByteArray::number(tenths / 10) + '.' + QByteArray::number(tenths % 10);
}

Outcome ratePuzzle(const Options& options, const QByteArray& label, const InputItem& item,
    QByteArray& out, QByteArray& err)
{
    const Board& puzzle = item.board;
    if (hasMarks(puzzle))
        return ratePosition(options, label, item, out, err);
    QByteArray line;
    writeLineForm(puzzle, line);

    // The runs that fail are run without an observer, as fast as solve; only the one whose
    // steps are counted is watched. That is the subsets' run when it fails as well, so it is
    // watched as it goes rather than run again: this took rating 600 of the bank's diabolical
    // bucket from 2.94 to 2.85 billion instructions.
    std::optional<RuleSet> easiest;
    StepTally tally(puzzle);
    Board worked = puzzle;
    bool subsetsWatched = false;
    for (const rulesets::Entry& entry : rulesets::table) {
        if (beyondEngine(entry.rules))
            break;
        subsetsWatched = entry.rules == RuleSet::subsets;
        if ((subsetsWatched ? runOn(worked, entry.rules, &tally)
                            : run(puzzle, entry.rules, nullptr))
            == 2) {
            easiest = entry.rules;
            break;
        }
    }
    // The difficulty is the ladder's from the givens, which has rules of its own from the
    // singles up; unique rectangles need the one solution, which the search makes sure of.
    const bool unique
        = puzzle.openCellCount() == 0 || countAnswer(puzzle, 2, options.budget).unique;
    const rules::Grade grade = unique ? rules::grade(puzzle, !easiest) : rules::Grade {};
    const rules::Rating& rating = grade.rating;
    if (!easiest)
        easiest = grade.easiest;
    // The subsets' run was watched exactly when no easier engine run solved the puzzle: its
    // steps are the ones counted, whether it solved the puzzle or not.
    if (!subsetsWatched)
        runOn(worked, *easiest, &tally);
    if (!easiest) {
        if (const std::optional<QString> where = noSolutionWhere(puzzle, &worked)) {
            err += placeOf(label, item.line) + ": " + noSolutionWords(*where) + '\n';
            return Outcome::NoSolution;
        }
    }

    line += '\t';
    Outcome outcome = Outcome::Solvable;
    if (!easiest) {
        outcome = Outcome::NotSolvable;
        line += "9 beyond elimination";
    } else if (puzzle.openCellCount() == 0) {
        outcome = Outcome::Complete;
        line += "0 complete";
    } else {
        const std::string_view name = nameOf(*easiest);
        line += QByteArray::number(rankOf(*easiest)) + ' ';
        line.append(name.data(), qsizetype(name.size()));
    }
    line += '\t';
    line += rating.solved || puzzle.openCellCount() == 0 ? weightWords(rating.weight) : "-";
    // A placement clears its digit from its units at once, so a unit-digit step is shown only
    // if a digit clears what its placement left, which no run does; it would count with the
    // naked singles.
    const std::array<std::pair<int, const char*>, 5> counts { {
        { tally.of(Rule::nakedSingle) + tally.of(Rule::unitDigits), " naked" },
        { tally.of(Rule::hiddenSingle), " hidden" },
        { tally.of(Rule::blockPointing), " pointing" },
        { tally.of(Rule::lineClaiming), " claiming" },
        { tally.of(Rule::identicalSubset), " subsets" },
    } };
    for (const auto& [count, name] : counts) {
        line += '\t';
        line += QByteArray::number(count);
        line += name;
    }
    line += '\n';
    out += line;
    return outcome;
}

int rateCommand(const Options& options) { return runOnPuzzles(options, ratePuzzle); }
