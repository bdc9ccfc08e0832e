// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid.h"
#include "modal.h"
#include "ui/about.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QWindow>

#include <cmath>

#include <functional>
#include <memory>

// Drives the real main window with mouse and keys, and judges it by what it shows: the text of its
// cells, the number of the face, and its pixels. Before a test the window is built anew, shown and
// made active; most tests then type a board from the data files, act on a control and read the
// window back. Modal boxes are handled by a watcher set up before the action that opens them. In
// the expected numbers, face 1 is the solved board, 2 a solvable one, 3 the orange face and 4 the
// red one.
Q_DECLARE_METATYPE(WindowDigits)
using Close = std::function<void(MainWindow*)>;
// Needed for a test data column to carry a function.
Q_DECLARE_METATYPE(Close)

namespace {

WindowDigits puzzle() { return readBoard(QFINDTESTDATA("data/easy-puzzle.txt")); }

// Has to be the solution of the board from puzzle(), since the tests compare the solver's result
// with it cell by cell.
WindowDigits solution() { return readBoard(QFINDTESTDATA("data/easy-solution.txt")); }

// A dark desktop's palette, as a dark theme gives it: light text on dark fields.
QPalette darkPalette()
{
    QPalette dark(QColor(53, 53, 53));
    for (const auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        dark.setColor(role, QColor(238, 238, 236));
    dark.setColor(QPalette::Base, QColor(36, 36, 36));
    // Must follow the calls above: setting a role without naming a group sets it for the disabled
    // group too, and would overwrite these greys.
    for (const auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        dark.setColor(QPalette::Disabled, role, QColor(146, 149, 149));
    return dark;
}

int candidatesShown(const MainWindow& window)
{
    int count = 0;
    for (const QString& text : textsOf(window)) {
        // Candidates stand in three lines of five characters with two line feeds, 17 in all.
        // Pruned ones leave blanks, so the length stays 17 and counting the digits gives the
        // candidates left. Texts of another length are not counted.
        if (text.size() == 17)
            count += int(
                std::count_if(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }));
    }
    return count;
}

// What a modal box showed, taken down while it was open.
struct Seen
{
    QString className;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Kept for comparison only; the tests never follow this pointer after the box is closed.
    QWidget* parent = nullptr;
    int face = 0;
    QString faceText;
};

}

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void faceFollowsTheVerdict_data();
    void faceFollowsTheVerdict();
    void solveKeepsTheOrangeFaceWithoutABox();
    void solveFillsTheBoardAndShowsGreen();
    void solveOnEmptyBoardShowsRedFaceThenBox();
    void solveIgnoresTextStillBeingTyped();
    void solverDigitsAreEditedLikeTypedOnes();
    void newBoardClearsButKeepsOptions();
    void candidatesHideAndComeBack();
    void hiddenCandidatesStillChangeTheFace();
    void radioButtonsPruneAtTheChosenLevel();
    void closingEndsTheLoop_data();
    void closingEndsTheLoop();
    void aboutBoxesOpenAndClose_data();
    void aboutBoxesOpenAndClose();
    void darkPaletteKeepsTheLightLook();
    void commandKeysDoWhatTheMenusDo_data();
    void commandKeysDoWhatTheMenusDo();
    void cellFramesStayWholeAtAnyScale_data();
    void cellFramesStayWholeAtAnyScale();
    void faceIsSharpAtDoubleScale();

private:
    Box* cell(int row, int column) const { return cellAt(*window, row, column); }
    // Finds a control by its object name. A name or type that does not match gives null, and the
    // tests use the result without asking, so renaming a control in the form means renaming it
    // here.
    template <typename T> T* child(const char* name) const
    {
        return window->findChild<T*>(QLatin1String(name));
    }
    void clickSolve() const { QTest::mouseClick(child<QPushButton>("pushButton"), Qt::LeftButton); }

    // The window with a puzzle typed in, as it looks with candidates shown and hidden.
    QList<QImage> looks();

