// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_mainwindow.h"

#include <QMainWindow>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <memory>

// Checks the window that Ui::MainWindow builds against fixed expectations: object names and order,
// sizes, texts, action states, menu entries, focus order and painted pictures. Each test starts
// from a fresh window that init() fills through setupUi() and cleanup() destroys, so a test may
// show, click or resize it without affecting the next. Table-driven tests look an object up by
// name, while the others mostly go through the pointers in the form record. Tests of visibility,
// focus, clicks or painting first show the window and wait until it is exposed.
Q_DECLARE_METATYPE(QAction*)

namespace {

// The names of the objects that the form creates, in the order it creates them.
const QStringList formNames { "actionNuovo", "actionApri", "actionSalva", "action4x4",
    "action16x16", "action16x16_2", "action25x25", "action36x36", "actionAbout_Velmora2",
    "actionAbout_Qt", "actionEsci", "centralWidget", "pushButton", "checkBox", "gridLayoutWidget",
    "gridLayout", "radioButton_base", "radioButton_avanzato", "face", "menuBar", "menuFile",
    "menuSchema", "menu" };

// Takes a QWidget because a menu bar and a menu both keep their entries in QWidget::actions(). A
// separator becomes "-", so its position takes part in the comparison too.
QStringList entriesOf(const QWidget* menu)
{
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return entries;
}

// Where the picture lies in a grab of a widget that shows it over a plain field, or a null
// point when it is not there.
QPoint findPicture(const QImage& grab, const QImage& picture)
{
    // The top left pixel stands for the whole field, so the picture must not cover that corner
    // with a visible pixel.
    const QColor field = grab.pixelColor(0, 0);
    // Tries every offset at which the picture fits whole. A 16x15 picture in a 21x21 grab gives
    // left 0 to 5 and top 0 to 6; a picture larger than the grab gives no offset at all.
    for (int top = 0; top + picture.height() <= grab.height(); ++top) {
        for (int left = 0; left + picture.width() <= grab.width(); ++left) {
            bool same = true;
            for (int y = 0; same && y < picture.height(); ++y) {
                for (int x = 0; same && x < picture.width(); ++x) {
                    const QColor over = picture.pixelColor(x, y);
                    const QColor seen = grab.pixelColor(left + x, top + y);
                    // Computes what a picture pixel looks like once painted over the field. Alpha
                    // 0 gives the field and 255 the picture; front 200 over back 240 at alpha 128
                    // gives (25600 + 30480) / 255 = 219.
                    const auto blend = [&over](int front, int back) {
                        return (front * over.alpha() + back * (255 - over.alpha())) / 255;
                    };
                    // The division above truncates and the painter may round differently, so each
                    // channel may be off by 2.
                    same = qAbs(seen.red() - blend(over.red(), field.red())) <= 2
                        && qAbs(seen.green() - blend(over.green(), field.green())) <= 2
                        && qAbs(seen.blue() - blend(over.blue(), field.blue())) <= 2;
                }
            }
            if (same)
                return QPoint(left, top);
        }
    }
    // A miss is told by a negative coordinate, since (0, 0) is a possible match.
    return QPoint(-1, -1);
}

}

// QTest runs the private slots in the order of declaration, with init() and cleanup() around each
// test and each data row. A slot ending in _data fills the table for the test of the same name.
class TestMainWindowForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsCompletelyWithoutSlots();
    void createsObjectsInOrder();
    void recordPointsAtTheObjects();
    void focusFollowsTheFormOrder();
    void windowIsFixedAndTitled();
    void geometries_data();
    void geometries();
    void texts_data();
    void texts();
    void actionStates_data();
    void actionStates();
    void sizeActionThirtySixStandsInNoMenu();
    void menus_data();
    void menus();
    void controlsStartAsTheDefaults();
    void backgroundComesFromTheStyleSheet();
    void faceStartsOnTheRedFace();

private:
    // Owns every object of the form. The pointers in form are plain ones into this window, so they
    // are valid only between init() and cleanup().
    std::unique_ptr<QMainWindow> window;
    Ui::MainWindow form {};
};

