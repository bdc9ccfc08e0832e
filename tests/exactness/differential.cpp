// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "differential.h"
#include "board/board.h"

#include "boardmatrix.h"
#include "reference_solver.h"
#include "solver/routines.h"
#include "solver/solver.h"
#include "solver/state.h"
#include "workboard.h"

#include <climits>
#include <cstdlib>
#include <random>
#include <sstream>

namespace exactness {

namespace {

    // Runs the solver and the reference engine side by side on equal boards and describes the
    // first comparison that fails. compareCallSequences and compareSolveTakeover go through solve
    // and prune, while compareRoutines brings both engines to the same point and calls single
    // routines. partingOf compares the result, the board and the global state after each step.
    // That state outlives a call, so each call to one engine needs its twin in the other. Random
    // choices come from a Dice seeded by the base, which makes a reported round repeatable.
    int scale()
    {
        const char* text = std::getenv("VELMORO2_DIFFERENTIAL_SCALE");
        // atoi gives 0 for text that does not start with a number, so unset, unreadable, zero and
        // negative values all end as a factor of 1.
        const int factor = text ? std::atoi(text) : 0;
        return factor > 0 ? factor : 1;
    }

    // The counts belong to bases 2, 3, 4 and so on, in order. With a scale of 2, { 300, 150, 25, 8
    // } gives 600 rounds for base 2 and 16 for base 5.
    std::vector<BaseRounds> scaled(std::initializer_list<int> rounds)
    {
        std::vector<BaseRounds> all;
        int base = 2;
        for (const int count : rounds)
            all.push_back({ base++, count * scale() });
        return all;
    }

    class Dice
    {
    public:
        explicit Dice(unsigned seed)
            : m_random(seed)
        { }

        std::mt19937& engine() { return m_random; }
        // From low to high, both included.
        int between(int low, int high)
        {
            return std::uniform_int_distribution<int>(low, high)(m_random);
        }
        // The draw runs from 0 to 99, so 0 percent never succeeds and 100 percent always does.
        bool chance(int percent) { return between(0, 99) < percent; }

    private:
        std::mt19937 m_random;
    };

    // A code that no well-behaved caller stores: a digit outside 1..side, or an open code with
    // leftovers in it.
    int oddCode(Dice& dice, int side)
    {
        const int openFlag = cellcode::openFlag(side);
        switch (dice.between(0, 9)) {
        case 0:
            return 0;
        case 1:
            return -dice.between(1, 40);
        case 2:
            return INT_MIN;
        case 3:
            return -1;
        case 4:
            // Above the largest digit but below the open flag, so neither a digit nor an open
            // cell.
            return dice.between(side + 1, openFlag - 1);
        case 5:
            // Open, but with no candidate and without bit 0.
            return openFlag;
        case 6:
            // Any mix of the bits below the flag, bit 0 included or not.
            return openFlag | dice.between(0, openFlag - 1);
        case 7:
            return INT_MAX;
        case 8:
            // May also carry bits above the open flag.
            return dice.between(openFlag, INT_MAX);
        default:
            break;
        }
        // Reached for a draw of 9: a proper digit, though it may well be wrong for its cell.
        return dice.between(1, side);
    }

    // A puzzle cut out of a random solution, with a random share of the cells emptied and a few
    // wrong digits and odd codes strewn about now and then.
    BoardMatrix randomBoard(Dice& dice, int base)
    {
        BoardMatrix board = BoardMatrix::fromCodes(base, randomSolution(base, dice.engine()));
        const int side = board.side();
        // One board in ten is emptied entirely; the others lose a share between 0 and 95 percent.
        const int emptied = dice.chance(10) ? 100 : dice.between(0, 95);
        for (int row = 0; row < side; ++row) {
            for (int col = 0; col < side; ++col) {
                if (dice.chance(emptied))
                    board.at(row, col) = board.emptyCode();
            }
        }
        // Done after the emptying, so that an odd code is not wiped again. Two draws may hit the
        // same cell.
        if (dice.chance(40)) {
            for (int count = dice.between(1, 3); count > 0; --count)
                board.at(dice.between(0, side - 1), dice.between(0, side - 1))
                    = oddCode(dice, side);
        }
        return board;
    }

