// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Watches for modal widgets while it lives and hands each one to a handler, which must close
// it. A command that opens a dialog blocks inside the dialog's own event loop; the watcher's
// timer still runs there, so the test can look at the dialog and close it instead of hanging.
// Without a handler, every modal widget is simply closed and counted.
//
// The handler runs from the event loop, not inside the timer's own callback, so a modal it
// opens in turn (a warning from the dialog it accepts) is seen and handled too. A modal still
// open a while after its handler ran fails the test and is closed, so a handler that misses
// never leaves the test waiting for a hand.
class ModalWatcher
{
public:
    explicit ModalWatcher(std::function<void(QWidget*)> handler = {})
        : handle(std::move(handler))
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { look(); });
        timer.start();
    }

    int seen() const { return count; }

private:
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal != handled) {
            handled = modal;
            patience.setRemainingTime(5000);
            ++count;
            QMetaObject::invokeMethod(
                &timer, [this, target = QPointer<QWidget>(modal)] { run(target); },
                Qt::QueuedConnection);
        } else if (patience.hasExpired()) {
            patience = QDeadlineTimer::Forever;
            QTest::qFail("A modal widget stayed open after its handler ran", __FILE__, __LINE__);
            modal->close();
        }
    }

    void run(QWidget* modal)
    {
        if (!modal)
            return;
        if (handle)
            handle(modal);
        else
            modal->close();
    }

    std::function<void(QWidget*)> handle;
    QPointer<QWidget> handled;
    QDeadlineTimer patience;
    int count = 0;
    QTimer timer;
};
