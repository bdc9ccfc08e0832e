// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/box.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <array>

// Functions that look at the window and drive it the way a user does: clicks on a cell's
// viewport, keys to the widget with the keyboard focus.

// The window's 9 x 9 board as digits, row by row, 0 for an empty cell.
using WindowDigits = std::array<std::array<int, 9>, 9>;

inline Box* cellAt(const MainWindow& window, int row, int column)
{
    const auto* grid = window.findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    return qobject_cast<Box*>(grid->itemAtPosition(row, column)->widget());
}

// The text of every cell, row by row.
inline QStringList textsOf(const MainWindow& window)
{
    QStringList texts;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column)
            texts << cellAt(window, row, column)->toPlainText();
    }
    return texts;
}

inline void clickCell(Box* cell)
{
    QTest::mouseClick(cell->viewport(), Qt::LeftButton, {}, cell->viewport()->rect().center());
}

inline void typeText(const QString& text)
{
    for (const QChar character : text) {
        if (character == QLatin1Char('\n'))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::keyClicks(QApplication::focusWidget(), QString(character));
    }
}

// Drags data onto the window and drops it at a point of the window, as the window system
// delivers a drag: to the window, which hands it to the widget under the point.
inline bool dropOnto(const MainWindow& window, const QMimeData& data, QPoint at)
{
    QWindow* target = window.windowHandle();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return false;
    }
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}

// The state image that the face label shows, 1 to 4, or 0 for anything else.
inline int faceShown(const MainWindow& window)
{
    const auto* face = window.findChild<QLabel*>(QStringLiteral("face"));
    static const QRegularExpression image(QStringLiteral(":/state([1-4])\\.png"));
    const QRegularExpressionMatch match = image.match(face->text());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Whether the cell shows a candidate block in which digit stands.
inline bool offers(const Box* cell, int digit)
{
    const QString text = cell->toPlainText();
    if (text.size() != 17)
        return false;
    return text.at((digit - 1) / 3 * 6 + (digit - 1) % 3 * 2) == QChar(u'0' + digit);
}

inline bool showsDigit(const Box* cell, int digit)
{
    return cell->toPlainText() == QString::number(digit) && cell->currentFont().pointSize() == 32
        && !cell->isReadOnly();
}

// A board in the puzzle file layout: a header line, then nine rows of tokens followed by a
// space each, "." for an open cell (0 here).
inline WindowDigits readBoard(const QString& path)
{
    WindowDigits board {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return board;
    file.readLine();
    for (auto& row : board) {
        const QList<QByteArray> tokens = file.readLine().split(' ');
        for (int column = 0; column < 9 && column < tokens.size(); ++column)
            row[column] = tokens[column] == "." ? 0 : tokens[column].toInt();
    }
    return board;
}

// Types every digit of the board into its cell, each committed by the click on the next one;
// the last digit is committed by a click on the cell at the end.
inline void enterBoard(
    const MainWindow& window, const WindowDigits& board, int endRow, int endColumn)
{
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            if (board[row][column] == 0)
                continue;
            clickCell(cellAt(window, row, column));
            typeText(QString::number(board[row][column]));
        }
    }
    clickCell(cellAt(window, endRow, endColumn));
}

// The current cell is shared by all cells of the process and may still name a cell of an
// earlier test's window. These clicks leave it at the bottom-right cell, cleared for typing,
// whatever it was, with the board still empty.
inline void settleCurrentCell(const MainWindow& window)
{
    clickCell(cellAt(window, 8, 8));
    clickCell(cellAt(window, 8, 7));
    clickCell(cellAt(window, 8, 8));
}
