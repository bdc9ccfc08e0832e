// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid.h"

#include <QCheckBox>
#include <QClipboard>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>

#include <memory>

namespace {

// Drives the cells of a main window by mouse and keyboard and checks what they show and what
// reaches the board. A fresh window is built before each test and cell (8, 8) starts with the
// focus, so a digit typed into another cell is stored by leaving that cell again. Some tests call
// showCode directly to check a single redraw, while others click, type and then read neighbouring
// cells, whose candidates tell whether the board took the digit. In the codes used here 1 to 9 is
// a digit, and 1024 marks an open cell whose bits 1 to 9 are its candidates.
const QString fullBlock = QStringLiteral("1 2 3\n4 5 6\n7 8 9");

}

class TestBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showCode_data();
    void showCode();
    void hiddenCandidatesLeaveTheCellBlank();
    void typedDigitTravelsToTheBoard();
    void leavingAnOpenCellStoresTheEmptyCode();
    void secondClickIntoTheSameCellChangesNothing();
    void keepsOneCharacter_data();
    void keepsOneCharacter();
    void characterTypedInFrontReplacesTheDigit();
    void commitKeepsOrDrops_data();
    void commitKeepsOrDrops();
    void currentCellSurvivesNewBoard();
    void selectionLeftBehindDoesNotTakeTheTypedDigit();
    void redrawEndsLikeANewText_data();
    void redrawEndsLikeANewText();
    void redrawClearsASelectionInTheCurrentCell();
    void blockLooksAsInTheFontOfFamilyAndSizeAlone_data();
    void blockLooksAsInTheFontOfFamilyAndSizeAlone();

private:
    Box* cell(int row, int column) const { return cellAt(*window, row, column); }
    // Stores a digit by typing it and then moving to (8, 8). The target must be another cell,
    // because a second click into the same cell commits nothing.
    void enterDigit(int row, int column, int digit);

    std::unique_ptr<MainWindow> window;
};

void TestBox::init()
{
    // The window must be active before focus is checked: without activation focusWidget() would
    // not be the cell, and typed keys would have no target.
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    settleCurrentCell(*window);
    QCOMPARE(QApplication::focusWidget(), cell(8, 8));
}

// Destroys the window after each test, so that no board, selection or checkbox state carries over
// into the next one.
void TestBox::cleanup() { window.reset(); }

void TestBox::enterDigit(int row, int column, int digit)
{
    clickCell(cell(row, column));
    typeText(QString::number(digit));
    clickCell(cell(8, 8));
}

void TestBox::showCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("digit") << 7 << "7" << 32 << false;
    // 2047 is 1024 plus bits 0 to 9, so nine candidates fill the block.
    QTest::newRow("empty-code") << 2047 << fullBlock << 8 << true;
    // 1570 = 1024 + 512 + 32 + 2, which is the open flag with bits 9, 5 and 1. Missing candidates
    // become spaces, so the remaining digits keep their places in the 3 x 3 block.
    QTest::newRow("candidates-1-5-9") << 1570 << "1    \n  5  \n    9" << 8 << true;
    // 1571 is 1570 with bit 0 set; the expected text is the same, as bit 0 stands for no
    // candidate.
    QTest::newRow("bit-0-ignored") << 1571 << "1    \n  5  \n    9" << 8 << true;
    QTest::newRow("single-candidate") << (1024 | 1 << 4) << "     \n4    \n     " << 8 << true;
    // An open cell without candidates is still a block of 17 characters, small and read-only, and
    // not an empty text.
    QTest::newRow("no-candidate") << 1024 << "     \n     \n     " << 8 << true;
    QTest::newRow("top-right-and-bottom-left")
        << (1024 | 1 << 3 | 1 << 7) << "    3\n     \n7    " << 8 << true;
}

