// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_UNITRULES_H
#define SOLVER_UNITRULES_H

#include "solver/cellcode.h"
#include "solver/grid.h"
#include "solver/lanes.h"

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
    int digits() const { return grid.rowDigits[index]; }
    unsigned placed() const { return grid.placed[index]; }
    void scan(UnitScan& scan) const
    {
        for (int i = 0; i < Grid<Base>::stride; i += 4)
            scan.add(loadFour(&at(i)), i);
    }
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
    int digits() const { return grid.columnDigits[index]; }
    unsigned placed() const { return grid.placedInColumn[index]; }
    void scan(UnitScan& scan) const
    {
        for (int i = 0; i < Grid<Base>::side; i += 4)
            scan.add(grid.columnFour(index, i), i);
    }
};

// The cells of a block in block order: row by row, each row left to right.
template <int Base> struct BlockOf
{
    Grid<Base>& grid;
    int number;
    int top = number / Base * Base;
    int left = number % Base * Base;

    int& at(int k) const { return grid.at(row(k), col(k)); }
    int row(int k) const { return top + k / Base; }
    int col(int k) const { return left + k % Base; }
    void touch(unsigned positions) const { grid.touchBlock(number, positions); }
    int digits() const { return grid.blockDigits[number]; }
    unsigned placed() const
    {
        unsigned positions = 0;
        for (int r = 0; r < Base; ++r)
            positions |= ((grid.placed[top + r] >> left) & Grid<Base>::segment) << (r * Base);
        return positions;
    }
    void scan(UnitScan& scan) const
    {
        for (int r = 0; r < Base; ++r) {
            for (int i = 0; i < Base; i += 4) {
                scan.add(andFour(loadFour(&grid.at(top + r, left + i)), firstLanes(Base - i)),
                    r * Base + i);
            }
        }
    }
};

// Placed-digit elimination, hidden singles and the single test over the unit's cells in
// order. Returns the number of settled cells, or -1 on an open cell left without candidates.
// Only the cell under test ever turns from open to digit, so the open cells found by the scan
// are the ones to visit.
template <int Base, template <int> class Unit> int singlesPass(const Unit<Base>& unit)
{
    using G = Grid<Base>;
    Grid<Base>& grid = unit.grid;
    // Both masks come from the unit as it stands; the placements of the pass reach the later
    // cells through the cells themselves.
    UnitScan scan(G::openFlag);
    unit.scan(scan);
    const int allowed = G::emptyCode & ~unit.digits();
    const int unique = grid.hidden ? scan.unique() & G::candidates : 0;
    const int narrowed = ~G::candidates | unique;
    const unsigned open = scan.open();
    const unsigned placed = grid.tracking ? unit.placed() : 0;

    int settled = G::side - bitCount(static_cast<int>(open));
    unsigned changed = 0;
    for (unsigned todo = open; todo; todo &= todo - 1) {
        const int k = __builtin_ctz(todo);
        // Read afresh: a placement earlier in the pass may have cleared a bit here.
        int& cell = unit.at(k);
        const int code = cell;
        int kept = code & allowed;
        kept &= (kept & unique) ? narrowed : -1;
        cell = kept;
        changed |= static_cast<unsigned>(kept != code) << k;
        const int left = kept & G::candidates;
        if (!left) {
            unit.touch(changed);
            return -1;
        }
        const bool single = isSingleMask(left);
        settled += single;
        if (single & !((placed >> k) & 1))
            grid.placeAgain(unit.row(k), unit.col(k), digitOfSingle(left));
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
    // A code's candidates with its open flag: only an open code has the key of an open pivot.
    int keys[G::side];
    unsigned open = 0;
    // The candidates of the open cells with more than one: a pivot with a single candidate
    // can take it from no other cell.
    int several = 0;
    for (int k = 0; k < G::side; ++k) {
        const int code = unit.at(k);
        codes[k] = code;
        keys[k] = code >> 1;
        const int isOpen = -static_cast<int>(code >= G::openFlag);
        open |= static_cast<unsigned>(isOpen & 1) << k;
        const int left = code & G::candidates;
        several |= left & isOpen & -static_cast<int>(!isSingleMask(left));
    }
    // Which pivots act, found without branching on the data; a removal makes the pivots after
    // it be looked at again, as it may change their counts.
    const auto acting = [&](int from) {
        unsigned found = 0;
        for (unsigned todo = open & ((1u << pivots) - 1) & (~0u << from); todo; todo &= todo - 1) {
            const int p = __builtin_ctz(todo);
            const int digits = codes[p] & G::candidates;
            int count = 1;
            for (int q = p + 1; q < G::side; ++q)
                count += keys[q] == keys[p];
            const bool acts
                = (count == bitCount(digits)) & (!isSingleMask(digits) | ((several & digits) != 0));
            found |= static_cast<unsigned>(acts) << p;
        }
        return found;
    };
    unsigned changed = 0;
    for (unsigned todo = acting(0); todo; todo &= todo - 1) {
        const int p = __builtin_ctz(todo);
        const int digits = codes[p] & G::candidates;
        const int key = keys[p];
        unsigned removed = 0;
        for (unsigned others = open; others; others &= others - 1) {
            const int h = __builtin_ctz(others);
            if (keys[h] != key && (codes[h] & digits)) {
                codes[h] &= ~digits;
                keys[h] = codes[h] >> 1;
                removed |= 1u << h;
            }
        }
        changed |= removed;
        if (removed && p + 1 < G::side)
            todo = acting(p + 1) | (1u << p);
    }
    for (unsigned positions = changed; positions; positions &= positions - 1) {
        const int h = __builtin_ctz(positions);
        unit.at(h) = codes[h];
    }
    unit.touch(changed);
}

#endif
