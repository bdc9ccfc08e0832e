// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress.h"

#include "output.h"

#include <QByteArray>

namespace {

// Shows on standard error how far a batch has come. The counts are kept even while drawing is
// disabled, and a clock started at construction decides when the line may appear.
constexpr qint64 firstDrawAfterMs = 300;
constexpr qint64 redrawAfterMs = 100;
constexpr qint64 barWidth = 40;

}

Progress::Progress(bool wanted, qint64 inputBytes)
    : enabled(wanted && isTerminal(Stream::Err))
    , totalBytes(inputBytes)
{
    clock.start();
}

void Progress::advance(qsizetype finished, qint64 bytes)
{
    done += finished;
    bytesDone = bytes;
    if (!enabled)
        return;
    const qint64 now = clock.elapsed();
    // After an erase, shown is false, so the next call redraws without waiting out the 100 ms.
    if (now < firstDrawAfterMs || (shown && now - lastDrawn < redrawAfterMs))
        return;
    lastDrawn = now;
    draw();
}

void Progress::erase()
{
    if (!shown)
        return;
    writeAll(Stream::Err, "\r\033[K");
    shown = false;
}

void Progress::draw()
{
    QByteArray line = "\r";
    if (totalBytes > 0) {
        // 500 of 2000 bytes fill 10 of 40 places; the cap keeps the dots' count from going
        // negative.
        const qint64 filled = std::min(barWidth, barWidth * bytesDone / totalBytes);
        line += '[';
        line += QByteArray(filled, '#');
        line += QByteArray(barWidth - filled, '.');
        line += "] ";
    }
    line += QByteArray::number(done);
    line += " puzzles\033[K";
    writeAll(Stream::Err, line);
    shown = true;
}
