// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// rate: rates each puzzle by the easiest rule set that solves it, on one line whose fields are
// set apart by tabs so that a collection sorts with sort -t "<tab>":
//   the puzzle in the one-line form;
//   the rating, its rank first: "1 singles", "2 hidden", "3 intersections", "4 subsets",
//   "5 beyond elimination", or "0 complete" for a board without open cells;
//   the steps of each rule in the run with that set (the set of every rule beyond
//   elimination), each as "N naked", "N hidden", "N pointing", "N claiming", "N subsets".
// A puzzle without solution gets no rating: it is told on standard error as solve tells it.

#include "commands.h"
#include "puzzlebatch.h"
#include "stepreplay.h"

#include "solver/steplog.h"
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

Outcome ratePuzzle(const Options&, const QByteArray& label, const InputItem& item, QByteArray& out,
    QByteArray& err)
{
    const Board& puzzle = item.board;
    QByteArray line;
    writeLineForm(puzzle, line);

    // The runs that fail are run without an observer, as fast as solve; only the one whose
    // steps are counted is watched.
    std::optional<RuleSet> easiest;
    for (const rulesets::Entry& entry : rulesets::table) {
        if (run(puzzle, entry.rules, nullptr) == 2) {
            easiest = entry.rules;
            break;
        }
    }
    StepTally tally(puzzle);
    Board worked = puzzle;
    runOn(worked, easiest.value_or(RuleSet::subsets), &tally);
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
        line += "5 beyond elimination";
    } else if (puzzle.openCellCount() == 0) {
        outcome = Outcome::Complete;
        line += "0 complete";
    } else {
        const std::string_view name = nameOf(*easiest);
        line += QByteArray::number(rankOf(*easiest)) + ' ';
        line.append(name.data(), qsizetype(name.size()));
    }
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

}

int rateCommand(const Options& options) { return runOnPuzzles(options, ratePuzzle); }
