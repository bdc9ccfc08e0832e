// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/candidateform.h"

#include "board/symbols.h"

#include <algorithm>

namespace {

// '.' counts as a border because some grids draw their corners with it, as in ".---.---.". A "."
// alone must therefore be tested before any stripping, as gridFields does, or it would vanish.
bool isBorder(char c)
{
    return c == '|' || c == '-' || c == '+' || c == '.' || c == ':' || c == '\'' || c == '*';
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

int baseOfCandidateLength(qsizetype length)
{
    for (int base = 2; base <= 5; ++base) {
        const int side = base * base;
        if (length == side * side * side)
            return base;
    }
    return 0;
}

QString digitRange(int side)
{
    if (side <= 9)
        return QStringLiteral("1 to %1").arg(side);
    return QStringLiteral("1 to 9 or A to %1").arg(QLatin1Char(symbolOf(side)));
}

// The code of a cell from its candidate bits: a single candidate makes a solved cell.
int cellCode(const Board& board, int candidates)
{
    // Clearing the lowest set bit leaves zero only when a single bit was set: for bit 5, 32 & 31
    // is 0 and the loop gives digit 5. Zero passes that test too, so it is excluded first; the
    // loop would find no bit to stop at.
    if (candidates != 0 && (candidates & (candidates - 1)) == 0) {
        int digit = 0;
        while ((candidates >> digit) != 1)
            ++digit;
        return digit;
    }
    return board.openFlag() | 1 | candidates;
}

QString shownByte(char c)
{
    // Where char is signed, a byte from 0x80 up is negative and would pass for a control character
    // with a wrong hexadecimal value. As unsigned, 0xe9 reads "byte 0xe9".
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f)
        return QStringLiteral("\"%1\"").arg(QLatin1Char(c));
    return QStringLiteral("byte 0x%1").arg(byte, 2, 16, QLatin1Char('0'));
}

}

bool hasCandidateLineLength(QByteArrayView field)
{
    return baseOfCandidateLength(field.size()) != 0;
}

std::optional<QString> readCandidateLine(QByteArrayView text, Board& board, const char* subject)
{
    // The length alone decides the base. On a refused length board.base is already overwritten
    // with 0, so the caller can't go on using the board as it was.
    board.base = baseOfCandidateLength(text.size());
    if (board.base == 0) {
        return QStringLiteral("%1 of %2 characters is not a line of candidates: it holds 64, 729, "
                              "4096 or 15625")
            .arg(QLatin1String(subject))
            .arg(text.size());
    }
    const int side = board.side();
    for (int cell = 0; cell < side * side; ++cell) {
        int candidates = 0;
        for (int digit = 1; digit <= side; ++digit) {
            // For side 9, digit 3 of cell 10 (row 1, column 1, from 0) stands at 10 * 9 + 3 - 1 =
            // 92.
            const qsizetype at = qsizetype(cell) * side + digit - 1;
            const int read = digitOfSymbol(static_cast<unsigned char>(text[at]));
            // Each position takes its own digit or a symbol that reads as 0. A valid digit in
            // another digit's position is a fault too, so a line that has slipped by one character
            // is refused instead of giving wrong candidates.
            if (read == digit) {
                candidates |= 1 << digit;
            } else if (read != 0) {
                return QStringLiteral("character %1 is %2: for row %3, column %4 it is %5 when %5 "
                                      "is a candidate, \".\" or \"0\" when not")
                    .arg(at + 1)
                    .arg(shownByte(text[at]))
                    .arg(cell / side + 1)
                    .arg(cell % side + 1)
                    .arg(QLatin1Char(symbolOf(digit)));
            }
        }
        board.cells[size_t(cell)] = cellCode(board, candidates);
    }
    return std::nullopt;
}

bool isBorderLine(QByteArrayView trimmed)
{
    bool drawn = false;
    for (const char c : trimmed) {
        if (!isBorder(c) && !isBlank(c))
            return false;
        drawn = drawn || c == '-' || c == ':' || c == '\'' || c == '*';
    }
    return drawn;
}

