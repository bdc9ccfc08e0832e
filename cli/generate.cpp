// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// generate: makes new puzzles, each with one solution, that need the rules asked.

#include "batch.h"
#include "commands.h"
#include "options.h"
#include "output.h"
#include "progress.h"

#include "board/board.h"
#include "generator/generator.h"
#include "text/fileform.h"
#include "text/lineform.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <random>

namespace {

// The random state of puzzle number index: seed_seq's mixing is fixed by the standard, so the
// states, and with them the puzzles, are the same on every build and for any number of threads.
search::SearchRandom randomFor(std::uint64_t seed, std::uint64_t index)
{
    std::seed_seq sequence { std::uint32_t(seed), std::uint32_t(seed >> 32), std::uint32_t(index),
        std::uint32_t(index >> 32) };
    return search::SearchRandom(sequence);
}

std::uint64_t freshSeed()
{
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device();
}

void appendPuzzle(const Options& options, const Board& board, QByteArray& out)
{
    if (options.form == OutputForm::File) {
        writePuzzleFile(board, out);
        return;
    }
    writeLineForm(board, out);
    out += '\n';
}

}

int generateCommand(const Options& options)
{
    const std::uint64_t seed = options.seed ? *options.seed : freshSeed();
    const generator::Request request { options.base, options.rules, options.symmetry };
    // The lowest number of a puzzle that could not be made: the run ends there, so the puzzles
    // after it are not worth the work. Those before it are all made, and none after it is
    // printed, so the output never depends on how the threads shared the work.
    std::atomic<qsizetype> firstFailure = std::numeric_limits<qsizetype>::max();
    const auto makePuzzle = [&](qsizetype index, QByteArray& out, QByteArray& err) {
        if (index > firstFailure)
            return Outcome::NotSolvable;
        search::SearchRandom random = randomFor(seed, std::uint64_t(index));
        const std::optional<Board> puzzle = generator::generatePuzzle(request, random);
        if (!puzzle) {
            for (qsizetype failure = firstFailure;
                 index < failure && !firstFailure.compare_exchange_weak(failure, index);) { }
            const int side = options.base * options.base;
            err += QStringLiteral("velmoro2-cli: no %1 x %1 puzzle that needs %2 found in %3 "
                                  "full boards\n")
                       .arg(side)
                       .arg(QString::fromUtf8(nameOf(options.rules)))
                       .arg(generator::boardsPerPuzzle)
                       .toUtf8();
            return Outcome::NotSolvable;
        }
        appendPuzzle(options, *puzzle, out);
        return Outcome::Solvable;
    };

    // The bar measures the puzzles made, in place of the bytes of the inputs read.
    Progress progress(true, qint64(options.count));
    qint64 delivered = 0;
    bool failed = false;
    Batch batch(options.jobs, [&](const Printed& printed) {
        if (failed)
            return;
        // The puzzles after a failure were skipped unprinted.
        failed = std::find(printed.outcomes.begin(), printed.outcomes.end(), Outcome::NotSolvable)
            != printed.outcomes.end();
        progress.erase();
        writeAll(Stream::Out, printed.out);
        writeAll(Stream::Err, printed.err);
        delivered += qint64(printed.outcomes.size());
        progress.advance(qsizetype(printed.outcomes.size()), delivered);
    });
    const auto noFailure
        = [&] { return firstFailure == std::numeric_limits<qsizetype>::max() && !outputFailed(); };
    for (std::uint64_t puzzle = 0; puzzle < options.count && noFailure(); ++puzzle) {
        const auto index = qsizetype(puzzle);
        batch.add([&makePuzzle, index](Printed& printed) {
            printed.outcomes.push_back(makePuzzle(index, printed.out, printed.err));
        });
    }
    batch.finish();
    progress.erase();
    return finalStatus(failed ? 1 : 0);
}
