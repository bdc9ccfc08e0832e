// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// rate's work on a position with candidates. The engine reads no marks, so the ladder rates the
// position from where it stands, on the scale rate gives puzzles: the easiest set whose rules
// solve it, the weight of its hardest step, and the steps of the engine's kinds of rule that the
// ladder took with that set. The position is written as a candidate line, so that the line reads
// back as the same position.

#include "commands.h"
#include "contradiction.h"
#include "ladderposition.h"
#include "puzzlebatch.h"

#include "rules/ladder.h"
#include "text/candidateform.h"

#include <algorithm>
#include <array>

namespace {

// The ladder's walk from the position as it stands, with the steps of each kind it took.
struct Walk
{
    rules::Rating rating;
    Board end;
    std::array<int, 5> counts {}; // naked, hidden, pointing, claiming, subsets
};

Walk walkFrom(const Board& position, const rules::Limits& limits)
{
    rules::Grid grid = gridAsItStands(position);
    Walk walk;
    // The engine's kinds of rule, as rate counts them; the subsets are the last.
    static constexpr std::array<rules::Technique, 4> kinds { rules::Technique::nakedSingle,
        rules::Technique::hiddenSingle, rules::Technique::pointing, rules::Technique::claiming };
    walk.rating = rules::walk(grid, limits, [&](const rules::Step& step, const rules::Grid&) {
        const auto kind = std::find(kinds.begin(), kinds.end(), step.technique);
        if (kind != kinds.end())
            ++walk.counts[size_t(kind - kinds.begin())];
        else if (step.set == RuleSet::subsets)
            ++walk.counts[kinds.size()];
    });
    walk.end = grid.board();
    return walk;
}

}

Outcome ratePosition(const Options& options, const QByteArray& label, const InputItem& item,
    QByteArray& out, QByteArray& err)
{
    const Board& position = item.board;
    const QByteArray where = placeOf(label, item.line);
    if (const std::optional<QByteArray> none = noSolutionVerdict(options, position)) {
        err += where + ": " + *none + '\n';
        return Outcome::NoSolution;
    }
    rules::Limits limits = limitsFor(options, position);
    const Walk every = walkFrom(position, limits);
    if (every.rating.broken) {
        const std::optional<QString> at
            = contradictionAfterElimination(every.end, QStringLiteral("the steps leave"));
        err += where + ": " + (at ? noSolutionWords(*at) : QByteArray("no solution")) + '\n';
        return Outcome::NoSolution;
    }
    // The easiest set that solves it: the hardest the walk with every rule used, or one before
    // it where the position has another way through.
    std::optional<RuleSet> easiest;
    Walk counted = every;
    if (every.rating.solved) {
        easiest = every.rating.hardest;
        while (*easiest > RuleSet::singles) {
            limits.upTo = RuleSet(int(*easiest) - 1);
            Walk easier = walkFrom(position, limits);
            if (!easier.rating.solved)
                break;
            easiest = limits.upTo;
            counted = std::move(easier);
        }
    }

    QByteArray line;
    writeCandidateLine(position, line);
    line += '\t';
    if (easiest) {
        const std::string_view name = nameOf(*easiest);
        line += QByteArray::number(rankOf(*easiest)) + ' ';
        line.append(name.data(), qsizetype(name.size()));
    } else {
        line += "9 beyond elimination";
    }
    line += '\t';
    line += easiest ? weightWords(every.rating.weight) : QByteArray("-");
    static constexpr std::array<const char*, 5> kinds { " naked", " hidden", " pointing",
        " claiming", " subsets" };
    for (size_t kind = 0; kind < kinds.size(); ++kind)
        line += '\t' + QByteArray::number(counted.counts[kind]) + kinds[kind];
    line += '\n';
    out += line;
    return easiest ? Outcome::Solvable : Outcome::NotSolvable;
}
