// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QThread>

namespace {

const QColor field(240, 240, 240);
const QColor line(127, 127, 127);

// Runs a helper command to its end and returns what it wrote, or a null array on failure.
QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning() << program << arguments << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

// The program itself, started on the display of the test and looked at through screenshots of
// that display, as a user sees it.
class Program
{
public:
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    bool start()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(VELMORO2_PROGRAM), {});
        if (!process.waitForStarted())
            return false;
        const QByteArray id = run(QStringLiteral("xdotool"),
            { "search", "--sync", "--onlyvisible", "--pid", QString::number(process.processId()),
                "--name", "^Velmoro2$" })
                                  .trimmed();
        if (id.isEmpty())
            return false;
        window = QString::fromLatin1(id.split('\n').first());
        const QByteArray shape
            = run(QStringLiteral("xdotool"), { "getwindowgeometry", "--shell", window });
        for (const QByteArray& entry : shape.split('\n')) {
            const QList<QByteArray> pair = entry.split('=');
            if (pair.size() != 2)
                continue;
            if (pair[0] == "X")
                area.moveLeft(pair[1].toInt());
            else if (pair[0] == "Y")
                area.moveTop(pair[1].toInt());
            else if (pair[0] == "WIDTH")
                area.setWidth(pair[1].toInt());
            else if (pair[0] == "HEIGHT")
                area.setHeight(pair[1].toInt());
        }
        return area.isValid();
    }

    // The window as the display shows it.
    QImage screenshot() const
    {
        const QImage screen = QImage::fromData(
            run(QStringLiteral("import"), { "-silent", "-window", "root", "png:-" }), "PNG");
        return screen.copy(area).convertToFormat(QImage::Format_RGB32);
    }

    // Waits until the window shows what the test is waiting for, and returns that screenshot.
    QImage screenshotWhen(const std::function<bool(const QImage&)>& ready) const
    {
        QElapsedTimer clock;
        clock.start();
        QImage shot = screenshot();
        while (!ready(shot) && clock.elapsed() < 15000) {
            QThread::msleep(100);
            shot = screenshot();
        }
        return shot;
    }

private:
    QProcess process;
    QString window;
    QRect area;
};

// The first row of the central area: the vertical block lines start six pixels below it.
int centralTop(const QImage& shot)
{
    for (int y = 0; y < shot.height(); ++y) {
        if (shot.pixelColor(175, y) == line)
            return y - 6;
    }
    return -1;
}

}

class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void blockLinesLieWhereTheFormPutsThem();
};

void TestDesktop::blockLinesLieWhereTheFormPutsThem()
{
    Program program;
    QVERIFY(program.start());
    const QImage shot = program.screenshotWhen([](const QImage& seen) {
        return centralTop(seen) > 0 && seen.pixelColor(4, centralTop(seen) + 182) == line;
    });
    QCOMPARE(shot.size(), QSize(531, 619));
    const int top = centralTop(shot);
    QVERIFY(top > 0 && top < 40);

    // The lines of the background lie where the form puts them: at the central area's origin,
    // unscaled, on the light field.
    for (const int after : { 2, 5 }) {
        const int x = after == 2 ? 173 : 350;
        const int y = after == 2 ? 180 : 363;
        for (int dx = 0; dx < 5; ++dx) {
            QCOMPARE(shot.pixelColor(x + dx, top + 6), line);
            QCOMPARE(shot.pixelColor(x + dx, top + 541), line);
            QCOMPARE(shot.pixelColor(4, top + y + dx), line);
            QCOMPARE(shot.pixelColor(524, top + y + dx), line);
        }
        QCOMPARE(shot.pixelColor(x - 1, top + 300), field);
        QCOMPARE(shot.pixelColor(x + 5, top + 300), field);
        QCOMPARE(shot.pixelColor(x + 2, top + 542), field);
        QCOMPARE(shot.pixelColor(300, top + y - 1), field);
        QCOMPARE(shot.pixelColor(300, top + y + 5), field);
        QCOMPARE(shot.pixelColor(525, top + y + 2), field);
    }
}

QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"
