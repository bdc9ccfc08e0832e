// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compiler.h"
#include "naivegrid.h"
#include "ui/box.h"
#include "ui/mainwindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QProcess>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <sys/resource.h>

// The window's own costs: the time from a committed cell to the end of the redraw (the commit,
// the pruning pass, every cell shown again and the events that paint them), and the time from
// starting the program to its window being shown. Each figure is the median of several passes;
// the closing table sets them against their bars and against the same figures of a naive grid,
// the peer. They are taken on the offscreen platform, or on the one that QT_QPA_PLATFORM names,
// such as xcb on the display of xvfb-run.

namespace {

constexpr int passes = 15;
constexpr double commitBar = 2.0;
constexpr double startBar = 100.0;
const char* const shownOnce = "--shown-once";
const char* const naiveShownOnce = "--naive-shown-once";
const std::string naive = "naive/";

Box* cellAt(const MainWindow& window, int row, int column)
{
    const auto* grid = window.findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    return qobject_cast<Box*>(grid->itemAtPosition(row, column)->widget());
}

// The time this thread has spent on the processor: beside the wall-clock figures, which other
// work on a shared machine stretches, it shows what the work itself costs.
double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

bool showAndWait(QMainWindow& window)
{
    window.show();
    QElapsedTimer clock;
    clock.start();
    while (!window.windowHandle()->isExposed() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    settle();
    return window.windowHandle()->isExposed();
}

// A digit, or nothing for 0, typed into the cell at index; the naive grid takes it with the
// commit.
void type(MainWindow& window, int index, int digit)
{
    cellAt(window, index / 9, index % 9)
        ->setPlainText(digit == 0 ? QString() : QString::number(digit));
}

void type(NaiveGrid&, int, int) { }

// The cell at index committed, and the pruning pass and redraw that follow.
void commit(MainWindow& window, int index, int) { window.selectCell(index); }

void commit(NaiveGrid& grid, int index, int digit) { grid.commit(index, digit); }

void newBoard(MainWindow& window) { window.clearBoard(); }

void newBoard(NaiveGrid& grid) { grid.clear(); }

// Puts digits into their cells the way the window takes them: typed, then committed.
template <typename Window> void enter(Window& window, const std::map<int, int>& digits)
{
    for (const auto& [index, digit] : digits) {
        type(window, index, digit);
        commit(window, index, digit);
    }
    settle();
}

// Types a digit into the cell at index, then commits it and lets the redraw finish, setting the
// iteration's wall-clock time; returns the processor time the commit took.
template <typename Window>
double timeCommit(benchmark::State& state, Window& window, int index, int digit)
{
    type(window, index, digit);
    const double startProcessor = threadSeconds();
    const auto start = std::chrono::steady_clock::now();
    commit(window, index, digit);
    settle();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    return threadSeconds() - startProcessor;
}

// One committed cell per iteration, on a board holding the given digits: the cell alternates
// between a digit and nothing, as when the user types a digit into a cell and later clears it
// again.
template <typename Window>
void commitCell(benchmark::State& state, const std::map<int, int>* givens, int index, int digit)
{
    Window window;
    if (!showAndWait(window)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    enter(window, *givens);
    bool typed = false;
    double processor = 0;
    for (auto _ : state) {
        typed = !typed;
        processor += timeCommit(state, window, index, typed ? digit : 0);
    }
    state.counters["cpu_ms"]
        = benchmark::Counter(processor * 1e3, benchmark::Counter::kAvgIterations);
}

// The puzzle's digits committed one by one into an empty board, the way a user enters a
// puzzle; a new board, untimed, after the last one.
template <typename Window>
void enterPuzzle(benchmark::State& state, const std::map<int, int>* givens)
{
    Window window;
    if (!showAndWait(window)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    auto next = givens->begin();
    double processor = 0;
    for (auto _ : state) {
        if (next == givens->end()) {
            newBoard(window);
            settle();
            next = givens->begin();
        }
        const auto [index, digit] = *next++;
        processor += timeCommit(state, window, index, digit);
    }
    state.counters["cpu_ms"]
        = benchmark::Counter(processor * 1e3, benchmark::Counter::kAvgIterations);
}

// The program started afresh each iteration, until its window reports itself shown.
void startToShown(benchmark::State& state, const char* program, const char* mode)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
    double processor = 0;
    double fromMain = 0;
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        const auto start = std::chrono::steady_clock::now();
        process.start(QString::fromLocal8Bit(program), { QString::fromLatin1(mode) });
        while (!process.canReadLine() && process.waitForReadyRead(10000)) { }
        const auto end = std::chrono::steady_clock::now();
        const QList<QByteArray> report = process.readLine().trimmed().split(' ');
        process.waitForFinished();
        if (report.size() != 3 || report[0] != "shown") {
            state.SkipWithError("the program did not report its window shown");
            return;
        }
        processor += report[1].toDouble();
        fromMain += report[2].toDouble();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["cpu_ms"] = benchmark::Counter(processor, benchmark::Counter::kAvgIterations);
    state.counters["main_ms"] = benchmark::Counter(fromMain, benchmark::Counter::kAvgIterations);
}

// What main does, or what a naive main does with the naive grid, then a line on standard output
// once the window is shown, with the processor time the process has taken so far and the time
// since main began, in milliseconds.
template <typename Window> int runShownOnce(int argc, char** argv)
{
    const auto begun = std::chrono::steady_clock::now();
    QApplication application(argc, argv);
    Window window;
    if (!showAndWait(window))
        return 1;
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const double processor = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    const std::chrono::duration<double, std::milli> fromMain
        = std::chrono::steady_clock::now() - begun;
    std::printf("shown %.3f %.3f\n", processor, fromMain.count());
    std::fflush(stdout);
    return 0;
}

// The digits of a puzzle file by cell index: a header line, then nine rows of tokens, "." for
// an open cell.
std::map<int, int> readGivens(const char* path)
{
    std::map<int, int> givens;
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return givens;
    file.readLine();
    for (int row = 0; row < 9; ++row) {
        const QList<QByteArray> tokens = file.readLine().split(' ');
        for (int column = 0; column < 9 && column < tokens.size(); ++column) {
            if (tokens[column] != ".")
                givens[row * 9 + column] = tokens[column].toInt();
        }
    }
    return givens;
}

void add(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Repetitions(passes)->ReportAggregatesOnly(true)->UseManualTime()->Unit(
        benchmark::kMillisecond);
}

class MedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
                for (const auto& [counter, value] : run.counters)
                    counterMedians[run.run_name.function_name][counter] = value.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> medians;
    std::map<std::string, std::map<std::string, double>> counterMedians;
};

double counterOf(const MedianReporter& reporter, const std::string& name, const char* key)
{
    const auto counters = reporter.counterMedians.find(name);
    if (counters == reporter.counterMedians.end())
        return 0.0;
    const auto found = counters->second.find(key);
    return found == counters->second.end() ? 0.0 : found->second;
}

// Each figure of the window beside its bar and beside the naive grid's, with how many times
// faster the window is.
void printTable(const MedianReporter& reporter)
{
    std::printf("\nMedian of %d passes, %s platform; %s, build type %s\n", passes,
        qPrintable(QGuiApplication::platformName()), compiler(), VELMORO2_BUILD_TYPE);
    std::printf("%-26s %12s %12s %10s %7s %12s %8s\n", "", "wall clock", "processor", "bar", "",
        "naive grid", "speed-up");
    const auto row
        = [](const std::string& name, double wall, double processor, double bar, double peer) {
              std::printf("%-26s %9.3f ms %9.3f ms %7.0f ms %-7s %9.3f ms %7.2fx\n", name.c_str(),
                  wall, processor, bar, wall <= bar ? "met" : "MISSED", peer, peer / wall);
          };
    for (const auto& [name, median] : reporter.medians) {
        if (name.rfind(naive, 0) == 0)
            continue;
        const double bar = name.rfind("commit", 0) == 0 ? commitBar : startBar;
        const auto peer = reporter.medians.find(naive + name);
        const double peerMedian = peer == reporter.medians.end() ? 0.0 : peer->second;
        row(name, median, counterOf(reporter, name, "cpu_ms"), bar, peerMedian);
        // The same starts timed from the first line of main, without loading the program.
        const double fromMain = counterOf(reporter, name, "main_ms");
        if (fromMain > 0)
            row("  of which main-to-shown", fromMain, 0.0, bar,
                counterOf(reporter, naive + name, "main_ms"));
    }
}

}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], shownOnce) == 0)
        return runShownOnce<MainWindow>(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], naiveShownOnce) == 0)
        return runShownOnce<NaiveGrid>(argc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    const std::map<int, int> empty;
    const std::map<int, int> givens = readGivens(VELMORO2_PUZZLE_DIR "/easy-puzzle.txt");
    if (givens.empty()) {
        std::fprintf(stderr, "Error: cannot read the puzzle in %s\n", VELMORO2_PUZZLE_DIR);
        return 1;
    }
    // The window's benchmarks, each with the naive grid's on the same work; iterations 0 leaves
    // their number to the library.
    const auto registerPair = [](const std::string& name, int iterations, auto ours, auto peer) {
        for (auto* benchmark : { benchmark::RegisterBenchmark(name.c_str(), ours),
                 benchmark::RegisterBenchmark((naive + name).c_str(), peer) }) {
            add(benchmark);
            if (iterations > 0)
                benchmark->Iterations(iterations);
        }
    };
    registerPair(
        "commit/entering-puzzle", int(givens.size()),
        [&givens](benchmark::State& state) { enterPuzzle<MainWindow>(state, &givens); },
        [&givens](benchmark::State& state) { enterPuzzle<NaiveGrid>(state, &givens); });
    registerPair(
        "commit/empty-board", 0,
        [&empty](benchmark::State& state) { commitCell<MainWindow>(state, &empty, 40, 5); },
        [&empty](benchmark::State& state) { commitCell<NaiveGrid>(state, &empty, 40, 5); });
    // Cell 0 is open in the puzzle, and 4 is its digit.
    registerPair(
        "commit/puzzle", 0,
        [&givens](benchmark::State& state) { commitCell<MainWindow>(state, &givens, 0, 4); },
        [&givens](benchmark::State& state) { commitCell<NaiveGrid>(state, &givens, 0, 4); });
    const char* program = argv[0];
    registerPair(
        "start-to-shown", 5,
        [program](benchmark::State& state) { startToShown(state, program, shownOnce); },
        [program](benchmark::State& state) { startToShown(state, program, naiveShownOnce); });

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(reporter);
    benchmark::Shutdown();
    return 0;
}
