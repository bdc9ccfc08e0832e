// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch.h"
#include "generatecommand.h"
#include "input.h"
#include "options.h"
#include "output.h"
#include "progress.h"
#include "puzzlejob.h"
#include "stats.h"

#include <QElapsedTimer>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr int outputFailedStatus = 2;

}

int main(int argc, char* argv[])
{
    QElapsedTimer clock;
    clock.start();
    const std::variant<Options, EarlyExit> parsed = parseOptions(argc, argv);
    if (const auto* early = std::get_if<EarlyExit>(&parsed)) {
        writeAll(Stream::Out, early->out);
        writeAll(Stream::Err, early->err);
        return early->status;
    }
    const Options& options = std::get<Options>(parsed);
    if (options.command == Command::Generate)
        return runGenerate(options);

    std::vector<Input> inputs;
    inputs.reserve(size_t(options.inputs.size()));
    for (const QString& argument : options.inputs)
        inputs.push_back(readInput(argument));
    std::vector<Task> tasks;
    for (size_t index = 0; index < inputs.size(); ++index)
        addTasks(inputs[index], int(index), tasks);

    Progress progress(qsizetype(tasks.size()));
    Stats stats;
    const bool outIsTerminal = isTerminal(Stream::Out);
    bool outFailed = false;
    int outError = 0;
    runBatch(
        qsizetype(tasks.size()), options.jobs,
        [&](qsizetype index, QByteArray& out, QByteArray& err) {
            const Task& task = tasks[size_t(index)];
            return runTask(options, inputs[size_t(task.input)], task, out, err);
        },
        [&](const Printed& printed) {
            if (!printed.err.isEmpty() || (outIsTerminal && !printed.out.isEmpty()))
                progress.erase();
            if (!outFailed && !writeAll(Stream::Out, printed.out)) {
                outFailed = true;
                outError = errno;
            }
            writeAll(Stream::Err, printed.err);
            for (const Outcome outcome : printed.outcomes)
                stats.count(outcome);
            progress.advance(qsizetype(printed.outcomes.size()));
        });
    progress.erase();

    if (options.stats)
        writeAll(Stream::Err, stats.summary(options.command, clock.nsecsElapsed()));
    if (outFailed) {
        writeAll(Stream::Err,
            QByteArray("velmoro2-cli: cannot write the output: ") + std::strerror(outError) + '\n');
        return outputFailedStatus;
    }
    return stats.exitStatus();
}
