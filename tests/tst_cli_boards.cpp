// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirunner.h"
#include "fullboard.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <numeric>

// The companion on every board size it takes, with puzzles made here, and on qqwing's puzzles,
// whose solutions another program found.

namespace {

const QByteArray symbols = "123456789ABCDEFGHIJKLMNOP";

using Cells = QList<int>; // row by row, 0 for an empty cell

bool arePeers(int base, int a, int b)
{
    const int side = base * base;
    const int rowA = a / side, colA = a % side, rowB = b / side, colB = b % side;
    return rowA == rowB || colA == colB
        || (rowA / base == rowB / base && colA / base == colB / base);
}

bool peerHolds(int base, const Cells& cells, int cell, int digit)
{
    for (int peer = 0; peer < cells.size(); ++peer) {
        if (peer != cell && cells[peer] == digit && arePeers(base, cell, peer))
            return true;
    }
    return false;
}

// Whether an empty cell is a naked single (its peers hold every other digit) or a hidden one
// (in one of its units, no other empty cell can take the digit).
bool isSingle(int base, const Cells& cells, int cell, int digit)
{
    const int side = base * base;
    int candidates = 0;
    for (int other = 1; other <= side; ++other)
        candidates += peerHolds(base, cells, cell, other) ? 0 : 1;
    if (candidates == 1)
        return true;
    const int row = cell / side;
    const int column = cell % side;
    const auto unitCells = [&](int unit, int i) {
        switch (unit) {
        case 0:
            return row * side + i;
        case 1:
            return i * side + column;
        default:
            return ((row / base) * base + i / base) * side + (column / base) * base + i % base;
        }
    };
    for (int unit = 0; unit < 3; ++unit) {
        bool elsewhere = false;
        for (int i = 0; i < side && !elsewhere; ++i) {
            const int other = unitCells(unit, i);
            elsewhere = other != cell && cells[other] == 0 && !peerHolds(base, cells, other, digit);
        }
        if (!elsewhere)
            return true;
    }
    return false;
}

// Empties cells in a random order, each one only when, with it emptied, it is a naked or a
// hidden single. Filling them back in the opposite order meets each board exactly as it was
// right after that cell was emptied, so elimination finds the one solution, the full board.
Cells puzzleOf(int base, const Cells& full, QRandomGenerator& random)
{
    QList<int> order(full.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    Cells cells = full;
    for (const int cell : order) {
        cells[cell] = 0;
        if (!isSingle(base, cells, cell, full[cell]))
            cells[cell] = full[cell];
    }
    return cells;
}

QByteArray lineOf(const Cells& cells)
{
    QByteArray line;
    for (const int cell : cells)
        line += cell == 0 ? '.' : symbols[cell - 1];
    return line;
}

QByteArray fileOf(int base, const Cells& cells)
{
    const int side = base * base;
    QByteArray text = QByteArray::number(base) + '\n';
    for (int index = 0; index < cells.size(); ++index) {
        text += cells[index] == 0 ? QByteArray(".") : QByteArray::number(cells[index]);
        text += index % side == side - 1 ? " \n" : " ";
    }
    return text;
}

Cells cellsOfLine(const QByteArray& line)
{
    Cells cells;
    for (const char c : line)
        cells << int(symbols.indexOf(c)) + 1;
    return cells;
}

Cells cellsOfFile(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    Cells cells;
    for (const QByteArray& line : lines.mid(1)) {
        for (const QByteArray& token : line.split(' ')) {
            if (!token.isEmpty())
                cells << (token == "." ? 0 : token.toInt());
        }
    }
    return cells;
}

}

class TestCliBoards : public QObject
{
    Q_OBJECT

private slots:
    void madePuzzlesAreSolvedOnEverySize_data();
    void madePuzzlesAreSolvedOnEverySize();
    void qqwingPuzzlesGetQqwingsSolutions_data();
    void qqwingPuzzlesGetQqwingsSolutions();
};

void TestCliBoards::madePuzzlesAreSolvedOnEverySize_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("count");

    QTest::newRow("4x4") << 2 << 20;
    QTest::newRow("9x9") << 3 << 10;
    QTest::newRow("16x16") << 4 << 5;
    QTest::newRow("25x25") << 5 << 3;
}