    // Rebuilt for every test, and once more halfway through the dark palette test; pointers to its
    // cells and controls do not outlive the window they came from.
    std::unique_ptr<MainWindow> window;
};

// Runs before each test function and each of its data rows. Keys go to the active window, so the
// wait comes before anything is typed.
void TestMainWindow::init()
{
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    settleCurrentCell(*window);
}

void TestMainWindow::cleanup() { window.reset(); }

void TestMainWindow::faceFollowsTheVerdict_data()
{
    QTest::addColumn<WindowDigits>("board");
    QTest::addColumn<int>("face");

    WindowDigits single {};
    single[4][4] = 5;
    // One digit leaves far too much open for the solver, so the face is red although nothing is
    // wrong.
    QTest::newRow("one-digit") << single << 4;
    QTest::newRow("givens-solvable") << puzzle() << 2;
    QTest::newRow("complete-and-correct") << solution() << 1;

    // The cell typed last is the selected one: the verdict tries the board without it.
    WindowDigits wrongLast = solution();
    // Without this 3 the rest of the solution stands and can be completed, so the face is orange
    // rather than red.
    wrongLast[8][8] = 3;
    QTest::newRow("complete-wrong-last-digit") << wrongLast << 3;
    WindowDigits givensWrongLast = puzzle();
    givensWrongLast[8][8] = 8;
    QTest::newRow("givens-wrong-last-digit") << givensWrongLast << 3;
    WindowDigits givensWrongFirst = puzzle();
    // The right digit here is 4, and the row already has a 3 in its third cell. Leaving out the
    // digit typed last does not remove this clash, so the face is red.
    givensWrongFirst[0][0] = 3;
    QTest::newRow("givens-wrong-first-digit") << givensWrongFirst << 4;
}

void TestMainWindow::faceFollowsTheVerdict()
{
    QFETCH(WindowDigits, board);
    QFETCH(int, face);

    enterBoard(*window, board, 0, 1);
    QCOMPARE(faceShown(*window), face);
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            // Open cells are skipped, because what they show are candidates and not part of the
            // board typed in.
            if (board[row][column] != 0)
                QVERIFY(showsDigit(cell(row, column), board[row][column]));
        }
    }
}

void TestMainWindow::solveKeepsTheOrangeFaceWithoutABox()
{
    WindowDigits board = puzzle();
    board[8][8] = 8;
    enterBoard(*window, board, 0, 0);
    QCOMPARE(faceShown(*window), 3);

    // In place before the click: a modal box that runs its own loop would otherwise hold the test
    // until someone closed it. Here the watcher must end up having seen none.
    ModalWatcher watcher;
    clickSolve();
    QCOMPARE(watcher.seen(), 0);
    QCOMPARE(faceShown(*window), 3);
    // The wrong digit stays where it was typed; solving does not take it back.
    QVERIFY(showsDigit(cell(8, 8), 8));
}

void TestMainWindow::solveFillsTheBoardAndShowsGreen()
{
    enterBoard(*window, puzzle(), 0, 0);
    QCOMPARE(faceShown(*window), 2);
    clickSolve();
    QCOMPARE(faceShown(*window), 1);
    const WindowDigits expected = solution();
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column)
            QVERIFY(showsDigit(cell(row, column), expected[row][column]));
    }

    // Walking through cells that the solver filled must not count as an edit that changes the
    // verdict.
    clickCell(cell(4, 4));
    clickCell(cell(0, 0));
    QCOMPARE(faceShown(*window), 1);
}

