// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stepjson.h"

#include "board/symbols.h"
#include "steptext.h"

#include "rules/ladder.h"

#include <vector>

namespace {

// The words written under "rule". The switch has no default, so the empty string after it is
// reached only by a value outside the listed rules.
const char* ruleName(Rule rule)
{
    switch (rule) {
    case Rule::unitDigits:
        return "unit digits";
    case Rule::nakedSingle:
        return "naked single";
    case Rule::hiddenSingle:
        return "hidden single";
    case Rule::blockPointing:
        return "block pointing";
    case Rule::lineClaiming:
        return "line claiming";
    case Rule::identicalSubset:
        return "identical subset";
    }
    return "";
}

const char* kindName(UnitKind kind)
{
    switch (kind) {
    case UnitKind::row:
        return "row";
    case UnitKind::column:
        return "column";
    case UnitKind::block:
        return "block";
    }
    return "";
}

// Starts with a comma, so it must follow a member already written in the object. The key goes out
// unescaped and has to be plain text. Unit indexes are kept from 0: a block of index 4 is written
// as 5.
void appendUnit(const char* key, Unit unit, QByteArray& out)
{
    out += ",\"";
    out += key;
    out += "\":{\"kind\":\"";
    out += kindName(unit.kind);
    out += "\",\"index\":";
    out += QByteArray::number(unit.index + 1);
    out += '}';
}

// Cells are kept from 0, so { 5, 3 } is written as [6,4].
void appendCellPair(Cell cell, QByteArray& out)
{
    out += '[';
    out += QByteArray::number(cell.row + 1);
    out += ',';
    out += QByteArray::number(cell.col + 1);
    out += ']';
}

void appendCellList(const char* key, std::span<const Cell> cells, QByteArray& out)
{
    out += ",\"";
    out += key;
    out += "\":[";
    for (size_t index = 0; index < cells.size(); ++index) {
        if (index > 0)
            out += ',';
        appendCellPair(cells[index], out);
    }
    out += ']';
}

// Bit d of bits stands for digit d: 260, bits 2 and 8, gives "28". The symbols are digits and
// capital letters, so nothing in the string needs escaping.
void appendDigitString(const char* key, int bits, QByteArray& out)
{
    out += ",\"";
    out += key;
    out += "\":\"";
    appendDigits(bits, out);
    out += '"';
}

void appendCandidates(const Board& board, QByteArray& out)
{
    out += ",\"candidates\":[";
    const int side = board.side();
    for (int row = 0; row < side; ++row) {
        out += row > 0 ? ",[" : "[";
        for (int column = 0; column < side; ++column) {
            if (column > 0)
                out += ',';
            const int code = board.at(row, column);
            out += '"';
            // Subtracting 2 from the open flag gives the bits below it without bit 0: a flag of 1
            // << 10 gives 1022, bits 1 to 9. Without this mask the flag itself would be read as a
            // digit. A closed cell whose code is outside 1..side is written as a decimal number,
            // since symbolOf must not be called past its table.
            if (board.isOpen(code))
                appendDigits(code & (board.openFlag() - 2), out);
            else if (code >= 1 && code <= side)
                out += symbolOf(code);
            else
                out += QByteArray::number(code);
            out += '"';
        }
        out += ']';
    }
    out += ']';
}

}

QByteArray jsonString(QByteArrayView text)
{
    QByteArray quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    for (const char c : text) {
        // Where plain char is signed, bytes from 0x80 up are negative and would pass for control
        // characters, so the test needs the unsigned value. UTF-8 text then goes through
        // unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            quoted += "\\u00";
            quoted += "0123456789abcdef"[byte >> 4];
            quoted += "0123456789abcdef"[byte & 15];
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

void appendStepJson(
    const QByteArray& puzzle, const Step& step, const StepChange& change, QByteArray& out)
{
    out += "{\"puzzle\":";
    out += puzzle;
    out += ",\"rule\":\"";
    out += ruleName(step.rule);
    out += '"';
    appendUnit("unit", step.unit, out);
    appendUnit("target", step.target, out);
    // A digit above 0 marks a placement; 0 marks a removal, whose found digits and cleared digits
    // can differ.
    if (step.digit > 0) {
        out += ",\"cell\":";
        appendCellPair(step.cell, out);
        appendDigitString("digit", step.digits, out);
    } else {
        appendDigitString("digits", step.digits, out);
        appendDigitString("removed", change.removed, out);
    }
    appendCellList("because", step.because, out);
    // These cells are a view of the replay's own list, so the object has to be written before the
    // next step is applied.
    appendCellList("changed", change.changed, out);
    out += "}\n";
}

void appendLadderStepJson(
    const QByteArray& puzzle, const rules::Step& step, int side, QByteArray& out)
{
    const rules::Rule* rule = nullptr;
    // A technique that the ladder does not list leaves rule null, and the name is then written as
    // an empty string.
    for (const rules::Rule& row : rules::ladder())
        if (row.technique == step.technique)
            rule = &row;
    // Ladder steps number the cells row by row from 0: with side 9, index 24 is row 2, column 6,
    // written as [3,7].
    auto cellOf = [side](int index) { return Cell { index / side, index % side }; };
    out += "{\"puzzle\":";
    out += puzzle;
    out += ",\"rule\":";
    out += jsonString(rule ? rule->name : "");
    out += ",\"weight\":";
    // The weight is kept in tenths, so 32 is written as 3.2 without going through floating point.
    out += QByteArray::number(step.weight / 10) + '.' + QByteArray::number(step.weight % 10);
    // Here the cell tells a placement from a removal. The test must include 0, which is the top
    // left cell.
    if (step.cell >= 0) {
        out += ",\"cell\":";
        appendCellPair(cellOf(step.cell), out);
        // The helper takes candidate bits, so the digit is turned into a mask with its one bit
        // set.
        appendDigitString("digit", 1 << step.digit, out);
    } else {
        appendDigitString("digits", int(step.digits), out);
    }
    std::vector<Cell> because;
    for (int cell : step.cells)
        because.push_back(cellOf(cell));
    appendCellList("because", because, out);
    if (step.cell < 0) {
        out += ",\"removals\":[";
        for (size_t index = 0; index < step.removals.size(); ++index) {
            out += index > 0 ? ",{\"cell\":" : "{\"cell\":";
            appendCellPair(cellOf(step.removals[index].cell), out);
            appendDigitString("removed", int(step.removals[index].digits), out);
            out += '}';
        }
        out += ']';
    }
    out += ",\"reason\":";
    out += jsonString(QByteArrayView(step.reason.data(), qsizetype(step.reason.size())));
    out += "}\n";
}

void appendEndJson(
    const QByteArray& puzzle, QByteArrayView verdict, const Board* candidates, QByteArray& out)
{
    out += "{\"puzzle\":";
    out += puzzle;
    out += ",\"verdict\":";
    out += jsonString(verdict);
    // A null board leaves the "candidates" key out altogether.
    if (candidates)
        appendCandidates(*candidates, out);
    out += "}\n";
}
