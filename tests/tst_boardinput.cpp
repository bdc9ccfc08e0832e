// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid.h"
#include "ui/commandline.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QUrl>
#include <QWindow>

#include <memory>

namespace {

const QString easyLine = QStringLiteral(
    "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..");

// The easy puzzle in the other forms that a paste reads.
QString asLines(const QString& line)
{
    QStringList rows;
    for (int row = 0; row < 9; ++row)
        rows << line.mid(row * 9, 9);
    return rows.join(u'\n');
}

QString asDrawnGrid(const QString& line)
{
    QString text;
    for (int row = 0; row < 9; ++row) {
        if (row == 3 || row == 6)
            text += QStringLiteral("-------+-------+-------\n");
        for (int column = 0; column < 9; ++column)
            text += (column % 3 == 0 && column ? QStringLiteral(" | ") : QStringLiteral(" "))
                + line.at(row * 9 + column);
        text += u'\n';
    }
    return text;
}

QString fileTextOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll())
                                                            : QString();
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

void pressPaste() { press(Qt::Key_V, Qt::ControlModifier); }

void pressCopy() { press(Qt::Key_C, Qt::ControlModifier); }

}

class TestBoardInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pasteLoadsAWholePuzzle_data();
    void pasteLoadsAWholePuzzle();
    void pasteOfNoPuzzleLeavesTheBoard_data();
    void pasteOfNoPuzzleLeavesTheBoard();
    void copyPutsTheBoardOnTheClipboard_data();
    void copyPutsTheBoardOnTheClipboard();
    void copyWithASelectionCopiesTheSelection();
    void arrowsMoveAsAClickDoes_data();
    void arrowsMoveAsAClickDoes();
    void arrowsStopAtTheEdge_data();
    void arrowsStopAtTheEdge();
    void tabLeavesTheBoardAtItsEnds_data();
    void tabLeavesTheBoardAtItsEnds();
    void tabAndEnterGoOnToTheNextRow_data();
    void tabAndEnterGoOnToTheNextRow();
    void eraseKeysClearTheCell_data();
    void eraseKeysClearTheCell();
    void cellFocusedByAKeyTakesTyping_data();
    void cellFocusedByAKeyTakesTyping();
    void droppedFileOpens_data();
    void droppedFileOpens();
    void dropOfNoPuzzleFileLeavesTheBoard_data();
    void dropOfNoPuzzleFileLeavesTheBoard();
    void hintPointsAtTheNextDigit_data();
    void hintPointsAtTheNextDigit();
    void hintStandsBesideItsCell_data();
    void hintStandsBesideItsCell();
    void leavingAfterARedrawChangesNothing_data();
    void leavingAfterARedrawChangesNothing();

private:
    Box* cell(int row, int column) const { return cellAt(*window, row, column); }
    QString copiedBoard();
    void verifyEasyPuzzleShown();
    // Drags data onto the window and drops it at a point of the window, as the window system
    // delivers a drag: to the window, which hands it to the widget under the point.
    bool drop(const QMimeData& data, QPoint at);

    std::unique_ptr<MainWindow> window;
};

void TestBoardInput::init()
{
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    settleCurrentCell(*window);
}

void TestBoardInput::cleanup() { window.reset(); }

QString TestBoardInput::copiedBoard()
{
    QApplication::clipboard()->clear();
    Box* current = qobject_cast<Box*>(QApplication::focusWidget());
    if (current)
        current->moveCursor(QTextCursor::End);
    pressCopy();
    return QApplication::clipboard()->text();
}

void TestBoardInput::verifyEasyPuzzleShown()
{
    for (int index = 0; index < 81; ++index) {
        const QChar given = easyLine.at(index);
        Box* shown = cell(index / 9, index % 9);
        if (given == u'.')
            QVERIFY2(shown->isReadOnly(), qPrintable(QString::number(index)));
        else
            QVERIFY2(showsDigit(shown, given.digitValue()), qPrintable(QString::number(index)));
    }
    // Elimination solves it: the yellow face.
    QCOMPARE(faceShown(*window), 2);
}

bool TestBoardInput::drop(const QMimeData& data, QPoint at) { return dropOnto(*window, data, at); }

