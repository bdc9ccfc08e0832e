// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid.h"
#include "ui/announcer.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QUrl>

#include <memory>

// What a screen reader learns of the window, through the toolkit's accessibility interface.

namespace {

// One character per cell, row by row, with a dot for an open cell: the cell at zero-based row r
// and column c stands at index r * 9 + c, so the 3 at index 2 is in row 1, column 3.
const QString easyLine = QStringLiteral(
    "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..");
const QString easySolution = QStringLiteral(
    "483921657967345821251876493548132976729564138136798245372689514814253769695417382");

// An object without an accessible interface yields a text that no row expects, so the comparison
// fails with a readable message instead of crashing on a null pointer.
QString spoken(QObject* object, QAccessible::Text what)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(what) : QStringLiteral("(no interface)");
}

// Takes the user's route, the clipboard and then Ctrl+V at the widget with the focus, so the
// window must be active and a widget in it focused before the call.
void paste(const QString& text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
}

}

// Qt Test runs the private slots: a slot ending in _data fills a table, and the slot of the same
// name then runs once per row, between init() and cleanup(). A row therefore starts from a new
// window and must set up its own board. The tests act through clicks, keys, drops or direct calls
// and then read the result from the accessible interfaces or the announcer's signal.
class TestAccessible : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cellsAreNamedByTheirPlace_data();
    void cellsAreNamedByTheirPlace();
    void cellsDescribeWhatTheyShow_data();
    void cellsDescribeWhatTheyShow();
    void faceIsNamedByItsVerdict_data();
    void faceIsNamedByItsVerdict();
    void resultsAreAnnounced_data();
    void resultsAreAnnounced();
    void radioButtonsAreNamedAsAGroup();

private:
    // Row and column count from 0 here, while the spoken names count from 1. The window must
    // exist, so this serves only between init() and cleanup().
    Box* cell(int row, int column) const { return cellAt(*window, row, column); }

    std::unique_ptr<MainWindow> window;
};

void TestAccessible::init()
{
    window = std::make_unique<MainWindow>();
    window->show();
    // Key presses go to QApplication::focusWidget(), which is null until a window is active. A
    // failure here also keeps the test function from running.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    settleCurrentCell(*window);
}

// Runs after a failed row too. Without it the old window would still exist while init() builds the
// next one, since the assignment there destroys it only afterwards.
void TestAccessible::cleanup() { window.reset(); }

void TestAccessible::cellsAreNamedByTheirPlace_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");

    QTest::newRow("first") << 0 << 0 << "riga 1, colonna 1";
    // This row and the next mirror each other, so swapped coordinates show up; the two corners
    // would pass either way.
    QTest::newRow("row-3-column-5") << 2 << 4 << "riga 3, colonna 5";
    QTest::newRow("row-5-column-3") << 4 << 2 << "riga 5, colonna 3";
    QTest::newRow("last") << 8 << 8 << "riga 9, colonna 9";
}

void TestAccessible::cellsAreNamedByTheirPlace()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, name);

    QCOMPARE(spoken(cell(row, column), QAccessible::Name), name);
}

void TestAccessible::cellsDescribeWhatTheyShow_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("description");

    // The board: a 5 typed at row 5, column 5, and the first row filled up to a last cell that
    // the 9 below it leaves without a candidate.
    QTest::newRow("typed-digit") << false << 4 << 4 << "5";
    QTest::newRow("given-digit") << false << 0 << 2 << "3";
    // Row 5 holds the typed 5 and column 1 the pasted 1, which leaves the other seven digits.
    QTest::newRow("candidates") << false << 4 << 0 << "possibilità: 2, 3, 4, 6, 7, 8, 9";
    // Row 1 already has 1 to 8, and the 9 at the end of row 2 shares this cell's column.
    QTest::newRow("no-candidate") << false << 0 << 8 << "nessuna possibilità";
    QTest::newRow("hidden-candidates") << true << 4 << 0 << "vuota";
    // Hiding takes away candidates only; a digit is still described.
    QTest::newRow("digit-with-hidden-candidates") << true << 4 << 4 << "5";
}

void TestAccessible::cellsDescribeWhatTheyShow()
{
    QFETCH(bool, hidden);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, description);

    // The parts make 9 + 9 + 63 = 81 characters, a whole board.
    paste(QStringLiteral("12345678.") + QStringLiteral("........9") + QString(63, u'.'));
    clickCell(cell(4, 4));
    typeText(QStringLiteral("5"));
    // Leaving the cell commits the 5. Until then it is only pending, and the candidates in its row
    // would still include 5.
    clickCell(cell(8, 8));
    if (hidden)
        QTest::mouseClick(
            window->findChild<QCheckBox*>(QStringLiteral("checkBox")), Qt::LeftButton);
    QCOMPARE(spoken(cell(row, column), QAccessible::Description), description);
}

void TestAccessible::faceIsNamedByItsVerdict_data()
{
    QTest::addColumn<QString>("board");
    // Used as a flag: any value but 0 types the 8.
    QTest::addColumn<int>("typedEight");
    QTest::addColumn<int>("face");
    QTest::addColumn<QString>("name");

    QTest::newRow("start") << QString() << 0 << 4 << "non risolvibile con i metodi razionali";
    QTest::newRow("solvable") << easyLine << 0 << 2 << "risolvibile con i metodi razionali";
    QTest::newRow("solved") << easySolution << 0 << 1 << "risolto";
    // An 8 in the last cell, whose column has one already.
    QTest::newRow("spoilt-by-the-last-digit")
        << easyLine << 1 << 3 << "non risolvibile per l'ultimo valore inserito";
    // 1 + 79 + 1 = 81 characters. The two 1s share no row, column or block, so the verdict comes
    // from too few digits, not from a clash.
    QTest::newRow("not-solvable") << QStringLiteral("1") + QString(79, u'.') + QStringLiteral("1")
                                  << 0 << 4 << "non risolvibile con i metodi razionali";
}

