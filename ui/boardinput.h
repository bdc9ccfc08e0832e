// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class Box;
class QKeyEvent;
class MainWindow;

// The ways to the board besides clicks and typing: the arrow keys, Tab, Shift+Tab and Enter move
// between cells, Backspace and Delete clear the cell being edited, the clipboard's Paste key
// loads a whole puzzle and its Copy key copies the board out, Ctrl+H points at the cell where
// elimination places its next digit, and a puzzle file dropped on the window opens. It watches
// the window and every cell, takes those keys and drops before the widgets do, and leaves the
// widgets everything else, a paste that is no puzzle and a copy of selected text included. A
// cell that took the keyboard by a key is entered, as a click enters it, at the first key that
// edits it.
class BoardInput : public QObject
{
    Q_OBJECT

public:
    explicit BoardInput(MainWindow* window);

    // Starts watching the cell at index (row * 9 + column); cells are watched in index order.
    void watchCell(Box* cell);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takeKey(Box* cell, const QKeyEvent& key);
    bool moveFrom(Box* cell, int key);
    bool stepFrom(Box* cell, int step, bool leavesTheBoard);
    void prepareHint(Box* cell);
    bool showHint(const QKeyEvent& key);

    MainWindow* window;
    QList<Box*> cells;
    // The cell that had the keyboard last.
    QPointer<Box> lastCell;
    // The hint waiting for its key to be let go, and the cell it belongs to.
    QPointer<Box> hintCell;
    QString hintText;
    // What a screen reader says for the hint: the cell, then the tip's words.
    QString hintWords;
};
