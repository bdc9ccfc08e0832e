// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/board.h"
#include "solver/solver.h"
#include "solver/state.h"
#include "testboard.h"

#include <QTest>

#include <climits>
#include <thread>

namespace {

// The calls the window makes: "Risolvi", and pruning in its two modes.
enum class Call { Solve, PruneAdvanced, PruneBasic };

// Runs one of the three calls and hands back its result code untouched. With the default row and
// col of -1 no cell is selected. The two prune modes differ just in the level passed on, 2 or 4.
int make(Call call, TestBoard& board, int row = -1, int col = -1)
{
    switch (call) {
    case Call::Solve:
        return solve(board.matrix(), board.base(), row, col);
    case Call::PruneAdvanced:
        return prune(board.matrix(), board.base(), 2, row, col);
    case Call::PruneBasic:
        // PruneBasic leaves the switch for the return below it, so every path returns a value.
        // Without a default label the compiler can still warn when a new enumerator has no case.
        break;
    }
    return prune(board.matrix(), board.base(), 4, row, col);
}

// Adds twelve rows, three calls for each of four bases, named like "solve-3" or "prune-4-5". A
// test that uses them fetches the columns "call" and "base" under exactly these names.
void addCallsForEveryBase()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("base");
    const QList<std::pair<const char*, Call>> calls { { "solve", Call::Solve },
        { "prune-2", Call::PruneAdvanced }, { "prune-4", Call::PruneBasic } };
    for (int base = 2; base <= 5; ++base) {
        for (const auto& [name, call] : calls)
            QTest::addRow("%s-%d", name, base) << call << base;
    }
}

// A solution with roughly one cell in three emptied, or two in three.
TestBoard puzzleFrom(
    const QList<int>& solution, int base, std::mt19937& random, bool sparse = false)
{
    // The board is built from the codes first, so the caller's solution stays complete and can
    // still serve as the expected answer.
    TestBoard board = TestBoard::fromCodes(base, solution);
    for (int row = 0; row < board.side(); ++row) {
        for (int col = 0; col < board.side(); ++col) {
            // A remainder of 0 empties the cell; with sparse, 0 or 1 does. One number is drawn for
            // each cell in row order, so the same generator state gives the same pattern. The
            // generator is passed by reference, so a repeated call goes on to a new pattern.
            if (random() % 3 < (sparse ? 2u : 1u))
                board.at(row, col) = board.emptyCode();
        }
    }
    return board;
}

}

// Checks solve and prune through their result codes and the codes they leave on the board. The
// tests expect 2 for a board that was already complete and right, 1 for one that elimination
// finishes, 0 for one left open or wrong, and -1 when the selected cell is to blame. Each slot
// ending in _data fills the table for the slot of the same name. Random boards come from fixed
// seeds, so a failing row can be repeated.
class TestSolver : public QObject
{
    Q_OBJECT

private slots:
    void firstCallOfAThreadSolvesLikeAnyOther_data();
    void firstCallOfAThreadSolvesLikeAnyOther();
    void emptyBoardGivesZeroAndStaysEmpty_data();
    void emptyBoardGivesZeroAndStaysEmpty();
    void completeBoardGivesTwoUnchanged_data();
    void completeBoardGivesTwoUnchanged();
    void wrongDigitIsBlamedWhenSelected_data();
    void wrongDigitIsBlamedWhenSelected();
    void oneEmptyCellIsResolved_data();
    void oneEmptyCellIsResolved();
    void digitTwiceInABlockIsRejected_data();
    void digitTwiceInABlockIsRejected();
    void selectedOpenCellChangesNothing_data();
    void selectedOpenCellChangesNothing();
    void leftoverCandidatesAreForgotten_data();
    void leftoverCandidatesAreForgotten();
    void strayCodesRuleNothingOut_data();
    void strayCodesRuleNothingOut();
    void levelOnlyShapesTheLastPass_data();
    void levelOnlyShapesTheLastPass();
    void baseOutsideTwoToFiveIsRefused_data();
    void baseOutsideTwoToFiveIsRefused();
    void selectionOutsideTheBoardCountsAsNone_data();
    void selectionOutsideTheBoardCountsAsNone();
};

void TestSolver::firstCallOfAThreadSolvesLikeAnyOther_data() { addCallsForEveryBase(); }