void TestAccessible::faceIsNamedByItsVerdict()
{
    QFETCH(QString, board);
    QFETCH(int, typedEight);
    QFETCH(int, face);
    QFETCH(QString, name);

    if (!board.isEmpty())
        paste(board);
    if (typedEight) {
        // The paste left the last cell current, showing its candidates; a click elsewhere first.
        clickCell(cell(0, 1));
        clickCell(cell(8, 8));
        typeText(QStringLiteral("8"));
        // The 8 is judged only once its cell is left.
        clickCell(cell(0, 0));
    }
    // Number and name are checked together, so that the right words on the wrong face do not pass.
    QCOMPARE(faceShown(*window), face);
    QCOMPARE(spoken(window->findChild<QLabel*>(QStringLiteral("face")), QAccessible::Name), name);
}

void TestAccessible::resultsAreAnnounced_data()
{
    QTest::addColumn<QString>("command");
    // All the announcements expected, in order; an empty list means that the command must stay
    // silent.
    QTest::addColumn<QStringList>("words");

    const QString solvable = QStringLiteral("risolvibile con i metodi razionali");
    QTest::newRow("paste") << "paste" << QStringList { solvable };
    QTest::newRow("open") << "open" << QStringList { solvable };
    QTest::newRow("drop") << "drop" << QStringList { solvable };
    QTest::newRow("commit-of-a-spoiling-digit")
        << "commit-8" << QStringList { "non risolvibile per l'ultimo valore inserito" };
    // The verdict stays what it was, and what was said stands.
    QTest::newRow("commit-of-a-right-digit") << "commit-2" << QStringList {};
    QTest::newRow("risolvi") << "risolvi" << QStringList { "risolto" };
    QTest::newRow("hint") << "hint"
                          << QStringList { "riga 1, colonna 1: singolo nascosto nel blocco 1" };
    QTest::newRow("unreadable-paste")
        << "unreadable-paste" << QStringList { "gli appunti non contengono un sudoku leggibile" };
}

void TestAccessible::resultsAreAnnounced()
{
    QFETCH(QString, command);
    QFETCH(QStringList, words);

    const QString file = QFINDTESTDATA("data/easy-puzzle.txt");
    auto* announcer = window->findChild<Announcer*>();
    QVERIFY(announcer);
    QSignalSpy spied(announcer, &Announcer::announced);
    QStringList announced;
    // Moves the first argument of each recorded signal into the list and empties the spy.
    const auto take = [&spied, &announced] {
        for (const QList<QVariant>& arguments : std::as_const(spied))
            announced << arguments.first().toString();
        spied.clear();
    };
    // These commands need a loaded puzzle. The paste announces a verdict of its own, which is
    // cleared so that only the command's words count.
    if (command.startsWith(QLatin1String("commit")) || command == QLatin1String("risolvi")
        || command == QLatin1String("hint")) {
        paste(easyLine);
        clickCell(cell(0, 1));
        spied.clear();
    }
    if (command == QLatin1String("paste")) {
        paste(easyLine);
    } else if (command == QLatin1String("open")) {
        window->openPuzzleFile(file);
    } else if (command == QLatin1String("drop")) {
        QMimeData data;
        data.setUrls({ QUrl::fromLocalFile(file) });
        QVERIFY(dropOnto(*window, data, window->rect().center()));
    } else if (command.startsWith(QLatin1String("commit"))) {
        // The bottom-right cell's column has an 8; its solution is 2.
        clickCell(cell(8, 8));
        // The digit is the last character of the command: "commit-8" types 8.
        typeText(command.right(1));
        clickCell(cell(0, 1));
    } else if (command == QLatin1String("risolvi")) {
        QTest::mouseClick(
            window->findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
    } else if (command == QLatin1String("hint")) {
        // Elimination places a 1 in the top-left cell, the only place left for it in the block.
        paste(QStringLiteral("..2.............1.3.4......") + QString(9, u'.')
            + QStringLiteral(".1.......") + QString(36, u'.'));
        // Drops what pasting the hint's board announced, leaving only the hint.
        spied.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::ControlModifier);
    } else {
        paste(QStringLiteral("Sudoku: none today"));
    }
    take();
    // Comparing whole lists also catches a repeated or additional announcement.
    QCOMPARE(announced, words);
    // A screen reader learns them from a notification that comes into view, named by the words.
    if (!words.isEmpty()) {
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(announcer);
        QCOMPARE(shown->role(), QAccessible::Notification);
        QCOMPARE(shown->text(QAccessible::Name), words.last());
        QVERIFY(!shown->state().invisible);
    }
}

void TestAccessible::radioButtonsAreNamedAsAGroup()
{
    for (const char* name : { "radioButton_base", "radioButton_avanzato" }) {
        QAccessibleInterface* radio = QAccessible::queryAccessibleInterface(
            window->findChild<QRadioButton*>(QLatin1String(name)));
        // A missing button or interface ends the test here, before the pointer is used.
        QVERIFY(radio);
        QStringList labels;
        // Relations come as pairs of an interface and its relation to the button; asking for Label
        // leaves those that name it.
        for (const auto& [label, relation] : radio->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        // Exactly one label is expected, so both a missing and a doubled one fail.
        QCOMPARE(labels, QStringList { "livello di eliminazione" });
    }
}

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
