// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"
#include "box.h"
#include "files/puzzlereader.h"
#include "files/puzzlewriter.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QSaveFile>

#include <cstdio>

namespace {

// Saves the board to a puzzle file and opens one in its place. Both menu commands get their path
// from askForPath, which gives an empty string when the dialog is dismissed, and then they change
// nothing. Opening turns away a file that cannot be read or whose base is not 3 while the old
// board still stands; after that the new matrix is filled in place, and a fault in the rows ends
// in a cleared board. File errors go to standard error.
struct FileDialogTexts
{
    QString title;
    QString lookIn;
    QString accept;
};

// Both commands ask for a path in the toolkit's own dialog (not the desktop's), which is the
// one that shows the Italian labels.
QString askForPath(const FileDialogTexts& texts, QFileDialog::FileMode mode)
{
    QFileDialog dialog(nullptr, QString(), QString(), QString());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(texts.title);
    dialog.setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    dialog.setFileMode(mode);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setLabelText(QFileDialog::LookIn, texts.lookIn);
    dialog.setLabelText(QFileDialog::FileName, QObject::tr("Nome:"));
    dialog.setLabelText(QFileDialog::FileType, QString());
    dialog.setLabelText(QFileDialog::Accept, texts.accept);
    dialog.setLabelText(QFileDialog::Reject, QObject::tr("Annulla"));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // Both file modes used here let one file be chosen, so the join only turns a one-element list
    // into its string.
    return dialog.selectedFiles().join(QString());
}

void reportFileError(const char* what, const QIODevice& file)
{
    std::fprintf(stderr, "%s\n", what);
    std::fflush(stderr);
    std::fprintf(stderr, "%s\n", file.errorString().toLocal8Bit().constData());
    std::fflush(stderr);
}

}

void MainWindow::on_actionSalva_triggered()
{
    const QString path
        = askForPath({ tr("Salva il sudoku"), tr("Salva in:"), tr("Salva") }, QFileDialog::AnyFile);
    if (path.isEmpty())
        return;

    // The old file is replaced only once the new one is complete: a failure on the way leaves
    // it as it was.
    QSaveFile file(path);
    // Evaluation stops at the first failure, so commit() runs only after a complete write; without
    // it the QSaveFile discards what was written when it goes out of scope.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)
        || !writePuzzle(file, base, openFlag, board) || !file.commit())
        reportFileError("Error: cannot write file", file);
}

void MainWindow::on_actionApri_triggered()
{
    const QString path = askForPath(
        { tr("Apri un  sudoku"), tr("Cerca in:"), tr("Apri") }, QFileDialog::ExistingFile);
    if (!path.isEmpty())
        openPuzzleFile(path);
}

void MainWindow::openPuzzleFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        reportFileError("Error: cannot read file", file);
        return;
    }

    PuzzleReader reader(file);
    if (reader.readBase() != 3) {
        debugPuzzleFault(reader.baseFault());
        return;
    }

    base = 3;
    side = 9;
    // Set before the rows are read, because showCode, called for each cell read below, tests the
    // code against openFlag.
    openFlag = 1024;
    for (int row = 0; row < side; ++row)
        delete[] board[row];
    delete[] board;
    board = new int*[side];
    // The parentheses zero the row, so no cell is left indeterminate if reading stops early.
    for (int row = 0; row < side; ++row)
        board[row] = new int[side]();

    const std::optional<PuzzleFault> fault
        = reader.readRows(side, emptyCode, [this](int row, int column, int code) {
              board[row][column] = code;
              cells[row][column]->showCode(code);
          });
    file.close();
    if (fault) {
        debugPuzzleFault(*fault);
        clearBoard();
    } else {
        selectedRow = -1;
        selectedColumn = -1;
        pruneAndShow();
    }
    // Reached after a fault in the rows as well, but not after the early returns above.
    announce(this, ui->face->accessibleName());
}
