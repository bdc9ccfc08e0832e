// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_solver.h"

#include <vector>

namespace reference {

// Solves sudoku boards by elimination, in place and without guessing. solve and prune load this
// shared state with the board and its sizes, judge the board with the full rules, then reset the
// open cells and run again to leave digits or candidates behind. runCycles repeats the row, column
// and block steps, which settle singles and, from the fifth cycle, apply the block-line and subset
// rules. The helpers read the board and the rule switches from here, so solve or prune must have
// set it up first, and work on two boards cannot be interleaved.
State state;

namespace {

    // A cell holds a digit, or an open code: the flag plus bit d for each candidate d. With base 3
    // the flag is 1024, so codes from 1024 up are open.
    bool isOpen(int code) { return code >= state.workOpenFlag; }

    // The flag and every bit below it, 2047 with base 3. Bit 0 is set too but stands for no digit.
    int emptyCode() { return (state.workOpenFlag << 1) - 1; }

    // Bits 1 to side, 1022 with base 3. Masks built from whole codes pass through this so that the
    // flag and bit 0 are not taken for candidates.
    int candidateBits() { return static_cast<int>(((1u << state.workSide) - 1) << 1); }

    // A digit cell outside 1..side rules nothing out.
    int bitOfDigit(int code)
    {
        if (code < 1 || code > state.workSide)
            return 0;
        return 1 << code;
    }

    int& cell(int row, int col) { return state.workBoard[row][col]; }

    void clearIfOpen(int row, int col, int mask)
    {
        if (isOpen(cell(row, col)))
            cell(row, col) &= ~mask;
    }

    // Allowed and unique masks of a unit given as a list of cells.
    struct UnitMasks
    {
        int allowed;
        int unique;
    };

    struct Position
    {
        int row;
        int col;
    };

    // allowed drops the digits already placed in the unit; unique keeps the candidates found in
    // exactly one open cell, the hidden singles.
    UnitMasks masksOf(const std::vector<Position>& unit)
    {
        int allowed = emptyCode();
        int once = 0;
        int twice = 0;
        for (const Position& p : unit) {
            const int x = cell(p.row, p.col);
            if (isOpen(x)) {
                // twice must be updated before once. A bit seen three times is set in once again
                // after the third cell, but it has stayed in twice since the second, so it does
                // not count as unique.
                twice = twice | (once & x);
                once = once ^ x;
            } else {
                allowed &= ~bitOfDigit(x);
            }
        }
        return { allowed, once & ~twice & candidateBits() };
    }

    // The singles pass over a unit; returns the number of settled cells, or -1.
    int singlesPass(const std::vector<Position>& unit, const UnitMasks& masks)
    {
        int settled = 0;
        for (const Position& p : unit) {
            if (!isOpen(cell(p.row, p.col))) {
                settled = settled + 1;
                continue;
            }
            // This comes before the test for unique candidates, because unique is built from open
            // cells alone and may name a digit that the unit already holds. The flag survives,
            // since allowed contains it.
            cell(p.row, p.col) = cell(p.row, p.col) & masks.allowed;
            if (state.hiddenSingleRule && (cell(p.row, p.col) & masks.unique) != 0) {
                const int shared = cell(p.row, p.col) & masks.unique;
                // When two digits are unique to the same cell both stay, so the cell has two
                // candidates and is not settled.
                cell(p.row, p.col) = (cell(p.row, p.col) & ~candidateBits()) | shared;
            }
            // -1 means that the cell has no candidate left, a contradiction that ends the pass at
            // once.
            const int d = singleOf(p.row, p.col);
            if (d == -1)
                return -1;
            if (d > 0) {
                placeDigit(p.row, p.col, d);
                // Without filling, the cell stays open with its one candidate and is counted again
                // in later passes.
                settled = settled + 1;
            }
        }
        return settled;
    }

