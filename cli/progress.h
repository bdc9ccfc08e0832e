// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>

// A progress bar on the last line of standard error, drawn only when standard error is a
// terminal and only once a batch has run for a moment, so short runs and redirected output
// never see it.
class Progress
{
public:
    explicit Progress(qsizetype total);

    // Counts finished puzzles and draws the bar when it is due.
    void advance(qsizetype finished);

    // Takes the bar off the terminal before other text is written there; the next advance
    // draws it again.
    void erase();

private:
    void draw();

    bool enabled = false;
    bool shown = false;
    qsizetype total = 0;
    qsizetype done = 0;
    qint64 lastDrawn = 0;
    QElapsedTimer clock;
};
