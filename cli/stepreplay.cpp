// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stepreplay.h"

#include <algorithm>

StepReplay::StepReplay(const Board& given)
    : puzzle(given)
    , current(given)
{
    const int cellCount = current.side() * current.side();
    for (int index = 0; index < cellCount; ++index) {
        if (current.isOpen(current.cells[size_t(index)]))
            current.cells[size_t(index)] = current.emptyCode();
    }
}

StepChange StepReplay::apply(const Step& step)
{
    StepChange change;
    for (const Cell cell : step.changed) {
        int& code = current.at(cell.row, cell.col);
        change.removed |= code & step.digits;
        code &= ~step.digits;
    }
    if (step.digit > 0) {
        current.at(step.cell.row, step.cell.col) = step.digit;
        change.shown = true;
        change.removed = step.digits;
        return change;
    }
    if (!step.changed.empty())
        change.kept = current.at(step.changed.front().row, step.changed.front().col)
            & (current.openFlag() - 2);
    const bool restatesGivens = step.rule == Rule::unitDigits
        && std::all_of(
            step.because.begin(), step.because.end(), [this](Cell cell) { return isGiven(cell); });
    change.shown = change.removed != 0 && !restatesGivens;
    return change;
}
