// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compiler.h"

#include "board/board.h"
#include "board/symbols.h"
#include "rules/ladder.h"
#include "search/search.h"
#include "solver/steplog.h"

#include <qqwing.hpp>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

// The ladder's throughput and soundness.
//
// Throughput: the companion's rate and explain on each set, one thread, beside qqwing's own
// rating of the same puzzles (its logic solve with the history that grades it) in the same run.
// The companion runs as a child process, so its figures are the whole command, reading and
// writing included: processor time (user and system) of the child, and wall time.
//
// Soundness: every step of the ladder's walks, from the givens as rate walks and from where the
// engine stops as explain walks, replayed against the one solution: no digit placed that the
// solution does not hold, no candidate removed that it does. The puzzles are the sets given and
// as many qqwing puzzles as asked, half expert and half intermediate, made here by qqwing's
// library in worker processes with fixed seeds, so a run can be repeated.
//
// Usage: velmoro2-ladder-bench [--replay N] [--workers K] [--speed FILE]... [FILE...]
//   --speed FILE  a set to time; without any, bench/data's qqwing expert file
//   --replay N    replay N generated puzzles as well as the FILEs (default 0)
//   --workers K   processes that generate them (default 6)
// Every file holds one puzzle a line in the line form; a line's first word of 81 symbols is
// taken, so the puzzle bank's "id puzzle rating" lines read as they are.

namespace {

struct Puzzle
{
    std::vector<int> digits; // row by row, 0 for an empty cell
};

// The first word of the line that is a 9 x 9 puzzle, if any.
bool parseLine(const std::string& line, Puzzle& puzzle)
{
    size_t start = 0;
    while (start < line.size()) {
        const size_t end = std::min(line.find_first_of(" \t\r\n", start), line.size());
        if (end - start == 81) {
            puzzle.digits.clear();
            for (size_t index = start; index < end; ++index)
                puzzle.digits.push_back(
                    std::max(0, digitOfSymbol(static_cast<unsigned char>(line[index]))));
            return true;
        }
        start = end + 1;
    }
    return false;
}

std::vector<Puzzle> readSet(const std::string& path)
{
    std::vector<Puzzle> puzzles;
    std::ifstream in(path);
    std::string line;
    Puzzle puzzle;
    while (std::getline(in, line))
        if (parseLine(line, puzzle))
            puzzles.push_back(puzzle);
    return puzzles;
}

double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Timing
{
    double cpu = 0;
    double wall = 0;
};

// Runs the companion on the file, its output thrown away; the child's processor time.
Timing timeCompanion(const char* command, const std::string& path)
{
    std::fflush(stdout);
    const double start = wallSeconds();
    const pid_t child = fork();
    if (child == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
            _exit(127);
        execl(VELMORO2_CLI, VELMORO2_CLI, command, "--jobs", "1", path.c_str(),
            static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    wait4(child, &status, 0, &usage);
    Timing timing;
    timing.wall = wallSeconds() - start;
    timing.cpu = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) * 1e-6
        + double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) * 1e-6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127)
        std::fprintf(stderr, "%s %s did not run\n", VELMORO2_CLI, command);
    return timing;
}

// qqwing's grade of each puzzle; the puzzles it could grade are counted in graded.
Timing timeQqwingRating(const std::vector<Puzzle>& puzzles, int& graded)
{
    const double cpu = threadSeconds();
    const double wall = wallSeconds();
    graded = 0;
    for (const Puzzle& puzzle : puzzles) {
        qqwing::SudokuBoard board;
        std::vector<int> digits = puzzle.digits; // qqwing takes them unconst
        board.setRecordHistory(true);
        board.setPuzzle(digits.data());
        board.solve();
        graded += board.getDifficulty() != qqwing::SudokuBoard::UNKNOWN ? 1 : 0;
    }
    return { threadSeconds() - cpu, wallSeconds() - wall };
}

void reportSpeed(const std::string& path)
{
    const std::vector<Puzzle> puzzles = readSet(path);
    if (puzzles.empty()) {
        std::printf("%s: no puzzles\n", path.c_str());
        return;
    }
    const double count = double(puzzles.size());
    int graded = 0;
    const Timing qqwingTime = timeQqwingRating(puzzles, graded);
    std::printf("%s: %zu puzzles, %d graded by qqwing\n", path.c_str(), puzzles.size(), graded);
    std::printf("  %-16s %10s %10s %12s %12s\n", "", "CPU s", "wall s", "CPU /s", "x qqwing CPU");
    const auto row = [&](const char* name, const Timing& timing) {
        std::printf("  %-16s %10.3f %10.3f %12.0f %12.2f\n", name, timing.cpu, timing.wall,
            count / timing.cpu, timing.cpu / qqwingTime.cpu);
    };
    row("rate", timeCompanion("rate", path));
    row("explain", timeCompanion("explain", path));
    row("qqwing rating", qqwingTime);
}

