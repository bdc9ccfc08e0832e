// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Already registered before main; registering again changes nothing.
    Q_INIT_RESOURCE(pictures);
    QApplication application(argc, argv);
    MainWindow window;
    window.show();
    // The loop ends when the window closes, through "Esci" or its title bar.
    const int status = application.exec();
    return status;
}
