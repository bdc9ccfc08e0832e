// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzlebatch.h"

#include "batch.h"
#include "output.h"
#include "progress.h"
#include "stats.h"

#include "text/inputsource.h"

#include <QElapsedTimer>

#include <vector>

namespace {

// Puzzles handed to a thread at a time: enough that handing them out costs nothing beside
// solving them, few enough that the threads end together.
constexpr size_t puzzlesPerPiece = 128;

// One input of unknown size makes the whole total unknown. Progress draws its bar only for totals
// above 0, so -1 leaves just the puzzle count.
qint64 totalInputSize(const QByteArrayList& arguments)
{
    qint64 total = 0;
    for (const QByteArray& argument : arguments) {
        const qint64 size = inputSize(argument);
        if (size < 0)
            return -1;
        total += size;
    }
    return total;
}

// A fault, or a note for a line skipped, with --verbose; no outcome for a skipped line.
std::optional<Outcome> tell(
    const Options& options, const QByteArray& label, const InputItem& item, QByteArray& err)
{
    switch (item.kind) {
    case InputItem::Kind::Fault:
        appendMessage(err, label, item.line, item.what);
        return Outcome::BadInput;
    case InputItem::Kind::Comment:
        if (options.verbose)
            appendMessage(err, label, item.line, QStringLiteral("skipped a comment"));
        // Returning nothing keeps skipped lines out of the statistics and out of the number of
        // puzzles done, while a fault counts in both.
        return std::nullopt;
    case InputItem::Kind::Text:
        if (options.verbose) {
            appendMessage(err, label, item.line,
                QStringLiteral("skipped \"%1\": text, not a puzzle").arg(item.what));
        }
        return std::nullopt;
    case InputItem::Kind::Puzzle:
        break;
    }
    // Not reached from runOnPuzzles, which hands puzzles to work instead.
    return std::nullopt;
}

}

QByteArray placeOf(const QByteArray& label, qint64 line)
{
    return label + ':' + QByteArray::number(line);
}

void appendMessage(QByteArray& err, const QByteArray& label, qint64 line, const QString& what)
{
    err += line > 0 ? placeOf(label, line) : label;
    err += ": ";
    err += what.toUtf8();
    err += '\n';
}

// Reads the inputs here and gives them to the batch in pieces. Each piece fills one Printed with
// its text, its outcomes and the input position; the callback below passes the text on, counts the
// outcomes and moves the progress line.
int runOnPuzzles(const Options& options, PuzzleWork work, const OutTaker& take)
{
    QElapsedTimer clock;
    clock.start();
    // Someone typing puzzles at a terminal would see the bar drawn over the line they type.
    const bool typing = options.inputs.contains("-") && inputIsTerminal();
    Progress progress(!typing, totalInputSize(options.inputs));
    Stats stats;
    const bool outIsTerminal = isTerminal(Stream::Out);
    Batch batch(options.jobs, [&](const Printed& printed) {
        // The progress line must go before text lands on the same terminal. Standard output sent
        // to a file or pipe does not disturb it, so the line then stays.
        if (!printed.err.isEmpty() || (outIsTerminal && !printed.out.isEmpty()))
            progress.erase();
        if (take)
            take(printed.out);
        else
            writeAll(Stream::Out, printed.out);
        writeAll(Stream::Err, printed.err);
        for (const Outcome outcome : printed.outcomes)
            stats.count(outcome);
        progress.advance(qsizetype(printed.outcomes.size()), printed.inputPosition);
    });

    qint64 inputsBefore = 0;
    for (const QByteArray& argument : options.inputs) {
        InputSource source(argument);
        InputReader::Items items;
        bool more = true;
        while (more && !outputFailed()) {
            more = source.read(items);
            // Positions run on across inputs: 200 bytes into the second input, after a first of
            // 1000, gives 1200. All pieces of one read share the same position.
            const qint64 position = inputsBefore + source.position();
            // Each piece of what was read goes out before the next read, which may wait.
            for (size_t first = 0; first < items.size(); first += puzzlesPerPiece) {
                // 300 items give pieces of 128, 128 and 44.
                const size_t last = std::min(items.size(), first + puzzlesPerPiece);
                // The job owns its items, label and position, because items is cleared and source
                // goes out of scope while jobs may still be waiting. Only options is held by
                // reference, so it must outlive the batch.
                batch.add([&options, work, label = source.label(), position,
                              piece = std::vector(std::make_move_iterator(items.begin() + first),
                                  std::make_move_iterator(items.begin() + last))](
                              Printed& printed) {
                    printed.inputPosition = position;
                    for (const InputItem& item : piece) {
                        const std::optional<Outcome> outcome = item.kind == InputItem::Kind::Puzzle
                            ? work(options, label, item, printed.out, printed.err)
                            : tell(options, label, item, printed.err);
                        if (outcome)
                            printed.outcomes.push_back(*outcome);
                    }
                });
            }
            // The items were moved into the pieces, so only emptied ones are left to drop.
            items.clear();
        }
        inputsBefore += source.position();
        if (outputFailed())
            break;
    }
    // Finishing comes before the erase and the summary, since the callback may still draw the line
    // and add to stats until then.
    batch.finish();
    progress.erase();

    if (options.stats && !outputFailed())
        writeAll(Stream::Err, stats.summary(*options.command, clock.nsecsElapsed()));
    return finalStatus(stats.exitStatus());
}
