// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>

// A progress line on the last line of standard error: the puzzles done and, when the size of
// the inputs is known, a bar for the share of them read. It is drawn only when standard error
// is a terminal that nobody types puzzles on, and only once a batch has run for a moment, so
// short runs and redirected output never see it.
class Progress
{
public:
    // totalBytes is the size of all inputs, or -1 when some input is a pipe or a terminal.
    Progress(bool wanted, qint64 totalBytes);

    // Counts finished puzzles, with the bytes of the inputs read up to the last of them, and
    // draws the line when it is due.
    void advance(qsizetype finished, qint64 bytesDone);

    // Takes the line off the terminal before other text is written there; the next advance
    // draws it again.
    void erase();

private:
    void draw();

    bool enabled = false;
    bool shown = false;
    qint64 totalBytes = -1;
    qint64 bytesDone = 0;
    qsizetype done = 0;
    qint64 lastDrawn = 0;
    QElapsedTimer clock;
};
