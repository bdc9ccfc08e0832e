// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch.h"
#include "inputsource.h"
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
// Puzzles handed to a thread at a time: enough that handing them out costs nothing beside
// solving them, few enough that the threads end together.
constexpr size_t puzzlesPerPiece = 128;

qint64 totalInputSize(const QStringList& arguments)
{
    qint64 total = 0;
    for (const QString& argument : arguments) {
        const qint64 size = inputSize(argument);
        if (size < 0)
            return -1;
        total += size;
    }
    return total;
}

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

    // Someone typing puzzles at a terminal would see the bar drawn over the line they type.
    const bool typing = options.inputs.contains(QStringLiteral("-")) && inputIsTerminal();
    Progress progress(!typing, totalInputSize(options.inputs));
    Stats stats;
    const bool outIsTerminal = isTerminal(Stream::Out);
    bool outFailed = false;
    int outError = 0;
    Batch batch(options.jobs, [&](const Printed& printed) {
        if (!printed.err.isEmpty() || (outIsTerminal && !printed.out.isEmpty()))
            progress.erase();
        if (!outFailed && !writeAll(Stream::Out, printed.out)) {
            outFailed = true;
            outError = errno;
        }
        writeAll(Stream::Err, printed.err);
        for (const Outcome outcome : printed.outcomes)
            stats.count(outcome);
        progress.advance(qsizetype(printed.outcomes.size()), printed.inputPosition);
    });

    qint64 inputsBefore = 0;
    for (const QString& argument : options.inputs) {
        InputSource source(argument);
        InputReader::Items items;
        bool more = true;
        while (more) {
            more = source.read(items);
            const qint64 position = inputsBefore + source.position();
            // Each piece of what was read goes out before the next read, which may wait.
            for (size_t first = 0; first < items.size(); first += puzzlesPerPiece) {
                const size_t last = std::min(items.size(), first + puzzlesPerPiece);
                batch.add(
                    [&options, label = source.label(), position,
                        piece = std::vector(std::make_move_iterator(items.begin() + first),
                            std::make_move_iterator(items.begin() + last))](Printed& printed) {
                        printed.inputPosition = position;
                        for (const InputItem& item : piece) {
                            if (const std::optional<Outcome> outcome
                                = runItem(options, label, item, printed.out, printed.err))
                                printed.outcomes.push_back(*outcome);
                        }
                    });
            }
            items.clear();
        }
        inputsBefore += source.position();
    }
    batch.finish();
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