void TestCliBoards::madePuzzlesAreSolvedOnEverySize()
{
    QFETCH(int, base);
    QFETCH(int, count);

    QRandomGenerator random(20260 + base);
    QList<Cells> full;
    QList<Cells> puzzles;
    QByteArray lines;
    for (int index = 0; index < count; ++index) {
        full << fullBoard(base, random);
        QVERIFY(eachUnitHoldsEveryDigitOnce(base, full.last()));
        puzzles << puzzleOf(base, full.last(), random);
        QVERIFY(puzzles.last().count(0) > 0);
        // Letters are taken in either case.
        lines += index % 2 ? lineOf(puzzles.last()).toLower() : lineOf(puzzles.last());
        lines += '\n';
    }

    const CliRun batch = runCli({ "solve", "--verdict" }, lines);
    QVERIFY(batch.finished);
    QCOMPARE(batch.err, QByteArray());
    QCOMPARE(batch.exitCode, 0);
    const QList<QByteArray> answers = batch.out.split('\n');
    QCOMPARE(answers.size(), count + 1);
    for (int index = 0; index < count; ++index) {
        const QList<QByteArray> fields = answers[index].split(' ');
        QCOMPARE(fields.value(1), QByteArray("solved"));
        const Cells solved = cellsOfLine(fields[0]);
        QVERIFY(eachUnitHoldsEveryDigitOnce(base, solved));
        QCOMPARE(solved, full[index]);
    }

    // The search, which guesses, agrees that each has one solution.
    const CliRun counted = runCli({ "count", "--jobs", "2" }, lines);
    QVERIFY(counted.finished);
    QCOMPARE(counted.err, QByteArray());
    QCOMPARE(counted.out, QByteArray("1\n").repeated(count));
    QCOMPARE(counted.exitCode, 0);

    // The same first puzzle as a puzzle file comes back as a puzzle file.
    const CliRun file = runCli({ "solve", "--verdict" }, fileOf(base, puzzles.first()));
    QVERIFY(file.finished);
    QCOMPARE(file.exitCode, 0);
    QVERIFY(file.out.endsWith("\nsolved\n"));
    QCOMPARE(file.out.left(file.out.indexOf('\n')), QByteArray::number(base));
    const Cells solved = cellsOfFile(file.out.chopped(int(qstrlen("solved\n"))));
    QVERIFY(eachUnitHoldsEveryDigitOnce(base, solved));
    QCOMPARE(solved, full.first());
}

void TestCliBoards::qqwingPuzzlesGetQqwingsSolutions_data()
{
    QTest::addColumn<QString>("grade");
    QTest::addColumn<bool>("singlesSuffice");

    QTest::newRow("simple") << "simple" << true;
    QTest::newRow("easy") << "easy" << true;
    QTest::newRow("intermediate") << "intermediate" << false;
    QTest::newRow("expert") << "expert" << false;
}

void TestCliBoards::qqwingPuzzlesGetQqwingsSolutions()
{
    QFETCH(QString, grade);
    QFETCH(bool, singlesSuffice);

    QFile csv(QFINDTESTDATA(QStringLiteral("data/qqwing-%1.csv").arg(grade)));
    QVERIFY(csv.open(QIODevice::ReadOnly | QIODevice::Text));
    csv.readLine();
    QByteArray puzzles;
    QList<QByteArray> solutions;
    while (!csv.atEnd()) {
        const QList<QByteArray> fields = csv.readLine().split(',');
        puzzles += fields[0] + '\n';
        solutions << fields[1];
    }

    const CliRun run = runCli({ "solve", "--verdict" }, puzzles);
    QVERIFY(run.finished);
    QCOMPARE(run.err, QByteArray());
    const QList<QByteArray> answers = run.out.split('\n');
    QCOMPARE(answers.size(), solutions.size() + 1);
    bool anyNotSolvable = false;
    for (int index = 0; index < solutions.size(); ++index) {
        const QByteArray board = answers[index].left(81);
        const QByteArray verdict = answers[index].mid(82);
        if (verdict == "solved") {
            QCOMPARE(board, solutions[index]);
            continue;
        }
        // Elimination never guesses: whatever it could not fill, each digit it wrote is right.
        QVERIFY(!singlesSuffice);
        QCOMPARE(verdict, QByteArray("not solvable by elimination"));
        anyNotSolvable = true;
        for (int cell = 0; cell < 81; ++cell) {
            if (board[cell] != '.')
                QCOMPARE(board[cell], solutions[index][cell]);
        }
    }
    QCOMPARE(run.exitCode, anyNotSolvable ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestCliBoards)
#include "tst_cli_boards.moc"
