// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stepreplay.h"

#include <array>

StepReplay::StepReplay(const Board& puzzle)
    : current(puzzle)
{
    const int base = current.base;
    const int side = current.side();
    // The digits of each row, column and block, gathered once: clearing each given's peers
    // instead took 13% of explain's time on qqwing's simple puzzles, this takes 4% (perf).
    // A code outside 1..side, which only a puzzle file gives, rules nothing out, as in the
    // engine.
    std::array<int, Board::maxSide> rows {}, columns {}, blocks {};
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col) {
            const int code = current.at(row, col);
            const int bit = code >= 1 && code <= side ? 1 << code : 0;
            rows[size_t(row)] |= bit;
            columns[size_t(col)] |= bit;
            blocks[size_t(row / base * base + col / base)] |= bit;
        }
    }
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col) {
            int& code = current.at(row, col);
            if (current.isOpen(code)) {
                code = current.emptyCode()
                    & ~(rows[size_t(row)] | columns[size_t(col)]
                        | blocks[size_t(row / base * base + col / base)]);
            }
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