    // Identical subsets over a unit; lines have no pivot at the last position and count from
    // the pivot's successor plus one, blocks take every pivot and count from the pivot itself.
    void identicalSubsets(const std::vector<Position>& unit, bool lastIsPivot)
    {
        const int count = static_cast<int>(unit.size());
        const int pivots = lastIsPivot ? count : count - 1;
        for (int p = 0; p < pivots; ++p) {
            const int pivot = cell(unit[p].row, unit[p].col);
            if (!isOpen(pivot))
                continue;
            int n = 0;
            // The count starts at the pivot, so a group acts from its first cell. With the pair 2,
            // 5 at positions 1 and 4, the pivot at 1 finds two cells for two candidates and acts;
            // the pivot at 4 finds one and does not.
            for (int q = p; q < count; ++q) {
                const int x = cell(unit[q].row, unit[q].col);
                if (isOpen(x) && sameCandidates(x, pivot))
                    n = n + 1;
            }
            if (n != countCandidates(unit[p].row, unit[p].col))
                continue;
            for (int h = 0; h < count; ++h) {
                const int x = cell(unit[h].row, unit[h].col);
                // Cells outside the group lose its digits. One may be left with no candidate;
                // nothing reports it here, but a later singles pass does.
                if (isOpen(x) && !sameCandidates(x, pivot))
                    cell(unit[h].row, unit[h].col) = x & ~(pivot & candidateBits());
            }
        }
    }

    void clearOutsideBlockAndPlace(int row, int col, int mask)
    {
        if (!isOpen(cell(row, col)))
            return;
        cell(row, col) = cell(row, col) & ~mask;
        // A cell reduced to one candidate is placed at once, which clears that digit from its
        // peers. A cell left with none stays as it is for a later singles pass to report.
        if (countCandidates(row, col) == 1)
            placeDigit(row, col, singleOf(row, col));
    }

    // The row step, or with columns set the column step.
    int lineStep(int done, bool columns)
    {
        const int base = state.workBase;
        const int side = state.workSide;
        std::vector<int> segMask(base);
        std::vector<int> segOthers(base);
        for (int i = 0; i < side; ++i) {
            // A finished line is skipped, with the rules beyond singles too.
            if ((done >> i) & 1)
                continue;
            std::vector<Position> unit;
            for (int j = 0; j < side; ++j)
                unit.push_back(columns ? Position { j, i } : Position { i, j });
            const UnitMasks masks = masksOf(unit);
            const int settled = singlesPass(unit, masks);
            if (settled == -1)
                return -1;
            // The costlier rules wait until the fifth cycle, so that singles get four cycles to do
            // the work first.
            if (state.cycleCount > 4) {
                if (state.blockLineRule) {
                    for (int k = 0; k < base; ++k) {
                        segMask[k] = 0;
                        for (int j = k * base; j < k * base + base; ++j) {
                            const int x = cell(unit[j].row, unit[j].col);
                            if (isOpen(x))
                                segMask[k] = segMask[k] | x;
                        }
                    }
                    for (int k = 0; k < base; ++k) {
                        segOthers[k] = 0;
                        for (int l = 0; l < base; ++l) {
                            if (l != k)
                                segOthers[k] = segOthers[k] | segMask[l];
                        }
                    }
                    for (int k = 0; k < base; ++k) {
                        // Candidates of this line found in one segment alone must lie in that
                        // segment's block, so the rest of the block can lose them. If 4 fits in
                        // row 1 just in columns 0 to 2, it goes from rows 0 and 2 of that block.
                        const int v = segMask[k] & ~segOthers[k] & candidateBits();
                        if (v == 0)
                            continue;
                        if (columns)
                            clearBlockOutsideColumn(i, k, v);
                        else
                            clearBlockOutsideRow(i, k, v);
                    }
                }
                if (state.subsetRule)
                    identicalSubsets(unit, false);
            }
            // settled was counted before the block-line and subset rules ran, so a line they
            // complete is marked in a later cycle.
            if (settled == side)
                done = done | (1 << i);
        }
        return done;
    }

    // Returns 2 for a board that came full and correct, 1 when elimination settles it, 0 when it
    // does not, and -1 when it does not but would with the selected cell emptied. No digit is
    // written, so the givens survive.
    int judge(int row, int col, bool setLevelAgain)
    {
        resetOpenCells(state.workBoard);
        setPruningLevel(1);
        int result = runCycles(50);
        // Coordinates outside the board, such as -1 and -1, mean that no cell is selected.
        const bool selected = row >= 0 && row < state.workSide && col >= 0 && col < state.workSide;
        if (result == 0 && selected) {
            const int kept = cell(row, col);
            // The bare flag makes the cell count as open, so the reset that follows gives it the
            // full set of candidates. The order matters: a digit would be left alone by the reset.
            cell(row, col) = state.workOpenFlag;
            resetOpenCells(state.workBoard);
            if (setLevelAgain)
                setPruningLevel(1);
            const int a = runCycles(50);
            cell(row, col) = kept;
            result = a != 0 ? -1 : 0;
        }
        return result;
    }

