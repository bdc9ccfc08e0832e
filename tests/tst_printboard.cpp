// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "modal.h"
#include "pdftools.h"

#include "ui/mainwindow.h"

#include <QComboBox>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The window's board on paper, through the toolkit's own PDF printer.

namespace {

// The line holds 81 cells, nine rows of nine, with a dot for an open cell. Cell 0 is open, so the
// print test can place a digit there.
const QString puzzle = QStringLiteral(
    "..2...4...35..8.7.6..35..82..6..3.47.846...39....9......82...9....9.......3.7....");

// The symbols of a one-line board's digits, in order.
QString digitsOf(const QString& line)
{
    QString digits = line;
    return digits.remove(QLatin1Char('.'));
}

}

// Each test gets a window of its own: init builds and shows it, and cleanup deletes it, so a digit
// set in one test does not reach the next.
class TestPrintBoard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void boardIsPrintedAsItStands();
    void controlPOpensThePrintDialog();

private:
    MainWindow* window = nullptr;
};

void TestPrintBoard::init()
{
    window = new MainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestPrintBoard::cleanup()
{
    delete window;
    window = nullptr;
}

void TestPrintBoard::boardIsPrintedAsItStands()
{
    QVERIFY(window->loadPuzzleText(puzzle));
    // A digit placed by hand is printed with the givens.
    window->setCell(0, 8);
    // The expected digits are taken from the window after the change, not from the puzzle
    // constant, so the placed 8 is among them.
    const QString line = window->boardLine();
    QVERIFY(line.startsWith(QLatin1Char('8')));

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("board.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QVERIFY(window->printBoard(printer));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QCOMPARE(pdfInfo(pdf).value(QStringLiteral("Pages")), QStringLiteral("1"));
    // With white space removed, the page's text must be exactly the digits in board order, so a
    // heading or page number on the page would make this fail.
    QCOMPARE(pdfText(pdf).remove(QRegularExpression(QStringLiteral("\\s"))), digitsOf(line));
}

void TestPrintBoard::controlPOpensThePrintDialog()
{
    bool printDialog = false;
    bool toPdf = false;
    // The callback notes what it needs and closes the dialog itself, since nobody is there to
    // answer it. The flags outlive the watcher because they are declared before it.
    const ModalWatcher watcher([&](QWidget* modal) {
        printDialog = qobject_cast<QPrintDialog*>(modal) != nullptr;
        // The printers offered include a PDF file, whatever printers the system has.
        for (const QComboBox* printers : modal->findChildren<QComboBox*>()) {
            for (int index = 0; index < printers->count(); ++index)
                toPdf = toPdf || printers->itemText(index).contains(QLatin1String("PDF"));
        }
        modal->close();
    });
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    // Exactly one modal window must have appeared; a message box before or after the dialog would
    // raise the count.
    QCOMPARE(watcher.seen(), 1);
    QVERIFY(printDialog);
    QVERIFY(toPdf);
}

QTEST_MAIN(TestPrintBoard)
#include "tst_printboard.moc"