void TestBox::showCode()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, pointSize);
    QFETCH(bool, readOnly);

    // The same cell from each starting look: a block, a digit and the editing state.
    for (const int before : { 2047, 3 }) {
        Box* shown = cell(2, 4);
        // The first call leaves a font size and a read-only state behind, so the second must
        // replace both: from 8 points and read-only for 2047, from 32 points and editable for 3.
        shown->showCode(before);
        shown->showCode(code);
        QCOMPARE(shown->toPlainText(), text);
        QCOMPARE(shown->currentFont().family(), QStringLiteral("Courier"));
        QCOMPARE(shown->currentFont().pointSize(), pointSize);
        QCOMPARE(shown->isReadOnly(), readOnly);
    }
    // After init this cell holds the focus, which gives the third starting look without a call to
    // showCode.
    Box* editing = cell(8, 8);
    editing->showCode(code);
    QCOMPARE(editing->toPlainText(), text);
    QCOMPARE(editing->currentFont().pointSize(), pointSize);
}

void TestBox::hiddenCandidatesLeaveTheCellBlank()
{
    // The click switches the candidates off; the window starts with them shown.
    QTest::mouseClick(window->findChild<QCheckBox*>(QStringLiteral("checkBox")), Qt::LeftButton);
    for (const int before : { 2047, 3 }) {
        Box* shown = cell(2, 4);
        shown->showCode(before);
        // Read after the first redraw, so the check below is relative: hiding candidates must
        // leave the size as the previous code set it, whichever that was.
        const int pointSize = shown->currentFont().pointSize();
        shown->showCode(1570);
        QCOMPARE(shown->toPlainText(), QString());
        QVERIFY(!shown->isReadOnly());
        QCOMPARE(shown->currentFont().pointSize(), pointSize);
    }
}

void TestBox::typedDigitTravelsToTheBoard()
{
    // The two cells share no row, column or block, so the 5 placed in one cannot affect the other.
    Box* a = cell(4, 4);
    Box* b = cell(0, 0);
    clickCell(a);
    QCOMPARE(a->toPlainText(), QString());
    QVERIFY(!a->isReadOnly());
    QCOMPARE(a->currentFont().pointSize(), 32);

    typeText(QStringLiteral("5"));
    QCOMPARE(a->toPlainText(), QStringLiteral("5"));
    // Not on the board yet: nothing has been pruned.
    QVERIFY(offers(cell(4, 0), 5));

    clickCell(b);
    QVERIFY(showsDigit(a, 5));
    // One peer by row, one by column and one by block: (3, 3) lies in the middle block with (4, 4)
    // but in neither its row nor its column.
    for (const auto& [row, column] : { std::pair(4, 0), std::pair(0, 4), std::pair(3, 3) })
        QVERIFY(!offers(cell(row, column), 5));
    // Cell (0, 1) is no peer of (4, 4) and must keep its 5, which shows that the pruning is not
    // applied to the whole board.
    QVERIFY(offers(cell(0, 1), 5));
    QCOMPARE(faceShown(*window), 4);
    QCOMPARE(b->toPlainText(), QString());
    QVERIFY(!b->isReadOnly());
    QCOMPARE(b->currentFont().pointSize(), 32);
    QCOMPARE(QApplication::focusWidget(), b);
}

void TestBox::leavingAnOpenCellStoresTheEmptyCode()
{
    enterDigit(4, 4, 5);
    // A peer of (4, 4) by row, so its candidates have already lost the 5. Storing the empty code
    // would bring the 5 back unless the board is pruned afterwards.
    Box* open = cell(4, 0);
    QVERIFY(!offers(open, 5));
    clickCell(open);
    QCOMPARE(open->toPlainText(), QString());
    clickCell(cell(0, 0));
    // Pruned again: the empty cell shows its candidates, read-only.
    QCOMPARE(open->toPlainText().size(), 17);
    QVERIFY(open->isReadOnly());
    QVERIFY(!offers(open, 5));
    QVERIFY(offers(open, 1));
}