    bool unitHoldsEachDigit(const std::vector<Position>& unit, bool resolve)
    {
        std::vector<int> seen(state.workSide + 1, 0);
        for (const Position& p : unit) {
            int value = cell(p.row, p.col);
            // singleOf gives 0 for several candidates and -1 for none, and the range test below
            // refuses both.
            if (resolve && isOpen(value))
                value = singleOf(p.row, p.col);
            if (value < 1 || value > state.workSide)
                return false;
            seen[value] = seen[value] + 1;
        }
        for (int d = 1; d <= state.workSide; ++d) {
            if (seen[d] != 1)
                return false;
        }
        return true;
    }

    bool everyUnitHoldsEachDigit(bool resolve)
    {
        const int base = state.workBase;
        const int side = state.workSide;
        for (int i = 0; i < side; ++i) {
            std::vector<Position> row;
            std::vector<Position> column;
            std::vector<Position> block;
            for (int j = 0; j < side; ++j) {
                row.push_back({ i, j });
                column.push_back({ j, i });
                // The quotients pick the block's row and the row in it, the remainders the
                // columns. With base 3, i = 5 and j = 7 give row 3 + 2 = 5 and column 6 + 1 = 7.
                block.push_back({ i / base * base + j / base, i % base * base + j % base });
            }
            if (!unitHoldsEachDigit(row, resolve) || !unitHoldsEachDigit(column, resolve)
                || !unitHoldsEachDigit(block, resolve))
                return false;
        }
        return true;
    }

}

// Level 0 alone writes digits. Level 1 has the same rules without writing, level 2 drops subsets,
// level 3 also the block-line rule, and level 4 hidden singles too, which leaves naked singles.
// Other levels leave the switches as they were.
void setPruningLevel(int level)
{
    switch (level) {
    case 0:
        state.fillDigits = 1;
        state.hiddenSingleRule = true;
        state.blockLineRule = true;
        state.subsetRule = true;
        break;
    case 1:
        state.fillDigits = 0;
        state.hiddenSingleRule = true;
        state.blockLineRule = true;
        state.subsetRule = true;
        break;
    case 2:
        state.fillDigits = 0;
        state.hiddenSingleRule = true;
        state.blockLineRule = true;
        state.subsetRule = false;
        break;
    case 3:
        state.fillDigits = 0;
        state.hiddenSingleRule = true;
        state.blockLineRule = false;
        state.subsetRule = false;
        break;
    case 4:
        state.fillDigits = 0;
        state.hiddenSingleRule = false;
        state.blockLineRule = false;
        state.subsetRule = false;
        break;
    default:
        break;
    }
}

// Gives open cells back their full candidates and keeps digits. The side and the flag come from
// the state, so they must fit this board.
void resetOpenCells(int** board)
{
    for (int row = 0; row < state.workSide; ++row) {
        for (int col = 0; col < state.workSide; ++col) {
            if (board[row][col] >= state.workOpenFlag)
                board[row][col] = emptyCode();
        }
    }
}

// Returns the one candidate, 0 for two or more and -1 for none. Meant for open cells: the bits of
// a digit's code are not candidates.
int singleOf(int row, int col)
{
    int found = 0;
    int count = 0;
    for (int d = 1; d <= state.workSide; ++d) {
        if (((cell(row, col) >> d) & 1) == 1) {
            found = d;
            count = count + 1;
        }
    }
    if (count == 1)
        return found;
    if (count >= 2)
        return 0;
    return -1;
}

void placeDigit(int row, int col, int digit)
{
    const int base = state.workBase;
    const int kept = cell(row, col);
    // Writing the digit first closes the cell, so the clearing loops pass over it. Otherwise they
    // would remove its own last candidate.
    cell(row, col) = digit;
    const int bit = bitOfDigit(digit);
    for (int r = row - row % base; r < row - row % base + base; ++r) {
        for (int c = col - col % base; c < col - col % base + base; ++c)
            clearIfOpen(r, c, bit);
    }
    for (int j = 0; j < state.workSide; ++j) {
        clearIfOpen(j, col, bit);
        clearIfOpen(row, j, bit);
    }
    // Without filling, the open code returns, and the lasting effect is that the peers have lost
    // the digit.
    if (state.fillDigits == 0)
        cell(row, col) = kept;
}

int countCandidates(int row, int col)
{
    int count = 0;
    for (int d = 1; d <= state.workSide; ++d)
        count = count + ((cell(row, col) >> d) & 1);
    return count;
}

// The shift drops bit 0, so codes that differ just there count as the same.
bool sameCandidates(int a, int b) { return (a >> 1) == (b >> 1); }

// Walks the board block by block and returns 0 inside a block, 1 on entering the next and 2 after
// the last. With base 3, (0,2) leads to (1,0) with 0, (2,2) to (0,3) with 1, and (2,8) to (3,0)
// with 1.
int nextBlockCell(int& row, int& col)
{
    const int base = state.workBase;
    col = col + 1;
    if (col % base != 0)
        return 0;
    row = row + 1;
    col = col - base;
    if (row % base != 0)
        return 0;
    row = row - base;
    col = col + base;
    if (col < state.workSide)
        return 1;
    col = 0;
    row = row + base;
    if (row >= state.workSide)
        return 2;
    return 1;
}

// segment picks the block along the row. The row itself is spared, since the digits in mask must
// go there.
void clearBlockOutsideRow(int row, int segment, int mask)
{
    const int base = state.workBase;
    for (int r = row - row % base; r < row - row % base + base; ++r) {
        if (r == row)
            continue;
        for (int c = segment * base; c < segment * base + base; ++c)
            clearIfOpen(r, c, mask);
    }
}

void clearBlockOutsideColumn(int col, int segment, int mask)
{
    const int base = state.workBase;
    for (int c = col - col % base; c < col - col % base + base; ++c) {
        if (c == col)
            continue;
        for (int r = segment * base; r < segment * base + base; ++r)
            clearIfOpen(r, c, mask);
    }
}

// offset is the row's place in the block, and blockLeft must be a multiple of base or no segment
// would be spared. Unlike the clearing inside a block, this places the singles it uncovers.
void clearRowOutsideBlock(int blockTop, int blockLeft, int offset, int mask)
{
    const int base = state.workBase;
    for (int s = 0; s < base; ++s) {
        if (s * base == blockLeft)
            continue;
        for (int c = s * base; c < s * base + base; ++c)
            clearOutsideBlockAndPlace(blockTop + offset, c, mask);
    }
}

void clearColumnOutsideBlock(int blockTop, int blockLeft, int offset, int mask)
{
    const int base = state.workBase;
    for (int s = 0; s < base; ++s) {
        if (s * base == blockTop)
            continue;
        for (int r = s * base; r < s * base + base; ++r)
            clearOutsideBlockAndPlace(r, blockLeft + offset, mask);
    }
}

int rowStep(int doneRows) { return lineStep(doneRows, false); }

int columnStep(int doneColumns) { return lineStep(doneColumns, true); }

int blockStep(int doneBlocks)
{
    const int base = state.workBase;
    const int side = state.workSide;
    std::vector<int> colMask(base);
    std::vector<int> rowMask(base);
    std::vector<int> colOthers(base);
    std::vector<int> rowOthers(base);
    int row = 0;
    int col = 0;
    int u = 0;
    int moved = 1;
    while (moved != 2) {
        const int r0 = row;
        const int c0 = col;
        std::vector<Position> unit;
        // The cells are gathered for finished blocks too, because this walk is what moves row and
        // column on to the next block.
        do {
            unit.push_back({ row, col });
            moved = nextBlockCell(row, col);
        } while (moved == 0);
        if (((doneBlocks >> u) & 1) == 0) {
            const UnitMasks masks = masksOf(unit);
            const int settled = singlesPass(unit, masks);
            if (settled == -1)
                return -1;
            if (state.cycleCount > 4) {
                if (state.blockLineRule) {
                    // Here i is the line within the block and j runs along it, so one loop fills
                    // both the column and the row masks.
                    for (int i = 0; i < base; ++i) {
                        colMask[i] = 0;
                        rowMask[i] = 0;
                        for (int j = 0; j < base; ++j) {
                            if (isOpen(cell(r0 + j, c0 + i)))
                                colMask[i] = colMask[i] | cell(r0 + j, c0 + i);
                            if (isOpen(cell(r0 + i, c0 + j)))
                                rowMask[i] = rowMask[i] | cell(r0 + i, c0 + j);
                        }
                    }
                    for (int k = 0; k < base; ++k) {
                        colOthers[k] = 0;
                        rowOthers[k] = 0;
                        for (int l = 0; l < base; ++l) {
                            if (l == k)
                                continue;
                            colOthers[k] = colOthers[k] | colMask[l];
                            rowOthers[k] = rowOthers[k] | rowMask[l];
                        }
                    }
                    // The masks for the block's lines were taken before this clearing starts, so
                    // what it places outside does not alter them. A digit confined to one line of
                    // the block leaves that line's other blocks.
                    for (int m = 0; m < base; ++m) {
                        const int cm = colMask[m] & ~colOthers[m] & candidateBits();
                        const int rm = rowMask[m] & ~rowOthers[m] & candidateBits();
                        if (cm != 0)
                            clearColumnOutsideBlock(r0, c0, m, cm);
                        if (rm != 0)
                            clearRowOutsideBlock(r0, c0, m, rm);
                    }
                }
                if (state.subsetRule)
                    identicalSubsets(unit, true);
            }
            if (settled == side)
                doneBlocks = doneBlocks | (1 << u);
        }
        u = u + 1;
    }
    return doneBlocks;
}

// Returns 2 for a full, correct board, 1 when the open cells are single candidates that complete
// it, and 0 for a contradiction, a wrong board or one not settled within limit cycles.
int runCycles(int limit)
{
    // One bit for each block: 1024 gives 512 - 1 = 511 with base 3, nine bits.
    const int full = (state.workOpenFlag >> 1) - 1;
    state.cycleCount = 0;
    int rows = 0;
    int columns = 0;
    int blocks = 0;
    while (true) {
        // The steps read this count to decide when the costlier rules start, so it must rise
        // before they run.
        state.cycleCount = state.cycleCount + 1;
        rows = rowStep(rows);
        columns = columnStep(columns);
        blocks = blockStep(blocks);
        // The test comes after the three steps, so a contradiction in the rows still lets columns
        // and blocks change the board in that cycle. It also keeps -1 from being passed back as a
        // set of finished units.
        if (rows == -1 || columns == -1 || blocks == -1)
            return 0;
        // Blocks alone decide the end, since together they cover the whole board.
        if (blocks == full)
            break;
        if (state.cycleCount >= limit)
            break;
    }
    if (blocks != full)
        return 0;
    if (countOpenCells() != 0) {
        if (allSingles() == 1 && checkCandidateSums() == 1)
            return 1;
        return 0;
    }
    if (checkDigitSums() == 1)
        return 2;
    return 0;
}

int countOpenCells()
{
    int count = 0;
    for (int row = 0; row < state.workSide; ++row) {
        for (int col = 0; col < state.workSide; ++col) {
            if (isOpen(cell(row, col)))
                count = count + 1;
        }
    }
    return count;
}

// Just cells with two or more candidates fail here. One with none passes, and checkCandidateSums
// refuses it later through the range test.
int allSingles()
{
    for (int row = 0; row < state.workSide; ++row) {
        for (int col = 0; col < state.workSide; ++col) {
            if (isOpen(cell(row, col)) && singleOf(row, col) == 0)
                return 0;
        }
    }
    return 1;
}

int checkCandidateSums()
{
    if (allSingles() == 0)
        return 0;
    return everyUnitHoldsEachDigit(true) ? 1 : 0;
}

// Open codes are larger than side, so a board with an open cell fails.
int checkDigitSums() { return everyUnitHoldsEachDigit(false) ? 1 : 0; }

int solve(int** board, int base, int row, int col)
{
    // Base 5 has 25 digits and its flag is bit 26, which fits a 32-bit int; base 6 would need bit
    // 37. A refused base leaves the board and the state untouched.
    if (base < 2 || base > 5)
        return 0;
    state.workBoard = board;
    state.workBase = base;
    state.workSide = base * base;
    state.workOpenFlag = 1 << (state.workSide + 1);
    const int result = judge(row, col, true);
    // The judging run left narrowed candidates, so the filling run starts again from full ones.
    // Its own result is dropped: the caller gets the judgement, and the board gets the digits.
    resetOpenCells(board);
    setPruningLevel(0);
    runCycles(50);
    return result;
}

int prune(int** board, int base, int level, int row, int col)
{
    if (base < 2 || base > 5)
        return 0;
    state.workBoard = board;
    state.workBase = base;
    state.workSide = base * base;
    state.workOpenFlag = 1 << (state.workSide + 1);
    const int result = judge(row, col, false);
    resetOpenCells(board);
    // The judgement above was made with level 1 whatever level is asked for. This level shapes
    // just the candidates left on the board.
    setPruningLevel(level);
    runCycles(50);
    return result;
}

}
