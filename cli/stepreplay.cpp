// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stepreplay.h"

namespace {

// Clears the digit's candidate bit from the open cells of the cell's row, column and block.
void clearPeers(Board& board, int row, int col, int digit)
{
    const int base = board.base;
    const int side = board.side();
    const int bit = 1 << digit;
    const auto clear = [&](int r, int c) {
        int& code = board.at(r, c);
        if (board.isOpen(code))
            code &= ~bit;
    };
    for (int k = 0; k < side; ++k) {
        clear(row, k);
        clear(k, col);
        clear(row / base * base + k / base, col / base * base + k % base);
    }
}

}

StepReplay::StepReplay(const Board& puzzle)
    : current(puzzle)
{
    const int side = current.side();
    for (int index = 0; index < side * side; ++index) {
        if (current.isOpen(current.cells[size_t(index)]))
            current.cells[size_t(index)] = current.emptyCode();
    }
    // A digit outside 1..side, which only a puzzle file gives, rules nothing out, as in the
    // engine.
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col) {
            const int code = current.at(row, col);
            if (code >= 1 && code <= side)
                clearPeers(current, row, col, code);
        }
    }
    changed.reserve(size_t(3 * side));
}

StepChange StepReplay::apply(const Step& step)
{
    StepChange change;
    changed.clear();
    for (const Cell cell : step.changed) {
        int& code = current.at(cell.row, cell.col);
        if (!current.isOpen(code) || !(code & step.digits))
            continue;
        change.removed |= code & step.digits;
        code &= ~step.digits;
        changed.push_back(cell);
    }
    change.changed = changed;
    if (step.digit > 0) {
        current.at(step.cell.row, step.cell.col) = step.digit;
        change.shown = true;
        change.removed = step.digits;
        return change;
    }
    if (!changed.empty())
        change.kept
            = current.at(changed.front().row, changed.front().col) & (current.openFlag() - 2);
    change.shown = change.removed != 0;
    return change;
}
