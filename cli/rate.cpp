// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rate.h"

#include "lineform.h"
#include "stepreplay.h"

#include "solver/steplog.h"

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

int run(const Board& puzzle, RuleSet rules, StepObserver* observer)
{
    Board board = puzzle;
    Board::Rows rows = board.rows();
    return solveWith(rows.matrix(), board.base, rules, observer);
}

}

Outcome ratePuzzle(const Board& puzzle, QByteArray& out)
{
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
    run(puzzle, easiest.value_or(RuleSet::subsets), &tally);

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
