// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "box.h"

#include "accessiblewords.h"
#include "candidateblock.h"
#include "mainwindow.h"

#include "board/board.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The cell that the user clicked last, -1 until the first click. A new board keeps it, so the
// first click afterwards still commits that cell.
int currentCell = -1;

const QFont digitFont(QStringLiteral("Courier"), 32);

// A candidate block holds digits and spaces, which a fixed-pitch font draws the same with or
// without the text shaper. Laid out without it, the 81 blocks of a new window cost 3.6 million
// instructions less, 2 % of the start, and every redraw after a commit less as well.
QFont unshapedFont(int pointSize)
{
    QFont font(QStringLiteral("Courier"), pointSize);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

const QFont candidateFont = unshapedFont(8);

}

Box::Box(int cellIndex, int code, MainWindow* window, QWidget* parent)
    : QTextEdit(parent)
    , index(cellIndex)
    , mainWindow(window)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedSize(50, 50);
    connect(this, &QTextEdit::selectionChanged, this, &Box::focus);
    connect(this, &QTextEdit::textChanged, this, &Box::change);
    // Whatever the user or the text edit itself does to the cell, other than showCode, means
    // that the next showCode must set the whole text again.
    const auto touched = [this] {
        if (!redrawing)
            untouched = false;
    };
    connect(this, &QTextEdit::textChanged, this, touched);
    connect(this, &QTextEdit::cursorPositionChanged, this, touched);
    connect(this, &QTextEdit::selectionChanged, this, touched);
    connect(this, &QTextEdit::currentCharFormatChanged, this, touched);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, touched);
    connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, this, touched);
    // A commit of a placeholder that is no value would end in the same call, after setting and
    // throwing away a text of its own: 3.2 million instructions of the window's start, 1.7 %.
    showCode(code);
    // Polished now, in the application's style, the cell is polished once more, by the style
    // sheet of the window's central widget, when the grid adopts it, and not again when the
    // window is shown. Left unpolished, it has the style sheet's rules worked out at the
    // adoption, and the polish at the show throws them away and works them out anew: 3.7
    // million instructions of the window's start, 2 %.
    ensurePolished();
}

Box::~Box() = default;

void Box::showCode(int code)
{
    // New text drops a selection that the user left behind in this cell, and the text edit
    // reports that as a selection change. It is no click: without this guard a cell the user
    // has just left would make itself the current cell again, and the next click would commit
    // it instead of the cell the user typed into.
    const QScopedValueRollback<bool> guard(redrawing, true);
    setAccessibleDescription(
        cellDescription(code, mainWindow->openFlag, mainWindow->showCandidates));
    if (!cellcode::hasOpenFlag(code, mainWindow->openFlag))
        showText(Look::Digit, QString::number(code), &digitFont, false);
    else if (!mainWindow->showCandidates)
        showText(Look::Blank, QString(), nullptr, false);
    else
        showText(Look::Block, candidateBlock(code), &candidateFont, true);
}

// Every cell is shown again after every change of the board, but most of them show what they
// showed before, and setting a new text is the dearest part of a redraw. A cell untouched since
// its last showCode is therefore brought up to date only where it differs; it ends in the state
// a new text would leave: the same text and formats, the cursor at the start with nothing
// selected, nothing to undo.
void Box::showText(Look look, const QString& text, const QFont* font, bool readOnly)
{
    if (!untouched || look != shownLook || (look != Look::Block && text != shownText)) {
        // The font first, so that the new text takes it.
        if (font)
            setCurrentFont(*font);
        setPlainText(text);
    } else if (text != shownText) {
        replaceChangedCharacters(text);
    }
    if (isReadOnly() != readOnly)
        setReadOnly(readOnly);
    untouched = true;
    shownLook = look;
    shownText = text;
}

// Replaces, in a candidate block, the characters of the candidates that came or went, each with
// the format of the character it replaces; the line breaks stay where they are.
void Box::replaceChangedCharacters(const QString& text)
{
    QTextDocument* shown = document();
    shown->setUndoRedoEnabled(false);
    QTextCursor cursor(shown);
    cursor.beginEditBlock();
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.at(at) == shownText.at(at))
            continue;
        cursor.setPosition(int(at));
        cursor.setPosition(int(at) + 1, QTextCursor::KeepAnchor);
        cursor.insertText(QString(text.at(at)));
    }
    cursor.endEditBlock();
    shown->setUndoRedoEnabled(true);
    shown->setModified(false);
    // A replacement at the very start pushes the cursor behind it.
    if (textCursor().position() != 0)
        moveCursor(QTextCursor::Start);
}

void Box::commit(int code)
{
    // A read-only cell shows a candidate block that a redraw put there while the cell was being
    // edited. It is no value, even where a single candidate makes the text read as a number.
    if (isReadOnly()) {
        showCode(code);
        return;
    }
    const QString text = toPlainText();
    const int number = text.toInt();
    if (number >= 1 && number <= mainWindow->side)
        mainWindow->setCell(index, number);
    else if (text.trimmed().isEmpty())
        mainWindow->setCell(index, -1);
    else
        showCode(code);
}

void Box::focus()
{
    if (redrawing)
        return;
    const int previous = currentCell;
    currentCell = index;
    if (previous == index)
        return;
    // Leaving a cell commits it, which may redraw every cell, this one included.
    if (previous != -1)
        mainWindow->selectCell(previous);
    if (currentFont() != digitFont) {
        setCurrentFont(digitFont);
        setPlainText(QString());
    }
    setReadOnly(false);
}

void Box::enter()
{
    setFocus(Qt::OtherFocusReason);
    focus();
    // In front of a digit, so that a digit typed there takes its place. Moving the cursor in an
    // empty cell would drop the digit font that it holds for the user's typing.
    if (!textCursor().atStart())
        moveCursor(QTextCursor::Start);
}

void Box::prepareForTyping()
{
    if (currentCell != index)
        enter();
}

void Box::erase()
{
    prepareForTyping();
    // A redraw may have left a candidate block in the cell being edited; that stays, as typing
    // into it does nothing either.
    if (isReadOnly())
        return;
    setCurrentFont(digitFont);
    setPlainText(QString());
}

void Box::change()
{
    // The replacement runs this slot once more, with one character, and so ends there.
    const QString text = toPlainText();
    if (text.size() == 2)
        setPlainText(text.left(1));
}