    // Nine in ten levels lie in 0 to 4; the rest fall just below or above, from -3 to -1 or from 5
    // to 7.
    int randomLevel(Dice& dice)
    {
        if (dice.chance(10))
            return dice.chance(50) ? dice.between(-3, -1) : dice.between(5, 7);
        return dice.between(0, 4);
    }

    // Of ten draws, three give { -1, -1 }, one a column without a row, one a pair that may lie off
    // the board (from -3 to 12 on a side of 9), and five a cell on it.
    std::pair<int, int> randomSelection(Dice& dice, int side)
    {
        switch (dice.between(0, 9)) {
        case 0:
        case 1:
        case 2:
            return { -1, -1 };
        case 3:
            return { -1, dice.between(0, side - 1) };
        case 4:
            return { dice.between(-3, side + 3), dice.between(-3, side + 3) };
        default:
            break;
        }
        return { dice.between(0, side - 1), dice.between(0, side - 1) };
    }

    // The switches and counters that outlive a call, side by side, in this order.
    const char* const stateNames
        = "cycleCount fillDigits hiddenSingleRule blockLineRule subsetRule "
          "workBase workSide workOpenFlag";

    // The order must match stateNames and referenceState, because partingOf compares and prints
    // the values by position.
    std::vector<int> solverState()
    {
        return { cycleCount, fillDigits, hiddenSingleRule, blockLineRule, subsetRule, workBase,
            workSide, workOpenFlag };
    }

    std::vector<int> referenceState()
    {
        const reference::State& s = reference::state;
        return { s.cycleCount, s.fillDigits, s.hiddenSingleRule, s.blockLineRule, s.subsetRule,
            s.workBase, s.workSide, s.workOpenFlag };
    }

    std::string listed(const std::vector<int>& values)
    {
        std::ostringstream out;
        for (const int value : values)
            out << ' ' << value;
        return out.str();
    }

    // What the solver left and what the reference left after the same call.
    struct Outcome
    {
        int result;
        // Only a reference, so the board must outlive the Outcome. The callers build theirs within
        // the partingOf call.
        const BoardMatrix& board;
        std::vector<int> state;
    };

