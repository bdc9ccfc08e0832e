// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"

#include <array>
#include <bit>
#include <cstdint>

// The candidate grid the ladder of deductions works on, for a board of any base from 2 to 5.
//
// cell     an index row * side + column, 0 .. side * side - 1
// unit     an index: rows 0 .. side - 1, then columns, then blocks (row-major), 3 * side in all
// digits   a mask with bit d for digit d, as in a cell code's candidate bits; bit 0 unused
// places   a mask over the side cells of one unit, bit i for its i-th cell in unitCells order
// CellSet  a set of cells, one bit a cell

namespace rules {

// The set bits of every mask of a 9 x 9 board's digits or places, looked up.
inline constexpr std::array<unsigned char, 1024> smallBitCounts = [] {
    std::array<unsigned char, 1024> counts {};
    for (size_t mask = 1; mask < counts.size(); ++mask)
        counts[mask] = (unsigned char)(counts[mask >> 1] + (mask & 1));
    return counts;
}();

// The number of set bits. Without the instruction, the compiler's own popcount is a library
// call, which made up a seventh of the time spent rating; the plain form below is inlined. The
// masks of a 9 x 9 board are looked up: this took rating 600 of the bank's diabolical bucket
// from 3.32 to 3.07 billion instructions, and 5,000 of them from 2.91-3.04 s to 2.80-2.85 s.
constexpr int bitCount(std::uint32_t bits)
{
#ifdef __POPCNT__
    return std::popcount(bits);
#else
    if (bits < smallBitCounts.size())
        return smallBitCounts[bits];
    bits = bits - ((bits >> 1) & 0x55555555u);
    bits = (bits & 0x33333333u) + ((bits >> 2) & 0x33333333u);
    return int((((bits + (bits >> 4)) & 0x0f0f0f0fu) * 0x01010101u) >> 24);
#endif
}

constexpr int bitCount(std::uint64_t bits)
{
    return bitCount(std::uint32_t(bits)) + bitCount(std::uint32_t(bits >> 32));
}

constexpr int maxSide = Board::maxSide;
constexpr int maxCells = maxSide * maxSide;
constexpr int maxUnits = 3 * maxSide;

// A set of cells in Words words. CellSet holds any board's cells; a finder that works on many
// sets may use fewer words for a smaller board.
template <int Words> class CellBits
{
public:
    static constexpr int words = Words;

    bool has(int cell) const { return (bits[size_t(cell >> 6)] >> (cell & 63)) & 1; }
    void add(int cell) { bits[size_t(cell >> 6)] |= std::uint64_t(1) << (cell & 63); }
    void remove(int cell) { bits[size_t(cell >> 6)] &= ~(std::uint64_t(1) << (cell & 63)); }
    bool empty() const
    {
        for (std::uint64_t word : bits)
            if (word)
                return false;
        return true;
    }
    int count() const
    {
        int total = 0;
        for (std::uint64_t word : bits)
            if (word)
                total += bitCount(word);
        return total;
    }
    // The lowest cell, or -1 for an empty set.
    int first() const
    {
        for (int word = 0; word < words; ++word)
            if (bits[size_t(word)])
                return word * 64 + std::countr_zero(bits[size_t(word)]);
        return -1;
    }
    // Whether the sets share a cell, in one pass without the intersection's copy.
    bool meets(const CellBits& other) const
    {
        std::uint64_t shared = 0;
        for (int word = 0; word < words; ++word)
            shared |= bits[size_t(word)] & other.bits[size_t(word)];
        return shared != 0;
    }
    CellBits& operator&=(const CellBits& other)
    {
        for (int word = 0; word < words; ++word)
            bits[size_t(word)] &= other.bits[size_t(word)];
        return *this;
    }
    CellBits& operator|=(const CellBits& other)
    {
        for (int word = 0; word < words; ++word)
            bits[size_t(word)] |= other.bits[size_t(word)];
        return *this;
    }
    CellBits& operator-=(const CellBits& other)
    {
        for (int word = 0; word < words; ++word)
            bits[size_t(word)] &= ~other.bits[size_t(word)];
        return *this;
    }
    friend CellBits operator&(CellBits a, const CellBits& b) { return a &= b; }
    friend CellBits operator|(CellBits a, const CellBits& b) { return a |= b; }
    friend CellBits operator-(CellBits a, const CellBits& b) { return a -= b; }
    // Word by word without a branch: the defaulted form compares through a call to memcmp,
    // which took 5 % of the time spent rating the qqwing expert file and 6 % on top1465 in
    // the profile.
    bool operator==(const CellBits& other) const
    {
        std::uint64_t differ = 0;
        for (int word = 0; word < words; ++word)
            differ |= bits[size_t(word)] ^ other.bits[size_t(word)];
        return differ == 0;
    }

    // Calls visit(cell) for every cell, lowest first.
    template <typename Visit> void forEach(Visit visit) const
    {
        for (int word = 0; word < words; ++word)
            for (std::uint64_t rest = bits[size_t(word)]; rest; rest &= rest - 1)
                visit(word * 64 + std::countr_zero(rest));
    }

    // The set in fewer words, for a board whose cells all lie in them.
    template <int Fewer> CellBits<Fewer> narrowed() const
    {
        static_assert(Fewer <= Words);
        CellBits<Fewer> set;
        for (int word = 0; word < Fewer; ++word)
            set.bits[size_t(word)] = bits[size_t(word)];
        return set;
    }

private:
    template <int> friend class CellBits;

    std::array<std::uint64_t, words> bits {};
};

using CellSet = CellBits<(maxCells + 63) / 64>;

// Where the cells and units of one base lie; built once per base and shared.
struct Geometry
{
    int base = 0;
    int side = 0;
    int cellCount = 0;
    int unitCount = 0;
    std::array<std::array<short, maxSide>, maxUnits> unitCells {};
    std::array<std::array<unsigned char, 3>, maxCells> cellUnits {}; // row, column, block
    std::array<std::array<unsigned char, 3>, maxCells> cellPlaces {}; // its place in each
    std::array<CellSet, maxUnits> unitSet {};
    std::array<CellSet, maxCells> peers {}; // the other cells of the cell's three units

