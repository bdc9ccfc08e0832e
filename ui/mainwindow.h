// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "hint.h"

#include <QMainWindow>

class Box;
class QPrinter;

namespace Ui {
class MainWindow;
}

// The program's window and controller. It owns the board matrix, the one store of cell values,
// and the grid of cells that shows it; every command ends in solver calls on the board and a
// redraw of all cells from it.
class MainWindow : public QMainWindow
{
    Q_OBJECT

    // The cells read side, openFlag and showCandidates directly.
    friend class Box;

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Makes the cell at index the selected cell and has it commit its typed text.
    void selectCell(int index);
    // Stores value at index, or the empty code for a negative value, and prunes the board.
    void setCell(int index, int value);
    // An empty board with no selected cell and the red face; no pruning pass.
    void clearBoard();
    // Prunes the board at the chosen level, shows the verdict and redraws every cell.
    void pruneAndShow();
    // Loads a puzzle file as "Apri" does once its dialog has named the file: a file that
    // cannot be opened, or whose base is not 3, changes nothing; a faulty row clears the board.
    void openPuzzleFile(const QString& path);
    // Loads a whole puzzle from text, in any form that readPuzzleText reads, as a file is
    // loaded; returns false, and changes nothing, for text that is no whole puzzle.
    bool loadPuzzleText(const QString& text);
    // The board as one line of 81 characters, "." for an open cell, which other Sudoku
    // programs read.
    QString boardLine() const;
    // Where elimination places its next digit, or that the board has no solution; the board stays
    // as it is.
    Hint nextHint() const;
    // Prints the board as it stands, givens and placed digits, as large as the page allows.
    // Returns false when the printer cannot start or finish the page.
    bool printBoard(QPrinter& printer) const;

private slots:
    void on_actionSalva_triggered();
    void on_radioButton_base_toggled(bool checked);
    void on_checkBox_toggled(bool checked);
    void on_actionAbout_Velmora2_triggered();
    void on_actionEsci_triggered();
    void on_actionApri_triggered();
    void on_actionNuovo_triggered();
    void on_pushButton_clicked();
    void on_actionAbout_Qt_triggered();

private:
    // Ctrl+P: the system's print dialog, which can print to a PDF file too, then the board.
    void printWithDialog();
    void setFace(int n);
    void refreshCells();

    int base = 0;
    int side = 0;
    int openFlag = 0;
    int emptyCode = 0;
    bool showCandidates = false;
    Ui::MainWindow* ui = nullptr;
    Box*** cells = nullptr;
    int** board = nullptr;
    int selectedRow = -1;
    int selectedColumn = -1;
};
