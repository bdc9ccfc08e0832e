// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ladderposition.h"

#include "text/candidateform.h"

rules::Grid gridAsItStands(const Board& puzzle)
{
    // Plain givens leave every candidate to the open cells, so every given would count as new.
    if (!hasMarks(puzzle))
        return rules::Grid(puzzle);
    const rules::Geometry& geo = rules::Geometry::of(puzzle.base);
    Board pending = puzzle;
    for (int cell = 0; cell < puzzle.cellCount(); ++cell) {
        const int digit = puzzle.cells[size_t(cell)];
        if (puzzle.isOpen(digit) || digit < 1 || digit > puzzle.side())
            continue;
        const int bit = 1 << digit;
        bool held = false;
        geo.peers[size_t(cell)].forEach([&](int peer) {
            const int code = puzzle.cells[size_t(peer)];
            held = held || (puzzle.isOpen(code) && (code & bit) != 0);
        });
        if (held)
            pending.cells[size_t(cell)] = puzzle.openFlag() | 1 | bit;
    }
    return rules::Grid(pending);
}