void TestMainWindow::solveOnEmptyBoardShowsRedFaceThenBox()
{
    Seen seen;
    // Runs while the box is open, which is the only moment to learn what the face showed behind
    // it. The Close button is pressed if there is one; otherwise the modal is closed directly, so
    // that an unexpected one fails the comparisons below instead of blocking.
    ModalWatcher watcher([this, &seen](QWidget* modal) {
        seen.className = QString::fromLatin1(modal->metaObject()->className());
        seen.title = modal->windowTitle();
        seen.parent = modal->parentWidget();
        seen.face = faceShown(*window);
        seen.faceText = child<QLabel>("face")->text();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.text = box->text();
            seen.buttons = box->standardButtons();
            seen.icon = box->icon();
            if (QAbstractButton* close = box->button(QMessageBox::Close)) {
                QTest::mouseClick(close, Qt::LeftButton);
                return;
            }
        }
        modal->close();
    });
    clickSolve();

    QCOMPARE(watcher.seen(), 1);
    QCOMPARE(seen.className, QStringLiteral("QMessageBox"));
    QCOMPARE(seen.title, QStringLiteral("Sudoku non risolvibile"));
    QCOMPARE(seen.text,
        QStringLiteral("Questo sudoku non \u00e8 risolvibile usando metodi razionali;\npotrebbe "
                       "essere incompleto o contenere errori."));
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Close));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.parent, window.get());
    // The red face came before the box.
    QCOMPARE(seen.faceText, QStringLiteral("<img src=':/state4.png' />"));

    QCOMPARE(faceShown(*window), 4);
    // The failed attempt leaves the board empty: every cell still offers all nine digits.
    for (const QString& text : textsOf(*window))
        QCOMPARE(text, QStringLiteral("1 2 3\n4 5 6\n7 8 9"));
}

void TestMainWindow::solveIgnoresTextStillBeingTyped()
{
    enterBoard(*window, puzzle(), 0, 0);
    // A wrong digit that would give the orange face, had it reached the board.
    typeText(QStringLiteral("3"));
    // Typed text reaches the board when another cell is clicked, as the other tests do. The button
    // does not have that effect, so the solver sees cell (0, 0) as open and puts its own 4 over
    // the 3.
    clickSolve();
    QCOMPARE(faceShown(*window), 1);
    QVERIFY(showsDigit(cell(0, 0), 4));
}

void TestMainWindow::solverDigitsAreEditedLikeTypedOnes()
{
    enterBoard(*window, puzzle(), 0, 1);
    clickSolve();
    Box* placed = cell(0, 0);
    clickCell(placed);
    QVERIFY(showsDigit(placed, 4));
    // Selects the solver's 4, so that the 3 replaces it instead of being added to it.
    QTest::keyClick(placed, Qt::Key_A, Qt::ControlModifier);
    typeText(QStringLiteral("3"));
    clickCell(cell(4, 4));
    QVERIFY(showsDigit(placed, 3));
    // Only the digit typed last is wrong, so the face is orange, just as for a digit in a board
    // typed by hand.
    QCOMPARE(faceShown(*window), 3);
}

void TestMainWindow::newBoardClearsButKeepsOptions()
{
    enterBoard(*window, puzzle(), 0, 0);
    // The level is chosen before the candidates are hidden, because hiding them disables the radio
    // buttons.
    QTest::mouseClick(child<QRadioButton>("radioButton_base"), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>("checkBox"), Qt::LeftButton);

    child<QAction>("actionNuovo")->trigger();
    QCOMPARE(faceShown(*window), 4);
    for (const QString& text : textsOf(*window))
        QCOMPARE(text, QString());
    QVERIFY(!child<QCheckBox>("checkBox")->isChecked());
    QVERIFY(child<QRadioButton>("radioButton_base")->isChecked());

    // Empty texts alone would not prove an empty board while candidates are hidden. Shown again,
    // each cell must offer all nine.
    QTest::mouseClick(child<QCheckBox>("checkBox"), Qt::LeftButton);
    for (const QString& text : textsOf(*window))
        QCOMPARE(text, QStringLiteral("1 2 3\n4 5 6\n7 8 9"));
    QCOMPARE(faceShown(*window), 4);
}

