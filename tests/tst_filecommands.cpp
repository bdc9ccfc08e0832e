// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid.h"
#include "modal.h"
#include "stderrcapture.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>

// Drives the window's open and save commands through the real file dialog and checks what the
// board, the face, the debug output and the standard error stream show afterwards. A command does
// not return while its dialog is open, so trigger() sets up a ModalWatcher with a handler first,
// and the handler fills in and closes the dialog. Every test gets a new window, while the
// temporary directory and the message handler serve the whole run. The declaration below lets a
// test data column hold a file mode.
Q_DECLARE_METATYPE(QFileDialog::FileMode)

namespace {

// Filled by keepDebugMessage() and emptied by init() before each test, so a test can compare the
// whole list and not just look for one message.
QStringList debugMessages;

// Keeps debug messages only; warnings and other kinds are dropped, so they never reach the lists
// that the tests compare.
void keepDebugMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg)
        debugMessages << message;
}

// Searches by the visible text, since that is what the tests know of a button. Returns null if no
// button has that label, and callers check for it.
QPushButton* buttonLabelled(QFileDialog* dialog, const QString& label)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

// Types path into the name field of a file dialog, as a user can. selectFile() would not do:
// it leaves the field alone while the field has the focus, which depends on when the window
// system activated the dialog.
void typeName(QFileDialog* dialog, const QString& path)
{
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path);
    QCOMPARE(dialog->selectedFiles(), QStringList { path });
}

// Picks path in the file dialog that the command opens and accepts it, as its accept button
// does. The button itself is enabled only once the dialog's background directory listing has
// seen the file, which a test cannot wait for reliably; accepting checks the file all the same.
// A failed check closes the dialog, so the command ends instead of waiting for a hand.
std::function<void(QWidget*)> choose(const QString& path, const QString& acceptLabel)
{
    // Both strings are captured by value because the handler runs after choose() has returned.
    return [path, acceptLabel](QWidget* modal) {
        auto closeOnFailure = qScopeGuard([modal] { modal->close(); });
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        typeName(dialog, path);
        // A failed check inside typeName() returns from typeName() only, so the failure has to be
        // looked up here before going on.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(buttonLabelled(dialog, acceptLabel));
        // QFileDialog declares accept() as protected, so it is called by name through the
        // meta-object. Within one thread the call is direct and has finished when invokeMethod()
        // returns.
        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        // From here on the dialog has been accepted, so the guard must not close it as well.
        closeOnFailure.dismiss();
    };
}

// A path that exists but cannot be opened as a file, even by root: a listening socket.
class SocketPath
{
public:
    explicit SocketPath(const QString& path)
    {
        handle = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // sun_path is a short fixed array. qstrncpy() cuts a longer path to fit and still ends it
        // with a zero byte.
        qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
        // bind() creates the socket's entry in the file system. The result is kept for isBound(),
        // since a constructor cannot return it and a test must not go on without the socket.
        bound = bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    // Closing the handle does not remove the path; it goes when the temporary directory is
    // deleted.
    ~SocketPath() { close(handle); }
    bool isBound() const { return bound; }

private:
    int handle = -1;
    bool bound = false;
};

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

class TestFileCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialogsAreTheToolkitsOwnInItalian_data();
    void dialogsAreTheToolkitsOwnInItalian();
    void cancellingChangesNothing_data();
    void cancellingChangesNothing();
    void openShowsThePuzzleAndItsVerdict();
    void openForgetsTheSelectedCell();
    void openRefusesAFaultyFile_data();
    void openRefusesAFaultyFile();
    void openOfAnUnreadableFileOnlyReportsIt();
    void saveWritesDigitsAndDotsOnly();
    void saveThenOpenGivesTheSameBoard();
    void saveWhereNothingCanBeWrittenOnlyReportsIt();

private:
    void trigger(const char* action, std::function<void(QWidget*)> handler);
    void enterSelectedWrongDigit();

    std::unique_ptr<MainWindow> window;
    // Shared by all tests of the run, so files of earlier tests may still be in it.
    QTemporaryDir directory;
    QTemporaryDir settingsHome;
};

void TestFileCommands::initTestCase()
{
    QVERIFY(directory.isValid());
    // The file dialog remembers its last directory in the user's settings; a later run would
    // start in this run's directory, long deleted. Each run gets settings of its own.
    QVERIFY(settingsHome.isValid());
    // Set before init() creates the first window, so that no dialog has read the user's own
    // settings by then.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsHome.path()));
    qInstallMessageHandler(keepDebugMessage);
}

