// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "candidategrid.h"

#include "board/symbols.h"

#include <vector>

namespace {

// Renders a board as text in two passes: each cell is first turned into its text, which fixes one
// width for the whole grid, and then the rows are laid out at that width and appended to the
// caller's buffer. A closed code outside 1..side is shown as a plain number, because symbolOf has
// no character for it.
QByteArray cellText(const Board& board, int code)
{
    const int side = board.side();
    if (!board.isOpen(code)) {
        if (code >= 1 && code <= side)
            return QByteArray(1, symbolOf(code));
        return QByteArray::number(code);
    }
    QByteArray candidates;
    for (int digit = 1; digit <= side; ++digit) {
        if (code >> digit & 1)
            candidates += symbolOf(digit);
    }
    return candidates.isEmpty() ? QByteArray("-") : candidates;
}

}

void writeCandidateGrid(const Board& board, QByteArray& out)
{
    const int base = board.base;
    const int side = board.side();
    std::vector<QByteArray> texts;
    texts.reserve(size_t(side * side));
    qsizetype width = 1;
    for (int index = 0; index < side * side; ++index) {
        texts.push_back(cellText(board, board.cells[index]));
        width = std::max(width, texts.back().size());
    }

    QByteArray rule;
    for (int stack = 0; stack < base; ++stack) {
        if (stack > 0)
            rule += "-+-";
        // Dashes for base cells and the spaces between them: base 3 and width 4 give 3 * 4 + 2 =
        // 14. The "-+-" between blocks lines up with " | " in the rows.
        rule += QByteArray(base * width + base - 1, '-');
    }
    rule += '\n';

    for (int row = 0; row < side; ++row) {
        if (row > 0 && row % base == 0)
            out += rule;
        QByteArray line;
        for (int column = 0; column < side; ++column) {
            if (column > 0)
                line += column % base == 0 ? " | " : " ";
            line += texts[size_t(row * side + column)].leftJustified(width);
        }
        while (line.endsWith(' '))
            line.chop(1);
        out += line;
        out += '\n';
    }
}