void TestMainWindowForm::init()
{
    // QTest drops these patterns when a test ends, so they are set again for each one. Setting
    // them before setupUi() makes a warning during the building of the form fail the test as well.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    window = std::make_unique<QMainWindow>();
    form.setupUi(window.get());
}

void TestMainWindowForm::cleanup() { window.reset(); }

// isVisible() is true only when all the ancestors are shown too, so the window has to be shown
// before the widgets are asked.
void TestMainWindowForm::showsCompletelyWithoutSlots()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    for (QWidget* widget : { form.centralWidget, static_cast<QWidget*>(form.pushButton),
             static_cast<QWidget*>(form.checkBox), form.gridLayoutWidget,
             static_cast<QWidget*>(form.radioButton_base),
             static_cast<QWidget*>(form.radioButton_avanzato), static_cast<QWidget*>(form.face),
             static_cast<QWidget*>(form.menuBar) })
        QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
    QCOMPARE(window->menuBar(), form.menuBar);
    QCOMPARE(window->centralWidget(), form.centralWidget);
    // QRect::bottom() is the last row inside the rectangle, hence the 1: in a window 619 high the
    // central widget ends at row 618. Below a menu bar 21 high, which ends at row 20, it starts at
    // row 21. Together the two checks leave no gap above or below it.
    QCOMPARE(window->centralWidget()->geometry().bottom(), window->height() - 1);
    QCOMPARE(window->centralWidget()->geometry().top(), form.menuBar->geometry().bottom() + 1);
}

// findChildren() lists each object before its own children and siblings in the order they were
// added, which is why gridLayout follows gridLayoutWidget directly in formNames.
void TestMainWindowForm::createsObjectsInOrder()
{
    QStringList created;
    for (const QObject* object : window->findChildren<QObject*>()) {
        const QString name = object->objectName();
        // Objects that do not belong to the form are left out: those with no name, those with the
        // qt_ prefix and the one named _layout.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && name != "_layout")
            created << name;
    }
    QCOMPARE(created, formNames);
    // The window is not among its own children, so its name needs a separate check.
    QCOMPARE(window->objectName(), QStringLiteral("MainWindow"));
}

// The names in formNames are all different, so equal lists prove that each pointer leads to the
// object bearing the expected name. The order of record must follow formNames.
void TestMainWindowForm::recordPointsAtTheObjects()
{
    const QList<QObject*> record { form.actionNuovo, form.actionApri, form.actionSalva,
        form.action4x4, form.action16x16, form.action16x16_2, form.action25x25, form.action36x36,
        form.actionAbout_Velmora2, form.actionAbout_Qt, form.actionEsci, form.centralWidget,
        form.pushButton, form.checkBox, form.gridLayoutWidget, form.gridLayout,
        form.radioButton_base, form.radioButton_avanzato, form.face, form.menuBar, form.menuFile,
        form.menuSchema, form.menu };
    QStringList names;
    for (const QObject* object : record)
        names << object->objectName();
    QCOMPARE(names, formNames);
    QCOMPARE(form.gridLayout->parentWidget(), form.gridLayoutWidget);
}

void TestMainWindowForm::focusFollowsTheFormOrder()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QStringList order;
    QWidget* widget = form.pushButton;
    // The focus chain is a ring through all the widgets of the window, so the walk ends when it is
    // back at the button. Widgets that Tab does not reach, such as labels, are in the ring as well
    // and are filtered out by their policy.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != form.pushButton);
    QCOMPARE(order,
        QStringList({ "pushButton", "checkBox", "radioButton_base", "radioButton_avanzato" }));
}

