// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"
#include "heap.h"
#include "mainwindow.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (const std::optional<QByteArray> answer = answerWithoutWindow(argc, argv)) {
        std::fwrite(answer->constData(), 1, size_t(answer->size()), stdout);
        return 0;
    }
    reserveHeapInLargePages();
    // Already registered before main; registering again changes nothing.
    Q_INIT_RESOURCE(pictures);
    QApplication application(argc, argv);
    MainWindow window;
    window.show();
    if (const QString file = namedPuzzleFile(QApplication::arguments()); !file.isEmpty())
        window.openPuzzleFile(file);
    // The loop ends when the window closes, through "Esci" or its title bar.
    const int status = application.exec();
    return status;
}
