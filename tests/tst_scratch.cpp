// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/routines.h"
#include "solver/solver.h"
#include "testboard.h"
#include "workboard.h"

#include <QTest>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Work { RowStep, ColumnStep, BlockStep, Solve };

bool inChild = false;

}

// LeakSanitizer asks this before its check at exit. A forked child has lost the parent's other
// threads, so whatever only they still pointed to would be reported as leaked.
extern "C" int __lsan_is_turned_off() { return inChild; }

namespace {

void* exhausted(std::size_t, std::size_t) { return nullptr; }

// Runs the work in a child process whose heap is exhausted for the solver, and hands back
// what the child wrote to its standard error stream and its wait status.
std::pair<QByteArray, int> runExhausted(Work work)
{
    int ends[2];
    if (pipe(ends) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        inChild = true;
        dup2(ends[1], STDERR_FILENO);
        close(ends[0]);
        close(ends[1]);
        TestBoard board = TestBoard::fromText(3, QString(81, QLatin1Char('.')));
        workOn(board);
        scratchAllocator = exhausted;
        switch (work) {
        case Work::RowStep:
            rowStep(0);
            break;
        case Work::ColumnStep:
            columnStep(0);
            break;
        case Work::BlockStep:
            blockStep(0);
            break;
        case Work::Solve:
            solve(board.matrix(), 3, -1, -1);
            break;
        }
        _exit(0);
    }
    close(ends[1]);
    QByteArray written;
    char buffer[256];
    for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) > 0;)
        written.append(buffer, count);
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return { written, status };
}

}

class TestScratch : public QObject
{
    Q_OBJECT

private slots:
    void exhaustedHeapEndsTheProcess_data();
    void exhaustedHeapEndsTheProcess();
};

void TestScratch::exhaustedHeapEndsTheProcess_data()
{
    QTest::addColumn<Work>("work");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("row-step") << Work::RowStep << QByteArray("Allocation error (4)\n");
    QTest::newRow("column-step") << Work::ColumnStep << QByteArray("Allocation error (5)\n");
    QTest::newRow("block-step") << Work::BlockStep << QByteArray("Allocation error (3)\n");
    QTest::newRow("solve") << Work::Solve << QByteArray("Allocation error (4)\n");
}

void TestScratch::exhaustedHeapEndsTheProcess()
{
    QFETCH(Work, work);
    QFETCH(QByteArray, message);

    const auto [written, status] = runExhausted(work);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 11);
    QCOMPARE(written, message);
}

QTEST_APPLESS_MAIN(TestScratch)
#include "tst_scratch.moc"
