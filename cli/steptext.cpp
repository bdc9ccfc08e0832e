// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "steptext.h"

#include "board/symbols.h"
#include "rules/ladder.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace {

// Where the reason starts, so that the reasons of short changes line up.
constexpr qsizetype reasonColumn = 14;

// Writes at most two digits, so number must lie in 0..99: 25 gives '2' then '5'. Rows, columns and
// units of a board of base 5 reach 25.
void appendNumber(int number, QByteArray& out)
{
    if (number >= 10)
        out += char('0' + number / 10);
    out += char('0' + number % 10);
}

void appendCells(std::span<const Cell> cells, QByteArray& out)
{
    for (size_t index = 0; index < cells.size(); ++index) {
        if (index > 0)
            out += ' ';
        appendCell(cells[index], out);
    }
}

// The engine lists the cells a step changes in the order it clears them, unit by unit; a
// person finds them more easily row by row.
void appendChangedCells(std::span<const Cell> changed, QByteArray& out)
{
    // The span is read-only and keeps the engine's order, so a copy is sorted.
    std::vector<Cell> cells(changed.begin(), changed.end());
    std::sort(cells.begin(), cells.end(),
        [](Cell a, Cell b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
    appendCells(cells, out);
}

void appendUnit(Unit unit, QByteArray& out)
{
    switch (unit.kind) {
    case UnitKind::row:
        out += "row ";
        break;
    case UnitKind::column:
        out += "column ";
        break;
    case UnitKind::block:
        out += "block ";
        break;
    }
    appendNumber(unit.index + 1, out);
}

// The names carry their trailing space. Null tells appendReason to write "set of" and the size
// instead.
const char* subsetName(int size)
{
    switch (size) {
    case 2:
        return "pair ";
    case 3:
        return "triple ";
    case 4:
        return "quad ";
    default:
        return nullptr;
    }
}

// Chooses between the step and its change with care: step.digits are what the rule found,
// change.removed what really left the board being followed. A pair 28 may clear just a 2, yet its
// reason must still name both digits.
void appendReason(const Step& step, const StepChange& change, QByteArray& out)
{
    switch (step.rule) {
    case Rule::unitDigits:
        appendCells(step.because, out);
        out += step.because.size() == 1 ? " holds " : " hold ";
        appendDigits(change.removed, out);
        out += " (";
        appendUnit(step.unit, out);
        out += ')';
        return;
    case Rule::nakedSingle:
        out += "naked single";
        return;
    case Rule::hiddenSingle:
        // This rule reports both placements and removals. For a removal, the digits named are
        // those the cell is left with, not those it lost.
        if (step.digit > 0) {
            out += "hidden single in ";
        } else {
            // The cell keeps the candidates that no other cell of the unit holds.
            appendDigits(change.kept, out);
            // The verb follows the number of digits: "7 fits", but "28 fit". std::popcount takes
            // unsigned types only, hence the cast.
            out += std::popcount(unsigned(change.kept)) == 1 ? " fits" : " fit";
            out += " nowhere else in ";
        }
        appendUnit(step.unit, out);
        return;
    case Rule::blockPointing:
    case Rule::lineClaiming:
        // The unit is where the digits are confined, the target the unit that loses them: "block 5
        // points 4 along row 6".
        appendUnit(step.unit, out);
        out += step.rule == Rule::blockPointing ? " points " : " claims ";
        appendDigits(change.removed, out);
        out += step.rule == Rule::blockPointing ? " along " : " in ";
        appendUnit(step.target, out);
        return;
    case Rule::identicalSubset: {
        const int size = int(step.because.size());
        if (size == 1) {
            // A cell resolved by a removal of this very sweep, before the singles placed it.
            appendCell(step.because.front(), out);
            out += " can only be ";
            appendDigits(step.digits, out);
            out += " (";
            appendUnit(step.unit, out);
            out += ')';
            return;
        }
        if (const char* name = subsetName(size)) {
            out += name;
        } else {
            out += "set of ";
            appendNumber(size, out);
            out += ' ';
        }
        appendDigits(step.digits, out);
        out += " in ";
        appendCells(step.because, out);
        out += " (";
        appendUnit(step.unit, out);
        out += ')';
        return;
    }
    }
}

}

// Takes the lowest set bit, writes its digit and clears it with rest & (rest - 1), so the digits
// come out in rising order. For 260 that is '2', then 260 & 259 = 256 gives '8', then 0 ends the
// loop. Bit 0 is dropped because it stands for no digit. Bits above 25 have no symbol, so a caller
// holding a cell's code must mask its open flag out first.
void appendDigits(int bits, QByteArray& out)
{
    for (unsigned rest = unsigned(bits) & ~1u; rest != 0; rest &= rest - 1)
        out += symbolOf(std::countr_zero(rest));
}

void appendCell(Cell cell, QByteArray& out)
{
    out += 'r';
    appendNumber(cell.row + 1, out);
    out += 'c';
    appendNumber(cell.col + 1, out);
}

void appendStepText(const Step& step, const StepChange& change, QByteArray& out)
{
    // out may already hold earlier lines, so the width is measured from here and not from the
    // start of the array.
    const qsizetype start = out.size();
    if (step.digit > 0) {
        appendCell(step.cell, out);
        out += " = ";
        out += symbolOf(step.digit);
    } else {
        // A removal whose change.shown is false has no cells and no digits to write, which would
        // leave a bare " -" here.
        appendChangedCells(change.changed, out);
        out += " -";
        appendDigits(change.removed, out);
    }
    const qsizetype width = out.size() - start;
    // Pads the change to 14 characters: "r3c5 = 7" is 8 wide and gets 6 spaces. From a width of 13
    // on, one space still parts it from the reason.
    out.append(width < reasonColumn - 1 ? reasonColumn - width : 1, ' ');
    appendReason(step, change, out);
    out += '\n';
}

// Cells are plain indexes in these steps, so side is needed to turn them into rows and columns.
// The padding must stay the same as in appendStepText for the two kinds of line to align.
void appendLadderStepText(const rules::Step& step, int side, QByteArray& out)
{
    const std::string change = rules::changeText(step, side);
    out.append(change.data(), qsizetype(change.size()));
    const qsizetype width = qsizetype(change.size());
    out.append(width < reasonColumn - 1 ? reasonColumn - width : 1, ' ');
    out.append(step.reason.data(), qsizetype(step.reason.size()));
    out += '\n';
}