void TestFileCommands::init()
{
    debugMessages.clear();
    window = std::make_unique<MainWindow>();
    window->show();
    // The tests type into fields and rely on a selected cell, both of which depend on the focus,
    // so they wait for the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    settleCurrentCell(*window);
}

void TestFileCommands::cleanup() { window.reset(); }

// The watcher has to exist before the action is triggered, because trigger() returns only when the
// command, dialog included, is over. Exactly one dialog must have been seen: a command that opened
// none would otherwise pass without its handler ever running.
void TestFileCommands::trigger(const char* action, std::function<void(QWidget*)> handler)
{
    ModalWatcher watcher(std::move(handler));
    window->findChild<QAction*>(QLatin1String(action))->trigger();
    QCOMPARE(watcher.seen(), 1);
}

// Leaves the easy puzzle entered with a wrong 8 in its bottom-right cell, which is the selected
// cell: the orange face, which only that selection explains.
void TestFileCommands::enterSelectedWrongDigit()
{
    WindowDigits board = readBoard(QFINDTESTDATA("data/easy-puzzle.txt"));
    board[8][8] = 8;
    enterBoard(*window, board, 0, 0);
    QCOMPARE(faceShown(*window), 3);
}

// The texts are compared exactly, down to the two spaces in the first title. Opening wants a file
// that exists, while saving also takes a name that does not exist yet.
void TestFileCommands::dialogsAreTheToolkitsOwnInItalian_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("lookIn");
    QTest::addColumn<QString>("accept");
    QTest::addColumn<QFileDialog::FileMode>("mode");

    QTest::newRow("open") << "actionApri"
                          << "Apri un  sudoku"
                          << "Cerca in:"
                          << "Apri" << QFileDialog::ExistingFile;
    QTest::newRow("save") << "actionSalva"
                          << "Salva il sudoku"
                          << "Salva in:"
                          << "Salva" << QFileDialog::AnyFile;
}

void TestFileCommands::dialogsAreTheToolkitsOwnInItalian()
{
    QFETCH(QString, action);
    QFETCH(QString, title);
    QFETCH(QString, lookIn);
    QFETCH(QString, accept);
    QFETCH(QFileDialog::FileMode, mode);

    // Capturing by reference is fine here, since the handler runs while trigger() is still on the
    // stack. The temporary from toLatin1() also lives until the whole call has ended.
    trigger(action.toLatin1().constData(), [&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), nullptr);
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog->windowTitle(), title);
        // Icons cannot be compared with each other, so both are drawn at the same size and their
        // pixels compared.
        QCOMPARE(dialog->windowIcon().pixmap(15).toImage(),
            QIcon(QStringLiteral(":/icon.png")).pixmap(15).toImage());
        QCOMPARE(dialog->fileMode(), mode);
        QCOMPARE(dialog->viewMode(), QFileDialog::Detail);
        QCOMPARE(dialog->labelText(QFileDialog::LookIn), lookIn);
        QCOMPARE(dialog->labelText(QFileDialog::FileName), QStringLiteral("Nome:"));
        QCOMPARE(dialog->labelText(QFileDialog::FileType), QString());
        QCOMPARE(dialog->labelText(QFileDialog::Accept), accept);
        QCOMPARE(dialog->labelText(QFileDialog::Reject), QStringLiteral("Annulla"));
        QVERIFY(buttonLabelled(dialog, accept));
        dialog->reject();
    });
}

void TestFileCommands::cancellingChangesNothing_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("open") << "actionApri";
    QTest::newRow("save") << "actionSalva";
}

void TestFileCommands::cancellingChangesNothing()
{
    QFETCH(QString, action);
    enterSelectedWrongDigit();
    const QStringList before = textsOf(*window);
    // The directory may hold files from earlier tests, so the listing is compared with this one
    // and not with an empty list.
    const QStringList filesBefore = QDir(directory.path()).entryList(QDir::Files);

    StderrCapture errors;
    trigger(action.toLatin1().constData(), [this](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        // A name is typed before cancelling, so a command that ignored the cancellation would have
        // a path to act on.
        typeName(dialog, directory.filePath(QStringLiteral("puzzle.txt")));
        QPushButton* cancel = buttonLabelled(dialog, QStringLiteral("Annulla"));
        QVERIFY(cancel);
        cancel->click();
    });

    QCOMPARE(errors.text(), QByteArray());
    QCOMPARE(debugMessages, QStringList());
    QCOMPARE(textsOf(*window), before);
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files), filesBefore);
    QCOMPARE(faceShown(*window), 3);
    // The selection is still the wrong digit's cell: solving tries it without that digit, and
    // no box tells of an unsolvable puzzle.
    ModalWatcher boxes;
    window->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    QCOMPARE(boxes.seen(), 0);
    QCOMPARE(faceShown(*window), 3);
}

