// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardinput.h"

#include "accessiblewords.h"
#include "announcer.h"
#include "box.h"
#include "mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QToolTip>
#include <QUrl>

namespace {

constexpr int side = 9;

// The toolkit puts a tool tip 2 pixels right of and 16 below the point it is given; from a
// cell's top right corner this puts the tip just right of the cell, level with its top.
const QPoint tipOffset(1, -16);

// A key that writes into a cell: a character, not a command.
bool isTyping(const QKeyEvent& key)
{
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// The first local file among the dropped data, or an empty path.
QString droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return QString();
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return QString();
}

}

BoardInput::BoardInput(MainWindow* mainWindow)
    : QObject(mainWindow)
    , window(mainWindow)
{
    // Keys that no widget takes come up to the window, and a drop anywhere on the window goes to
    // the nearest widget that accepts drops: the window itself, or the cell under the pointer.
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

void BoardInput::watchCell(Box* cell)
{
    cells << cell;
    cell->installEventFilter(this);
    // A text edit takes drops on its viewport.
    cell->viewport()->installEventFilter(this);
}

bool BoardInput::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        Box* cell = qobject_cast<Box*>(watched);
        return (cell || watched == window) && takeKey(cell, *static_cast<QKeyEvent*>(event));
    }
    case QEvent::KeyRelease:
        return (qobject_cast<Box*>(watched) || watched == window)
            && showHint(*static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        if (Box* cell = qobject_cast<Box*>(watched))
            lastCell = cell;
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (droppedFile(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppedFile(drop->mimeData());
        if (path.isEmpty())
            return false;
        drop->acceptProposedAction();
        window->openPuzzleFile(path);
        return true;
    }
    default:
        return false;
    }
}

// cell is the cell that has the keyboard, or null for a key that came up to the window.
bool BoardInput::takeKey(Box* cell, const QKeyEvent& key)
{
    if (key.matches(QKeySequence::Paste)) {
        const QString text = QApplication::clipboard()->text();
        if (window->loadPuzzleText(text))
            return true;
        // A cell takes one character; more is a puzzle that could not be read.
        if (text.trimmed().size() > 1)
            announce(window, tr("gli appunti non contengono un sudoku leggibile"));
        return false;
    }
    if (key.matches(QKeySequence::Copy)) {
        if (cell && cell->textCursor().hasSelection())
            return false;
        QApplication::clipboard()->setText(window->boardLine());
        return true;
    }
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_H && modifiers == Qt::ControlModifier) {
        if (!key.isAutoRepeat())
            prepareHint(cell);
        return true;
    }
    if (!cell)
        return false;
    // Shift+Tab comes as Backtab, with or without the Shift that made it.
    if (key.key() == Qt::Key_Backtab && (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier)
        return stepFrom(cell, -1, true);
    if (modifiers != Qt::NoModifier) {
        if (modifiers == Qt::ShiftModifier && isTyping(key))
            cell->prepareForTyping();
        return false;
    }
    switch (key.key()) {
    case Qt::Key_Tab:
        return stepFrom(cell, 1, true);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return stepFrom(cell, 1, false);
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        cell->erase();
        return true;
    default:
        if (isTyping(key)) {
            cell->prepareForTyping();
            return false;
        }
        return moveFrom(cell, key.key());
    }
}

// The hint's cell takes the keyboard at once, without being entered: nothing is committed, and
// its candidates stay in view. Where elimination places nothing, the hint goes to the cell the
// user is in, or was in last.
void BoardInput::prepareHint(Box* cell)
{
    const Hint hint = window->nextHint();
    hintText = hint.text;
    hintWords = hint.text;
    if (hint.row >= 0) {
        hintCell = cells[hint.row * side + hint.column];
        hintCell->setFocus(Qt::OtherFocusReason);
        hintWords = cellName(hint.row, hint.column) + QStringLiteral(": ") + hint.text;
    } else {
        hintCell = cell ? cell : lastCell ? lastCell.data() : cells.first();
    }
}

// A tool tip goes away at the next key, the letting go of one included, so the hint is shown
// once the user lets go of H.
bool BoardInput::showHint(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_H || key.isAutoRepeat() || !hintCell)
        return false;
    // Beside the cell, so that the candidates it points at stay in view: the tip's corner at the
    // cell's top right, or, where the screen ends there, the tip wholly to the cell's left.
    const QRect area(hintCell->mapToGlobal(QPoint(0, 0)), hintCell->size());
    QToolTip::showText(area.topRight() + tipOffset, hintText, hintCell.data());
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown->inherits("QTipLabel") && shown->isVisible()
            && shown->frameGeometry().intersects(area))
            shown->move(area.left() - shown->frameGeometry().width() - 1, area.top());
    }
    announce(window, hintWords);
    hintCell.clear();
    return true;
}

// Tab, Shift+Tab and Enter go through the cells row by row, as the arrows go. At either end of
// the board, Tab and Shift+Tab go on to the window's other controls, as they do from any other
// widget, and leave what is typed in the cell pending, as a click on a control does; Enter does
// nothing there.
bool BoardInput::stepFrom(Box* cell, int step, bool leavesTheBoard)
{
    const int next = int(cells.indexOf(cell)) + step;
    if (next >= 0 && next < int(cells.size())) {
        cells[next]->enter();
    } else if (leavesTheBoard) {
        QKeyEvent tab(QEvent::KeyPress, step > 0 ? Qt::Key_Tab : Qt::Key_Backtab,
            step > 0 ? Qt::NoModifier : Qt::ShiftModifier);
        QApplication::sendEvent(window, &tab);
    }
    return true;
}

// At the board's edge the key does nothing, neither there nor inside the cell.
bool BoardInput::moveFrom(Box* cell, int key)
{
    const int index = int(cells.indexOf(cell));
    int row = index / side;
    int column = index % side;
    switch (key) {
    case Qt::Key_Left:
        --column;
        break;
    case Qt::Key_Right:
        ++column;
        break;
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    default:
        return false;
    }
    if (index >= 0 && row >= 0 && row < side && column >= 0 && column < side)
        cells[row * side + column]->enter();
    return true;
}