void TestBoardInput::pasteLoadsAWholePuzzle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fromTheButton");

    QTest::newRow("line") << easyLine << false;
    QTest::newRow("line-of-zeros") << QString(easyLine).replace(u'.', u'0') << false;
    QTest::newRow("nine-lines") << asLines(easyLine) << false;
    QTest::newRow("drawn-grid") << asDrawnGrid(easyLine) << false;
    QTest::newRow("file-text") << fileTextOf(QFINDTESTDATA("data/easy-puzzle.txt")) << false;
    // Keys that the button does not take go up to the window.
    QTest::newRow("line-with-the-button-focused") << easyLine << true;
}

void TestBoardInput::pasteLoadsAWholePuzzle()
{
    QFETCH(QString, text);
    QFETCH(bool, fromTheButton);

    // A digit on the board and a digit still being typed both give way to the puzzle.
    clickCell(cell(0, 0));
    typeText(QStringLiteral("4"));
    clickCell(cell(1, 1));
    typeText(QStringLiteral("7"));
    if (fromTheButton)
        window->findChild<QPushButton*>(QStringLiteral("pushButton"))->setFocus();
    QApplication::clipboard()->setText(text);
    pressPaste();
    verifyEasyPuzzleShown();
    QCOMPARE(copiedBoard(), easyLine);

    // The loaded board is edited like any other: no cell was left selected by the paste.
    clickCell(cell(0, 0));
    typeText(QStringLiteral("4"));
    clickCell(cell(8, 8));
    QVERIFY(showsDigit(cell(0, 0), 4));
    QCOMPARE(faceShown(*window), 2);
}

void TestBoardInput::pasteOfNoPuzzleLeavesTheBoard_data()
{
    QTest::addColumn<QString>("text");

    QString letter = easyLine;
    letter[10] = u'x';
    QString fileOfOtherBase = fileTextOf(QFINDTESTDATA("data/example-4x4.txt"));
    QString fileShortRow = fileTextOf(QFINDTESTDATA("data/short-fourth-row.txt"));
    QVERIFY(!fileOfOtherBase.isEmpty() && !fileShortRow.isEmpty());

    QTest::newRow("line-of-80") << easyLine.left(80);
    QTest::newRow("line-with-a-letter") << letter;
    QTest::newRow("eight-lines") << asLines(easyLine).left(8 * 10);
    QTest::newRow("file-of-base-2") << fileOfOtherBase;
    QTest::newRow("file-with-a-short-row") << fileShortRow;
}

// Such text goes into the cell as before, where the commit drops it: the board stays as it was,
// and unlike "Apri", a faulty row does not clear it.
void TestBoardInput::pasteOfNoPuzzleLeavesTheBoard()
{
    QFETCH(QString, text);

    clickCell(cell(4, 4));
    typeText(QStringLiteral("5"));
    clickCell(cell(0, 0));
    const QString before = copiedBoard();
    QCOMPARE(before.count(u'5'), 1);

    QApplication::clipboard()->setText(text);
    pressPaste();
    QCOMPARE(cell(0, 0)->toPlainText(), text);
    clickCell(cell(8, 8));
    QCOMPARE(copiedBoard(), before);
    QVERIFY(showsDigit(cell(4, 4), 5));
    QVERIFY(!offers(cell(4, 0), 5));
}

void TestBoardInput::copyPutsTheBoardOnTheClipboard_data()
{
    QTest::addColumn<QPoint>("focused");

    // The cell being edited, a cell showing candidates, and a digit cell: none has a selection.
    QTest::newRow("cell-being-edited") << QPoint(8, 8);
    QTest::newRow("candidate-block") << QPoint(2, 2);
    QTest::newRow("digit-cell") << QPoint(0, 0);
}

void TestBoardInput::copyPutsTheBoardOnTheClipboard()
{
    QFETCH(QPoint, focused);

    clickCell(cell(0, 0));
    typeText(QStringLiteral("5"));
    clickCell(cell(8, 0));
    typeText(QStringLiteral("9"));
    clickCell(cell(8, 8));
    cell(focused.x(), focused.y())->setFocus();

    QString expected(81, u'.');
    expected[0] = u'5';
    expected[72] = u'9';
    QCOMPARE(copiedBoard(), expected);
}