void TestMainWindow::candidatesHideAndComeBack()
{
    // The current cell holds a digit, which a redraw shows as it was.
    enterBoard(*window, puzzle(), 0, 0);
    clickCell(cell(0, 2));
    const QStringList before = textsOf(*window);
    const WindowDigits givens = puzzle();

    auto* candidates = child<QCheckBox>("checkBox");
    QTest::mouseClick(candidates, Qt::LeftButton);
    QVERIFY(!child<QRadioButton>("radioButton_base")->isEnabled());
    QVERIFY(!child<QRadioButton>("radioButton_avanzato")->isEnabled());
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const Box* shown = cell(row, column);
            if (givens[row][column] != 0) {
                QVERIFY(showsDigit(shown, givens[row][column]));
            } else {
                // Hidden candidates leave an open cell blank but still open for typing.
                QCOMPARE(shown->toPlainText(), QString());
                QVERIFY(!shown->isReadOnly());
            }
        }
    }
    QCOMPARE(faceShown(*window), 2);

    QTest::mouseClick(candidates, Qt::LeftButton);
    QVERIFY(child<QRadioButton>("radioButton_base")->isEnabled());
    QVERIFY(child<QRadioButton>("radioButton_avanzato")->isEnabled());
    // Compares the full texts, so both the pruned candidates and the digits must come back exactly
    // as they were.
    QCOMPARE(textsOf(*window), before);
}

void TestMainWindow::hiddenCandidatesStillChangeTheFace()
{
    // Hidden before the board is typed, so the verdict cannot depend on candidates having been
    // displayed at any time.
    QTest::mouseClick(child<QCheckBox>("checkBox"), Qt::LeftButton);
    WindowDigits board = puzzle();
    enterBoard(*window, board, 0, 0);
    QCOMPARE(faceShown(*window), 2);
    clickCell(cell(8, 8));
    typeText(QStringLiteral("8"));
    clickCell(cell(0, 0));
    QCOMPARE(faceShown(*window), 3);
    // The new verdict must not bring the candidates back into the open cells.
    QCOMPARE(cell(0, 1)->toPlainText(), QString());
}

void TestMainWindow::radioButtonsPruneAtTheChosenLevel()
{
    // Four ones that leave the top-left block a single place for a one: a hidden single, which
    // the advanced level finds and the basic level does not.
    WindowDigits ones {};
    // The ones in rows 0 and 1 and in columns 0 and 1 bar those lines of the top-left block, which
    // leaves row 2, column 2.
    ones[0][3] = ones[1][6] = ones[3][0] = ones[6][1] = 1;
    enterBoard(*window, ones, 0, 3);
    const QStringList advanced = textsOf(*window);
    const int advancedCandidates = candidatesShown(*window);
    QCOMPARE(cell(2, 2)->toPlainText(), QStringLiteral("1    \n     \n     "));

    auto* base = child<QRadioButton>("radioButton_base");
    auto* avanzato = child<QRadioButton>("radioButton_avanzato");
    QTest::mouseClick(base, Qt::LeftButton);
    QVERIFY(base->isChecked());
    QVERIFY(!avanzato->isChecked());
    // The basic level leaves more candidates; the verdict does not depend on it.
    QVERIFY(candidatesShown(*window) > advancedCandidates);
    // At the basic level the same cell still offers a 2, which the advanced level had removed in
    // favour of the 1.
    QVERIFY(offers(cell(2, 2), 2));
    QCOMPARE(faceShown(*window), 4);

    QTest::mouseClick(avanzato, Qt::LeftButton);
    QVERIFY(avanzato->isChecked());
    QVERIFY(!base->isChecked());
    // Going back must give the very same texts, so the pruning starts from the board and not from
    // what the basic level left on show.
    QCOMPARE(textsOf(*window), advanced);
    QCOMPARE(faceShown(*window), 4);
}