    int rowOf(int cell) const { return cell / side; }
    int columnOf(int cell) const { return cell % side; }
    int blockOf(int cell) const { return cellUnits[size_t(cell)][2] - 2 * side; }
    bool sees(int a, int b) const { return a != b && peers[size_t(a)].has(b); }

    // The geometry of a base 2..5.
    static const Geometry& of(int base);
};

// The rules that read one digit's candidates at a time and remember, in the grid, the digits
// they found nothing for (see Grid::quietDigits).
enum class QuietRule {
    hiddenSingle,
    hiddenSingleInBlocks,
    pointing,
    claiming,
    fish2,
    fish3,
    fish4,
    finnedFish2,
    finnedFish3,
    finnedFish4,
    skyscraper,
    twoStringKite,
    emptyRectangle,
    simpleColouring,
    xChain,
    directPointing,
    count
};

// The rules that read one unit's cells at a time and remember, in the grid, the units they
// found nothing in (see Grid::unitQuiet).
enum class QuietUnitRule {
    nakedPair,
    nakedTriple,
    nakedQuad,
    hiddenPair,
    hiddenTriple,
    hiddenQuad,
    directHiddenPair,
    directHiddenTriple
};

class Grid
{
public:
    // The grid of a board: digit cells stay as they are, open cells keep the candidate bits
    // of their codes less the digits of their units. Cell codes outside the rules count as
    // open cells with no candidates, which leaves the grid broken.
    explicit Grid(const Board& board);
    // A copy takes the cells, digits and units of the grid's own base alone, which for a
    // 9 x 9 grid is a fifth of the storage that a 25 x 25 one needs. The forcing rules copy
    // a grid for every assumption: copying the whole storage made rating top1465 take
    // 14.4 s of user and 4.3 s of system time, against 13.5 s and 3.3 s.
    Grid(const Grid& other);
    Grid& operator=(const Grid& other);

    const Geometry& geometry() const { return *geo; }
    int base() const { return geo->base; }
    int side() const { return geo->side; }
    int cellCount() const { return geo->cellCount; }
    int unitCount() const { return geo->unitCount; }