void TestBox::secondClickIntoTheSameCellChangesNothing()
{
    Box* a = cell(4, 4);
    clickCell(a);
    typeText(QStringLiteral("5"));
    // Kept as a reference, so that an unwanted commit would also show up as a changed face.
    const QString face = window->findChild<QLabel*>(QStringLiteral("face"))->text();
    clickCell(a);
    QCOMPARE(a->toPlainText(), QStringLiteral("5"));
    // The peer still offers 5, so the digit is in the cell's text but not on the board.
    QVERIFY(offers(cell(4, 0), 5));
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("face"))->text(), face);

    clickCell(cell(0, 0));
    QVERIFY(showsDigit(a, 5));
    QVERIFY(!offers(cell(4, 0), 5));
}

void TestBox::keepsOneCharacter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // The first character of the text is the one kept. In "10" the 0 lands behind the 1 and is
    // dropped; "-3" keeps the minus, since typing does not filter by kind of character.
    QTest::newRow("one-digit") << "7" << QStringLiteral("7");
    QTest::newRow("digit-then-zero") << "10" << QStringLiteral("1");
    QTest::newRow("minus-then-digit") << "-3" << QStringLiteral("-");
    QTest::newRow("digit-then-line-break") << "5\n" << QStringLiteral("5");
    // Dropping the 2 leaves the cursor in front of the 1, so the 3 is inserted there, becomes the
    // first character and pushes the 1 out.
    QTest::newRow("third-digit-lands-in-front") << "123" << QStringLiteral("3");
}

void TestBox::keepsOneCharacter()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    Box* a = cell(4, 4);
    clickCell(a);
    typeText(typed);
    QCOMPARE(a->toPlainText(), kept);
}

void TestBox::characterTypedInFrontReplacesTheDigit()
{
    enterDigit(4, 4, 5);
    Box* a = cell(4, 4);
    clickCell(a);
    QCOMPARE(a->toPlainText(), QStringLiteral("5"));
    // With the cursor in front the 7 makes "75", which is cut to "7"; with the cursor at the end
    // the 2 makes "72", which is also cut to "7".
    QTest::keyClick(a, Qt::Key_Home);
    typeText(QStringLiteral("7"));
    QCOMPARE(a->toPlainText(), QStringLiteral("7"));
    QTest::keyClick(a, Qt::Key_End);
    typeText(QStringLiteral("2"));
    QCOMPARE(a->toPlainText(), QStringLiteral("7"));
}

void TestBox::commitKeepsOrDrops_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<int>("stored");

    // stored: the digit on the board afterwards, 0 for the empty code, -1 for the old 5 kept.
    QTest::newRow("digit") << "7" << false << 7;
    // Typing has already cut "10" to "1", so the commit sees a plain 1.
    QTest::newRow("digit-then-zero") << "10" << false << 1;
    QTest::newRow("zero") << "0" << false << -1;
    QTest::newRow("letter") << "x" << false << -1;
    QTest::newRow("minus-then-digit") << "-3" << false << -1;
    // Pasting puts in several characters at once and is not cut to one, so the commit itself has
    // to refuse 123.
    QTest::newRow("pasted-123") << "123" << true << -1;
    QTest::newRow("pasted-minus-12") << "-12" << true << -1;
    QTest::newRow("pasted-digit-between-spaces") << " 7 " << true << 7;
    // Blank text counts as emptied, not as bad input: it gives the cell its candidates back
    // instead of keeping the 5.
    QTest::newRow("spaces") << "  " << false << 0;
    QTest::newRow("emptied") << "" << false << 0;
}