void TestMainWindow::closingEndsTheLoop_data()
{
    QTest::addColumn<Close>("close");

    QTest::newRow("esci") << Close([](MainWindow* shown) {
        shown->findChild<QAction*>(QStringLiteral("actionEsci"))->trigger();
    });
    QTest::newRow("title-bar") << Close([](MainWindow* shown) {
        // What the window system sends when the close button of the title bar is pressed.
        shown->windowHandle()->close();
    });
    // Quitting closes the windows first.
    QTest::newRow("application-quits") << Close([](MainWindow*) { QCoreApplication::quit(); });
}

void TestMainWindow::closingEndsTheLoop()
{
    QFETCH(Close, close);

    enterBoard(*window, puzzle(), 0, 0);
    // Queued before the loop starts, so that the closing happens inside exec(), as it would for a
    // user.
    QTimer::singleShot(0, window.get(), [this, &close] { close(window.get()); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If closing does not end the loop, this does after 20 seconds, with a code that the
    // comparison with 0 below turns into a failure.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(20000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window->isVisible());
    // Whatever closed it, the window and its board go once, in cleanup.
}

void TestMainWindow::aboutBoxesOpenAndClose_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");

    QTest::newRow("about") << "actionAbout_Velmora2" << QStringLiteral("About")
                           << QStringLiteral("Dialog");
    QTest::newRow("about-qt") << "actionAbout_Qt" << QStringLiteral("QMessageBox")
                              << QStringLiteral("About Qt");
}

void TestMainWindow::aboutBoxesOpenAndClose()
{
    QFETCH(QString, action);
    QFETCH(QString, className);
    QFETCH(QString, title);

    // Gives the board a digit and pruned candidates, so that the comparison at the end would
    // notice a change.
    clickCell(cell(4, 4));
    typeText(QStringLiteral("5"));
    clickCell(cell(0, 0));
    const QStringList before = textsOf(*window);
    const int face = faceShown(*window);

    Seen seen;
    // Becomes null by itself when the dialog is destroyed, which is how the test can tell after
    // the call whether it is gone.
    QPointer<QWidget> shown;
    ModalWatcher watcher([&seen, &shown](QWidget* modal) {
        seen.className = QString::fromLatin1(modal->metaObject()->className());
        seen.title = modal->windowTitle();
        seen.parent = modal->parentWidget();
        shown = modal;
        // The program's own dialog is left by its OK button, so that button is tested too; the
        // other box is simply closed.
        if (auto* dialog = qobject_cast<About*>(modal)) {
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        } else {
            modal->close();
        }
    });
    child<QAction>(qPrintable(action))->trigger();

    QCOMPARE(watcher.seen(), 1);
    QCOMPARE(seen.className, className);
    QCOMPARE(seen.title, title);
    if (className == QLatin1String("About")) {
        // A dialog of its own, without parent, gone once it is closed.
        QVERIFY(!seen.parent);
        QVERIFY(shown.isNull());
    }
    QCOMPARE(textsOf(*window), before);
    QCOMPARE(faceShown(*window), face);
}

void TestMainWindow::commandKeysDoWhatTheMenusDo_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("dialog");

    // The dialog that the command opens; none for "Nuovo" and "Esci".
    QTest::newRow("ctrl-n-nuovo") << QKeySequence(Qt::CTRL | Qt::Key_N) << QString();
    // The two spaces belong to the expected title, which is compared exactly.
    QTest::newRow("ctrl-o-apri") << QKeySequence(Qt::CTRL | Qt::Key_O) << "Apri un  sudoku";
    QTest::newRow("ctrl-s-salva") << QKeySequence(Qt::CTRL | Qt::Key_S) << "Salva il sudoku";
    QTest::newRow("ctrl-q-esci") << QKeySequence(Qt::CTRL | Qt::Key_Q) << QString();
    QTest::newRow("f1-about") << QKeySequence(Qt::Key_F1) << "Dialog";
}