void TestBoardInput::copyWithASelectionCopiesTheSelection()
{
    Box* typing = cell(3, 3);
    clickCell(typing);
    typeText(QStringLiteral("7"));
    QTest::keyClick(typing, Qt::Key_A, Qt::ControlModifier);
    pressCopy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("7"));
}

void TestBoardInput::arrowsMoveAsAClickDoes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("to");

    QTest::newRow("left") << int(Qt::Key_Left) << QPoint(4, 3);
    QTest::newRow("right") << int(Qt::Key_Right) << QPoint(4, 5);
    QTest::newRow("up") << int(Qt::Key_Up) << QPoint(3, 4);
    QTest::newRow("down") << int(Qt::Key_Down) << QPoint(5, 4);
    QTest::newRow("tab") << int(Qt::Key_Tab) << QPoint(4, 5);
    QTest::newRow("shift-tab") << int(Qt::Key_Backtab) << QPoint(4, 3);
    QTest::newRow("return") << int(Qt::Key_Return) << QPoint(4, 5);
    QTest::newRow("enter") << int(Qt::Key_Enter) << QPoint(4, 5);
}

void TestBoardInput::arrowsMoveAsAClickDoes()
{
    QFETCH(int, key);
    QFETCH(QPoint, to);

    Box* from = cell(4, 4);
    clickCell(from);
    typeText(QStringLiteral("5"));
    QVERIFY(offers(cell(4, 0), 5));

    press(key);
    Box* next = cell(to.x(), to.y());
    QCOMPARE(QApplication::focusWidget(), next);
    // Committed and pruned, as the click on the next cell commits it.
    QVERIFY(showsDigit(from, 5));
    QVERIFY(!offers(cell(4, 0), 5));
    QVERIFY(!offers(cell(0, 4), 5));
    QCOMPARE(faceShown(*window), 4);
    // The next cell is ready for typing, its candidates cleared away.
    QCOMPARE(next->toPlainText(), QString());
    QVERIFY(!next->isReadOnly());
    QCOMPARE(next->currentFont().pointSize(), 32);
    typeText(QStringLiteral("3"));
    press(key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left);
    QVERIFY(showsDigit(next, 3));

    // Back onto a digit: it stays for editing, the cursor behind it, just as after a click.
    press(Qt::Key_Escape);
    clickCell(cell(0, 0));
    clickCell(from);
    const int clickedAt = from->textCursor().position();
    QCOMPARE(clickedAt, 0);
    clickCell(cell(4, 0));
    cell(4, 0)->setFocus();
    for (int step = 0; step < 4; ++step)
        press(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), from);
    QCOMPARE(from->toPlainText(), QStringLiteral("5"));
    QVERIFY(!from->isReadOnly());
    QCOMPARE(from->textCursor().position(), clickedAt);
    // So a digit typed there takes the old one's place.
    typeText(QStringLiteral("8"));
    QCOMPARE(from->toPlainText(), QStringLiteral("8"));
}

void TestBoardInput::arrowsStopAtTheEdge_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("key");

    QTest::newRow("left-edge") << QPoint(4, 0) << int(Qt::Key_Left);
    QTest::newRow("right-edge") << QPoint(4, 8) << int(Qt::Key_Right);
    QTest::newRow("top-edge") << QPoint(0, 4) << int(Qt::Key_Up);
    QTest::newRow("bottom-edge") << QPoint(8, 4) << int(Qt::Key_Down);
    QTest::newRow("corner-up") << QPoint(0, 0) << int(Qt::Key_Up);
    QTest::newRow("corner-right") << QPoint(8, 8) << int(Qt::Key_Right);
    QTest::newRow("return-at-the-end") << QPoint(8, 8) << int(Qt::Key_Return);
}

void TestBoardInput::arrowsStopAtTheEdge()
{
    QFETCH(QPoint, at);
    QFETCH(int, key);

    Box* edge = cell(at.x(), at.y());
    clickCell(edge);
    typeText(QStringLiteral("6"));
    const int position = edge->textCursor().position();
    press(key);
    QCOMPARE(QApplication::focusWidget(), edge);
    // Nothing committed, and the cursor did not move inside the cell either.
    QCOMPARE(edge->toPlainText(), QStringLiteral("6"));
    QCOMPARE(edge->textCursor().position(), position);
    const int neighbourRow = at.x() == 4 ? 0 : 4;
    QVERIFY(offers(cell(neighbourRow, at.y()), 6));
}