// qqwing's puzzles of one difficulty, made by workers that each seed its random numbers.
std::vector<Puzzle> generate(
    int count, qqwing::SudokuBoard::Difficulty difficulty, int workers, unsigned seed)
{
    // Each worker writes to a file of its own, read once they have all ended: through pipes
    // read one after the other, the workers would wait on each other.
    std::vector<FILE*> files;
    std::vector<pid_t> children;
    for (int worker = 0; worker < workers; ++worker) {
        const int share = count / workers + (worker < count % workers ? 1 : 0);
        FILE* file = std::tmpfile();
        if (file == nullptr)
            break;
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            std::srand(seed + unsigned(worker));
            for (int made = 0; made < share;) {
                qqwing::SudokuBoard board;
                board.setRecordHistory(true);
                board.generatePuzzle();
                board.solve();
                if (board.getDifficulty() != difficulty)
                    continue;
                const int* cells = board.getPuzzle();
                for (int cell = 0; cell < 81; ++cell)
                    std::fputc(cells[cell] ? '0' + cells[cell] : '.', file);
                std::fputc('\n', file);
                ++made;
            }
            std::fflush(file);
            _exit(0);
        }
        files.push_back(file);
        children.push_back(child);
    }
    for (const pid_t child : children)
        waitpid(child, nullptr, 0);
    std::vector<Puzzle> puzzles;
    char buffer[128];
    for (FILE* in : files) {
        std::rewind(in);
        Puzzle puzzle;
        while (std::fgets(buffer, sizeof buffer, in))
            if (parseLine(std::string(buffer), puzzle))
                puzzles.push_back(puzzle);
        std::fclose(in);
    }
    return puzzles;
}

struct Replay
{
    long puzzles = 0; // replayed: those with one solution
    long steps = 0;
    long bad = 0;
};

// Checks every step of the walk against the solution; prints the bad ones.
void replayWalk(rules::Grid& grid, const std::vector<int>& solution, const Puzzle& puzzle,
    const char* from, Replay& replay)
{
    rules::walk(grid, rules::Limits { RuleSet::forcing, true },
        [&](const rules::Step& step, const rules::Grid&) {
            ++replay.steps;
            bool wrong = step.cell >= 0 && solution[size_t(step.cell)] != step.digit;
            for (const rules::Removal& removal : step.removals)
                wrong = wrong || ((removal.digits >> solution[size_t(removal.cell)]) & 1) != 0;
            if (!wrong)
                return;
            ++replay.bad;
            std::string line;
            for (const int digit : puzzle.digits)
                line += digit ? char('0' + digit) : '.';
            std::printf("bad step from %s: %s  %s  %s\n", from, line.c_str(),
                rules::changeText(step, 9).c_str(), step.reason.c_str());
        });
}

void replayPuzzle(const Puzzle& puzzle, Replay& replay)
{
    const search::SolutionCount count
        = search::countSolutions(3, puzzle.digits, 2, std::numeric_limits<std::uint64_t>::max());
    if (count.solutions != 1)
        return;
    std::vector<int> solution = puzzle.digits;
    search::SearchRandom random(1);
    search::fillRandomly(3, solution, random, std::numeric_limits<std::uint64_t>::max());
    ++replay.puzzles;
    const Board board = Board::fromDigits(3, puzzle.digits);
    rules::Grid fromGivens(board);
    replayWalk(fromGivens, solution, puzzle, "the givens", replay);
    Board stopped = board;
    Board::Rows rows = stopped.rows();
    solveWith(rows.matrix(), 3, RuleSet::subsets);
    rules::Grid fromEngine(Board::fromRows(rows.matrix(), 3));
    replayWalk(fromEngine, solution, puzzle, "the engine's stop", replay);
}

}

int main(int argc, char** argv)
{
    std::vector<std::string> speedSets;
    std::vector<std::string> replaySets;
    int generated = 0;
    int workers = 6;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--replay" && index + 1 < argc)
            generated = std::atoi(argv[++index]);
        else if (argument == "--workers" && index + 1 < argc)
            workers = std::max(1, std::atoi(argv[++index]));
        else if (argument == "--speed" && index + 1 < argc)
            speedSets.push_back(argv[++index]);
        else
            replaySets.push_back(argument);
    }
    if (speedSets.empty())
        speedSets.push_back(VELMORO2_BENCH_DATA "/qqwing-expert-2000.txt");
    std::printf("velmoro2 ladder, %s build, %s\n", VELMORO2_BUILD_TYPE, compiler());
    for (const std::string& path : speedSets)
        reportSpeed(path);

    std::vector<Puzzle> puzzles;
    for (const std::string& path : replaySets) {
        const std::vector<Puzzle> set = readSet(path);
        std::printf("replay set %s: %zu puzzles\n", path.c_str(), set.size());
        puzzles.insert(puzzles.end(), set.begin(), set.end());
    }
    if (generated > 0) {
        const double wall = wallSeconds();
        std::vector<Puzzle> expert
            = generate(generated - generated / 2, qqwing::SudokuBoard::EXPERT, workers, 1000);
        std::vector<Puzzle> intermediate
            = generate(generated / 2, qqwing::SudokuBoard::INTERMEDIATE, workers, 2000);
        std::set<std::vector<int>> distinct;
        for (const Puzzle& puzzle : expert)
            distinct.insert(puzzle.digits);
        for (const Puzzle& puzzle : intermediate)
            distinct.insert(puzzle.digits);
        std::printf("generated %zu expert, %zu intermediate qqwing puzzles (%zu distinct) in "
                    "%.0f s wall\n",
            expert.size(), intermediate.size(), distinct.size(), wallSeconds() - wall);
        puzzles.insert(puzzles.end(), expert.begin(), expert.end());
        puzzles.insert(puzzles.end(), intermediate.begin(), intermediate.end());
    }
    if (puzzles.empty())
        return 0;
    const double cpu = threadSeconds();
    const double wall = wallSeconds();
    Replay replay;
    for (const Puzzle& puzzle : puzzles)
        replayPuzzle(puzzle, replay);
    std::printf("replayed %ld puzzles with one solution of %zu, %ld steps in %.1f s CPU, %.1f s "
                "wall: %ld bad steps\n",
        replay.puzzles, puzzles.size(), replay.steps, threadSeconds() - cpu, wallSeconds() - wall,
        replay.bad);
    return replay.bad == 0 ? 0 : 1;
}
