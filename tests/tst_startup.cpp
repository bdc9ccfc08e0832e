// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid.h"

#include <QCheckBox>
#include <QRadioButton>

#include <memory>

// What a new window shows and does before the first click of the process: the cell that the
// user clicked last is shared by every cell for the program's whole run, so these tests have
// a process to themselves.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsEmptyWithTheRedFace();
    void togglingCandidatesRunsNoPass();
    void firstClickCommitsNothing();
    void newBoardDrawsTheSameRedFace();

private:
    QString faceText() const { return window->findChild<QLabel*>(QStringLiteral("face"))->text(); }

    std::unique_ptr<MainWindow> window;
};

void TestStartup::init()
{
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TestStartup::cleanup() { window.reset(); }

void TestStartup::startsEmptyWithTheRedFace()
{
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const Box* cell = cellAt(*window, row, column);
            QCOMPARE(cell->toPlainText(), QStringLiteral("1 2 3\n4 5 6\n7 8 9"));
            QCOMPARE(cell->currentFont().family(), QStringLiteral("Courier"));
            QCOMPARE(cell->currentFont().pointSize(), 8);
            QVERIFY(cell->isReadOnly());
            QCOMPARE(cell->size(), QSize(50, 50));
            QCOMPARE(cell->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            QCOMPARE(cell->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            QCOMPARE(cell->parentWidget()->objectName(), QStringLiteral("gridLayoutWidget"));
        }
    }
    QCOMPARE(faceShown(*window), 4);
    QVERIFY(window->findChild<QCheckBox*>(QStringLiteral("checkBox"))->isChecked());
    const auto* avanzato = window->findChild<QRadioButton*>(QStringLiteral("radioButton_avanzato"));
    const auto* base = window->findChild<QRadioButton*>(QStringLiteral("radioButton_base"));
    QVERIFY(avanzato->isChecked());
    QVERIFY(avanzato->isEnabled());
    QVERIFY(base->isEnabled());

    // The cells come last in the keyboard's focus order, row by row.
    QWidget* widget = window->findChild<QRadioButton*>(QStringLiteral("radioButton_avanzato"));
    for (int index = 0; index < 81; ++index) {
        do
            widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus));
        QCOMPARE(widget, cellAt(*window, index / 9, index % 9));
    }
}

void TestStartup::togglingCandidatesRunsNoPass()
{
    // Every pass writes the face label, so its text from the form proves that none ran.
    const QString initial = faceText();
    auto* candidates = window->findChild<QCheckBox*>(QStringLiteral("checkBox"));
    QTest::mouseClick(candidates, Qt::LeftButton);
    QCOMPARE(cellAt(*window, 3, 3)->toPlainText(), QString());
    QTest::mouseClick(candidates, Qt::LeftButton);
    QCOMPARE(cellAt(*window, 3, 3)->toPlainText(), QStringLiteral("1 2 3\n4 5 6\n7 8 9"));
    QCOMPARE(faceText(), initial);
}

void TestStartup::firstClickCommitsNothing()
{
    const QString initial = faceText();
    Box* first = cellAt(*window, 2, 2);
    clickCell(first);
    QCOMPARE(faceText(), initial);
    QCOMPARE(first->toPlainText(), QString());
    QVERIFY(!first->isReadOnly());

    // The next click commits the first cell, empty as it is, and so prunes.
    clickCell(cellAt(*window, 6, 6));
    QCOMPARE(faceText(), QStringLiteral("<img src=':/state4.png' />"));
    QVERIFY(first->isReadOnly());
}

void TestStartup::newBoardDrawsTheSameRedFace()
{
    auto* face = window->findChild<QLabel*>(QStringLiteral("face"));
    const QImage initial = face->grab().toImage();
    window->findChild<QAction*>(QStringLiteral("actionNuovo"))->trigger();
    QCOMPARE(faceText(), QStringLiteral("<img src=':/state4.png' />"));
    QCOMPARE(face->grab().toImage(), initial);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
