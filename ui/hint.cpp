// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "hint.h"

#include "board/board.h"
#include "search/search.h"
#include "solver/steplog.h"

#include <QObject>

#include <array>
#include <optional>

namespace {

constexpr int base = 3;
constexpr int side = 9;

struct Placement
{
    Rule rule;
    Unit unit;
    Cell cell;
};

class FirstPlacement : public StepObserver
{
public:
    void step(const Step& step) override
    {
        if (!found && step.digit > 0)
            found = Placement { step.rule, step.unit, step.cell };
    }

    std::optional<Placement> found;
};

// The singles are the rules that place digits; the others only take candidates away.
QString ruleWords(Rule rule)
{
    switch (rule) {
    case Rule::nakedSingle:
        return QObject::tr("singolo nudo");
    case Rule::hiddenSingle:
        return QObject::tr("singolo nascosto");
    default:
        return QObject::tr("eliminazione");
    }
}

QString unitWords(Unit unit)
{
    switch (unit.kind) {
    case UnitKind::row:
        return QObject::tr("nella riga %1").arg(unit.index + 1);
    case UnitKind::column:
        return QObject::tr("nella colonna %1").arg(unit.index + 1);
    case UnitKind::block:
        return QObject::tr("nel blocco %1").arg(unit.index + 1);
    }
    return QString();
}

}

Hint boardHint(const int* const* board)
{
    std::array<int, side * side> digits {};
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column)
            digits[size_t(row * side + column)] = cellcode::digitOf(board[row][column], side);
    }
    // A board that elimination leaves open is searched; the budget, some seconds' work on the
    // hardest boards, leaves a board it cannot decide to the ordinary hint.
    const search::SolutionCount count = search::countSolutions(base, digits, 1, 2'000'000);
    if (count.exact && count.solutions == 0)
        return { -1, -1, QObject::tr("questo sudoku non ha soluzione") };
    return nextDigitHint(board);
}

Hint nextDigitHint(const int* const* board)
{
    std::array<std::array<int, side>, side> copy {};
    std::array<int*, side> rows {};
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column)
            copy[size_t(row)][size_t(column)] = board[row][column];
        rows[size_t(row)] = copy[size_t(row)].data();
    }
    FirstPlacement first;
    solveWith(rows.data(), base, RuleSet::subsets, &first);
    if (!first.found)
        return { -1, -1, QObject::tr("i metodi razionali non piazzano altre cifre") };
    const Placement& placed = *first.found;
    return { placed.cell.row, placed.cell.col,
        ruleWords(placed.rule) + QLatin1Char(' ') + unitWords(placed.unit) };
}
