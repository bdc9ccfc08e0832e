// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include "about.h"
#include "accessiblewords.h"
#include "announcer.h"
#include "board/board.h"
#include "boardinput.h"
#include "box.h"
#include "desktoplook.h"
#include "solver/solver.h"
#include "text/puzzletext.h"
#include "textfit.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QMessageBox>
#include <QShortcut>

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    // Each new cell asks at once whether to show its candidates.
    showCandidates = true;
    ui = new Ui::MainWindow;
    selectedRow = -1;
    selectedColumn = -1;
    ui->setupUi(this);
    // The controls' fixed sizes were made for a narrower font than the desktop's default.
    fitButtonTexts(
        { ui->pushButton, ui->checkBox, ui->radioButton_base, ui->radioButton_avanzato });
    // Before the cells exist, which then take the style from their host.
    keepCellFramesWhole(ui->centralWidget);

    base = 3;
    side = 9;
    openFlag = 1024;
    emptyCode = 2047;
    // Written out as the window's design gives them; they are the board's codes of base 3.
    static_assert(cellcode::openFlag(9) == 1024 && cellcode::emptyCode(9) == 2047);

    cells = new Box**[side];
    for (int row = 0; row < side; ++row)
        cells[row] = new Box*[side];
    board = new int*[side];
    for (int row = 0; row < side; ++row)
        board[row] = new int[side];

    auto* input = new BoardInput(this);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            board[row][column] = emptyCode;
            cells[row][column] = new Box(row * side + column, emptyCode, this);
            ui->gridLayout->addWidget(cells[row][column], row, column);
            cells[row][column]->setAccessibleName(cellName(row, column));
            input->watchCell(cells[row][column]);
        }
    }
    // Keys for the menus' commands. The menus show no shortcuts, so these are no actions' own.
    const std::pair<QKeySequence, void (MainWindow::*)()> commandKeys[] = {
        { QKeySequence(Qt::CTRL | Qt::Key_N), &MainWindow::on_actionNuovo_triggered },
        { QKeySequence(Qt::CTRL | Qt::Key_O), &MainWindow::on_actionApri_triggered },
        { QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::on_actionSalva_triggered },
        { QKeySequence(Qt::CTRL | Qt::Key_Q), &MainWindow::on_actionEsci_triggered },
        { QKeySequence(Qt::Key_F1), &MainWindow::on_actionAbout_Velmora2_triggered },
        { QKeySequence(Qt::CTRL | Qt::Key_P), &MainWindow::printWithDialog },
    };
    for (const auto& [keys, command] : commandKeys)
        connect(new QShortcut(keys, this), &QShortcut::activated, this, command);
    new Announcer(this);
    // A screen reader names the choice before either of its two buttons, from a label of its own
    // for each, never shown.
    for (QWidget* radio : { ui->radioButton_base, ui->radioButton_avanzato }) {
        auto* group = new QLabel(tr("livello di eliminazione"), ui->centralWidget);
        group->setBuddy(radio);
        group->hide();
    }
    // The form starts on the red face.
    ui->face->setAccessibleName(verdictWords(4));
    keepLightPalette(this);
}

MainWindow::~MainWindow()
{
    delete ui;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column)
            delete cells[row][column];
        delete[] cells[row];
    }
    delete[] cells;
    // The board goes with the window, however the window was closed, and only here.
    for (int row = 0; row < side; ++row)
        delete[] board[row];
    delete[] board;
}

void MainWindow::selectCell(int index)
{
    selectedRow = index / side;
    selectedColumn = index % side;
    cells[selectedRow][selectedColumn]->commit(board[selectedRow][selectedColumn]);
}

void MainWindow::setCell(int index, int value)
{
    const int row = index / side;
    const int column = index % side;
    board[row][column] = value < 0 ? emptyCode : value;
    const QString verdict = ui->face->accessibleName();
    // The cell is already the selected one, so the pass tests the value just entered.
    pruneAndShow();
    if (ui->face->accessibleName() != verdict)
        announce(this, ui->face->accessibleName());
}

void MainWindow::clearBoard()
{
    selectedRow = -1;
    selectedColumn = -1;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            board[row][column] = emptyCode;
            cells[row][column]->showCode(emptyCode);
        }
    }
    setFace(4);
}

void MainWindow::pruneAndShow()
{
    const int level = ui->radioButton_avanzato->isChecked() ? 2 : 4;
    switch (prune(board, base, level, selectedRow, selectedColumn)) {
    case 0:
        setFace(4);
        break;
    case 1:
        setFace(2);
        break;
    case 2:
        setFace(1);
        break;
    case -1:
        setFace(3);
        break;
    default:
        qDebug("prune returned an invalid value");
        break;
    }
    refreshCells();
}

void MainWindow::setFace(int n)
{
    if (n >= 1 && n <= 4) {
        ui->face->setText(QStringLiteral("<img src=':/state%1.png' />").arg(n));
        ui->face->setAccessibleName(verdictWords(n));
    }
}

void MainWindow::refreshCells()
{
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column)
            cells[row][column]->showCode(board[row][column]);
    }
}

bool MainWindow::loadPuzzleText(const QString& text)
{
    const std::optional<PuzzleDigits> digits = readPuzzleText(text);
    if (!digits)
        return false;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const int digit = (*digits)[size_t(row * side + column)];
            board[row][column] = digit == 0 ? emptyCode : digit;
        }
    }
    selectedRow = -1;
    selectedColumn = -1;
    pruneAndShow();
    announce(this, ui->face->accessibleName());
    return true;
}

QString MainWindow::boardLine() const { return puzzleLine(board, openFlag); }

Hint MainWindow::nextHint() const { return boardHint(board); }

void MainWindow::on_radioButton_base_toggled(bool) { pruneAndShow(); }

void MainWindow::on_checkBox_toggled(bool checked)
{
    showCandidates = checked;
    ui->radioButton_base->setEnabled(checked);
    ui->radioButton_avanzato->setEnabled(checked);
    refreshCells();
}

void MainWindow::on_actionAbout_Velmora2_triggered()
{
    About dialog(nullptr);
    dialog.exec();
}

void MainWindow::on_actionEsci_triggered() { close(); }

void MainWindow::on_actionNuovo_triggered() { clearBoard(); }

void MainWindow::on_pushButton_clicked()
{
    const int result = solve(board, base, selectedRow, selectedColumn);
    if (result == -1) {
        setFace(3);
    } else if (result == 0) {
        setFace(4);
        announce(this, ui->face->accessibleName());
        QMessageBox::critical(this, QObject::tr("Sudoku non risolvibile"),
            QObject::tr("Questo sudoku non è risolvibile usando metodi razionali;\npotrebbe essere "
                        "incompleto o contenere errori."),
            QMessageBox::Close);
    } else {
        setFace(1);
    }
    refreshCells();
    if (result != 0)
        announce(this, ui->face->accessibleName());
}

void MainWindow::on_actionAbout_Qt_triggered() { QApplication::aboutQt(); }
