// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "hint.h"

#include "board/board.h"
#include "rules/ladder.h"
#include "search/search.h"
#include "solver/steplog.h"

#include <QObject>

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <vector>

namespace {

// Finds the cell to point at next and words the reason in Italian. boardHint first has the search
// rule out a board without a solution, then hands over to nextDigitHint, which runs the
// elimination solver on a copy and reports the first digit it places. If it places none, the copy,
// now as far as elimination got, goes to ladderHint, which asks the wider set of rules for one
// step and has stepWords describe it. A hint with row and column -1 carries a message and no cell.
constexpr int base = 3;
constexpr int side = 9;

struct Placement
{
    Rule rule;
    Unit unit;
    Cell cell;
};

// Listens to the solver and keeps the first step that carries a digit; steps without one and all
// later placements are passed over. It does not stop the solver, which runs on to its own end.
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

// The index counts from 0 within its kind, so row index 0 reads "nella riga 1".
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

// The rule's name as the window says it; the names people use in every language stay as they
// are.
QString techniqueWords(rules::Technique technique)
{
    using rules::Technique;
    switch (technique) {
    case Technique::nakedSingle:
        return QObject::tr("singolo nudo");
    case Technique::hiddenSingle:
        return QObject::tr("singolo nascosto");
    case Technique::pointing:
        return QObject::tr("puntamento");
    case Technique::claiming:
        return QObject::tr("rivendicazione");
    case Technique::nakedPair:
        return QObject::tr("coppia nuda");
    case Technique::nakedTriple:
        return QObject::tr("tripla nuda");
    case Technique::nakedQuad:
        return QObject::tr("quadrupla nuda");
    case Technique::hiddenPair:
        return QObject::tr("coppia nascosta");
    case Technique::hiddenTriple:
        return QObject::tr("tripla nascosta");
    case Technique::hiddenQuad:
        return QObject::tr("quadrupla nascosta");
    case Technique::xWing:
        return QStringLiteral("X-Wing");
    case Technique::swordfish:
        return QStringLiteral("Swordfish");
    case Technique::jellyfish:
        return QStringLiteral("Jellyfish");
    case Technique::finnedXWing:
        return QObject::tr("X-Wing con pinne");
    case Technique::finnedSwordfish:
        return QObject::tr("Swordfish con pinne");
    case Technique::finnedJellyfish:
        return QObject::tr("Jellyfish con pinne");
    case Technique::skyscraper:
        return QStringLiteral("Skyscraper");
    case Technique::twoStringKite:
        return QStringLiteral("2-String Kite");
    case Technique::emptyRectangle:
        return QObject::tr("rettangolo vuoto");
    case Technique::xyWing:
        return QStringLiteral("XY-Wing");
    case Technique::xyzWing:
        return QStringLiteral("XYZ-Wing");
    case Technique::wWing:
        return QStringLiteral("W-Wing");
    case Technique::simpleColouring:
        return QObject::tr("colorazione semplice");
    case Technique::xChain:
        return QObject::tr("catena X");
    case Technique::xyChain:
        return QObject::tr("catena XY");
    case Technique::alternatingChain:
        return QObject::tr("catena alternata");
    case Technique::alsXz:
        return QStringLiteral("ALS-XZ");
    case Technique::uniqueRectangle:
        return QObject::tr("rettangolo unico");
    case Technique::forcingChain:
        return QObject::tr("catena forzante");
    case Technique::forcingNet:
        return QObject::tr("rete forzante");
    }
    return QString();
}

// "2 e 8", "1, 4 e 7".
QString listWords(const QStringList& items)
{
    // An empty list gives an empty string and a single item stands alone, without the conjunction.
    if (items.size() < 2)
        return items.join(QString());
    return QStringList(items.mid(0, items.size() - 1)).join(QStringLiteral(", "))
        + QObject::tr(" e ") + items.last();
}

// "righe 2 e 8", "colonna 3", "blocco 5": units of one kind.
QString unitsWords(const std::vector<int>& units)
{
    // Units are numbered through: rows 0 to 8, columns 9 to 17, blocks from 18. Unit 11 is thus
    // column 3, as 11 / 9 = 1 and 11 % 9 + 1 = 3. The first unit alone decides the kind word, so
    // callers must not mix kinds in one call.
    if (units.empty())
        return QString();
    QStringList numbers;
    for (int unit : units)
        numbers << QString::number(unit % side + 1);
    const bool one = units.size() == 1;
    switch (units.front() / side) {
    case 0:
        return (one ? QObject::tr("riga ") : QObject::tr("righe ")) + listWords(numbers);
    case 1:
        return (one ? QObject::tr("colonna ") : QObject::tr("colonne ")) + listWords(numbers);
    default:
        return (one ? QObject::tr("blocco ") : QObject::tr("blocchi ")) + listWords(numbers);
    }
}

QString cellWords(int cell)
{
    // Cells are numbered row by row from 0: cell 11 is r2c3.
    return QStringLiteral("r%1c%2").arg(cell / side + 1).arg(cell % side + 1);
}

// "X-Wing sul 5: righe 2 e 8, colonne 3 e 7"; a chain or an assumption names its cells.
QString stepWords(const rules::Step& step)
{
    QStringList digits;
    // Bit d of the mask stands for digit d. Each round takes the lowest set bit and clears it, so
    // the digits come out in ascending order: 36, bits 2 and 5, gives "2" and "5".
    for (std::uint32_t rest = step.digits; rest; rest &= rest - 1)
        digits << QString::number(std::countr_zero(rest));
    QString words = techniqueWords(step.technique);
    // A step with a cell of its own is told by its technique and units only; its digit is left out
    // of the words.
    if (step.cell >= 0) {
        return words
            + (step.units.empty() ? QString()
                                  : QStringLiteral(" (%1)").arg(unitsWords(step.units)));
    }
    if (step.technique == rules::Technique::forcingChain
        || step.technique == rules::Technique::forcingNet) {
        // A contradiction names its one assumption; an agreement the cell or unit whose every
        // choice leads to it.
        if (!step.chain.empty()) {
            const rules::ChainNode& assumed = step.chain.front();
            return words
                + QObject::tr(": supporre %1=%2 porta a una contraddizione")
                      .arg(cellWords(assumed.cells.front()))
                      .arg(assumed.digit);
        }
        QStringList choices;
        for (int cell : step.cells)
            choices << cellWords(cell);
        return words
            + QObject::tr(": ogni scelta in %1 porta alla stessa conclusione")
                  .arg(listWords(choices));
    }
    words += digits.size() == 1 ? QObject::tr(" sul ") : QObject::tr(" sui ");
    words += listWords(digits);
    QStringList where;
    // Units of different kinds (a block and a line) are told one by one.
    if (!step.units.empty()) {
        // Units 1 and 7 both divide to 0 and are told together as "righe 2 e 8"; units 20 and 3
        // divide to 2 and 0 and become "blocco 3, riga 4".
        const bool oneKind = std::all_of(step.units.begin(), step.units.end(),
            [&](int unit) { return unit / side == step.units.front() / side; });
        if (oneKind) {
            where << unitsWords(step.units);
        } else {
            for (int unit : step.units)
                where << unitsWords({ unit });
        }
    }
    // The cover goes through in one call, so its units must share a kind: 11 and 15 read "colonne
    // 3 e 7".
    if (!step.cover.empty())
        where << unitsWords(step.cover);
    // With neither units nor cover to name, the step is located by its cells.
    if (where.isEmpty()) {
        QStringList cells;
        for (int cell : step.cells)
            cells << cellWords(cell);
        where << cells.join(QLatin1Char(' '));
    }
    return words + QStringLiteral(": ") + where.join(QStringLiteral(", "));
}

// The ladder's next step from where elimination stopped, on the engine's candidates.
Hint ladderHint(const std::array<std::array<int, side>, side>& stopped)
{
    Board board;
    board.base = base;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
            board.at(row, column) = stopped[size_t(row)][size_t(column)];
    const rules::Grid grid(board);
    std::optional<rules::Step> step;
    // A broken grid or one with no open cell skips the ladder and ends in the message below.
    if (!grid.broken() && grid.openCount() > 0) {
        // Unique rectangles need one solution, and forcing only pays off on a puzzle that has
        // one: on a board with many, it would try every candidate for nothing.
        std::vector<int> digits(size_t(side * side));
        for (int cell = 0; cell < side * side; ++cell)
            digits[size_t(cell)] = cellcode::digitOf(board.cells[size_t(cell)], side);
        // Two solutions are enough to know that the board has more than one, so counting stops
        // there. A count that is not exact is treated as not unique, which keeps out both the
        // forcing rules and those that rely on a single solution.
        const search::SolutionCount count = search::countSolutions(base, digits, 2, 1'000'000);
        const bool unique = count.exact && count.solutions == 1;
        step = rules::nextStep(
            grid, rules::Limits { unique ? RuleSet::forcing : RuleSet::chains, unique });
    }
    if (!step)
        return { -1, -1, QObject::tr("i metodi razionali non piazzano altre cifre"), {} };
    Hint hint;
    // The step's own cell, where it has one, goes to the front, since the hint's row and column
    // are taken from the first cell. The calls to front() need the step to name at least one cell.
    std::vector<int> cells = step->cells;
    if (step->cell >= 0)
        cells.insert(cells.begin(), step->cell);
    // QPoint takes x first, so the column comes before the row: cell 11 becomes (2, 1).
    for (int cell : cells)
        hint.cells << QPoint(cell % side, cell / side);
    hint.row = cells.front() / side;
    hint.column = cells.front() % side;
    hint.text = stepWords(*step);
    return hint;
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
    // One solution found already shows that the board can be solved, hence the limit of 1. Zero
    // solutions count as proof only when the search was exact; if it ran out of budget, the board
    // goes on to the ordinary hint.
    if (count.exact && count.solutions == 0)
        return { -1, -1, QObject::tr("questo sudoku non ha soluzione"), {} };
    return nextDigitHint(board);
}

Hint nextDigitHint(const int* const* board)
{
    // The solver takes a table of row pointers and works in place, so it gets pointers into this
    // copy and the caller's board stays unchanged.
    std::array<std::array<int, side>, side> copy {};
    std::array<int*, side> rows {};
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column)
            copy[size_t(row)][size_t(column)] = board[row][column];
        rows[size_t(row)] = copy[size_t(row)].data();
    }
    FirstPlacement first;
    solveWith(rows.data(), base, RuleSet::subsets, &first);
    // The solver has finished by now, so the copy holds the candidates as elimination left them,
    // and the ladder starts from there rather than from the caller's board.
    if (!first.found)
        return ladderHint(copy);
    const Placement& placed = *first.found;
    return { placed.cell.row, placed.cell.col,
        ruleWords(placed.rule) + QLatin1Char(' ') + unitWords(placed.unit),
        { QPoint(placed.cell.col, placed.cell.row) } };
}