void TestBoardInput::tabLeavesTheBoardAtItsEnds_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("key");

    QTest::newRow("tab-at-the-end") << QPoint(8, 8) << int(Qt::Key_Tab);
    QTest::newRow("shift-tab-at-the-start") << QPoint(0, 0) << int(Qt::Key_Backtab);
}

// Beyond the board the keys go on to the other controls, as from any widget; what is typed stays
// pending, as after a click on a control, until the next cell is entered.
void TestBoardInput::tabLeavesTheBoardAtItsEnds()
{
    QFETCH(QPoint, at);
    QFETCH(int, key);

    Box* end = cell(at.x(), at.y());
    clickCell(end);
    typeText(QStringLiteral("6"));
    press(key);
    QVERIFY(!qobject_cast<Box*>(QApplication::focusWidget()));
    QVERIFY(window->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(end->toPlainText(), QStringLiteral("6"));
    QVERIFY(offers(cell(at.x(), 4), 6));

    clickCell(cell(4, 4));
    QVERIFY(showsDigit(end, 6));
    QVERIFY(!offers(cell(at.x(), 4), 6));
}

void TestBoardInput::tabAndEnterGoOnToTheNextRow_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("to");

    QTest::newRow("tab") << QPoint(2, 8) << int(Qt::Key_Tab) << QPoint(3, 0);
    QTest::newRow("return") << QPoint(2, 8) << int(Qt::Key_Return) << QPoint(3, 0);
    QTest::newRow("shift-tab") << QPoint(3, 0) << int(Qt::Key_Backtab) << QPoint(2, 8);
}

void TestBoardInput::tabAndEnterGoOnToTheNextRow()
{
    QFETCH(QPoint, from);
    QFETCH(int, key);
    QFETCH(QPoint, to);

    clickCell(cell(from.x(), from.y()));
    typeText(QStringLiteral("2"));
    press(key);
    QCOMPARE(QApplication::focusWidget(), cell(to.x(), to.y()));
    QVERIFY(showsDigit(cell(from.x(), from.y()), 2));
}

void TestBoardInput::eraseKeysClearTheCell_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("cursorAtEnd");
    QTest::addColumn<bool>("entered");

    QTest::newRow("backspace-behind-the-digit") << int(Qt::Key_Backspace) << true << true;
    QTest::newRow("backspace-in-front-of-the-digit") << int(Qt::Key_Backspace) << false << true;
    QTest::newRow("delete-behind-the-digit") << int(Qt::Key_Delete) << true << true;
    QTest::newRow("delete-in-front-of-the-digit") << int(Qt::Key_Delete) << false << true;
    // The cell has the keyboard, as after Tab, but the user has not typed into it yet.
    QTest::newRow("backspace-before-typing") << int(Qt::Key_Backspace) << false << false;
}

void TestBoardInput::eraseKeysClearTheCell()
{
    QFETCH(int, key);
    QFETCH(bool, cursorAtEnd);
    QFETCH(bool, entered);

    Box* digit = cell(4, 4);
    clickCell(digit);
    typeText(QStringLiteral("5"));
    clickCell(cell(0, 0));
    QVERIFY(!offers(cell(4, 0), 5));
    if (entered) {
        clickCell(digit);
        if (cursorAtEnd)
            digit->moveCursor(QTextCursor::End);
    } else {
        digit->setFocus(Qt::TabFocusReason);
    }
    press(key);
    QCOMPARE(QApplication::focusWidget(), digit);
    QCOMPARE(digit->toPlainText(), QString());
    QVERIFY(!digit->isReadOnly());
    typeText(QStringLiteral("7"));
    QCOMPARE(digit->toPlainText(), QStringLiteral("7"));
    press(Qt::Key_Backspace);
    QCOMPARE(digit->toPlainText(), QString());

    press(Qt::Key_Right);
    QVERIFY(offers(cell(4, 0), 5));
    QCOMPARE(copiedBoard(), QString(81, u'.'));
}