void TestFileCommands::openShowsThePuzzleAndItsVerdict()
{
    const WindowDigits puzzle = readBoard(QFINDTESTDATA("data/easy-puzzle.txt"));
    trigger("actionApri", choose(QFINDTESTDATA("data/easy-puzzle.txt"), QStringLiteral("Apri")));

    QCOMPARE(debugMessages, QStringList());
    // The yellow face, as for the same puzzle typed in by hand.
    QCOMPARE(faceShown(*window), 2);
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const Box* cell = cellAt(*window, row, column);
            if (puzzle[row][column] != 0)
                QVERIFY2(showsDigit(cell, puzzle[row][column]), qPrintable(cell->toPlainText()));
            else
                QVERIFY2(cell->toPlainText().size() == 17 && cell->isReadOnly(),
                    qPrintable(cell->toPlainText()));
        }
    }
}

void TestFileCommands::openForgetsTheSelectedCell()
{
    // Starts from the orange face, so the red one at the end can only come from opening the file.
    enterSelectedWrongDigit();
    QTemporaryFile file(directory.filePath(QStringLiteral("XXXXXX.txt")));
    QVERIFY(file.open());
    QByteArray contents = contentsOf(QFINDTESTDATA("data/easy-puzzle.txt"));
    // The third byte from the end is the bottom-right cell's token, as the check of cell (8, 8) at
    // the end confirms. Replacing one byte keeps the layout of the file.
    contents[contents.size() - 3] = '8';
    file.write(contents);
    // Closing writes out the buffered contents before the program reads the file. The file itself
    // stays until the QTemporaryFile is destroyed at the end of the test.
    file.close();

    trigger("actionApri", choose(file.fileName(), QStringLiteral("Apri")));

    // The same wrong digit now comes from the file, with no cell selected: the red face.
    QCOMPARE(faceShown(*window), 4);
    QVERIFY(showsDigit(cellAt(*window, 8, 8), 8));
}

void TestFileCommands::openRefusesAFaultyFile_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("cleared");

    // The last column follows from the order of the work: a bad base is refused before the board
    // is touched, while a fault in the rows is met after it has been cleared.
    const QByteArray good = contentsOf(QFINDTESTDATA("data/example-9x9.txt"));
    QTest::newRow("base-2") << contentsOf(QFINDTESTDATA("data/example-4x4.txt"))
                            << "Error detected in the file: can't manage a matrix with base:  2"
                            << false;
    // The first two bytes, the base and its line end, are replaced. A base that is not a number is
    // reported as 0, and so is the missing one of an empty file.
    QTest::newRow("base-not-a-number")
        << QByteArray("x\n") + good.mid(2)
        << "Error detected in the file: can't manage a matrix with base:  0" << false;
    QTest::newRow("empty-file") << QByteArray()
                                << "Error detected in the file: can't manage a matrix with base:  0"
                                << false;
    QTest::newRow("short-fourth-row") << contentsOf(QFINDTESTDATA("data/short-fourth-row.txt"))
                                      << "error while reading file: invalid line  3" << true;
    // An open cell is written as a dot, so 0 is not a valid token. The replacement is made in a
    // copy, since replace() changes the array it is called on.
    QTest::newRow("zero-token") << QByteArray(good).replace("1 . 3", "0 . 3")
                                << "error while reading file: invalid value  \"0\"" << true;
    QTest::newRow("file-ends-after-two-rows")
        << good.left(good.indexOf('\n') + 1 + 2 * 19) << "error while reading file: invalid line  2"
        << true;
}

void TestFileCommands::openRefusesAFaultyFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    QFETCH(bool, cleared);

    enterSelectedWrongDigit();
    const QStringList before = textsOf(*window);
    QTemporaryFile file(directory.filePath(QStringLiteral("XXXXXX.txt")));
    QVERIFY(file.open());
    file.write(contents);
    file.close();

    StderrCapture errors;
    trigger("actionApri", choose(file.fileName(), QStringLiteral("Apri")));

    QCOMPARE(errors.text(), QByteArray());
    // Exactly one message: reading stops at the first fault.
    QCOMPARE(debugMessages, QStringList { message });
    if (cleared) {
        QCOMPARE(faceShown(*window), 4);
        // A cleared board has all nine candidates in every cell; nothing of the rows read before
        // the fault is shown.
        for (const QString& text : textsOf(*window))
            QCOMPARE(text, QStringLiteral("1 2 3\n4 5 6\n7 8 9"));
    } else {
        QCOMPARE(faceShown(*window), 3);
        QCOMPARE(textsOf(*window), before);
    }
}

