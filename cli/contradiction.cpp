// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "contradiction.h"

#include <array>

namespace {

// Finds the first contradiction on a board and puts it in words, or returns nothing when its
// checks find none. Givens are checked only for a digit repeated in a unit. A board after
// elimination is checked for a cell with no candidates, then a repeated digit, then a digit with
// no place left in a unit. Rows, columns and blocks go through the same loops, and numbers become
// 1-based only in the messages.
Cell cellOf(const Board& board, UnitKind kind, int unit, int index)
{
    return cellOf(kind, board.base, unit, index);
}

QString unitName(UnitKind kind, int unit)
{
    switch (kind) {
    case UnitKind::row:
        return QStringLiteral("row %1").arg(unit + 1);
    case UnitKind::column:
        return QStringLiteral("column %1").arg(unit + 1);
    case UnitKind::block:
        break;
    }
    return QStringLiteral("block %1").arg(unit + 1);
}

// The two cells of a unit that hold one digit, said the shortest way the unit allows.
QString twoCells(UnitKind kind, Cell first, Cell second)
{
    switch (kind) {
    case UnitKind::row:
        return QStringLiteral("at columns %1 and %2").arg(first.col + 1).arg(second.col + 1);
    case UnitKind::column:
        return QStringLiteral("at rows %1 and %2").arg(first.row + 1).arg(second.row + 1);
    case UnitKind::block:
        break;
    }
    return QStringLiteral("at row %1, column %2 and row %3, column %4")
        .arg(first.row + 1)
        .arg(first.col + 1)
        .arg(second.row + 1)
        .arg(second.col + 1);
}

// The order decides what is reported: a pair sharing a row or column is found there first, so a
// pair reported for a block differs in both, which is why twoCells gives both coordinates for it.
constexpr std::array<UnitKind, 3> unitKinds { UnitKind::row, UnitKind::column, UnitKind::block };

// The first digit that a unit holds twice, in words that follow what the caller puts first.
std::optional<QString> digitTwice(const Board& board)
{
    const int side = board.side();
    for (const UnitKind kind : unitKinds) {
        for (int unit = 0; unit < side; ++unit) {
            // Holds position + 1 for each digit, so that 0 means not seen, and starts afresh for
            // each unit. With 7 at positions 2 and 5 of the first row, seenAt[7] is 3 when the
            // second is met, giving "7 twice in row 1, at columns 3 and 6".
            std::array<int, Board::maxSide + 1> seenAt {};
            for (int index = 0; index < side; ++index) {
                const Cell cell = cellOf(board, kind, unit, index);
                const int code = board.at(cell.row, cell.col);
                if (board.isOpen(code))
                    continue;
                if (seenAt[code] != 0) {
                    const Cell first = cellOf(board, kind, unit, seenAt[code] - 1);
                    return QStringLiteral("%1 twice in %2, %3")
                        .arg(code)
                        .arg(unitName(kind, unit), twoCells(kind, first, cell));
                }
                seenAt[code] = index + 1;
            }
        }
    }
    return std::nullopt;
}

}

std::optional<QString> clashingGivens(const Board& given)
{
    if (const std::optional<QString> twice = digitTwice(given))
        return QStringLiteral("the givens hold ") + *twice;
    return std::nullopt;
}

std::optional<QString> contradictionAfterElimination(const Board& worked)
{
    const int side = worked.side();
    // Bits 1..side without the open flag: for side 9, 511 << 1 = 1022. An open code with none of
    // them has no candidates left.
    const int candidateBits = ((1 << side) - 1) << 1;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const int code = worked.at(row, column);
            if (worked.isOpen(code) && (code & candidateBits) == 0) {
                return QStringLiteral("elimination leaves no digit for row %1, column %2")
                    .arg(row + 1)
                    .arg(column + 1);
            }
        }
    }
    // Comes before the search for places, so a unit with both problems is reported by its repeated
    // digit.
    if (const std::optional<QString> twice = digitTwice(worked))
        return QStringLiteral("elimination leaves ") + *twice;
    for (const UnitKind kind : unitKinds) {
        for (int unit = 0; unit < side; ++unit) {
            int possible = 0;
            for (int index = 0; index < side; ++index) {
                const Cell cell = cellOf(worked, kind, unit, index);
                const int code = worked.at(cell.row, cell.col);
                // A closed cell adds its own digit's bit, an open one all its candidates. For side
                // 4, the digits 1 and 3 and two cells with candidates 2 and 3 give 2 | 8 | 12 | 12
                // = 14; bit 4 is missing, so 4 has no place.
                possible |= worked.isOpen(code) ? code & candidateBits : 1 << code;
            }
            for (int digit = 1; digit <= side; ++digit) {
                if ((possible >> digit & 1) == 0) {
                    return QStringLiteral("elimination leaves no place for %1 in %2")
                        .arg(digit)
                        .arg(unitName(kind, unit));
                }
            }
        }
    }
    return std::nullopt;
}
