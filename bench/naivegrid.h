// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include <array>

class QTextEdit;

namespace Ui {
class MainWindow;
}

// The window as a first attempt builds it, the peer that the window's figures are set against:
// the same form, 81 plain text edits in its grid, the same pruning pass after every committed
// cell, and then every cell's text and font set anew.
class NaiveGrid : public QMainWindow
{
public:
    NaiveGrid();
    ~NaiveGrid() override;

    // Stores a digit, or an empty cell for 0, and runs the pass and the redraw.
    void commit(int index, int digit);
    void clear();

private:
    void redraw();

    Ui::MainWindow* ui;
    std::array<QTextEdit*, 81> cells {};
    std::array<std::array<int, 9>, 9> codes {};
    std::array<int*, 9> rows {};
};
