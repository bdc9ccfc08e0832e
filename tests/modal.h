// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Watches for modal widgets while it lives and hands each one to a handler, which must close
// it. A command that opens a dialog blocks inside the dialog's own event loop; the watcher's
// timer still runs there, so the test can look at the dialog and close it instead of hanging.
// Without a handler, every modal widget is simply closed and counted.
class ModalWatcher
{
public:
    explicit ModalWatcher(std::function<void(QWidget*)> handler = {})
        : handle(std::move(handler))
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == handled)
                return;
            handled = modal;
            ++count;
            if (handle)
                handle(modal);
            else
                modal->close();
        });
        timer.start();
    }

    int seen() const { return count; }

private:
    std::function<void(QWidget*)> handle;
    QPointer<QWidget> handled;
    int count = 0;
    QTimer timer;
};