void TestBoardInput::cellFocusedByAKeyTakesTyping_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("digit");

    QTest::newRow("hint") << "hint" << QPoint(0, 0) << "1";
    QTest::newRow("tab-from-the-controls") << "tab" << QPoint(0, 0) << "7";
    QTest::newRow("shift-tab-from-the-controls") << "shift-tab" << QPoint(8, 8) << "7";
}

// Typing into a cell that took the keyboard by a key works as typing after a click on it: the
// cell left before is committed, the candidates make way for the digit, and leaving the cell
// stores it.
void TestBoardInput::cellFocusedByAKeyTakesTyping()
{
    QFETCH(QString, how);
    QFETCH(QPoint, at);
    QFETCH(QString, digit);

    // The hint's board: a hidden single 1 in the top-left cell.
    QApplication::clipboard()->setText(QStringLiteral("..2.............1.3.4......")
        + QString(9, u'.') + QStringLiteral(".1.......") + QString(36, u'.'));
    pressPaste();
    Box* typed = cell(4, 4);
    clickCell(typed);
    typeText(QStringLiteral("9"));
    if (how == QLatin1String("hint")) {
        press(Qt::Key_H, Qt::ControlModifier);
    } else {
        auto* radio = window->findChild<QRadioButton*>(QStringLiteral("radioButton_avanzato"));
        auto* button = window->findChild<QPushButton*>(QStringLiteral("pushButton"));
        (how == QLatin1String("tab") ? static_cast<QWidget*>(radio) : button)->setFocus();
        press(how == QLatin1String("tab") ? Qt::Key_Tab : Qt::Key_Backtab);
    }
    Box* focused = cell(at.x(), at.y());
    QCOMPARE(QApplication::focusWidget(), focused);
    // Nothing happens before the first key that edits the cell.
    QVERIFY(focused->isReadOnly());
    QCOMPARE(typed->toPlainText(), QStringLiteral("9"));

    typeText(digit);
    QVERIFY(showsDigit(typed, 9));
    QCOMPARE(focused->toPlainText(), digit);
    QVERIFY(!focused->isReadOnly());
    QCOMPARE(focused->currentFont().pointSize(), 32);
    press(at.y() == 0 ? Qt::Key_Right : Qt::Key_Left);
    QVERIFY(showsDigit(focused, digit.toInt()));
}

void TestBoardInput::droppedFileOpens_data()
{
    QTest::addColumn<QString>("where");

    QTest::newRow("on-a-cell") << "cell";
    QTest::newRow("on-the-button") << "pushButton";
    QTest::newRow("on-the-face") << "face";
    QTest::newRow("on-the-background") << "centralWidget";
}

void TestBoardInput::droppedFileOpens()
{
    QFETCH(QString, where);

    // An open cell of the puzzle, so that it shows candidates after the drop.
    const QWidget* target = where == QLatin1String("cell") ? static_cast<QWidget*>(cell(4, 4))
                                                           : window->findChild<QWidget*>(where);
    QVERIFY(target);
    // The background between the rows of controls; the other widgets in their middle.
    const QPoint inside
        = where == QLatin1String("centralWidget") ? QPoint(250, 590) : target->rect().center();
    const QPoint at = target->mapTo(window.get(), inside);
    QCOMPARE(window->childAt(at), where == QLatin1String("cell") ? cell(4, 4)->viewport() : target);

    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(QFINDTESTDATA("data/easy-puzzle.txt")) });
    // A file manager offers the path as text as well, which a cell would otherwise insert.
    data.setText(QFINDTESTDATA("data/easy-puzzle.txt"));
    QVERIFY(drop(data, at));
    verifyEasyPuzzleShown();
    QCOMPARE(cell(4, 4)->toPlainText().size(), 17);
}

void TestBoardInput::dropOfNoPuzzleFileLeavesTheBoard_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("debug");

    QTest::newRow("other-base") << QList<QUrl> {
        QUrl::fromLocalFile(QFINDTESTDATA("data/example-4x4.txt"))
    } << "Error detected in the file: can't manage a matrix with base:  2";
    QTest::newRow("not-a-local-file")
        << QList<QUrl> { QUrl(QStringLiteral("https://example.org/puzzle.txt")) } << QString();
}