void TestMainWindowForm::windowIsFixedAndTitled()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("Velmoro2"));
    QCOMPARE(window->size(), QSize(531, 619));
    // Equal minimum and maximum sizes are what fix the window; the resize further down shows that
    // they hold.
    QCOMPARE(window->minimumSize(), QSize(531, 619));
    QCOMPARE(window->maximumSize(), QSize(531, 619));
    QCOMPARE(window->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    QCOMPARE(window->sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
    QCOMPARE(window->styleSheet(), QString());
    // Searched with findChild() because QMainWindow::statusBar() would create a status bar when
    // there is none.
    QVERIFY(!window->findChild<QStatusBar*>());
    QVERIFY(!window->findChild<QToolBar*>());

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Clamped to the maximum size, so the request for 700x700 must leave 531x619.
    window->resize(700, 700);
    QCOMPARE(window->size(), QSize(531, 619));

    // Both images are brought to one format, so that only their pixels are compared. The icon is
    // asked for at the picture's own 15x15, so no scaling alters it.
    const QImage icon = QImage(QStringLiteral(":/icon.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(
        window->windowIcon().pixmap(QSize(15, 15)).toImage().convertToFormat(QImage::Format_ARGB32),
        icon);
}

// Each rectangle is relative to the parent of the widget. The window is not shown for this test,
// so these are the places that setupUi() gave.
void TestMainWindowForm::geometries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    // The four controls' places are checked on the shown window by tst_textwidths.
    QTest::newRow("grid-host") << "gridLayoutWidget" << QRect(0, 0, 531, 551);
    QTest::newRow("face") << "face" << QRect(300, 560, 21, 21);
    QTest::newRow("menu-bar") << "menuBar" << QRect(0, 0, 531, 21);
}

void TestMainWindowForm::geometries()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    const auto* widget = window->findChild<QWidget*>(name);
    // Ends the test on a misspelt or missing name, before the pointer is used.
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
}

void TestMainWindowForm::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // The texts of the menus and their entries are checked, in their order, by menus().
    QTest::newRow("size-36") << "action36x36" << QStringLiteral("36x36");
    QTest::newRow("button") << "pushButton" << QStringLiteral("Risolvi");
    QTest::newRow("check-box") << "checkBox" << QStringLiteral("mostra possibilit\u00e0");
    QTest::newRow("base") << "radioButton_base" << QStringLiteral("base");
    QTest::newRow("avanzato") << "radioButton_avanzato" << QStringLiteral("avanzato");
}

// Reads the text through the property system, so actions, buttons and the check box need no casts.
// An object without a text property would give an empty string and fail the comparison.
void TestMainWindowForm::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    const QObject* object = window->findChild<QObject*>(name);
    QVERIFY(object);
    QCOMPARE(object->property("text").toString(), text);
}

// An action that is not checkable reports itself as unchecked, so its last column has to be false.
void TestMainWindowForm::actionStates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");

    QTest::newRow("nuovo") << "actionNuovo" << true << false << false;
    QTest::newRow("apri") << "actionApri" << true << false << false;
    QTest::newRow("salva") << "actionSalva" << true << false << false;
    QTest::newRow("size-4") << "action4x4" << false << true << false;
    // The object names do not tell the size: action16x16 is the 9 row and the one checked at the
    // start, while action16x16_2 is the 16 row.
    QTest::newRow("size-9") << "action16x16" << false << true << true;
    QTest::newRow("size-16") << "action16x16_2" << false << true << false;
    QTest::newRow("size-25") << "action25x25" << false << true << false;
    // Unlike the other sizes, this action is enabled and cannot be checked.
    QTest::newRow("size-36") << "action36x36" << true << false << false;
    QTest::newRow("about") << "actionAbout_Velmora2" << true << false << false;
    QTest::newRow("about-qt") << "actionAbout_Qt" << true << false << false;
    QTest::newRow("esci") << "actionEsci" << true << false << false;
}

void TestMainWindowForm::actionStates()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    QFETCH(bool, checkable);
    QFETCH(bool, checked);

    const auto* action = window->findChild<QAction*>(name);
    QVERIFY(action);
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(action->isCheckable(), checkable);
    QCOMPARE(action->isChecked(), checked);
    // These checks take no column because they hold for all the actions in the table.
    QVERIFY(action->shortcut().isEmpty());
    QVERIFY(action->icon().isNull());
    QVERIFY(action->statusTip().isEmpty());
    QCOMPARE(action->parent(), window.get());
}

void TestMainWindowForm::sizeActionThirtySixStandsInNoMenu()
{
    // An action records the objects it was added to, so an empty list means that no menu or other
    // widget holds it. The loop then rules out another action with the same text.
    QVERIFY(form.action36x36->associatedObjects().isEmpty());
    for (const QMenu* menu : window->findChildren<QMenu*>())
        QVERIFY(!entriesOf(menu).contains(QStringLiteral("36x36")));
}