void TestMainWindow::commandKeysDoWhatTheMenusDo()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, dialog);

    enterBoard(*window, puzzle(), 4, 4);
    QCOMPARE(faceShown(*window), 2);
    QString seen;
    ModalWatcher watcher([&seen](QWidget* modal) {
        seen = modal->windowTitle();
        modal->close();
    });
    // Sent to whatever has the focus after a board has been typed, so the keys have to work while
    // the user is in the middle of editing.
    QTest::keySequence(QApplication::focusWidget(), keys);

    QCOMPARE(watcher.seen(), dialog.isEmpty() ? 0 : 1);
    QCOMPARE(seen, dialog);
    // Only Ctrl+N may change the board: the face turns from 2 to 4 and the given 3 in the third
    // cell goes. After the other keys both must be as before, and after Ctrl+Q the window is
    // hidden as well.
    const bool cleared = keys == QKeySequence(Qt::CTRL | Qt::Key_N);
    QCOMPARE(faceShown(*window), cleared ? 4 : 2);
    QCOMPARE(showsDigit(cell(0, 2), 3), !cleared);
    QCOMPARE(window->isVisible(), keys != QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The menus keep their look: no action carries a shortcut to show.
    for (const QAction* action : window->findChildren<QAction*>())
        QVERIFY(action->shortcut().isEmpty());
}

// Takes two pictures in a fixed order, first with candidates shown and then hidden, with a 5 still
// being typed in the middle cell. The window is left with candidates hidden, so a later picture of
// it compares with the last one here. It expects a fresh window, since the click on the check box
// toggles.
QList<QImage> TestMainWindow::looks()
{
    enterBoard(*window, puzzle(), 4, 4);
    typeText(QStringLiteral("5"));
    QList<QImage> shots { window->grab().toImage() };
    QTest::mouseClick(child<QCheckBox>("checkBox"), Qt::LeftButton);
    shots << window->grab().toImage();
    return shots;
}

// Digits, candidates and the controls' labels stand on the light background picture whatever
// the desktop's palette, and the window looks the same in a dark one, pixel for pixel.
void TestMainWindow::darkPaletteKeepsTheLightLook()
{
    const QList<QImage> light = looks();
    // Built while the palette is still the desktop's and shown only after the change, so the
    // window has to follow a palette that changes after its construction.
    window = std::make_unique<MainWindow>();
    const QPalette desktop = QApplication::palette();
    // A failed check returns from the test at once; the guard still puts the palette back for the
    // tests that follow.
    const auto restore = qScopeGuard([&desktop] { QApplication::setPalette(desktop); });
    QApplication::setPalette(darkPalette());
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    settleCurrentCell(*window);
    // Makes sure the dark palette is really in force, as otherwise equal pictures would prove
    // nothing. Its text colour has a lightness of 237.
    QVERIFY(QApplication::palette().color(QPalette::Text).lightness() > 200);
    const QList<QImage> dark = looks();
    QCOMPARE(dark.size(), light.size());
    for (qsizetype look = 0; look < light.size(); ++look)
        QVERIFY2(dark[look] == light[look], qPrintable(QString::number(look)));

    // Back on a light desktop, the window takes the desktop's palette again.
    QApplication::setPalette(desktop);
    QCOMPARE(window->grab().toImage(), dark.last());
    QCOMPARE(cell(0, 0)->palette(), QApplication::palette(cell(0, 0)));
}