void TestFileCommands::openOfAnUnreadableFileOnlyReportsIt()
{
    enterSelectedWrongDigit();
    const QStringList before = textsOf(*window);
    const QString path = directory.filePath(QStringLiteral("socket"));
    SocketPath socketFile(path);
    QVERIFY(socketFile.isBound());
    QFile probe(path);
    // The probe fails in the same way as the command should, and its error string supplies the
    // system's wording for the comparison below.
    QVERIFY(!probe.open(QIODevice::ReadOnly | QIODevice::Text));

    StderrCapture errors;
    // The dialog lists no sockets, so its button stays disabled; Return in the name field still
    // accepts the name.
    trigger("actionApri", [&path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        typeName(dialog, path);
        QTest::keyClick(
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
    });

    QCOMPARE(errors.text(), "Error: cannot read file\n" + probe.errorString().toLocal8Bit() + "\n");
    QCOMPARE(debugMessages, QStringList());
    QCOMPARE(textsOf(*window), before);
    QCOMPARE(faceShown(*window), 3);
}

void TestFileCommands::saveWritesDigitsAndDotsOnly()
{
    enterBoard(*window, readBoard(QFINDTESTDATA("data/easy-puzzle.txt")), 8, 8);
    const QString path = directory.filePath(QStringLiteral("saved.txt"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Far longer than a saved puzzle, so old bytes left behind after the new contents would show
    // in the comparison.
    old.write(QByteArray(4000, 'x'));
    old.close();

    StderrCapture errors;
    trigger("actionSalva", choose(path, QStringLiteral("Salva")));

    QCOMPARE(errors.text(), QByteArray());
    // The open cells held candidate masks; they are written as dots.
    QCOMPARE(contentsOf(path), contentsOf(QFINDTESTDATA("data/easy-puzzle.txt")));
    QCOMPARE(faceShown(*window), 2);
}

void TestFileCommands::saveThenOpenGivesTheSameBoard()
{
    enterBoard(*window, readBoard(QFINDTESTDATA("data/easy-puzzle.txt")), 8, 8);
    // Solves the puzzle, so the saved file holds a digit for every cell.
    window->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    const QStringList solved = textsOf(*window);
    const QString path = directory.filePath(QStringLiteral("round-trip.txt"));
    trigger("actionSalva", choose(path, QStringLiteral("Salva")));

    window->findChild<QAction*>(QStringLiteral("actionNuovo"))->trigger();
    // Makes sure the new board differs from the solved one; otherwise the comparison after opening
    // would hold even if nothing had been read.
    QVERIFY(textsOf(*window) != solved);
    trigger("actionApri", choose(path, QStringLiteral("Apri")));

    QCOMPARE(textsOf(*window), solved);
    QCOMPARE(faceShown(*window), 1);
}

void TestFileCommands::saveWhereNothingCanBeWrittenOnlyReportsIt()
{
    enterSelectedWrongDigit();
    const QStringList before = textsOf(*window);
    // A regular file stands where the path needs a directory, so nothing can be created below it,
    // not even by root.
    const QString parent = directory.filePath(QStringLiteral("not-a-directory"));
    QFile regular(parent);
    QVERIFY(regular.open(QIODevice::WriteOnly));
    regular.close();
    const QString path = parent + QStringLiteral("/puzzle.txt");
    // Tried only for its error string, which the command's report must repeat.
    QSaveFile probe(path);
    QVERIFY(!probe.open(QIODevice::WriteOnly | QIODevice::Text));

    StderrCapture errors;
    trigger("actionSalva", choose(path, QStringLiteral("Salva")));

    QCOMPARE(
        errors.text(), "Error: cannot write file\n" + probe.errorString().toLocal8Bit() + "\n");
    QCOMPARE(debugMessages, QStringList());
    QCOMPARE(textsOf(*window), before);
    QCOMPARE(faceShown(*window), 3);
    QCOMPARE(contentsOf(parent), QByteArray());
}

// File dialogs and the window are widgets, so this test needs a full application object and a
// platform to show them on.
QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
