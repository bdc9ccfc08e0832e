// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid.h"

#include <algorithm>
#include <memory>

namespace rules {

namespace {

    // Fills the tables for one base in a single pass over the cells, then derives the unit sets
    // and peers from them. Units are numbered rows first, then columns from side, then blocks from
    // 2 * side, and the rest of the grid code indexes by that order.
    std::unique_ptr<Geometry> makeGeometry(int base)
    {
        auto geo = std::make_unique<Geometry>();
        const int side = base * base;
        geo->base = base;
        geo->side = side;
        geo->cellCount = side * side;
        geo->unitCount = 3 * side;
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) {
                const int cell = row * side + column;
                // The integer divisions pick the band before scaling back up. For base 3, row 4
                // and column 7: block = 4 / 3 * 3 + 7 / 3 = 5 and inBlock = 4 % 3 * 3 + 7 % 3 = 4,
                // so cell 43 lies in units 4, 16 and 23.
                const int block = row / base * base + column / base;
                const int inBlock = row % base * base + column % base;
                geo->unitCells[size_t(row)][size_t(column)] = short(cell);
                geo->unitCells[size_t(side + column)][size_t(row)] = short(cell);
                geo->unitCells[size_t(2 * side + block)][size_t(inBlock)] = short(cell);
                geo->cellUnits[size_t(cell)] = { (unsigned char)row, (unsigned char)(side + column),
                    (unsigned char)(2 * side + block) };
                // A cell's place in its row is its column and the other way round; these must
                // match the indices used for unitCells above, since places masks are built from
                // them.
                geo->cellPlaces[size_t(cell)]
                    = { (unsigned char)column, (unsigned char)row, (unsigned char)inBlock };
            }
        }
        for (int unit = 0; unit < geo->unitCount; ++unit)
            for (int place = 0; place < side; ++place)
                geo->unitSet[size_t(unit)].add(geo->unitCells[size_t(unit)][size_t(place)]);
        // Needs every unitSet complete. The union of a cell's units contains the cell itself, so
        // it is taken out last.
        for (int cell = 0; cell < geo->cellCount; ++cell) {
            CellSet& peers = geo->peers[size_t(cell)];
            for (unsigned char unit : geo->cellUnits[size_t(cell)])
                peers |= geo->unitSet[unit];
            peers.remove(cell);
        }
        return geo;
    }

}

const Geometry& Geometry::of(int base)
{
    // Built on first use; a function-local static is thread-safe to initialise.
    static const std::array<std::unique_ptr<Geometry>, 4> geometries { makeGeometry(2),
        makeGeometry(3), makeGeometry(4), makeGeometry(5) };
    // The base must be 2 to 5: it is turned straight into an index 0 to 3, with no check.
    return *geometries[size_t(base - 2)];
}

Grid::Grid(const Board& board)
    : geo(&Geometry::of(board.base))
{
    const int side = geo->side;
    const std::uint32_t all = allDigits();
    // These arrays have no initialisers, so the part in use must be cleared before anything is
    // or-ed into it. Digits count from 1, hence side + 1 entries where a digit is the index.
    std::fill_n(masks.begin(), geo->cellCount, 0);
    std::fill_n(values.begin(), geo->cellCount, 0);
    std::fill_n(digitCells.begin(), side + 1, CellSet());
    std::fill_n(unitPlaces.begin(), geo->unitCount, std::array<std::uint32_t, maxSide + 1> {});
    std::fill_n(solvedDigits.begin(), geo->unitCount, 0);
    for (int cell = 0; cell < geo->cellCount; ++cell) {
        const int code = board.cells[size_t(cell)];
        if (code >= 1 && code <= side) {
            values[size_t(cell)] = (unsigned char)code;
        } else {
            // The mask with all drops the open flag and any bit that is no digit of this side. A
            // code that is neither a digit nor open gets an empty mask, yet still counts as open.
            masks[size_t(cell)] = board.isOpen(code) ? std::uint32_t(code) & all : 0;
            ++open;
        }
    }
    // A pass of its own, because all masks must be loaded first: a mask assigned later would bring
    // back a candidate that an earlier digit had cleared.
    for (int cell = 0; cell < geo->cellCount; ++cell) {
        if (const int digit = values[size_t(cell)]) {
            geo->peers[size_t(cell)].forEach(
                [&](int peer) { masks[size_t(peer)] &= ~(std::uint32_t(1) << digit); });
        }
    }
    for (int cell = 0; cell < geo->cellCount; ++cell) {
        const auto& units = geo->cellUnits[size_t(cell)];
        const auto& placesOf = geo->cellPlaces[size_t(cell)];
        if (const int digit = values[size_t(cell)]) {
            for (int kind = 0; kind < 3; ++kind) {
                std::uint32_t& solved = solvedDigits[units[size_t(kind)]];
                // The old mask is tested before the digit is added, so a second cell with the same
                // digit in a unit marks the grid broken.
                dead = dead || ((solved >> digit) & 1);
                solved |= std::uint32_t(1) << digit;
            }
        }
        for (std::uint32_t rest = masks[size_t(cell)]; rest; rest &= rest - 1) {
            const int digit = std::countr_zero(rest);
            digitCells[size_t(digit)].add(cell);
            for (int kind = 0; kind < 3; ++kind)
                unitPlaces[units[size_t(kind)]][size_t(digit)] |= std::uint32_t(1)
                    << placesOf[size_t(kind)];
        }
        dead = dead || (!values[size_t(cell)] && !masks[size_t(cell)]);
    }
    // Only rows and columns are tracked, at most 50 lines, which fit the 64 bits.
    for (int line = 0; line < 2 * side; ++line)
        if (bitCount(solvedDigits[size_t(line)]) == side - 1)
            lastOpen |= std::uint64_t(1) << line;
    std::fill_n(lone.begin(), geo->unitCount, 0);
    for (int unit = 0; unit < geo->unitCount; ++unit)
        for (int digit = 1; digit <= side; ++digit)
            if (const std::uint32_t where = unitPlaces[size_t(unit)][size_t(digit)];
                where && !(where & (where - 1)))
                lone[size_t(unit)] |= std::uint32_t(1) << digit;
    for (int unit = 0; unit < geo->unitCount; ++unit)
        for (int digit = 1; digit <= side; ++digit)
            dead = dead
                || (!unitPlaces[size_t(unit)][size_t(digit)]
                    && !((solvedDigits[size_t(unit)] >> digit) & 1));
}

