// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextEdit>

class MainWindow;

// One cell of the board grid. It shows its cell code from the board matrix, as a large digit,
// as a small block of the candidates left, or blank while candidates are hidden, and it holds
// what the user types until another cell is clicked; then the main window commits it.
class Box : public QTextEdit
{
    Q_OBJECT

public:
    Box(int cellIndex, int code, MainWindow* window, QWidget* parent = nullptr);
    ~Box() override;

    // Shows a cell code, whatever the cell holds now, with the font and read-only state that
    // belong to it.
    void showCode(int code);

    // Takes the typed text into the board matrix through the main window: a digit 1..side is
    // stored, an empty or blank text stores the empty code, anything else is dropped and the
    // cell shows code, its present board code, again.
    void commit(int code);

    // Makes this the cell being edited just as a click into it does, so the cell the user
    // leaves is committed; the cursor goes in front of the text, as a click into the cell
    // leaves it.
    void enter();

    // Readies the cell for the user's typing as a click does, through enter(), unless it is the
    // cell being edited already. A cell that took the keyboard focus by a key, Tab or the hint's,
    // is entered so at the first key that edits it.
    void prepareForTyping();

    // Clears what the cell being edited holds, wherever the cursor stands; a cell not yet being
    // edited is readied first.
    void erase();

private slots:
    void focus();
    void change();

private:
    // What a cell shows for a code.
    enum class Look { Digit, Blank, Block };

    void showText(Look look, const QString& text, const QFont* font, bool readOnly);
    void replaceChangedCharacters(const QString& text);

    int index;
    MainWindow* mainWindow;
    // True while showCode replaces the text.
    bool redrawing = false;
    // True while the cell holds exactly what showCode left in it, shownLook and shownText:
    // nothing has moved its cursor, selection, format or scrolling since, nor changed its text.
    bool untouched = false;
    Look shownLook = Look::Blank;
    QString shownText;
};
