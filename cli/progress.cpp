// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress.h"

#include "output.h"

#include <QByteArray>

namespace {

constexpr qint64 firstDrawAfterMs = 300;
constexpr qint64 redrawAfterMs = 100;
constexpr qsizetype barWidth = 40;

}

Progress::Progress(qsizetype puzzles)
    : enabled(puzzles > 1 && isTerminal(Stream::Err))
    , total(puzzles)
{
    clock.start();
}

void Progress::advance(qsizetype finished)
{
    done += finished;
    if (!enabled || done >= total)
        return;
    const qint64 now = clock.elapsed();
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
    const qsizetype filled = barWidth * done / total;
    QByteArray line = "\r[";
    line += QByteArray(filled, '#');
    line += QByteArray(barWidth - filled, '.');
    line += "] ";
    line += QByteArray::number(done);
    line += '/';
    line += QByteArray::number(total);
    line += " puzzles\033[K";
    writeAll(Stream::Err, line);
    shown = true;
}