// Solves the same puzzle twice, once on a new thread and once on the test's own thread after other
// calls, and compares both result and board. A difference means that a call depends on state left
// by an earlier one.
void TestSolver::firstCallOfAThreadSolvesLikeAnyOther()
{
    QFETCH(Call, call);
    QFETCH(int, base);

    std::mt19937 random(base);
    const QList<int> solution = randomSolution(base, random);
    const TestBoard puzzle = puzzleFrom(solution, base, random);

    // A new thread starts with the solver state all zero, as the program does.
    TestBoard fresh = puzzle;
    // The thread only records what it sees, and the checks follow after join. QVERIFY returns from
    // the function it stands in, so inside the lambda it would end the lambda and not the test.
    bool stateWasZero = false;
    int freshResult = 0;
    std::thread([&] {
        // Has to be read before the call below, which sets up this state for its own board.
        stateWasZero = !workBoard && !workBase && !workOpenFlag && !cycleCount && !fillDigits
            && !hiddenSingleRule && !blockLineRule && !subsetRule;
        freshResult = make(call, fresh);
    }).join();
    QVERIFY(stateWasZero);

    // Here the state holds whatever earlier calls left, level 0 switches among them.
    TestBoard later = puzzle;
    // Run just for the state it leaves behind. It also changes the board, so the puzzle is copied
    // in again before the call that counts.
    prune(later.matrix(), base, 0, -1, -1);
    later = puzzle;
    QCOMPARE(freshResult, make(call, later));
    QCOMPARE(fresh.codes(), later.codes());
}

void TestSolver::emptyBoardGivesZeroAndStaysEmpty_data() { addCallsForEveryBase(); }

// With no givens nothing can be eliminated, so even prune has to leave the full empty code in each
// cell. The second call selects an open cell, row 3 and column 4 for base 3, and must give the
// same result.
void TestSolver::emptyBoardGivesZeroAndStaysEmpty()
{
    QFETCH(Call, call);
    QFETCH(int, base);

    TestBoard board = TestBoard::fromText(base, QString(base * base * base * base, '.'));
    const QList<int> empty = board.codes();
    QCOMPARE(make(call, board), 0);
    QCOMPARE(board.codes(), empty);
    QCOMPARE(make(call, board, base, base + 1), 0);
    QCOMPARE(board.codes(), empty);
}

void TestSolver::completeBoardGivesTwoUnchanged_data() { addCallsForEveryBase(); }

// The selected cell, row 0 and column base, holds a right digit. Selecting it must neither lower
// the result from 2 nor leave the cell emptied.
void TestSolver::completeBoardGivesTwoUnchanged()
{
    QFETCH(Call, call);
    QFETCH(int, base);

    std::mt19937 random(base);
    const QList<int> solution = randomSolution(base, random);
    TestBoard board = TestBoard::fromCodes(base, solution);
    QCOMPARE(make(call, board), 2);
    QCOMPARE(board.codes(), solution);
    QCOMPARE(make(call, board, 0, base), 2);
    QCOMPARE(board.codes(), solution);
}

void TestSolver::wrongDigitIsBlamedWhenSelected_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("base");
    QTest::addColumn<bool>("selectWrong");
    QTest::addColumn<bool>("selectOther");
    // The expected code depends on the selection alone: -1 when the wrong cell is selected, 0 when
    // no cell or a right one is.
    QTest::addColumn<int>("result");

    const QList<std::pair<const char*, Call>> calls { { "solve", Call::Solve },
        { "prune-2", Call::PruneAdvanced }, { "prune-4", Call::PruneBasic } };
    for (int base = 2; base <= 5; ++base) {
        for (const auto& [name, call] : calls) {
            QTest::addRow("%s-none-%d", name, base) << call << base << false << false << 0;
            QTest::addRow("%s-wrong-one-%d", name, base) << call << base << true << false << -1;
            QTest::addRow("%s-other-one-%d", name, base) << call << base << false << true << 0;
        }
    }
}

void TestSolver::wrongDigitIsBlamedWhenSelected()
{
    QFETCH(Call, call);
    QFETCH(int, base);
    QFETCH(bool, selectWrong);
    QFETCH(bool, selectOther);
    QFETCH(int, result);

    std::mt19937 random(base);
    TestBoard board = TestBoard::fromCodes(base, randomSolution(base, random));
    const int side = board.side();
    // Gives row 4, column 7 for base 3 and row 2, column 2 for base 2. The row is at least 2 for
    // every base here, so the other selection, row 1 and column 0, is never the wrong cell.
    const int row = side / 2;
    const int col = side - 2;
    // Moves on to the next digit and wraps at the end: with side 9, 4 becomes 5 and 9 becomes 1.
    // The result is always a valid digit other than the right one, so it now stands twice in its
    // row.
    board.at(row, col) = board.at(row, col) % side + 1;
    // Taken after the digit is spoiled, since the call must report the mistake without correcting
    // it.
    const QList<int> before = board.codes();

    const int selectedRow = selectWrong ? row : selectOther ? 1 : -1;
    const int selectedCol = selectWrong ? col : selectOther ? 0 : -1;
    QCOMPARE(make(call, board, selectedRow, selectedCol), result);
    QCOMPARE(board.codes(), before);
}