void TestBoardInput::dropOfNoPuzzleFileLeavesTheBoard()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, debug);

    clickCell(cell(4, 4));
    typeText(QStringLiteral("5"));
    clickCell(cell(0, 0));
    const QString before = copiedBoard();

    QMimeData data;
    data.setUrls(urls);
    if (!debug.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(debug));
    const QPoint at = window->findChild<QWidget*>(QStringLiteral("face"))->geometry().center();
    QCOMPARE(drop(data, window->centralWidget()->mapTo(window.get(), at)), !debug.isEmpty());
    QCOMPARE(copiedBoard(), before);
    QVERIFY(showsDigit(cell(4, 4), 5));
}

void TestBoardInput::hintPointsAtTheNextDigit_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<bool>("typing");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("hint");

    // In the first block a 1 fits only the top-left cell: the 1 in the second row and the one in
    // the second column rule out the rest, or digits fill it. That cell has six candidates, and
    // the first row and column have other places for a 1, so nothing but the block places it.
    const QString hiddenSingle = QStringLiteral("..2......") + QStringLiteral(".......1.")
        + QStringLiteral("3.4......") + QStringLiteral(".........") + QStringLiteral(".1.......")
        + QString(36, u'.');
    const QString none = QStringLiteral("i metodi razionali non piazzano altre cifre");
    const QPoint current(-1, -1);

    QTest::newRow("hidden-single")
        << hiddenSingle << false << QPoint(0, 0) << "singolo nascosto nel blocco 1";
    QTest::newRow("hidden-single-while-typing")
        << hiddenSingle << true << QPoint(0, 0) << "singolo nascosto nel blocco 1";
    // The last cell of the first row has one candidate left, 9, which it alone can take.
    QTest::newRow("naked-single") << QStringLiteral("1234.....") + QStringLiteral("......7..")
            + QStringLiteral(".......8.") + QStringLiteral("........5")
            + QStringLiteral("........6") + QString(36, u'.')
                                  << false << QPoint(0, 8) << "singolo nudo nel blocco 3";
    QTest::newRow("empty-board") << QString(81, u'.') << false << current << none;
    QTest::newRow("empty-board-while-typing") << QString(81, u'.') << true << current << none;
    // Elimination would still place digits on this one, whose 5 leaves the rest no solution.
    QTest::newRow("no-solution") << QStringLiteral("5") + easyLine.mid(1) << false << current
                                 << "questo sudoku non ha soluzione";
    QTest::newRow("no-solution-with-clashing-givens") << QStringLiteral("11")
            + QString(79, u'.') << false << current << "questo sudoku non ha soluzione";
    QTest::newRow("complete-board")
        << QStringLiteral("483921657967345821251876493548132976729564138"
                          "136798245372689514814253769695417382")
        << false << current << none;
}

// The hint changes nothing: the board, a digit still being typed, the cells' looks.
void TestBoardInput::hintPointsAtTheNextDigit()
{
    QFETCH(QString, board);
    QFETCH(bool, typing);
    QFETCH(QPoint, at);
    QFETCH(QString, hint);

    QApplication::clipboard()->setText(board);
    pressPaste();
    Box* current = cell(8, 8);
    if (typing) {
        current = cell(4, 4);
        clickCell(current);
        typeText(QStringLiteral("7"));
    }
    const QString before = copiedBoard();
    const QStringList looks = textsOf(*window);

    press(Qt::Key_H, Qt::ControlModifier);
    Box* pointed = at.x() >= 0 ? cell(at.x(), at.y()) : current;
    QCOMPARE(QApplication::focusWidget(), pointed);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), hint);
    QCOMPARE(textsOf(*window), looks);
    QCOMPARE(copiedBoard(), before);
    if (typing)
        QCOMPARE(current->toPlainText(), QStringLiteral("7"));
}

void TestBoardInput::hintStandsBesideItsCell_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QPoint>("at");

    QTest::newRow("first-column") << QStringLiteral("..2.............1.3.4......")
            + QString(9, u'.') + QStringLiteral(".1.......")
            + QString(36, u'.') << QPoint(0, 0);
    QTest::newRow("last-column") << QStringLiteral("1234.....") + QStringLiteral("......7..")
            + QStringLiteral(".......8.") + QStringLiteral("........5")
            + QStringLiteral("........6")
            + QString(36, u'.') << QPoint(0, 8);
}

