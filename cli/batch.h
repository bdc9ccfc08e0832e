// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "verdict.h"

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// What a piece of work printed, and the outcome of each puzzle in it.
struct Printed
{
    QByteArray out;
    QByteArray err;
    std::vector<Outcome> outcomes;
    qint64 inputPosition = 0; // bytes of the inputs read up to its last puzzle, for the progress
};

// A piece of work, a few puzzles in a row, that appends what it prints; it may run on any of
// the batch's threads.
using Work = std::function<void(Printed& printed)>;
// Takes what a piece of work printed. Deliveries come one at a time, in the order the work was
// added, each as soon as its work and all work before it are done.
using Delivery = std::function<void(const Printed& printed)>;

// Runs work on the given number of threads while more is still being added, and delivers what
// it printed in the order it was added. One job runs each piece on the calling thread and
// delivers it before add returns. Work waiting to be delivered is bounded: add waits while
// the threads are that far behind. Once a write of the output has failed, work is neither
// taken nor done any more.
class Batch
{
public:
    Batch(int jobs, Delivery deliver);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    void add(Work work);

    // Waits until all work added is done and delivered.
    void finish();

private:
    struct Piece
    {
        Work work;
        Printed printed;
        bool done = false;
    };

    void serve();
    void deliverReady(std::unique_lock<std::mutex>& guard);

    const int jobs;
    const size_t mostPending;
    Delivery deliver;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Piece> pieces; // from the first not yet delivered to the last added
    size_t firstUntaken = 0; // index in pieces of the first piece no thread has taken
    bool delivering = false;
    bool stopping = false;
    int idleThreads = 0;
    std::vector<std::thread> threads;
};