void TestMainWindowForm::menus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("entries");

    // The entries of the bar are the titles of its menus, which appear there as actions.
    QTest::newRow("bar") << "menuBar" << QStringList { "File", "Schema", "?" };
    QTest::newRow("file") << "menuFile" << QStringList { "Nuovo", "Apri", "Salva", "-", "Esci" };
    QTest::newRow("schema") << "menuSchema" << QStringList { "4x4", "9x9", "16x16", "25x25" };
    QTest::newRow("help") << "menu" << QStringList { "About Velmora2", "About Qt" };
}

void TestMainWindowForm::menus()
{
    QFETCH(QString, name);
    QFETCH(QStringList, entries);

    const auto* menu = window->findChild<QWidget*>(name);
    QVERIFY(menu);
    QCOMPARE(entriesOf(menu), entries);
}

void TestMainWindowForm::controlsStartAsTheDefaults()
{
    QVERIFY(form.checkBox->isChecked());
    QVERIFY(!form.checkBox->autoFillBackground());
    QCOMPARE(form.checkBox->styleSheet(), QString());
    QVERIFY(!form.radioButton_base->isChecked());
    QVERIFY(form.radioButton_avanzato->isChecked());
    QVERIFY(form.radioButton_base->isEnabled());
    QVERIFY(form.radioButton_avanzato->isEnabled());
    // With no button group, the two radio buttons exclude each other only through Qt's automatic
    // exclusion among siblings. The click at the end proves that this works.
    QVERIFY(!form.radioButton_base->group());

    QCOMPARE(form.gridLayout->spacing(), 6);
    QCOMPARE(form.gridLayout->contentsMargins(), QMargins());
    QCOMPARE(form.gridLayout->count(), 0);

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTest::mouseClick(form.radioButton_base, Qt::LeftButton);
    QVERIFY(form.radioButton_base->isChecked());
    QVERIFY(!form.radioButton_avanzato->isChecked());
}

// The picture is painted at the top left of the central widget, so a point has the same
// coordinates in the grab and in the picture. The points (175, 300) and (300, 182) lie on a
// vertical and a horizontal line and (170, 300) on the field beside the first, so a plain fill
// cannot pass.
void TestMainWindowForm::backgroundComesFromTheStyleSheet()
{
    QVERIFY(!form.centralWidget->autoFillBackground());
    QCOMPARE(form.centralWidget->styleSheet(),
        QStringLiteral("background-image: url(:/background3.png);\nbackground-repeat: no-repeat;"));

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QImage shown = form.centralWidget->grab().toImage();
    const QImage background(QStringLiteral(":/background3.png"));
    QCOMPARE(shown.pixelColor(175, 300), background.pixelColor(175, 300));
    QCOMPARE(shown.pixelColor(300, 182), background.pixelColor(300, 182));
    QCOMPARE(shown.pixelColor(170, 300), background.pixelColor(170, 300));
}

void TestMainWindowForm::faceStartsOnTheRedFace()
{
    QCOMPARE(form.face->textFormat(), Qt::RichText);
    QCOMPARE(form.face->alignment(), Qt::AlignCenter);
    QCOMPARE(form.face->textInteractionFlags(), Qt::NoTextInteraction);

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QImage shown = form.face->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage red
        = QImage(QStringLiteral(":/state4.png")).convertToFormat(QImage::Format_ARGB32);
    const QPoint at = findPicture(shown, red);
    // Stops on a miss, so that the centring below is worked out only for a real match.
    QVERIFY(at.x() >= 0);
    // Centred: at most one pixel further from one side than from the other.
    QVERIFY(qAbs(at.x() - (shown.width() - red.width() - at.x())) <= 1);
    // The 21x21 label leaves 5 spare columns around a picture 16 wide, so left offsets 2 and 3
    // both pass. A picture 15 high leaves 6 spare rows, and only offset 3 passes.
    QVERIFY(qAbs(at.y() - (shown.height() - red.height() - at.y())) <= 1);
}

// Creates the QApplication that widgets need before any test runs.
QTEST_MAIN(TestMainWindowForm)
#include "tst_mainwindowform.moc"
