// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats.h"

#include "options.h"

#include <QString>
#include <QStringList>

int Stats::exitStatus() const
{
    if (of(Outcome::BadInput) > 0)
        return 2;
    return of(Outcome::NotSolvable) + of(Outcome::NoSolution) > 0 ? 1 : 0;
}

QByteArray Stats::summary(const Command& command, qint64 elapsedNanoseconds) const
{
    const qsizetype read = of(Outcome::Complete) + of(Outcome::Solvable) + of(Outcome::NotSolvable)
        + of(Outcome::NoSolution);
    const double seconds = double(elapsedNanoseconds) / 1e9;
    const double rate = seconds > 0 ? double(read) / seconds : 0;
    QString text
        = QStringLiteral("puzzles read: %1, bad inputs: %2\n").arg(read).arg(of(Outcome::BadInput));
    QStringList verdicts;
    for (const Outcome outcome :
        { Outcome::Complete, Outcome::Solvable, Outcome::NotSolvable, Outcome::NoSolution }) {
        // Counting tells a full board from a puzzle only by its givens, and a puzzle without
        // solution is one of its "none", so it has neither "complete" nor "no solution".
        if (!command.tellsCompleteAndNoSolution
            && (outcome == Outcome::Complete || outcome == Outcome::NoSolution))
            continue;
        verdicts << QStringLiteral("%1: %2")
                        .arg(QLatin1String(verdictWords(command, outcome)))
                        .arg(of(outcome));
    }
    text += verdicts.join(QStringLiteral(", ")) + QLatin1Char('\n');
    text += QStringLiteral("elapsed: %1 s, %2 puzzles per second\n")
                .arg(seconds, 0, 'f', 3)
                .arg(qRound64(rate));
    return text.toUtf8();
}