Grid::Grid(const Grid& other)
    : geo(other.geo)
    , dead(other.dead)
    , open(other.open)
{
    // The geometry must already be set, as copyUsed takes its sizes from it.
    copyUsed(other);
}

Grid& Grid::operator=(const Grid& other)
{
    if (this != &other) {
        geo = other.geo;
        dead = other.dead;
        open = other.open;
        copyUsed(other);
    }
    return *this;
}

// Copies the same extents that the constructor fills. The quiet marks go along because they
// describe the candidates, which are equal in both grids.
void Grid::copyUsed(const Grid& other)
{
    const int cells = geo->cellCount;
    std::copy_n(other.masks.begin(), cells, masks.begin());
    std::copy_n(other.values.begin(), cells, values.begin());
    std::copy_n(other.digitCells.begin(), geo->side + 1, digitCells.begin());
    std::copy_n(other.unitPlaces.begin(), geo->unitCount, unitPlaces.begin());
    std::copy_n(other.solvedDigits.begin(), geo->unitCount, solvedDigits.begin());
    std::copy_n(other.lone.begin(), geo->unitCount, lone.begin());
    lastOpen = other.lastOpen;
    quiet = other.quiet;
    std::copy_n(other.quietUnits.begin(), geo->unitCount, quietUnits.begin());
    setsQuiet = other.setsQuiet;
    changedForSets = other.changedForSets;
}

// The order matters: value and solvedDigits are set before any removal, so that remove does not
// take the cell's emptied mask, or a unit left without places for the digit, for a break.
void Grid::place(int cell, int digit)
{
    values[size_t(cell)] = (unsigned char)digit;
    --open;
    for (unsigned char unit : geo->cellUnits[size_t(cell)]) {
        dead = dead || ((solvedDigits[unit] >> digit) & 1);
        solvedDigits[unit] |= std::uint32_t(1) << digit;
    }
    for (int kind = 0; kind < 2; ++kind) {
        const unsigned char line = geo->cellUnits[size_t(cell)][size_t(kind)];
        const std::uint64_t bit = std::uint64_t(1) << line;
        // Recomputed both ways: on side 9 the eighth digit sets the bit and the ninth clears it.
        lastOpen = bitCount(solvedDigits[line]) == geo->side - 1 ? lastOpen | bit : lastOpen & ~bit;
    }
    // Takes all of the cell's candidates, not just the digit, so its units also lose the places of
    // the other digits and may gain lone ones.
    remove(cell, masks[size_t(cell)]);
    // The intersection below is a separate set, so remove can change digitCells while the peers
    // are visited.
    const std::uint32_t bit = std::uint32_t(1) << digit;
    (geo->peers[size_t(cell)] & digitCells[size_t(digit)]).forEach([&](int peer) {
        remove(peer, bit);
    });
}

void Grid::remove(int cell, std::uint32_t digits)
{
    // Digits the cell does not hold are dropped, so a repeated removal changes no candidates and
    // keeps the quiet marks.
    digits &= masks[size_t(cell)];
    masks[size_t(cell)] &= ~digits;
    const auto& units = geo->cellUnits[size_t(cell)];
    const auto& placesOf = geo->cellPlaces[size_t(cell)];
    dead = dead || (!masks[size_t(cell)] && !values[size_t(cell)]);
    if (digits) {
        // A lost candidate can open a new step, so every rule forgets these digits, and the cell's
        // three units forget all their unit rules.
        for (std::uint32_t& digitsQuiet : quiet)
            digitsQuiet &= ~digits;
        for (unsigned char unit : units)
            quietUnits[unit] = 0;
        changedForSets.add(cell);
    }
    for (; digits; digits &= digits - 1) {
        const int digit = std::countr_zero(digits);
        digitCells[size_t(digit)].remove(cell);
        for (int kind = 0; kind < 3; ++kind) {
            const unsigned char unit = units[size_t(kind)];
            std::uint32_t& where = unitPlaces[unit][size_t(digit)];
            where &= ~(std::uint32_t(1) << placesOf[size_t(kind)]);
            // Going from two places to one sets the bit; going from one to none clears it again.
            if (where && !(where & (where - 1)))
                lone[unit] |= std::uint32_t(1) << digit;
            else
                lone[unit] &= ~(std::uint32_t(1) << digit);
            dead = dead || (!where && !((solvedDigits[unit] >> digit) & 1));
        }
    }
}

// Reverses the constructor: solved cells give their digit, open ones their mask with the flag, so
// an open cell without candidates comes out as the flag alone.
Board Grid::board() const
{
    Board board;
    board.base = geo->base;
    const int flag = board.openFlag();
    for (int cell = 0; cell < geo->cellCount; ++cell)
        board.cells[size_t(cell)]
            = values[size_t(cell)] ? values[size_t(cell)] : int(masks[size_t(cell)]) | flag;
    return board;
}

}
