// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "modal.h"
#include "ui/about.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QWindow>

#include <functional>
#include <memory>

using Action = std::function<void(QDialog*)>;
// Lets a test data table carry a function: closes_data stores an Action in each row, and closes
// fetches it to shut the dialog.
Q_DECLARE_METATYPE(Action)

namespace {

// Splits a paragraph into its stretches of equal character format. Fragment positions count from
// the start of the document, so the block's position is taken off to make each start an index into
// the block's own text: in "Velmora2 (versione 1.1)" the runs start at 0, 8, 10 and 22.
QList<QTextLayout::FormatRange> runsOf(const QTextBlock& block)
{
    QList<QTextLayout::FormatRange> runs;
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextFragment piece = fragment.fragment();
        runs.append({ piece.position() - block.position(), piece.length(), piece.charFormat() });
    }
    return runs;
}

}

// Checks the About dialog's size, icon, layout, text and ways of closing. Each test function, and
// each data row of closes, gets a new dialog from init, so nothing done to one dialog carries over
// to the next.
class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cannotBeResized();
    void showsTheProgramIcon();
    void holdsButtonBoxAndTextBrowser();
    void textHasSixParagraphs();
    void firstParagraphNamesProgramAndVersion();
    void everyRunIsNinePoints();
    void licenceLineNamesTheProjectLicence();
    void textCanBeSelectedButNotEdited();
    void closes_data();
    void closes();

private:
    std::unique_ptr<About> dialog;
    // Owned by the dialog; the pointer is valid from init until cleanup destroys the dialog.
    QTextBrowser* browser = nullptr;
};

void TestAbout::init()
{
    // Set before the dialog is built, so that a warning during its construction fails the test as
    // well.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    dialog = std::make_unique<About>(nullptr);
    browser = dialog->findChild<QTextBrowser*>(QStringLiteral("textBrowser"));
    QVERIFY(browser);
}

void TestAbout::cleanup() { dialog.reset(); }

void TestAbout::cannotBeResized()
{
    QCOMPARE(dialog->objectName(), QStringLiteral("About"));
    QCOMPARE(dialog->size(), QSize(244, 169));
    QCOMPARE(dialog->minimumSize(), QSize(244, 169));
    QCOMPARE(dialog->maximumSize(), QSize(244, 169));
    QCOMPARE(dialog->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(dialog->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // The minimum and maximum sizes are equal, so the request for 400 x 300 is clamped back to 244
    // x 169.
    dialog->resize(400, 300);
    QCOMPARE(dialog->size(), QSize(244, 169));
}

void TestAbout::showsTheProgramIcon()
{
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Dialog"));
    // Images in different pixel formats do not compare equal, so both sides are converted to the
    // same one. The comparison covers the size too: a picture larger than 15 x 15 would come out
    // of the icon scaled down and differ.
    const QImage icon = QImage(QStringLiteral(":/icon.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(
        dialog->windowIcon().pixmap(QSize(15, 15)).toImage().convertToFormat(QImage::Format_ARGB32),
        icon);
}

void TestAbout::holdsButtonBoxAndTextBrowser()
{
    const auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    QCOMPARE(buttons->geometry(), QRect(30, 130, 191, 32));
    QCOMPARE(buttons->orientation(), Qt::Horizontal);
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok);
    QCOMPARE(browser->geometry(), QRect(20, 10, 211, 111));
    QVERIFY(browser->isReadOnly());
    // Children are listed in the order they were added to the parent, so this holds the button box
    // to being created before the text browser.
    QCOMPARE(dialog->children().indexOf(buttons) < dialog->children().indexOf(browser), true);
}

void TestAbout::textHasSixParagraphs()
{
    const QTextDocument* document = browser->document();
    // Paragraphs 0, 1, 3 and 5 carry text, while 2 and 4 are empty ones that serve as spacing.
    // Adding or removing a paragraph shifts the indices used below and in the licence test.
    QCOMPARE(document->blockCount(), 6);
    QStringList texts;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        texts << block.text();
        const QTextBlockFormat format = block.blockFormat();
        QCOMPARE(format.topMargin(), 0.0);
        QCOMPARE(format.bottomMargin(), 0.0);
        QCOMPARE(format.leftMargin(), 0.0);
        QCOMPARE(format.rightMargin(), 0.0);
        QCOMPARE(format.indent(), 0);
        QCOMPARE(format.textIndent(), 0.0);
    }
    QCOMPARE(texts.at(0), QStringLiteral("Velmora2 (versione 1.1)"));
    QVERIFY(!texts.at(1).isEmpty());
    QCOMPARE(texts.at(2), QString());
    QVERIFY(!texts.at(3).isEmpty());
    QCOMPARE(texts.at(4), QString());
    QVERIFY(
        texts.at(5).contains(QRegularExpression(QStringLiteral("^https://[a-z0-9.-]+\\.[a-z]+"))));
    QVERIFY(!texts.at(5).contains(QLatin1String("example")));

    // The address is plain text, not a link.
    for (const auto& run : runsOf(document->lastBlock()))
        QVERIFY(!run.format.isAnchor());
    // The document's own font, which the paragraphs take over and every run then overrides.
    const QTextCharFormat body = document->firstBlock().charFormat();
    QCOMPARE(body.fontFamilies().toStringList(), QStringList { "MS Shell Dlg 2" });
    // This is the format of the block itself, not of its text, so 8.25 here agrees with the 9
    // points that everyRunIsNinePoints finds on the runs.
    QCOMPARE(body.fontPointSize(), 8.25);
    QCOMPARE(body.fontWeight(), QFont::Normal);
    QVERIFY(!body.fontItalic());
}

void TestAbout::firstParagraphNamesProgramAndVersion()
{
    const QList<QTextLayout::FormatRange> runs = runsOf(browser->document()->firstBlock());
    QStringList texts;
    for (const auto& run : runs)
        texts << browser->document()->firstBlock().text().mid(run.start, run.length);
    // A new run begins where the format changes, so this list also pins the places where bold,
    // underline and italic start and stop; formatting that spilled onto a bracket would shift the
    // pieces.
    QCOMPARE(texts, QStringList({ "Velmora2", " (", "versione 1.1", ")" }));
    // 600 is Qt's DemiBold; text set in QFont::Bold, which is 700, would fail here.
    QCOMPARE(runs.at(0).format.fontWeight(), 600);
    QVERIFY(runs.at(0).format.fontUnderline());
    QVERIFY(!runs.at(0).format.fontItalic());
    QVERIFY(runs.at(2).format.fontItalic());
    QCOMPARE(runs.at(2).format.fontWeight(), QFont::Normal);
    QVERIFY(!runs.at(2).format.fontUnderline());
    for (const int plain : { 1, 3 }) {
        QCOMPARE(runs.at(plain).format.fontWeight(), QFont::Normal);
        QVERIFY(!runs.at(plain).format.fontItalic());
        QVERIFY(!runs.at(plain).format.fontUnderline());
    }
}

void TestAbout::everyRunIsNinePoints()
{
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        // An empty paragraph has no fragments and so adds no checks.
        for (const auto& run : runsOf(block))
            QCOMPARE(run.format.fontPointSize(), 9.0);
    }
}

