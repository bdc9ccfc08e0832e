// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Words for a screen reader that the window shows only as a picture or not at all: the verdict
// after a command, the hint, a paste that could not be read. Each reaches the accessibility
// interface as a notification that appears, which a screen reader speaks at once, wherever the
// keyboard is. The widget has no size, so nothing of it is seen.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget* window);

    // Has the screen reader speak words.
    void announce(const QString& words);

signals:
    // Emitted after each announcement.
    void announced(const QString& words);
};

// Has the screen reader speak words through the announcer of window, if it has one.
void announce(const QWidget* window, const QString& words);
