// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compiler.h"

#include "board/symbols.h"
#include "search/search.h"

#include <qqwing.hpp>

#if VELMORO2_BENCH_CADICAL
#include <cadical.hpp>
#endif
#if VELMORO2_BENCH_TDOKU
#include <tdoku.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// The search's count to two, set by set, beside peers that answer the same question on the
// same puzzles in the same run: qqwing's library (9 x 9), the SAT solver CaDiCaL on a plain
// encoding (any size; solve, block the solution, solve again) when the build found it, and
// tdoku (9 x 9) when the build was given a copy of its source. Every figure is processor time
// of this thread, with the wall time of the whole set beside it; the counts must agree.
//
// Usage: velmoro2-count-bench [FILE...]: each file a set, one puzzle a line in the line form
// (16, 81, 256 or 625 symbols). Without files, the sets of bench/data.

namespace {

struct Puzzle
{
    int base = 3;
    std::vector<int> digits; // row by row, 0 for an empty cell
    std::string line; // as read
};

std::vector<Puzzle> readSet(const std::string& path)
{
    std::vector<Puzzle> puzzles;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        Puzzle puzzle;
        for (const int base : { 2, 3, 4, 5 }) {
            if (line.size() == std::size_t(base * base * base * base))
                puzzle.base = base;
        }
        if (line.size() != std::size_t(puzzle.base * puzzle.base * puzzle.base * puzzle.base))
            continue;
        for (const char symbol : line)
            puzzle.digits.push_back(std::max(0, digitOfSymbol(static_cast<unsigned char>(symbol))));
        puzzle.line = line;
        puzzles.push_back(std::move(puzzle));
    }
    return puzzles;
}

double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A solver under test: the solutions it finds up to two.
using Counter = std::function<int(const Puzzle&)>;

int velmoro2(const Puzzle& puzzle)
{
    const search::SolutionCount count = search::countSolutions(
        puzzle.base, puzzle.digits, 2, std::numeric_limits<std::uint64_t>::max());
    return int(count.solutions);
}

int qqwingCount(const Puzzle& puzzle)
{
    qqwing::SudokuBoard board;
    std::vector<int> digits = puzzle.digits; // qqwing takes them unconst
    board.setPuzzle(digits.data());
    return board.countSolutionsLimited();
}

#if VELMORO2_BENCH_CADICAL
// One variable a digit of an open cell, for the digits that no given of its units holds; every
// open cell holds one of them, and every unit each digit it lacks once. Building the formula is
// part of the time, as it is part of the answer.
int cadicalCount(const Puzzle& puzzle)
{
    const int base = puzzle.base;
    const int side = base * base;
    const auto unitCell = [base, side](int kind, int unit, int k) {
        if (kind == 0)
            return unit * side + k;
        if (kind == 1)
            return k * side + unit;
        return (unit / base * base + k / base) * side + unit % base * base + k % base;
    };
    // The digits given in a unit, a bit each.
    const auto heldBy = [&](int kind, int unit) {
        std::uint32_t held = 0;
        for (int k = 0; k < side; ++k) {
            const int digit = puzzle.digits[std::size_t(unitCell(kind, unit, k))];
            held |= digit > 0 ? std::uint32_t(1) << (digit - 1) : 0;
        }
        return held;
    };
    // The digits the givens leave to each cell; a cell given a digit has none.
    std::vector<std::uint32_t> open(std::size_t(side * side), (std::uint32_t(1) << side) - 1);
    for (int kind = 0; kind < 3; ++kind) {
        for (int unit = 0; unit < side; ++unit) {
            const std::uint32_t held = heldBy(kind, unit);
            for (int k = 0; k < side; ++k) {
                const int cell = unitCell(kind, unit, k);
                open[std::size_t(cell)] &= puzzle.digits[std::size_t(cell)] > 0 ? 0 : ~held;
            }
        }
    }
    const auto variable = [side](int cell, int digit) { return cell * side + digit + 1; };
    CaDiCaL::Solver solver;
    solver.set("quiet", 1);
    const auto exactlyOne = [&solver](const std::vector<int>& group) {
        for (const int literal : group)
            solver.add(literal);
        solver.add(0);
        for (std::size_t a = 0; a < group.size(); ++a) {
            for (std::size_t b = a + 1; b < group.size(); ++b) {
                solver.add(-group[a]);
                solver.add(-group[b]);
                solver.add(0);
            }
        }
    };
    std::vector<int> group;
    for (int cell = 0; cell < side * side; ++cell) {
        if (puzzle.digits[std::size_t(cell)] > 0)
            continue;
        group.clear();
        for (int digit = 0; digit < side; ++digit) {
            if ((open[std::size_t(cell)] >> digit) & 1)
                group.push_back(variable(cell, digit));
        }
        exactlyOne(group);
    }
    for (int kind = 0; kind < 3; ++kind) {
        for (int unit = 0; unit < side; ++unit) {
            const std::uint32_t held = heldBy(kind, unit);
            for (int digit = 0; digit < side; ++digit) {
                if ((held >> digit) & 1)
                    continue;
                group.clear();
                for (int k = 0; k < side; ++k) {
                    const int cell = unitCell(kind, unit, k);
                    if ((open[std::size_t(cell)] >> digit) & 1)
                        group.push_back(variable(cell, digit));
                }
                exactlyOne(group);
            }
        }
    }
    int found = 0;
    while (found < 2 && solver.solve() == 10) {
        ++found;
        // Read first: adding a clause leaves the satisfied state.
        group.clear();
        for (int cell = 0; cell < side * side; ++cell) {
            for (int digit = 0; digit < side; ++digit) {
                if (((open[std::size_t(cell)] >> digit) & 1)
                    && solver.val(variable(cell, digit)) > 0)
                    group.push_back(-variable(cell, digit));
            }
        }
        for (const int literal : group)
            solver.add(literal);
        solver.add(0);
    }
    return found;
}
#endif