void TestAbout::licenceLineNamesTheProjectLicence()
{
    QFile licence(QFINDTESTDATA("../LICENSE"));
    QVERIFY(licence.open(QIODevice::ReadOnly | QIODevice::Text));
    // The heading is spread over indented lines; simplified() trims it and turns each stretch of
    // white space into one space, so that it can be compared as a single phrase.
    const QString head = QString::fromUtf8(licence.read(200)).simplified();
    QVERIFY(head.startsWith(QLatin1String("GNU GENERAL PUBLIC LICENSE Version 3")));

    const QString line = browser->document()->findBlockByNumber(1).text();
    // "o successiva" is Italian for "or later", so the paragraph has to name the licence, its
    // version and the choice of later versions. On failure the whole line is printed.
    QVERIFY2(line.contains(QLatin1String("GNU GPL")) && line.contains(QLatin1String("3"))
            && line.contains(QLatin1String("o successiva")),
        qPrintable(line));
}

void TestAbout::textCanBeSelectedButNotEdited()
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QString before = browser->toPlainText();
    browser->setFocus();
    // The keys go straight to the browser, one try at inserting and one at deleting; either would
    // change the plain text if editing were possible.
    QTest::keyClicks(browser, QStringLiteral("xy"));
    QTest::keyClick(browser, Qt::Key_Delete);
    QCOMPARE(browser->toPlainText(), before);
    QVERIFY(browser->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(!(browser->textInteractionFlags() & Qt::TextEditable));
}

// Each row pairs a way of closing with the result exec must return: the Ok button accepts, while
// Escape and closing the window both reject.
void TestAbout::closes_data()
{
    QTest::addColumn<Action>("close");
    QTest::addColumn<int>("result");

    QTest::newRow("ok-button") << Action([](QDialog* shown) {
        auto* buttons = shown->findChild<QDialogButtonBox*>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }) << int(QDialog::Accepted);
    QTest::newRow("escape-key") << Action([](QDialog* shown) {
        QTest::keyClick(shown, Qt::Key_Escape);
    }) << int(QDialog::Rejected);
    QTest::newRow("title-bar") << Action([](QDialog* shown) {
        // What the window system sends when the close button of the title bar is pressed.
        shown->windowHandle()->close();
    }) << int(QDialog::Rejected);
}

void TestAbout::closes()
{
    QFETCH(Action, close);
    QFETCH(int, result);

    // The watcher has to exist before exec, which blocks until the dialog closes; the row's action
    // then runs from inside exec's own event loop. Capturing close by reference is fine because
    // the watcher ends with this function.
    ModalWatcher watcher([&close](QWidget* modal) {
        if (auto* shown = qobject_cast<QDialog*>(modal))
            close(shown);
        else
            modal->close();
    });
    QCOMPARE(dialog->exec(), result);
    // One modal in all: closing the dialog must not bring up another, such as a question or a
    // warning.
    QCOMPARE(watcher.seen(), 1);
    QVERIFY(!dialog->isVisible());
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
