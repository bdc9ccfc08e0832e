// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_mainwindow.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(pictures);
    QApplication application(argc, argv);
    QMainWindow window;
    Ui::MainWindow form;
    form.setupUi(&window);
    window.show();
    return application.exec();
}