std::vector<QByteArrayView> gridFields(QByteArrayView trimmed)
{
    // The fields are views into the caller's text, which must outlive them.
    std::vector<QByteArrayView> fields;
    qsizetype at = 0;
    while (at < trimmed.size()) {
        while (at < trimmed.size() && isBlank(trimmed[at]))
            ++at;
        qsizetype end = at;
        while (end < trimmed.size() && !isBlank(trimmed[end]))
            ++end;
        QByteArrayView token = trimmed.sliced(at, end - at);
        at = end;
        // A "-" standing alone is an open cell that has lost every candidate, and a "." one a
        // puzzle file's open cell, never a grid's; elsewhere border characters only frame a cell
        // ("*5*") or stand between cells ("|").
        if (token == "-" || token == ".") {
            fields.push_back(token);
            continue;
        }
        // Only the ends are stripped: "|" or "---" shrinks to nothing and is dropped below, while
        // a border character inside a field, as in "12|34", stays for the callers to judge.
        while (!token.isEmpty() && isBorder(token.front()))
            token = token.sliced(1);
        while (!token.isEmpty() && isBorder(token.back()))
            token.chop(1);
        if (!token.isEmpty())
            fields.push_back(token);
    }
    return fields;
}

int gridBaseOfCandidateRow(const std::vector<QByteArrayView>& fields)
{
    // Finds the smallest base whose square reaches the number of fields. Nine fields stop at 3;
    // ten stop at 4, and 16 differs from 10, so the line is no grid row. The cap at 5 makes more
    // than 25 fields fail the same comparison.
    int base = 2;
    while (base < 5 && base * base < int(fields.size()))
        ++base;
    if (base * base != int(fields.size()))
        return 0;
    bool anyCandidates = false;
    for (const QByteArrayView field : fields) {
        // "-" is one character long like a given, so it needs its own test to count as a sign of
        // candidates.
        anyCandidates = anyCandidates || field.size() != 1 || field == "-";
        if (field == "-")
            continue;
        for (const char c : field) {
            // Only the kind of symbol matters here, not its size: four fields with a 7 among them
            // still give base 2, and readGridRow then refuses the 7 with its row and column. A "."
            // reads as 0 and rules the line out.
            if (digitOfSymbol(static_cast<unsigned char>(c)) <= 0)
                return 0;
        }
    }
    return anyCandidates ? base : 0;
}

std::optional<QString> readGridRow(const std::vector<QByteArrayView>& fields, int row, Board& board)
{
    const int side = board.side();
    if (int(fields.size()) != side) {
        return QStringLiteral("row %1 of the candidate grid has %2 cells: a row of a %3 x %3 "
                              "puzzle has %3")
            .arg(row + 1)
            .arg(fields.size())
            .arg(side);
    }
    for (int column = 0; column < side; ++column) {
        const QByteArrayView field = fields[size_t(column)];
        int candidates = 0;
        // "-" leaves candidates at 0, which cellCode turns into an open cell without candidates.
        if (field != "-") {
            for (const char c : field) {
                const int digit = digitOfSymbol(static_cast<unsigned char>(c));
                // This must come before the shift below, which is undefined for a negative count.
                // Cells already read in this row stay stored when a fault is returned.
                if (digit < 1 || digit > side) {
                    return QStringLiteral("row %1, column %2: %3 is not a candidate of a %4 x %4 "
                                          "puzzle (%5)")
                        .arg(row + 1)
                        .arg(column + 1)
                        .arg(shownByte(c))
                        .arg(side)
                        .arg(digitRange(side));
                }
                // A repeated digit sets the same bit again, so "55" is a solved 5.
                candidates |= 1 << digit;
            }
        }
        board.at(row, column) = cellCode(board, candidates);
    }
    return std::nullopt;
}

bool hasMarks(const Board& board)
{
    for (int cell = 0; cell < board.cellCount(); ++cell) {
        const int code = board.cells[size_t(cell)];
        // A solved cell's code also differs from the empty code, so the open test must come with
        // the comparison.
        if (board.isOpen(code) && code != board.emptyCode())
            return true;
    }
    return false;
}

void writeCandidateLine(const Board& board, QByteArray& out)
{
    const int side = board.side();
    for (int cell = 0; cell < board.cellCount(); ++cell) {
        const int code = board.cells[size_t(cell)];
        for (int digit = 1; digit <= side; ++digit) {
            // A solved cell holds the digit itself, not bits: 5 is binary 101, and testing its
            // bits would show a 2. An open cell with one candidate writes the same characters as a
            // solved one, and so reads back as solved.
            const bool holds = board.isOpen(code) ? (code >> digit & 1) != 0 : code == digit;
            out += holds ? symbolOf(digit) : '.';
        }
    }
}
