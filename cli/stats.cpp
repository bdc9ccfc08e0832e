// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats.h"

#include <QString>

int Stats::exitStatus() const
{
    if (of(Outcome::BadInput) > 0)
        return 2;
    return of(Outcome::NotSolvable) > 0 ? 1 : 0;
}

QByteArray Stats::summary(Command command, qint64 elapsedNanoseconds) const
{
    const qsizetype read = of(Outcome::Complete) + of(Outcome::Solvable) + of(Outcome::NotSolvable);
    const double seconds = double(elapsedNanoseconds) / 1e9;
    const double rate = seconds > 0 ? double(read) / seconds : 0;
    QString text
        = QStringLiteral("puzzles read: %1, bad inputs: %2\n").arg(read).arg(of(Outcome::BadInput));
    for (const Outcome outcome : { Outcome::Complete, Outcome::Solvable, Outcome::NotSolvable }) {
        // Counting tells a full board from a puzzle only by its givens, so it has no "complete".
        if (command == Command::Count && outcome == Outcome::Complete)
            continue;
        text += QStringLiteral("%1: %2")
                    .arg(QLatin1String(verdictWords(command, outcome)))
                    .arg(of(outcome));
        text += outcome == Outcome::NotSolvable ? QStringLiteral("\n") : QStringLiteral(", ");
    }
    text += QStringLiteral("elapsed: %1 s, %2 puzzles per second\n")
                .arg(seconds, 0, 'f', 3)
                .arg(qRound64(rate));
    return text.toUtf8();
}