    // The digit of a solved cell, 0 for an open one.
    int value(int cell) const { return values[size_t(cell)]; }
    // The candidates of an open cell; 0 for a solved one.
    std::uint32_t candidates(int cell) const { return masks[size_t(cell)]; }
    // The open cells that hold the digit.
    const CellSet& cellsOf(int digit) const { return digitCells[size_t(digit)]; }
    // The places of the digit's candidates in the unit.
    std::uint32_t places(int unit, int digit) const
    {
        return unitPlaces[size_t(unit)][size_t(digit)];
    }
    // The digits with one place left in the unit. Kept up to date with the places, so that the
    // hidden singles read one mask a unit rather than the places of every digit: this took
    // rating the qqwing expert file from 0.83 s to 0.79 s in the ladder benchmark.
    std::uint32_t loneDigits(int unit) const { return lone[size_t(unit)]; }
    // Whether the digit is placed somewhere in the unit.
    bool solvedIn(int unit, int digit) const { return (solvedDigits[size_t(unit)] >> digit) & 1; }
    // The digits placed in the unit.
    std::uint32_t solvedDigitsIn(int unit) const { return solvedDigits[size_t(unit)]; }
    // The rows and columns with one open cell left, a bit each in the units' order. Kept with
    // the placements, as the full houses are looked for before every other step.
    std::uint64_t lastOpenLines() const { return lastOpen; }
    int openCount() const { return open; }

    // Places the digit and takes it from the cell's peers.
    void place(int cell, int digit);
    // Takes the candidates in digits from an open cell.
    void remove(int cell, std::uint32_t digits);

    // Whether an open cell has no candidate left, two peers hold one digit, or a unit has
    // neither a cell nor a candidate left for one of its digits.
    bool broken() const { return dead; }
    // The board as the engine holds it: digit cells and open cells with their candidates.
    Board board() const;

    std::uint32_t allDigits() const { return ((std::uint32_t(1) << side()) - 1) << 1; }

    // The digits the rule found no step for since their candidates last changed. A rule that
    // reads one digit's candidates alone finds the same nothing again until one of them goes,
    // and a walk changes a few digits a step, so most of them need no second look. Kept for the
    // fish this took rating the qqwing expert file from 1.23 s to 1.10 s; for the Skyscraper,
    // 2-String Kite, empty rectangle and simple colouring as well, to 1.05 s.
    std::uint32_t quietDigits(QuietRule rule) const { return quiet[size_t(rule)]; }
    void markQuiet(QuietRule rule, int digit) const
    {
        quiet[size_t(rule)] |= std::uint32_t(1) << digit;
    }
    // Whether the rule found no step in the unit since a candidate of its cells last went, and
    // so finds none there now. Kept for the subsets, this took rating the qqwing expert file
    // from 0.86 s to 0.80 s.
    bool unitQuiet(QuietUnitRule rule, int unit) const
    {
        return (quietUnits[size_t(unit)] >> int(rule)) & 1;
    }
    void markUnitQuiet(QuietUnitRule rule, int unit) const
    {
        quietUnits[size_t(unit)] |= std::uint8_t(1 << int(rule));
    }

    // The cells whose candidates changed since the almost locked sets last found no step, and
    // whether they have looked at all. Two sets whose cells kept their candidates make the
    // same sets, linked the same, with no more cells to take from, so they find nothing again.
    bool setsLooked() const { return setsQuiet; }
    const CellSet& changedSinceSetsLooked() const { return changedForSets; }
    void markSetsQuiet() const
    {
        setsQuiet = true;
        changedForSets = CellSet();
    }

private:
    // Takes the parts of the base's size from the other grid of the same base.
    void copyUsed(const Grid& other);

    // Only the parts of the base's size are set, and only they are read.
    const Geometry* geo;
    std::array<std::uint32_t, maxCells> masks;
    std::array<unsigned char, maxCells> values;
    std::array<CellSet, maxSide + 1> digitCells;
    // The places are looked up for every unit and digit by most rules, so they are kept up to
    // date here rather than gathered from the cells each time: this made rating the qqwing
    // expert file several times faster.
    std::array<std::array<std::uint32_t, maxSide + 1>, maxUnits> unitPlaces;
    std::array<std::uint32_t, maxUnits> solvedDigits;
    std::array<std::uint32_t, maxUnits> lone;
    std::uint64_t lastOpen = 0;
    // Set as soon as a placement or removal breaks the grid, so that asking costs nothing.
    bool dead = false;
    int open = 0;
    // What the single-digit rules learnt, a digit mask a rule: it belongs to the candidates
    // rather than to how they are read, so reading the grid may add to it.
    mutable std::array<std::uint32_t, size_t(QuietRule::count)> quiet {};
    // The unit rules quiet in each unit, a bit a rule.
    mutable std::array<std::uint8_t, maxUnits> quietUnits {};
    mutable bool setsQuiet = false;
    mutable CellSet changedForSets;
};

}
