// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch.h"

#include "output.h"

namespace {

// Enough waiting work that no thread runs dry while one slow piece holds up the delivery,
// little enough that memory stays small whatever the input's size.
constexpr int piecesPerJob = 4;

}

Batch::Batch(int jobCount, Delivery delivery)
    : jobs(jobCount)
    , mostPending(size_t(jobCount) * piecesPerJob)
    , deliver(std::move(delivery))
{ }

Batch::~Batch() { finish(); }

void Batch::add(Work work)
{
    if (outputFailed())
        return;
    if (jobs <= 1) {
        Printed printed;
        work(printed);
        deliver(printed);
        return;
    }
    std::unique_lock guard(lock);
    changed.wait(guard, [this] { return pieces.size() < mostPending; });
    pieces.push_back({ std::move(work), {}, false });
    // A thread is started only when none is free, so a short run starts few of them.
    if (idleThreads == 0 && threads.size() < size_t(jobs))
        threads.emplace_back([this] { serve(); });
    guard.unlock();
    changed.notify_all();
}

void Batch::finish()
{
    {
        std::unique_lock guard(lock);
        changed.wait(guard, [this] { return pieces.empty() && !delivering; });
        stopping = true;
    }
    changed.notify_all();
    for (std::thread& thread : threads)
        thread.join();
    threads.clear();
}

void Batch::serve()
{
    std::unique_lock guard(lock);
    for (;;) {
        ++idleThreads;
        changed.wait(guard, [this] { return stopping || firstUntaken < pieces.size(); });
        --idleThreads;
        if (firstUntaken >= pieces.size())
            return;
        Piece& piece = pieces[firstUntaken++];
        Work work = std::move(piece.work);
        guard.unlock();
        Printed printed;
        // Once the output has failed, nothing more will be printed, so the work is left undone.
        if (!outputFailed())
            work(printed);
        guard.lock();
        // Pieces are only taken off the front once delivered, so this one is still in place.
        piece.printed = std::move(printed);
        piece.done = true;
        if (!delivering)
            deliverReady(guard);
    }
}

void Batch::deliverReady(std::unique_lock<std::mutex>& guard)
{
    delivering = true;
    while (!pieces.empty() && pieces.front().done) {
        const Printed printed = std::move(pieces.front().printed);
        pieces.pop_front();
        --firstUntaken;
        guard.unlock();
        changed.notify_all();
        deliver(printed);
        guard.lock();
    }
    delivering = false;
    changed.notify_all();
}
