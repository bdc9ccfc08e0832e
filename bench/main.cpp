// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compiler.h"
#include "puzzles.h"

#include "solver/solver.h"

#include <benchmark/benchmark.h>
#include <qqwing.hpp>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The engine's calls timed per puzzle beside qqwing's own solver on the same puzzles, each
// figure the median CPU time of several passes, and a table of the two side by side.

namespace {

constexpr int passes = 5;

const char* const difficulties[] = { "simple", "easy", "intermediate", "expert" };

// How many times faster than qqwing solve has to be on each grade.
const std::map<std::string, double> bars { { "simple", 4 }, { "easy", 4 }, { "intermediate", 3 },
    { "expert", 10 } };

// The empty board's bar, in microseconds.
constexpr double emptyBoardBar = 6;

// One puzzle per iteration, round the list, each loaded afresh into the board.
void solveEach(benchmark::State& state, const std::vector<Puzzle>* puzzles)
{
    WindowBoard board(puzzles->front().base);
    std::size_t next = 0;
    for (auto _ : state) {
        const Puzzle& puzzle = (*puzzles)[next];
        next = (next + 1) % puzzles->size();
        board.load(puzzle);
        benchmark::DoNotOptimize(solve(board.matrix(), puzzle.base, -1, -1));
    }
}

// With a selected cell, the window's case after the user has typed a digit: the first given
// of the puzzle stands in for it. A failed trial then runs a second one without it.
void pruneEach(
    benchmark::State& state, const std::vector<Puzzle>* puzzles, int level, bool selected)
{
    WindowBoard board(puzzles->front().base);
    std::vector<int> selectedCells;
    for (const Puzzle& puzzle : *puzzles) {
        std::size_t cell = 0;
        while (cell + 1 < puzzle.codes.size() && puzzle.codes[cell] > puzzle.base * puzzle.base)
            ++cell;
        selectedCells.push_back(selected ? static_cast<int>(cell) : -1);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const Puzzle& puzzle = (*puzzles)[next];
        const int cell = selectedCells[next];
        next = (next + 1) % puzzles->size();
        board.load(puzzle);
        const int side = puzzle.base * puzzle.base;
        const int row = cell < 0 ? -1 : cell / side;
        const int col = cell < 0 ? -1 : cell % side;
        benchmark::DoNotOptimize(prune(board.matrix(), puzzle.base, level, row, col));
    }
}

void qqwingEach(benchmark::State& state, std::vector<std::vector<int>>* puzzles)
{
    qqwing::SudokuBoard board;
    std::size_t next = 0;
    for (auto _ : state) {
        std::vector<int>& puzzle = (*puzzles)[next];
        next = (next + 1) % puzzles->size();
        board.setPuzzle(puzzle.data());
        benchmark::DoNotOptimize(board.solve());
    }
}

void add(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Repetitions(passes)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}

// Keeps the median CPU time of every benchmark, in microseconds, for the closing table.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> medians;
};

void printTable(const std::map<std::string, double>& medians)
{
    std::printf("\nCPU time per puzzle, median of %d passes; %s, build type %s\n", passes,
        compiler(), VELMORO2_BUILD_TYPE);
    std::printf("%-14s %12s %12s %8s %6s\n", "qqwing grade", "solve", "qqwing", "ratio", "bar");
    for (const char* difficulty : difficulties) {
        const auto ours = medians.find(std::string("solve/") + difficulty);
        const auto theirs = medians.find(std::string("qqwing/") + difficulty);
        if (ours == medians.end() || theirs == medians.end())
            continue;
        const double ratio = theirs->second / ours->second;
        const double bar = bars.at(difficulty);
        std::printf("%-14s %9.2f us %9.2f us %7.2fx %5.0fx %s\n", difficulty, ours->second,
            theirs->second, ratio, bar, ratio >= bar ? "met" : "MISSED");
    }
    const auto empty = medians.find("solve/empty");
    if (empty != medians.end()) {
        std::printf("%-14s %9.2f us %12s %8s %3.0f us %s\n", "empty board", empty->second, "", "",
            emptyBoardBar, empty->second < emptyBoardBar ? "met" : "MISSED");
    }
    for (const char* size : { "16x16", "25x25" }) {
        const auto found = medians.find(std::string("solve/") + size);
        if (found != medians.end())
            std::printf("%-14s %9.2f us\n", size, found->second);
    }
}

}

int main(int argc, char** argv)
{
    // Passes of the engine and of qqwing are interleaved at random, so that a change in the
    // machine's load meets both alike; a flag given on the command line still wins.
    std::vector<char*> arguments(argv, argv + argc);
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleaving);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    argc = count;
    argv = arguments.data();
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    std::map<std::string, std::vector<Puzzle>> sets;
    std::map<std::string, std::vector<std::vector<int>>> qqwingSets;
    for (const char* difficulty : difficulties) {
        sets[difficulty] = qqwingPuzzles(difficulty);
        if (sets[difficulty].empty()) {
            std::fprintf(stderr, "Error: no qqwing puzzles of grade %s in %s\n", difficulty,
                VELMORO2_PUZZLE_DIR);
            return 1;
        }
        for (const Puzzle& puzzle : sets[difficulty])
            qqwingSets[difficulty].push_back(qqwingForm(puzzle));
    }
    sets["empty"] = { emptyPuzzle(3) };
    sets["16x16"] = { sparsePuzzle(4, 16) };
    sets["25x25"] = { sparsePuzzle(5, 25) };

    for (const char* difficulty : difficulties) {
        const std::vector<Puzzle>* puzzles = &sets[difficulty];
        add(benchmark::RegisterBenchmark(
            (std::string("solve/") + difficulty).c_str(), solveEach, puzzles));
        add(benchmark::RegisterBenchmark(
            (std::string("qqwing/") + difficulty).c_str(), qqwingEach, &qqwingSets[difficulty]));
        for (const int level : { 2, 4 }) {
            for (const bool selected : { false, true }) {
                const std::string name = "prune" + std::to_string(level)
                    + (selected ? "-selected/" : "/") + difficulty;
                add(benchmark::RegisterBenchmark(
                    name.c_str(), pruneEach, puzzles, level, selected));
            }
        }
    }
    for (const char* board : { "empty", "16x16", "25x25" }) {
        const std::vector<Puzzle>* puzzles = &sets[board];
        add(benchmark::RegisterBenchmark(
            (std::string("solve/") + board).c_str(), solveEach, puzzles));
        for (const int level : { 2, 4 }) {
            add(benchmark::RegisterBenchmark(
                ("prune" + std::to_string(level) + "/" + board).c_str(), pruneEach, puzzles, level,
                false));
        }
    }

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(reporter.medians);
    benchmark::Shutdown();
    return 0;
}