void TestMainWindow::cellFramesStayWholeAtAnyScale_data()
{
    QTest::addColumn<qreal>("scale");

    QTest::newRow("1") << 1.0;
    QTest::newRow("1.25") << 1.25;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

// Drawn as on a screen of that scale, each cell shows all four edges of its frame: a straight
// line of one grey, darker than the field, in the outermost two device pixels of the cell.
void TestMainWindow::cellFramesStayWholeAtAnyScale()
{
    QFETCH(qreal, scale);

    enterBoard(*window, puzzle(), 4, 4);
    QImage shot((QSizeF(window->size()) * scale).toSize(), QImage::Format_RGB32);
    shot.setDevicePixelRatio(scale);
    // Anything the window leaves unpainted stays white, which is too light to pass for a line.
    shot.fill(Qt::white);
    window->render(&shot);

    // The first pixel decides: it must be a grey of lightness 220 at most, and the remaining
    // pixels along the step must have exactly its colour, so a gap or a blurred stretch fails.
    const auto isLine = [&shot](QPoint from, QPoint step, int length) {
        const QColor colour = shot.pixelColor(from);
        if (colour.lightness() > 220 || colour.red() != colour.green()
            || colour.green() != colour.blue())
            return false;
        for (int at = 1; at < length; ++at) {
            if (shot.pixelColor(from + at * step) != colour)
                return false;
        }
        return true;
    };
    for (int index = 0; index < 81; ++index) {
        const Box* shown = cell(index / 9, index % 9);
        const QRectF area(QRectF(shown->mapTo(window.get(), QPoint(0, 0)), shown->size()));
        // Rounds inwards to the device pixels wholly inside the cell. At scale 1.25 a cell from 10
        // to 40 covers 12.5 to 50, so left is 13 and right is 49.
        const int left = int(std::ceil(area.left() * scale));
        const int top = int(std::ceil(area.top() * scale));
        const int right = int(std::floor(area.right() * scale)) - 1;
        const int bottom = int(std::floor(area.bottom() * scale)) - 1;
        // Leaves out the corners: the lines start 4 pixels in, and with left 13 and right 49 the
        // length of 28 runs from 17 to 44.
        const int along = right - left - 8;
        // In the order left, right, top, bottom, which is also the edge number in the failure
        // message.
        bool whole[4] = {};
        // A line may fall on the outermost pixel or the one inside it, depending on the rounding;
        // finding it on either is enough.
        for (int inset = 0; inset < 2; ++inset) {
            whole[0] |= isLine(QPoint(left + inset, top + 4), QPoint(0, 1), along);
            whole[1] |= isLine(QPoint(right - inset, top + 4), QPoint(0, 1), along);
            whole[2] |= isLine(QPoint(left + 4, top + inset), QPoint(1, 0), along);
            whole[3] |= isLine(QPoint(left + 4, bottom - inset), QPoint(1, 0), along);
        }
        for (int edge = 0; edge < 4; ++edge)
            QVERIFY2(
                whole[edge], qPrintable(QStringLiteral("cell %1, edge %2").arg(index).arg(edge)));
    }
}

// The face is drawn from its picture of double size, pixel for pixel, not from the small one
// enlarged: wherever that picture is opaque, the window shows its colour.
void TestMainWindow::faceIsSharpAtDoubleScale()
{
    if (window->devicePixelRatio() != 2)
        QSKIP("Needs a screen of scale 2: QT_SCALE_FACTOR=2");
    // Both pictures are brought to one pixel format, so that their values can be compared
    // directly.
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage face
        = QImage(QStringLiteral(":/state4@2x.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(face.size(), QSize(32, 30));
    const auto* label = child<QLabel>("face");
    // In device pixels, as in the grabbed picture: positions and sizes of widgets are doubled.
    const QRect area(label->mapTo(window.get(), QPoint(0, 0)) * 2, label->size() * 2);
    const auto drawnAt = [&shot, &face](QPoint corner) {
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x) {
                const QRgb pixel = face.pixel(x, y);
                // Pixels that are not fully opaque mix with the background, so their colour in the
                // window says nothing about the picture.
                if (qAlpha(pixel) == 255 && shot.pixel(corner + QPoint(x, y)) != pixel)
                    return false;
            }
        }
        return true;
    };
    bool found = false;
    // Where the label places the picture is not assumed: corners inside its area are tried until
    // one matches.
    for (int y = area.top(); y + face.height() <= area.bottom() && !found; ++y) {
        for (int x = area.left(); x + face.width() <= area.right() && !found; ++x)
            found = drawnAt(QPoint(x, y));
    }
    QVERIFY(found);
}

// Unlike a test without widgets, this one needs an application object, with a screen to show
// windows on.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
