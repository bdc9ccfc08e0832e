// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about.h"
#include "ui/mainwindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBrowser>

#include <memory>

// Every text of the window and of the About dialog is shown whole in the desktop's default
// font, at the fixed sizes of the form.

namespace {

// The room that the style gives a button's text, less its frame or its indicator.
QRect textRoom(const QAbstractButton& button)
{
    QStyleOptionButton option;
    // initFrom copies the widget's general state, such as its rectangle, font metrics and palette,
    // but not its text, which is why that is set separately.
    option.initFrom(&button);
    option.text = button.text();
    // Each control type has its own contents element; what is neither a check box nor a radio
    // button is measured as a push button.
    const QStyle::SubElement element = qobject_cast<const QCheckBox*>(&button)
        ? QStyle::SE_CheckBoxContents
        : qobject_cast<const QRadioButton*>(&button) ? QStyle::SE_RadioButtonContents
                                                     : QStyle::SE_PushButtonContents;
    return button.style()->subElementRect(element, &option, &button);
}

// Builds the failure message for QVERIFY2, such as "Base" needs 90 pixels and has 82. The same
// wording serves widths and heights.
QByteArray measured(const QString& text, int needed, int room)
{
    return QStringLiteral("\"%1\" needs %2 pixels and has %3")
        .arg(text)
        .arg(needed)
        .arg(room)
        .toUtf8();
}

}

// Each test shows a real window and waits until it is exposed before measuring, so that styles,
// fonts and layouts have been applied. Text size comes from the widget's own font metrics and is
// compared with the room that the widget leaves for it.
class TestTextWidths : public QObject
{
    Q_OBJECT

private slots:
    void controlsShowTheirTextsWhole_data();
    void controlsShowTheirTextsWhole();
    void menuBarShowsItsTitlesWhole();
    void aboutShowsItsTextWhole();
};

void TestTextWidths::controlsShowTheirTextsWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    // Each row names the object that findChild looks for and the position and size it must have in
    // the window.
    QTest::newRow("risolvi") << "pushButton" << QRect(420, 560, 75, 23);
    QTest::newRow("mostra-possibilita") << "checkBox" << QRect(20, 560, 111, 17);
    QTest::newRow("base") << "radioButton_base" << QRect(150, 560, 82, 17);
    QTest::newRow("avanzato") << "radioButton_avanzato" << QRect(150, 580, 82, 17);
}

void TestTextWidths::controlsShowTheirTextsWhole()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto* button = window.findChild<QAbstractButton*>(name);
    // findChild returns null for an unknown name; this ends the test before the pointer is used.
    QVERIFY(button);
    // The room is made with the type, not with the form's sizes.
    QCOMPARE(button->geometry(), geometry);
    const QRect room = textRoom(*button);
    const QFontMetrics metrics = button->fontMetrics();
    // A mnemonic "&" in the text is counted as a character too, so the measure errs on the wide
    // side.
    const int needed = metrics.horizontalAdvance(button->text());
    QVERIFY2(needed <= room.width(), measured(button->text(), needed, room.width()));
    QVERIFY2(metrics.height() <= room.height(),
        measured(button->text(), metrics.height(), room.height()));
    // And the type stays readable.
    QVERIFY(button->font().pointSizeF() >= 6);
}

void TestTextWidths::menuBarShowsItsTitlesWhole()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QMenuBar* bar = window.menuBar();
    // A menu bar narrower than its hint moves the titles that do not fit into an extension menu.
    QVERIFY(bar->sizeHint().width() <= bar->width());
    for (QAction* title : bar->actions()) {
        const int needed = bar->fontMetrics().horizontalAdvance(title->text());
        const int room = bar->actionGeometry(title).width();
        QVERIFY2(needed <= room, measured(title->text(), needed, room));
        // A title can be wide enough and still lie partly outside the bar, so its position is
        // checked as well.
        QVERIFY(bar->rect().contains(bar->actionGeometry(title)));
    }
}

void TestTextWidths::aboutShowsItsTextWhole()
{
    About dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const auto* text = dialog.findChild<QTextBrowser*>(QStringLiteral("textBrowser"));
    QVERIFY(text);
    // Nothing to scroll to, and no line wider than the view.
    QCOMPARE(text->verticalScrollBar()->maximum(), 0);
    QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
    // The ideal width is fractional and is rounded up, so a line of 250.2 pixels counts as 251.
    const int ideal = qCeil(text->document()->idealWidth());
    QVERIFY2(ideal <= text->viewport()->width(),
        measured(text->toPlainText(), ideal, text->viewport()->width()));
    const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    // The dialog's buttons are measured like those of the main window, with their own font and the
    // style's room for a label.
    for (const QAbstractButton* button : buttons->buttons()) {
        const int needed = button->fontMetrics().horizontalAdvance(button->text());
        QVERIFY2(needed <= textRoom(*button).width(),
            measured(button->text(), needed, textRoom(*button).width()));
    }
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestTextWidths)
#include "tst_textwidths.moc"