#if VELMORO2_BENCH_TDOKU
int tdokuCount(const Puzzle& puzzle)
{
    std::string input = puzzle.line;
    for (char& symbol : input) {
        if (symbol == '0')
            symbol = '.';
    }
    char solution[82] = {};
    std::size_t guesses = 0;
    return int(TdokuSolverDpllTriadSimd(input.c_str(), 2, 0, solution, &guesses));
}
#endif

struct Timing
{
    std::vector<double> perPuzzle; // processor seconds, the mean of the passes
    std::vector<int> counts;
    double cpu = 0; // the set once, processor seconds
    double wall = 0;
};

// Passes over the set until a quarter of a second of processor time is spent, at least one.
Timing timeSet(const std::vector<Puzzle>& puzzles, const Counter& count)
{
    Timing timing;
    timing.perPuzzle.assign(puzzles.size(), 0);
    timing.counts.assign(puzzles.size(), 0);
    int passes = 0;
    double spent = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    while (passes == 0 || spent < 0.25) {
        for (std::size_t index = 0; index < puzzles.size(); ++index) {
            const double start = threadSeconds();
            timing.counts[index] = count(puzzles[index]);
            const double took = threadSeconds() - start;
            timing.perPuzzle[index] += took;
            spent += took;
        }
        ++passes;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    for (double& each : timing.perPuzzle)
        each /= passes;
    timing.cpu = spent / passes;
    timing.wall = wall.count() / passes;
    return timing;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Micro or milliseconds, whichever reads better for the set.
std::string figure(double seconds, bool milli)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", milli ? seconds * 1e3 : seconds * 1e6);
    return text;
}

void benchSet(const std::string& path)
{
    const std::vector<Puzzle> puzzles = readSet(path);
    if (puzzles.empty()) {
        std::printf("%s: no puzzles read\n", path.c_str());
        return;
    }
    const int base = puzzles.front().base;
    struct Peer
    {
        const char* name;
        Counter count;
    };
    std::vector<Peer> peers { { "velmoro2", velmoro2 } };
    if (base == 3)
        peers.push_back({ "qqwing", qqwingCount });
#if VELMORO2_BENCH_TDOKU
    if (base == 3)
        peers.push_back({ "tdoku", tdokuCount });
#endif
#if VELMORO2_BENCH_CADICAL
    peers.push_back({ "cadical", cadicalCount });
#endif

    std::vector<Timing> timings;
    for (const Peer& peer : peers)
        timings.push_back(timeSet(puzzles, peer.count));
    const bool milli = median(timings.front().perPuzzle) > 1e-3;
    std::printf("\n%s: %zu puzzles, %d x %d; per puzzle in %s of CPU, set in ms\n", path.c_str(),
        puzzles.size(), base * base, base * base, milli ? "ms" : "us");
    std::printf("%-9s %9s %9s %9s %9s %9s %12s %10s\n", "solver", "mean", "median", "max",
        "set CPU", "set wall", "mean ratio", "counts");
    const Timing& ours = timings.front();
    for (std::size_t p = 0; p < peers.size(); ++p) {
        const Timing& timing = timings[p];
        double sum = 0;
        for (const double each : timing.perPuzzle)
            sum += each;
        int differ = 0;
        for (std::size_t index = 0; index < puzzles.size(); ++index)
            differ += timing.counts[index] != ours.counts[index];
        char ratio[32];
        std::snprintf(ratio, sizeof ratio, "%.2fx", timing.cpu / ours.cpu);
        std::printf("%-9s %9s %9s %9s %9.1f %9.1f %12s %10s\n", peers[p].name,
            figure(sum / double(puzzles.size()), milli).c_str(),
            figure(median(timing.perPuzzle), milli).c_str(),
            figure(*std::max_element(timing.perPuzzle.begin(), timing.perPuzzle.end()), milli)
                .c_str(),
            timing.cpu * 1e3, timing.wall * 1e3, ratio,
            differ ? (std::to_string(differ) + " differ").c_str() : "agree");
    }
}

}

int main(int argc, char** argv)
{
    std::printf("velmoro2-count-bench, %s, built %s; ratio = the solver's CPU time over "
                "velmoro2's on the set\n",
        compiler(), VELMORO2_BUILD_TYPE);
    std::vector<std::string> sets(argv + 1, argv + argc);
    if (sets.empty()) {
        for (const char* const file : { "qqwing-simple-2000.txt", "qqwing-easy-2000.txt",
                 "qqwing-intermediate-2000.txt", "qqwing-expert-2000.txt", "blanked-16x16-100.txt",
                 "minimal-16x16-30.txt", "generated-16x16-intersections-30.txt",
                 "generated-16x16-subsets-30.txt", "generated-25x25-intersections-30.txt",
                 "generated-25x25-subsets-30.txt", "blanked-25x25-10.txt" })
            sets.push_back(std::string(VELMORO2_BENCH_DATA) + "/" + file);
    }
    for (const std::string& set : sets)
        benchSet(set);
    return 0;
}
