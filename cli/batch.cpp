// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Tasks are handed out in runs: short enough that the threads end together and the progress
// moves, long enough that handing them out and waking the writer costs nothing beside solving.
qsizetype runLength(qsizetype count, int jobs)
{
    return std::clamp<qsizetype>(count / (qsizetype(jobs) * 16), 1, 256);
}

}

void runBatch(qsizetype count, int jobs, const TaskRunner& run, const Delivery& deliver)
{
    const qsizetype length = runLength(count, jobs);
    const qsizetype runs = (count + length - 1) / length;
    const auto runTasks = [&](qsizetype index, Printed& printed) {
        const qsizetype first = index * length;
        const qsizetype last = std::min(count, first + length);
        printed.outcomes.reserve(size_t(last - first));
        for (qsizetype task = first; task < last; ++task)
            printed.outcomes.push_back(run(task, printed.out, printed.err));
    };

    const int threadCount = int(std::min<qsizetype>(jobs, runs));
    if (threadCount <= 1) {
        for (qsizetype index = 0; index < runs; ++index) {
            Printed printed;
            runTasks(index, printed);
            deliver(printed);
        }
        return;
    }

    std::vector<Printed> results(static_cast<size_t>(runs));
    std::vector<bool> done(size_t(runs), false);
    std::mutex lock;
    std::condition_variable finished;
    std::atomic<qsizetype> next { 0 };
    const auto work = [&] {
        for (qsizetype index = next++; index < runs; index = next++) {
            Printed printed;
            runTasks(index, printed);
            {
                const std::lock_guard guard(lock);
                results[size_t(index)] = std::move(printed);
                done[size_t(index)] = true;
            }
            finished.notify_one();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(size_t(threadCount));
    for (int thread = 0; thread < threadCount; ++thread)
        threads.emplace_back(work);

    for (qsizetype index = 0; index < runs; ++index) {
        Printed printed;
        {
            std::unique_lock guard(lock);
            finished.wait(guard, [&] { return done[size_t(index)]; });
            printed = std::move(results[size_t(index)]);
        }
        deliver(printed);
    }
    for (std::thread& thread : threads)
        thread.join();
}