// The tip leaves the candidates of the cell it points at in view.
void TestBoardInput::hintStandsBesideItsCell()
{
    QFETCH(QString, board);
    QFETCH(QPoint, at);

    QApplication::clipboard()->setText(board);
    pressPaste();
    press(Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY(QToolTip::isVisible());
    Box* pointed = cell(at.x(), at.y());
    QCOMPARE(QApplication::focusWidget(), pointed);
    QWidget* tip = nullptr;
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown->inherits("QTipLabel") && shown->isVisible())
            tip = shown;
    }
    QVERIFY(tip);
    const QRect area(pointed->mapToGlobal(QPoint(0, 0)), pointed->size());
    QVERIFY2(!tip->frameGeometry().intersects(area),
        qPrintable(QStringLiteral("tip %1,%2 %3x%4")
                       .arg(tip->x())
                       .arg(tip->y())
                       .arg(tip->width())
                       .arg(tip->height())));
    // Close to it, all the same.
    QVERIFY(tip->frameGeometry().intersects(area.adjusted(-60, -60, 60, 60)));
}

void TestBoardInput::leavingAfterARedrawChangesNothing_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("oneCandidate");

    // Each redraw leaves the cell being edited, the top-left one, showing what the board holds
    // there: a block with the single candidate 4, all candidates after "Nuovo", the digit that
    // "Risolvi" placed, or nothing while candidates are hidden.
    const std::pair<const char*, bool> causes[]
        = { { "paste", true }, { "open", true }, { "drop", true }, { "command-line-file", true },
              { "nuovo", false }, { "risolvi", false }, { "base", true }, { "avanzato", true },
              { "candidates-off", false }, { "candidates-off-and-on", true } };
    for (const auto& [cause, oneCandidate] : causes) {
        QTest::addRow("%s-then-key", cause) << cause << true << oneCandidate;
        QTest::addRow("%s-then-click", cause) << cause << false << oneCandidate;
    }
}

void TestBoardInput::leavingAfterARedrawChangesNothing()
{
    QFETCH(QString, cause);
    QFETCH(bool, byKey);
    QFETCH(bool, oneCandidate);

    const QString file = QFINDTESTDATA("data/easy-puzzle.txt");
    const auto click = [this](const char* name) {
        QTest::mouseClick(window->findChild<QAbstractButton*>(QLatin1String(name)), Qt::LeftButton);
    };
    QApplication::clipboard()->setText(easyLine);
    pressPaste();
    if (cause == QLatin1String("avanzato"))
        click("radioButton_base");
    Box* edited = cell(0, 0);
    clickCell(edited);
    QCOMPARE(edited->toPlainText(), QString());

    if (cause == QLatin1String("paste")) {
        pressPaste();
    } else if (cause == QLatin1String("open")) {
        window->openPuzzleFile(file);
    } else if (cause == QLatin1String("drop")) {
        QMimeData data;
        data.setUrls({ QUrl::fromLocalFile(file) });
        QVERIFY(drop(data, window->centralWidget()->mapTo(window.get(), QPoint(250, 590))));
    } else if (cause == QLatin1String("command-line-file")) {
        window->openPuzzleFile(namedPuzzleFile({ QStringLiteral("velmoro2"), file }));
    } else if (cause == QLatin1String("nuovo")) {
        window->findChild<QAction*>(QStringLiteral("actionNuovo"))->trigger();
    } else if (cause == QLatin1String("risolvi")) {
        click("pushButton");
    } else if (cause == QLatin1String("base")) {
        click("radioButton_base");
    } else if (cause == QLatin1String("avanzato")) {
        click("radioButton_avanzato");
    } else {
        click("checkBox");
        if (cause == QLatin1String("candidates-off-and-on"))
            click("checkBox");
    }
    const QString board = window->boardLine();
    const QString shown = edited->toPlainText();
    if (oneCandidate) {
        QCOMPARE(shown.size(), 17);
        QCOMPARE(shown.trimmed(), QStringLiteral("4"));
    }

    if (byKey) {
        edited->setFocus();
        press(Qt::Key_Right);
    } else {
        clickCell(cell(8, 8));
    }
    QCOMPARE(window->boardLine(), board);
    QCOMPARE(edited->toPlainText(), shown);
}

QTEST_MAIN(TestBoardInput)
#include "tst_boardinput.moc"