    // Everything in which the two outcomes differ, or an empty text.
    std::string partingOf(const Outcome& solver, const Outcome& reference)
    {
        std::ostringstream out;
        if (solver.result != reference.result)
            out << " result " << solver.result << ", reference " << reference.result << ';';
        const std::vector<int> codes = solver.board.codes();
        const std::vector<int> expected = reference.board.codes();
        const int side = solver.board.side();
        // Stops at the first differing cell, since one early difference tends to spread. Rows and
        // columns are printed from 1: on a side of 9, i = 20 is r3c3.
        for (std::size_t i = 0; i < codes.size(); ++i) {
            if (codes[i] != expected[i]) {
                out << " first other cell r" << i / side + 1 << 'c' << i % side + 1 << ": code "
                    << codes[i] << ", reference " << expected[i] << ';';
                break;
            }
        }
        if (solver.state != reference.state) {
            // compareRoutines passes cycleCount alone, the other callers all eight values; the
            // length tells which heading fits.
            out << " state (" << (solver.state.size() == 1 ? "cycleCount" : stateNames)
                << "):" << listed(solver.state) << ", reference" << listed(reference.state) << ';';
        }
        return out.str();
    }

}

std::vector<BaseRounds> callSequenceRounds() { return scaled({ 300, 150, 25, 8 }); }

std::vector<BaseRounds> routineRounds() { return scaled({ 1000, 500, 100, 30 }); }

// Each round draws one board and makes one to four calls on it, each starting from what the last
// one left in the board and in the globals.
std::string compareCallSequences(int base, int rounds)
{
    Dice dice(base * 7919);
    for (int round = 0; round < rounds; ++round) {
        BoardMatrix board = randomBoard(dice, base);
        // A deep copy, so neither engine sees what the other writes.
        BoardMatrix expected = board;
        const int side = board.side();
        for (int call = dice.between(1, 4); call > 0; --call) {
            if (dice.chance(30)) {
                // Drawn once and stored in both boards; separate draws would make them differ
                // before any engine ran.
                const int code = dice.chance(50) ? board.emptyCode() : oddCode(dice, side);
                const int row = dice.between(0, side - 1);
                const int col = dice.between(0, side - 1);
                board.at(row, col) = code;
                expected.at(row, col) = code;
            }
            const auto [row, col] = randomSelection(dice, side);
            // Now and then a base that the solver must refuse without touching the board.
            const int invalidBases[] = { -1, 0, 1, 6, 7 };
            // Both engines get the same wrong base, so their refusals are compared as well, board
            // and state included.
            const int callBase = dice.chance(3) ? invalidBases[dice.between(0, 4)] : base;
            int result;
            int expectedResult;
            if (dice.chance(30)) {
                result = solve(board.matrix(), callBase, row, col);
                expectedResult = reference::solve(expected.matrix(), callBase, row, col);
            } else {
                const int level = randomLevel(dice);
                result = prune(board.matrix(), callBase, level, row, col);
                expectedResult = reference::prune(expected.matrix(), callBase, level, row, col);
            }
            // Checked after every call, so the message names the call where the two first part,
            // not a later effect of it.
            const std::string parting = partingOf(
                { result, board, solverState() }, { expectedResult, expected, referenceState() });
            // call counts down: in a round of four, the first call is reported as 4 and the last
            // as 1.
            if (!parting.empty())
                return "round " + std::to_string(round) + ", call " + std::to_string(call) + ":"
                    + parting;
        }
    }
    return {};
}

// The reference prepares a position, the solver is given a copy of it, and then one of eleven
// cases runs in both. Only one step is made per round, so a difference points at the routine named
// in the message.
std::string compareRoutines(int base, int rounds)
{
    Dice dice(base * 104729);
    for (int round = 0; round < rounds; ++round) {
        BoardMatrix expected = randomBoard(dice, base);
        const int side = expected.side();
        const int level = dice.between(0, 4);
        // From here the reference works on the rows of expected through this pointer, which is why
        // its routines below take no board.
        reference::state
            = { expected.matrix(), base, side, expected.openFlag(), 0, 0, false, false, false };
        reference::resetOpenCells(expected.matrix());
        reference::setPruningLevel(level);
        // Some cycles of the reference first, so that the routine meets pruned candidates.
        for (int cycle = dice.between(0, 6); cycle > 0; --cycle) {
            // Drawn anew for each cycle, so the preparation does not follow the count of a real
            // run.
            reference::state.cycleCount = dice.between(1, 8);
            reference::rowStep(0);
            reference::columnStep(0);
            reference::blockStep(0);
        }
        // Set before workOn, which hands this same count to the solver.
        reference::state.cycleCount = dice.between(1, 8);

        // Copied only after the reference cycles, so that both engines start from the same pruned
        // candidates.
        BoardMatrix board = expected;
        workOn(board, level, reference::state.cycleCount);

        // One bit for each row, column or block, from bit 0: 511 on a side of 9. Half of the
        // rounds pass 0 as done instead of a random mix.
        const int full = (1 << side) - 1;
        const int done = dice.chance(50) ? 0 : dice.between(0, full);
        const int row = dice.between(0, side - 1);
        const int col = dice.between(0, side - 1);
        // Shifted by one because digit d is bit d: the mask covers bits 1 to side and leaves bit 0
        // clear.
        const int mask = dice.between(0, full) << 1;
        const int offset = dice.between(0, base - 1);
        // The top row of a block: 0, 3 or 6 for base 3. blockLeft is its left column in the same
        // way.
        const int blockTop = dice.between(0, base - 1) * base;
        const int blockLeft = dice.between(0, base - 1) * base;
        // Routines that return nothing leave both results at 0, so only the board and cycleCount
        // can tell them apart.
        int result = 0;
        int expectedResult = 0;
        const int routine = dice.between(0, 10);
        switch (routine) {
        case 0:
            result = rowStep(done);
            expectedResult = reference::rowStep(done);
            break;
        case 1:
            result = columnStep(done);
            expectedResult = reference::columnStep(done);
            break;
        case 2:
            result = blockStep(done);
            expectedResult = reference::blockStep(done);
            break;
        case 3: {
            const int limit = dice.between(1, 60);
            result = runCycles(limit);
            expectedResult = reference::runCycles(limit);
            break;
        }
        case 4: {
            // One time in ten the digit comes from -3 to 40, which reaches outside 1 to side on
            // every base.
            const int digit = dice.chance(90) ? dice.between(1, side) : dice.between(-3, 40);
            placeDigit(row, col, digit);
            reference::placeDigit(row, col, digit);
            break;
        }
        case 5:
            // Both engines clear by row and then by column, so the second call meets what the
            // first left.
            clearBlockOutsideRow(row, offset, mask);
            reference::clearBlockOutsideRow(row, offset, mask);
            clearBlockOutsideColumn(col, offset, mask);
            reference::clearBlockOutsideColumn(col, offset, mask);
            break;
        case 6:
            clearRowOutsideBlock(blockTop, blockLeft, offset, mask);
            reference::clearRowOutsideBlock(blockTop, blockLeft, offset, mask);
            break;
        case 7:
            clearColumnOutsideBlock(blockTop, blockLeft, offset, mask);
            reference::clearColumnOutsideBlock(blockTop, blockLeft, offset, mask);
            break;
        case 8:
            // Two answers in one number: a single of 7 and a count of 2 give 702. Both sides must
            // use the same weights.
            result = singleOf(row, col) * 100 + countCandidates(row, col);
            expectedResult
                = reference::singleOf(row, col) * 100 + reference::countCandidates(row, col);
            break;
        case 9:
            // Packs three checks in one number. With answers of 0 or 1, a 5 means that the first
            // and the last held.
            result = allSingles() * 4 + checkCandidateSums() * 2 + checkDigitSums();
            expectedResult = reference::allSingles() * 4 + reference::checkCandidateSums() * 2
                + reference::checkDigitSums();
            break;
        default:
            result = countOpenCells();
            expectedResult = reference::countOpenCells();
            break;
        }
        // Compares cycleCount alone, not the eight values that the other comparisons check.
        const std::string parting = partingOf({ result, board, { cycleCount } },
            { expectedResult, expected, { reference::state.cycleCount } });
        if (!parting.empty())
            return "round " + std::to_string(round) + ", routine " + std::to_string(routine) + ":"
                + parting;
    }
    return {};
}

// Built on the first call and kept for the whole run, so the reference returned stays valid.
const std::vector<NamedPuzzle>& takeoverPuzzles()
{
    static const std::vector<NamedPuzzle> puzzles {
        // Solved by naked singles alone; the trial and the run with digits never part.
        { "never-parting",
            ".3...261...79.5.3......852..135...6.5..7....2.98..6............1.....8..3.......1" },
        // Block pointing places cells in the trial a cycle before the run with digits would,
        // which ends that run a cycle later.
        { "pointing-parts-them",
            "2..6.973.9.837..12..7....6.5.3.......91.67...746.3..9..79..3..1...8........7..453" },
        // The trial runs into the cycle limit.
        { "unsolved",
            ".8....4.6....89.1..93..........4.....65..7..943.8....7..159..6........81.....873." },
        // A digit twice in a row: the trial meets a contradiction, the run with digits does not.
        { "contradiction",
            "11.......................................................................23456789" },
    };
    return puzzles;
}

// The base is fixed at 3, so the text must give exactly 81 cells, as fromCodes asserts.
std::string compareSolveTakeover(std::string_view puzzle)
{
    // The last pass of solve starts from what its trial kept; it must end as a run of its own.
    const BoardMatrix given = BoardMatrix::fromText(3, puzzle);
    // Here -1 selects solve and is not passed on as a level; 0 selects prune at that level.
    for (const int level : { -1, 0 }) {
        // Fresh copies for each pass, so that prune does not start from the board solve left.
        BoardMatrix board = given;
        BoardMatrix expected = given;
        const int result = level < 0 ? solve(board.matrix(), 3, -1, -1)
                                     : prune(board.matrix(), 3, level, -1, -1);
        const int expectedResult = level < 0 ? reference::solve(expected.matrix(), 3, -1, -1)
                                             : reference::prune(expected.matrix(), 3, 0, -1, -1);
        const std::string parting = partingOf(
            { result, board, solverState() }, { expectedResult, expected, referenceState() });
        if (!parting.empty())
            return (level < 0 ? "solve:" : "prune at level 0:") + parting;
    }
    return {};
}

}