void TestSolver::oneEmptyCellIsResolved_data() { addCallsForEveryBase(); }

// The smallest board with work left: one open cell whose digit follows from its row alone. The
// result is 1 and not 2, because the cell was open at the start.
void TestSolver::oneEmptyCellIsResolved()
{
    QFETCH(Call, call);
    QFETCH(int, base);

    std::mt19937 random(base);
    const QList<int> solution = randomSolution(base, random);
    TestBoard board = TestBoard::fromCodes(base, solution);
    const int side = board.side();
    const int row = side - 1;
    const int col = base;
    board.at(row, col) = board.emptyCode();

    QList<int> expected = solution;
    // Solve writes the digit itself, while prune leaves the cell open with that digit as its one
    // remaining candidate. The index is row-major: for base 3, row 8 and column 3 give 75.
    if (call != Call::Solve)
        expected[row * side + col] = board.candidates({ solution[row * side + col] });
    QCOMPARE(make(call, board), 1);
    QCOMPARE(board.codes(), expected);
}

void TestSolver::digitTwiceInABlockIsRejected_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("base");
    QTest::addColumn<bool>("withOpenCell");

    const QList<std::pair<const char*, Call>> calls { { "solve", Call::Solve },
        { "prune-2", Call::PruneAdvanced } };
    for (int base = 2; base <= 5; ++base) {
        for (const auto& [name, call] : calls) {
            QTest::addRow("%s-complete-%d", name, base) << call << base << false;
            QTest::addRow("%s-one-open-%d", name, base) << call << base << true;
        }
    }
}

// Only a check of the blocks can reject this board, since rows and columns look right. The
// open-cell rows make the engine resolve a cell first, so the blocks have to be checked after
// elimination as well as on a board given complete.
void TestSolver::digitTwiceInABlockIsRejected()
{
    QFETCH(Call, call);
    QFETCH(int, base);
    QFETCH(bool, withOpenCell);

    // Every row and column keeps its sum and its digits; four blocks hold a digit twice.
    std::mt19937 random(base);
    QList<int> solution = randomSolution(base, random);
    QList<int> swapped = solution;
    // Not every solution has a rectangle that can be swapped. On failure both lists are replaced
    // together, because the comparison below needs the solution that swapped was made from.
    while (!swapRectangle(swapped, base)) {
        solution = randomSolution(base, random);
        swapped = solution;
    }
    TestBoard board = TestBoard::fromCodes(base, swapped);
    QList<int> expected = swapped;
    if (withOpenCell) {
        // A cell holding neither swapped digit: its row, column and block lack its digit
        // alone, so naked singles resolve it.
        int swappedDigits = 0;
        // Cells that differ from the solution show which digits were swapped. Digits 3 and 7 would
        // give the mask 0b10001000.
        for (int i = 0; i < swapped.size(); ++i) {
            if (swapped[i] != solution[i])
                swappedDigits |= 1 << swapped[i];
        }
        // The search ends within the first row: it holds at least four different digits, and at
        // most two of them are in the mask.
        int open = 0;
        while (swappedDigits & (1 << swapped[open]))
            ++open;
        const int side = board.side();
        // Turns the row-major index back into a cell: with side 9, index 11 is row 1, column 2.
        board.at(open / side, open % side) = board.emptyCode();
        if (call != Call::Solve)
            expected[open] = board.candidates({ swapped[open] });
    }
    QCOMPARE(make(call, board), 0);
    QCOMPARE(board.codes(), expected);
}

void TestSolver::selectedOpenCellChangesNothing_data() { addCallsForEveryBase(); }

// Compares a run without a selection to one that selects the top right cell, which is off the
// diagonal and therefore open.
void TestSolver::selectedOpenCellChangesNothing()
{
    QFETCH(Call, call);
    QFETCH(int, base);

    // A board that elimination cannot finish: the second trial empties a cell that is
    // already empty, and fails the same way.
    std::mt19937 random(base);
    TestBoard board(base);
    for (int row = 0; row < board.side(); ++row) {
        for (int col = 0; col < board.side(); ++col)
            board.at(row, col) = board.emptyCode();
    }
    const QList<int> solution = randomSolution(base, random);
    // The diagonal takes its digits from a real solution, so the givens never contradict each
    // other. For base 3 that is 9 givens among 81 cells.
    for (int i = 0; i < board.side(); ++i)
        board.at(i, i) = solution[i * board.side() + i];
    TestBoard unselected = board;
    QCOMPARE(make(call, unselected), 0);
    QCOMPARE(make(call, board, 0, board.side() - 1), 0);
    QCOMPARE(board.codes(), unselected.codes());
}

