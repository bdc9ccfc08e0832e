// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "naivegrid.h"

#include "board/board.h"
#include "solver/solver.h"
#include "ui/candidateblock.h"
#include "ui_mainwindow.h"

#include <QTextEdit>

namespace {

// Keeps a 9 x 9 board of cell codes and shows it in 81 text edits. A commit writes one code, lets
// prune work on the codes through the row pointers, then rewrites every edit, changed or not;
// clearing refills the codes and ends in the same redraw.
constexpr int openFlag = cellcode::openFlag(9);
constexpr int emptyCode = cellcode::emptyCode(9);

}

NaiveGrid::NaiveGrid()
    : ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    for (int row = 0; row < 9; ++row) {
        // prune takes the board as row pointers, so these point into codes itself and its changes
        // show up there.
        rows[row] = codes[row].data();
        for (int column = 0; column < 9; ++column) {
            auto* cell = new QTextEdit;
            cell->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            cell->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            cell->setFixedSize(50, 50);
            ui->gridLayout->addWidget(cell, row, column);
            cells[row * 9 + column] = cell;
        }
    }
    // Comes last: redraw goes through all 81 cell pointers, which the loop above has just set.
    clear();
}

NaiveGrid::~NaiveGrid() { delete ui; }

void NaiveGrid::commit(int index, int digit)
{
    codes[index / 9][index % 9] = digit == 0 ? emptyCode : digit;
    prune(rows.data(), 3, 2, index / 9, index % 9);
    redraw();
}

void NaiveGrid::clear()
{
    for (auto& row : codes)
        row.fill(emptyCode);
    redraw();
}

void NaiveGrid::redraw()
{
    for (int index = 0; index < 81; ++index) {
        const int code = codes[index / 9][index % 9];
        QTextEdit* cell = cells[index];
        const bool open = cellcode::hasOpenFlag(code, openFlag);
        cell->setCurrentFont(QFont(QStringLiteral("Courier"), open ? 8 : 32));
        cell->setPlainText(open ? candidateBlock(code) : QString::number(code));
        cell->setReadOnly(open);
    }
}
