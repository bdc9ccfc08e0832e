// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "verdict.h"

#include <QByteArray>

#include <array>

// Counts the outcomes of a batch, for its summary and its exit status.
class Stats
{
public:
    void count(Outcome outcome) { ++counts[size_t(outcome)]; }

    // 2 when any input was bad, otherwise 1 when any puzzle was not solvable or had no
    // solution, otherwise 0.
    int exitStatus() const;

    // Three lines: the puzzles read and the bad inputs; how many of each verdict; the time
    // taken and the puzzles per second.
    QByteArray summary(const Command& command, qint64 elapsedNanoseconds) const;

private:
    qsizetype of(Outcome outcome) const { return counts[size_t(outcome)]; }

    std::array<qsizetype, 5> counts {};
};