void TestSolver::leftoverCandidatesAreForgotten_data() { addCallsForEveryBase(); }

// Runs the same call on a clean puzzle and on a copy whose open cells hold leftovers. Equal
// results show that a run starts from the givens alone.
void TestSolver::leftoverCandidatesAreForgotten()
{
    QFETCH(Call, call);
    QFETCH(int, base);

    std::mt19937 random(base + 10);
    const TestBoard puzzle = puzzleFrom(randomSolution(base, random), base, random);

    // Candidate masks from an earlier prune, and open codes that no rule makes: the open
    // flag alone, junk above the empty code.
    TestBoard leftover = puzzle;
    prune(leftover.matrix(), base, 4, -1, -1);
    const int side = puzzle.side();
    // All four are at or above the open flag, so they count as open cells.
    const QList<int> odd { puzzle.openFlag(), puzzle.openFlag() | 0b110, puzzle.emptyCode() + 1,
        INT_MAX };
    int next = 0;
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col) {
            // About a quarter of the open cells get an odd code, the rest keep their old masks.
            // Digits are below the open flag and stay as they are. The modulus takes the four
            // codes in turn.
            if (leftover.at(row, col) >= puzzle.openFlag() && random() % 4 == 0)
                leftover.at(row, col) = odd[next++ % odd.size()];
        }
    }

    TestBoard fresh = puzzle;
    const int freshResult = make(call, fresh, 1, 2);
    QCOMPARE(make(call, leftover, 1, 2), freshResult);
    QCOMPARE(leftover.codes(), fresh.codes());
}

void TestSolver::strayCodesRuleNothingOut_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("stray");

    for (int base = 2; base <= 5; ++base) {
        const int side = base * base;
        QTest::addRow("zero-%d", base) << base << 0;
        QTest::addRow("minus-four-%d", base) << base << -4;
        QTest::addRow("minus-one-%d", base) << base << -1;
        QTest::addRow("most-negative-%d", base) << base << INT_MIN;
        QTest::addRow("side-plus-one-%d", base) << base << side + 1;
        // 40 is stray only while it lies below the open flag. On a board whose flag is 40 or less
        // it would count as an open cell, so that base gets no such row.
        if (40 < cellcode::openFlag(side))
            QTest::addRow("forty-%d", base) << base << 40;
        QTest::addRow("below-open-flag-%d", base) << base << cellcode::openFlag(side) - 1;
    }
}

// A stray code is neither a digit nor open. It must not be taken for a candidate to remove, nor be
// overwritten, nor let a complete board pass as right.
void TestSolver::strayCodesRuleNothingOut()
{
    QFETCH(int, base);
    QFETCH(int, stray);

    // Alone on an empty board, the stray code takes no candidate from its units.
    TestBoard board = TestBoard::fromText(base, QString(base * base * base * base, '.'));
    const int side = board.side();
    board.at(1, side - 1) = stray;
    const QList<int> lonely = board.codes();
    QCOMPARE(prune(board.matrix(), base, 4, -1, -1), 0);
    QCOMPARE(board.codes(), lonely);

    // In a complete board it spoils its units, unless it is the selected cell, emptied for the
    // second trial; either way it stays in place.
    std::mt19937 random(base);
    board = TestBoard::fromCodes(base, randomSolution(base, random));
    board.at(1, side - 1) = stray;
    const QList<int> complete = board.codes();
    QCOMPARE(solve(board.matrix(), base, -1, -1), 0);
    QCOMPARE(board.codes(), complete);
    QCOMPARE(solve(board.matrix(), base, 1, side - 1), -1);
    QCOMPARE(board.codes(), complete);
    QCOMPARE(prune(board.matrix(), base, 2, 1, side - 1), -1);
    QCOMPARE(board.codes(), complete);
}

void TestSolver::levelOnlyShapesTheLastPass_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("sameAs");

    // Each row pairs an invalid level with the valid one it has to match in both result and board.
    for (int base = 2; base <= 5; ++base) {
        QTest::addRow("five-like-one-%d", base) << base << 5 << 1;
        QTest::addRow("minus-one-like-one-%d", base) << base << -1 << 1;
        QTest::addRow("most-negative-like-one-%d", base) << base << INT_MIN << 1;
    }
}

