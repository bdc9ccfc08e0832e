// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include "board/board.h"
#include "print/booklet.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

// Ctrl+P printing runs through a modal dialog that sets up the printer, then a copy of the board's
// codes is painted on one page; cancelling prints nothing.
void MainWindow::printWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printBoard(printer);
}

bool MainWindow::printBoard(QPrinter& printer) const
{
    Board shown;
    shown.base = base;
    // Codes are copied unchanged, so an empty cell reaches the page drawing as 2047, not 0.
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column)
            shown.at(row, column) = board[row][column];
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    print::drawBoardPage(painter, printer.pageRect(QPrinter::DevicePixel), shown);
    // Ending the painter here, not in its destructor, lets a failure to finish reach the caller.
    return painter.end();
}
