// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_UNITRULES_H
#define SOLVER_UNITRULES_H

#include "solver/cellcode.h"
#include "solver/grid.h"

// The units of a grid, and the rules that the three steps share, written once for any kind of
// unit. A unit gives at(k), the code of its k-th cell, row(k) and col(k), where that cell lies,
// and touch(positions), which records that those cells changed.

template <int Base> struct RowOf
{
    static constexpr bool isColumn = false;
    Grid<Base>& grid;
    int index;

    int& at(int k) const { return grid.cells[index * Grid<Base>::stride + k]; }
    int row(int) const { return index; }
    int col(int k) const { return k; }
    void touch(unsigned positions) const { grid.touchRow(index, positions); }
};

template <int Base> struct ColumnOf
{
    static constexpr bool isColumn = true;
    Grid<Base>& grid;
    int index;

    int& at(int k) const { return grid.cells[k * Grid<Base>::stride + index]; }
    int row(int k) const { return k; }
    int col(int) const { return index; }
    void touch(unsigned positions) const { grid.touchColumn(index, positions); }
};

// The cells of a block in block order: row by row, each row left to right.
template <int Base> struct BlockOf
{
    Grid<Base>& grid;
    int number;

    int top() const { return number / Base * Base; }
    int left() const { return number % Base * Base; }
    int& at(int k) const { return grid.at(row(k), col(k)); }
    int row(int k) const { return top() + k / Base; }
    int col(int k) const { return left() + k % Base; }
    void touch(unsigned positions) const { grid.touchBlock(number, positions); }
};

struct UnitMasks
{
    // The empty code without the digits of the unit's digit cells.
    int allowed;
    // The candidates held by exactly one open cell of the unit.
    int unique;
    // The positions of the open cells.
    unsigned open;
    int digitCells;
};

template <int Base, template <int> class Unit> UnitMasks masksOf(const Unit<Base>& unit)
{
    using G = Grid<Base>;
    int ruledOut = 0;
    int once = 0;
    int twice = 0;
    unsigned open = 0;
    for (int k = 0; k < G::side; ++k) {
        const int code = unit.at(k);
        // An open code is never a digit in 1..side, so it rules nothing out.
        ruledOut |= digitBit(code, G::side);
        const bool isOpen = code >= G::openFlag;
        const int counted = isOpen ? code : 0;
        twice |= once & counted;
        once ^= counted;
        open |= static_cast<unsigned>(isOpen) << k;
    }
    return { G::emptyCode & ~ruledOut, once & ~twice & G::candidates, open,
        G::side - bitCount(static_cast<int>(open)) };
}

// Placed-digit elimination, hidden singles and the single test over the unit's open cells in
// order. Returns the number of settled cells, or -1 on an open cell left without candidates.
// Only the cell under test ever turns from open to digit, so the open cells found by the masks
// are the ones to visit.
template <int Base, template <int> class Unit>
int singlesPass(const Unit<Base>& unit, const UnitMasks& masks)
{
    using G = Grid<Base>;
    Grid<Base>& grid = unit.grid;
    const int unique = grid.hidden ? masks.unique : 0;
    const int narrowed = ~G::candidates | unique;
    int settled = masks.digitCells;
    unsigned changed = 0;
    for (unsigned todo = masks.open; todo; todo &= todo - 1) {
        const int k = __builtin_ctz(todo);
        // Read afresh: a placement earlier in the pass may have cleared a bit here.
        int& cell = unit.at(k);
        const int code = cell;
        int kept = code & masks.allowed;
        kept &= (kept & unique) ? narrowed : -1;
        cell = kept;
        changed |= static_cast<unsigned>(kept != code) << k;
        const int left = kept & G::candidates;
        if (!left) {
            unit.touch(changed);
            return -1;
        }
        if (isSingleMask(left)) {
            ++settled;
            if (grid.toPlace(unit.row(k), unit.col(k)))
                grid.placeAgain(unit.row(k), unit.col(k), digitOfSingle(left));
        }
    }
    unit.touch(changed);
    return settled;
}

// Identical subsets: n open cells with the same n candidates hold those digits between them,
// so the unit's other open cells lose them. Pivots are the first cells of the unit; each is
// compared with itself and the cells after it, and sees the removals of the pivots before it.
template <int Base, template <int> class Unit>
void identicalSubsets(const Unit<Base>& unit, int pivots)
{
    using G = Grid<Base>;
    int codes[G::side];
    for (int k = 0; k < G::side; ++k)
        codes[k] = unit.at(k);
    unsigned changed = 0;
    for (int p = 0; p < pivots; ++p) {
        const int pivot = codes[p];
        if (pivot < G::openFlag)
            continue;
        const int key = pivot >> 1;
        int count = 1;
        for (int q = p + 1; q < G::side; ++q)
            count += (codes[q] >= G::openFlag) & ((codes[q] >> 1) == key);
        const int digits = pivot & G::candidates;
        if (count != bitCount(digits))
            continue;
        for (int h = 0; h < G::side; ++h) {
            const int code = codes[h];
            const int hit = (code >= G::openFlag) & ((code >> 1) != key) & ((code & digits) != 0);
            codes[h] = code & ~(digits & -hit);
            changed |= static_cast<unsigned>(hit) << h;
        }
    }
    for (unsigned positions = changed; positions; positions &= positions - 1) {
        const int h = __builtin_ctz(positions);
        unit.at(h) = codes[h];
    }
    unit.touch(changed);
}

#endif