void TestBox::commitKeepsOrDrops()
{
    QFETCH(QString, input);
    QFETCH(bool, pasted);
    QFETCH(int, stored);

    // The old 5 makes the three outcomes distinguishable: replaced, cleared or kept, with the
    // neighbour in row 4 showing which.
    enterDigit(4, 4, 5);
    Box* a = cell(4, 4);
    Box* neighbour = cell(4, 0);
    clickCell(a);
    QTest::keyClick(a, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(a, Qt::Key_Delete);
    QCOMPARE(a->toPlainText(), QString());
    if (pasted) {
        QApplication::clipboard()->setText(input);
        QTest::keyClick(a, Qt::Key_V, Qt::ControlModifier);
        // Confirms that the paste arrived whole; otherwise the pasted rows would test the same
        // path as the typed ones.
        QCOMPARE(a->toPlainText(), input);
    } else {
        typeText(input);
    }
    clickCell(cell(0, 0));

    if (stored > 0) {
        QVERIFY(showsDigit(a, stored));
        QVERIFY(!offers(neighbour, stored));
        // Replacing the 5 must also give it back to the neighbour, so candidates are worked out
        // anew and not just reduced further.
        QCOMPARE(offers(neighbour, 5), stored != 5);
    } else if (stored == 0) {
        QVERIFY(a->isReadOnly());
        QVERIFY(offers(a, 5));
        QVERIFY(offers(neighbour, 5));
    } else {
        QVERIFY(showsDigit(a, 5));
        QVERIFY(!offers(neighbour, 5));
    }
}

void TestBox::currentCellSurvivesNewBoard()
{
    auto* candidates = window->findChild<QCheckBox*>(QStringLiteral("checkBox"));
    // With candidates hidden the open cell reads as empty text after the new board, which the
    // check below relies on.
    QTest::mouseClick(candidates, Qt::LeftButton);
    Box* a = cell(0, 0);
    clickCell(a);
    window->findChild<QAction*>(QStringLiteral("actionNuovo"))->trigger();
    QCOMPARE(faceShown(*window), 4);
    QCOMPARE(a->toPlainText(), QString());

    // The new board left the keyboard in cell A, so the user can type there without a click.
    QCOMPARE(QApplication::focusWidget(), a);
    typeText(QStringLiteral("5"));
    clickCell(cell(8, 8));
    QVERIFY(showsDigit(a, 5));

    // Candidates are shown again, as offers() has to find them in the peer (0, 4) and in (4, 4),
    // which is no peer of (0, 0).
    QTest::mouseClick(candidates, Qt::LeftButton);
    QVERIFY(!offers(cell(0, 4), 5));
    QVERIFY(offers(cell(4, 4), 5));
}

void TestBox::selectionLeftBehindDoesNotTakeTheTypedDigit()
{
    enterDigit(4, 4, 5);
    Box* a = cell(4, 4);
    clickCell(a);
    QTest::keyClick(a, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(a->textCursor().hasSelection());

    // Leaving A commits it, and the redraw drops its selection; B stays the cell being edited.
    Box* b = cell(0, 0);
    clickCell(b);
    QVERIFY(!a->textCursor().hasSelection());
    typeText(QStringLiteral("7"));
    // Leaving B commits the 7. A must still show 5: a selection surviving in A would be the wrong
    // place for the typed digit to land.
    clickCell(cell(2, 2));
    QVERIFY(showsDigit(b, 7));
    QVERIFY(showsDigit(a, 5));
    QVERIFY(!offers(cell(0, 4), 7));
}

void TestBox::redrawEndsLikeANewText_data()
{
    QTest::addColumn<QList<int>>("codes");

    // The middle code is 2047 without bit 5, which is 2015, so candidates disappear in two steps
    // before 1570 is reached.
    QTest::newRow("candidates-go") << QList<int> { 2047, 2047 & ~(1 << 5), 1570 };
    QTest::newRow("candidates-come-back") << QList<int> { 1570, 2047 };
    QTest::newRow("first-candidate-goes") << QList<int> { 2047, 2047 & ~(1 << 1) };
    // Goes from nine candidates to the 4 alone (1040) and then to none (1024), which leaves a
    // block of blanks.
    QTest::newRow("last-candidates-go") << QList<int> { 2047, 1024 | 1 << 4, 1024 };
    QTest::newRow("same-block-again") << QList<int> { 1570, 1570 };
    QTest::newRow("block-digit-block") << QList<int> { 2047, 5, 1570 };
    QTest::newRow("same-digit-again") << QList<int> { 5, 5 };
    QTest::newRow("digit-to-digit") << QList<int> { 5, 6 };
}

void TestBox::redrawEndsLikeANewText()
{
    QFETCH(QList<int>, codes);

    // Cell A goes through every code, one redraw after the other. Cell B shows the first one,
    // then the user's cursor moves in it, so that its last redraw has to set a new text.
    Box* a = cell(2, 4);
    Box* b = cell(6, 4);
    for (const int code : codes)
        a->showCode(code);
    // Every row has at least two codes, so first() and last() are valid and name different
    // redraws.
    b->showCode(codes.first());
    b->moveCursor(QTextCursor::End);
    b->showCode(codes.last());

    // Equal text is not enough: a redraw that edits in place could leave another cursor, typing
    // format, undo step or scroll position behind, so these are compared one by one and the pixels
    // last.
    QCOMPARE(a->toHtml(), b->toHtml());
    QCOMPARE(a->textCursor().position(), b->textCursor().position());
    QCOMPARE(a->textCursor().anchor(), b->textCursor().anchor());
    QCOMPARE(a->currentCharFormat(), b->currentCharFormat());
    QCOMPARE(a->document()->isUndoAvailable(), b->document()->isUndoAvailable());
    QCOMPARE(a->document()->isRedoAvailable(), b->document()->isRedoAvailable());
    QCOMPARE(a->document()->isModified(), b->document()->isModified());
    QCOMPARE(a->isReadOnly(), b->isReadOnly());
    QCOMPARE(a->verticalScrollBar()->value(), b->verticalScrollBar()->value());
    QCOMPARE(a->grab().toImage(), b->grab().toImage());
}

void TestBox::redrawClearsASelectionInTheCurrentCell()
{
    Box* current = cell(3, 3);
    clickCell(current);
    window->findChild<QAction*>(QStringLiteral("actionNuovo"))->trigger();
    // The new board puts the candidates back even into the current cell, which gives the drag
    // below some text to select.
    QVERIFY(current->isReadOnly());
    // A selection dragged across the candidates of the cell being edited.
    QTest::mousePress(current->viewport(), Qt::LeftButton, {}, QPoint(3, 8));
    QTest::mouseMove(current->viewport(), QPoint(40, 40));
    QTest::mouseRelease(current->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    QVERIFY(current->textCursor().hasSelection());

    window->findChild<QAction*>(QStringLiteral("actionNuovo"))->trigger();
    QVERIFY(!current->textCursor().hasSelection());
    QCOMPARE(current->textCursor().position(), 0);
}

void TestBox::blockLooksAsInTheFontOfFamilyAndSizeAlone_data()
{
    QTest::addColumn<int>("code");

    QTest::newRow("empty-code") << 2047;
    QTest::newRow("candidates-1-5-9") << 1570;
    QTest::newRow("single-candidate") << (1024 | 1 << 4);
    QTest::newRow("top-right-and-bottom-left") << (1024 | 1 << 3 | 1 << 7);
}

void TestBox::blockLooksAsInTheFontOfFamilyAndSizeAlone()
{
    QFETCH(int, code);

    // The cells lay their blocks out without the text shaper, which must change no pixel.
    Box* shown = cell(2, 4);
    shown->showCode(code);
    // Taken before the format is replaced, as the reference for the comparison.
    const QImage drawn = shown->grab().toImage();
    QTextCharFormat plain;
    plain.setFont(QFont(QStringLiteral("Courier"), 8));
    // A separate cursor on the document selects the text without changing the widget's own cursor,
    // so no selection highlight appears in the second picture.
    QTextCursor block(shown->document());
    block.select(QTextCursor::Document);
    // setCharFormat replaces the whole format, so any extra font setting made by the cell is gone
    // and just family and size remain.
    block.setCharFormat(plain);
    QCOMPARE(shown->grab().toImage(), drawn);
}

QTEST_MAIN(TestBox)
#include "tst_box.moc"