void TestSolver::levelOnlyShapesTheLastPass()
{
    QFETCH(int, base);
    QFETCH(int, level);
    QFETCH(int, sameAs);

    // The invalid level changes no switch, so the last pass keeps the level-1 switches that
    // the trials left. The puzzle is one on which level 4 leaves more candidates than level 1.
    std::mt19937 random(base);
    TestBoard puzzle(base);
    TestBoard expected(base);
    int expectedResult = 0;
    for (int tries = 0;; ++tries) {
        // Ends the test with a failure if no suitable puzzle turns up in 100 tries, instead of
        // looping for ever.
        QVERIFY(tries < 100);
        puzzle = puzzleFrom(randomSolution(base, random), base, random, true);
        expected = puzzle;
        expectedResult = prune(expected.matrix(), base, sameAs, 2, 1);
        TestBoard other = puzzle;
        prune(other.matrix(), base, 4, 2, 1);
        // Without a visible difference between levels 1 and 4, the comparison below could pass
        // whatever switches the last pass used.
        if (other.codes() != expected.codes())
            break;
    }

    TestBoard board = puzzle;
    // Level 0 turns on the writing of digits. If the trials did not set level 1 themselves, the
    // last pass would inherit that and write digits where masks are expected.
    setPruningLevel(0);
    QCOMPARE(prune(board.matrix(), base, level, 2, 1), expectedResult);
    QCOMPARE(board.codes(), expected.codes());

    // Level 0 writes digits like solve.
    TestBoard solved = puzzle;
    TestBoard pruned = puzzle;
    QCOMPARE(prune(pruned.matrix(), base, 0, 2, 1), solve(solved.matrix(), base, 2, 1));
    QCOMPARE(pruned.codes(), solved.codes());
}

// The board has a base of its own, because a matrix cannot be built for a base such as -3. The
// refusal must depend on the number passed in and not on the matrix.
void TestSolver::baseOutsideTwoToFiveIsRefused_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("boardBase");

    QTest::newRow("one") << 1 << 1;
    QTest::newRow("six") << 6 << 6;
    QTest::newRow("zero") << 0 << 3;
    QTest::newRow("minus-three") << -3 << 3;
    QTest::newRow("large") << INT_MAX << 3;
}

void TestSolver::baseOutsideTwoToFiveIsRefused()
{
    QFETCH(int, base);
    QFETCH(int, boardBase);

    TestBoard board(boardBase);
    for (int row = 0; row < board.side(); ++row) {
        // INT_MAX counts as an open code and would be replaced by the empty code at the start of a
        // normal run. Finding it still there shows that the refusal comes before anything is
        // written.
        for (int col = 0; col < board.side(); ++col)
            board.at(row, col) = row == col ? 1 : INT_MAX;
    }
    const QList<int> before = board.codes();
    QCOMPARE(solve(board.matrix(), base, 0, 0), 0);
    QCOMPARE(prune(board.matrix(), base, 2, -1, -1), 0);
    QCOMPARE(board.codes(), before);
}

// For base 3 valid rows and columns run from 0 to 8. The first three rows keep one coordinate
// valid, so each coordinate has to be checked by itself.
void TestSolver::selectionOutsideTheBoardCountsAsNone_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");

    QTest::newRow("row-past-the-end") << 9 << 0;
    QTest::newRow("column-past-the-end") << 0 << 9;
    QTest::newRow("row-minus-two") << -2 << 3;
    QTest::newRow("both-negative") << -5 << -5;
    QTest::newRow("largest") << INT_MAX << INT_MAX;
}

void TestSolver::selectionOutsideTheBoardCountsAsNone()
{
    QFETCH(int, row);
    QFETCH(int, col);

    std::mt19937 random(3);
    TestBoard board = TestBoard::fromCodes(3, randomSolution(3, random));
    // Puts a wrong digit in the middle cell. With no valid selection there is no cell to blame, so
    // the result has to be 0 and not -1.
    board.at(4, 4) = board.at(4, 4) % 9 + 1;
    const QList<int> before = board.codes();
    QCOMPARE(solve(board.matrix(), 3, row, col), 0);
    QCOMPARE(prune(board.matrix(), 3, 2, row, col), 0);
    QCOMPARE(board.codes(), before);
}

// Makes a main function without an application object, which is enough because these tests need
// neither windows nor an event loop.
QTEST_APPLESS_MAIN(TestSolver)
#include "tst_solver.moc"
