// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "verdict.h"

#include <QByteArray>

#include <functional>
#include <vector>

// What a run of consecutive tasks printed, and the outcome of each of them.
struct Printed
{
    QByteArray out;
    QByteArray err;
    std::vector<Outcome> outcomes;
};

// Works on one task, appending what it prints; it may run on any of the batch's threads.
using TaskRunner = std::function<Outcome(qsizetype task, QByteArray& out, QByteArray& err)>;
// Takes what the tasks printed, on the thread that runs the batch.
using Delivery = std::function<void(const Printed& printed)>;

// Runs the tasks 0..count-1 on the given number of threads and delivers what they print in
// the tasks' order, however the threads share the work. One job runs everything on the
// calling thread.
void runBatch(qsizetype count, int jobs, const TaskRunner& run, const Delivery& deliver);
