// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <functional>
#include <optional>
#include <tuple>

// The real program on a real X display (the one xvfb-run gives the test), driven with xdotool
// and looked at through screenshots of that display, as a user would.

namespace {

const QColor field(240, 240, 240);
const QColor line(127, 127, 127);

// Runs an outside program to its end and returns what it wrote, or nothing on failure.
std::optional<QByteArray> run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning() << program << arguments << process.readAllStandardError();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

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
        // Under the sanitizers, the toolkit's own leaks are suppressed by the functions that
        // made them. On a real display one of them comes from a library without frame pointers,
        // so allocation stacks are taken the slow, complete way for the program.
        if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                environment.value(QStringLiteral("ASAN_OPTIONS"))
                    + QStringLiteral(":fast_unwind_on_malloc=0"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QStringLiteral(VELMORO2_PROGRAM), {});
        if (!process.waitForStarted())
            return false;
        const QByteArray ids = run(QStringLiteral("xdotool"),
            { "search", "--sync", "--onlyvisible", "--pid", QString::number(process.processId()),
                "--name", "^Velmoro2$" })
                                   .value_or(QByteArray());
        if (ids.trimmed().isEmpty())
            return false;
        window = QString::fromLatin1(ids.trimmed().split('\n').first());
        for (const QByteArray& entry :
            run(QStringLiteral("xdotool"), { "getwindowgeometry", "--shell", window })
                .value_or(QByteArray())
                .split('\n')) {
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

    // Runs the steps one xdotool command each, since a command such as type takes all the words
    // after it; "click x y" stands for a left click at a point of the window.
    bool act(const QStringList& steps)
    {
        for (const QString& step : steps) {
            QStringList arguments = step.split(QLatin1Char(' '));
            if (arguments.first() == QLatin1String("click"))
                arguments = QStringList { "mousemove", "--window", window, arguments[1],
                    arguments[2], "click", "1" };
            if (!run(QStringLiteral("xdotool"), arguments))
                return false;
        }
        return true;
    }

    // The window as the display shows it.
    QImage screenshot() const
    {
        const QImage screen = QImage::fromData(
            run(QStringLiteral("import"), { "-silent", "-window", "root", "png:-" })
                .value_or(QByteArray()),
            "PNG");
        return screen.copy(area).convertToFormat(QImage::Format_RGB32);
    }

    // Waits until the window shows what the test is waiting for; returns the last screenshot.
    QImage screenshotWhen(const std::function<bool(const QImage&)>& ready) const
    {
        QElapsedTimer clock;
        clock.start();
        QImage shot = screenshot();
        while (!ready(shot) && clock.elapsed() < 30000) {
            QThread::msleep(200);
            shot = screenshot();
        }
        return shot;
    }

    // The exit status once the program has ended by itself, or -1.
    int exitStatus()
    {
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
            return -1;
        return process.exitCode();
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

// A cell's frame is a grey line of its own colour; text has no long straight runs.
bool isFrame(const QImage& shot, QPoint at, Qt::Orientation along)
{
    const QColor colour = shot.pixelColor(at);
    if (colour == field || colour == line || colour.red() != colour.green()
        || colour.green() != colour.blue() || colour.value() < 150)
        return false;
    for (int step = -15; step <= 15; step += 5) {
        const QPoint next = along == Qt::Vertical ? at + QPoint(0, step) : at + QPoint(step, 0);
        if (shot.pixelColor(next) != colour)
            return false;
    }
    return true;
}

// The spans of the cells that a line across the grid meets, from their frames, counted from the
// central area's origin. The line runs through the background picture (528 x 548 pixels at that
// origin), through pixels from the origin.
QList<std::pair<int, int>> cellSpans(
    const QImage& shot, int top, int through, Qt::Orientation across)
{
    QList<int> edges;
    const int length = across == Qt::Horizontal ? 528 : 548;
    for (int at = 0; at < length; ++at) {
        const QPoint point
            = across == Qt::Horizontal ? QPoint(at, top + through) : QPoint(through, top + at);
        if (isFrame(shot, point, across == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal))
            edges << at;
    }
    QList<std::pair<int, int>> spans;
    for (qsizetype i = 0; i + 1 < edges.size(); i += 2)
        spans.append({ edges[i], edges[i + 1] });
    return spans;
}

// Which of the four faces the face label shows, by its colour: 1 green, 2 yellow, 3 orange,
// 4 red, 0 none.
int faceIn(const QImage& shot, int top)
{
    QHash<int, int> votes;
    for (int y = top + 560; y < top + 581; ++y) {
        for (int x = 300; x < 321; ++x) {
            const QColor colour = shot.pixelColor(x, y);
            if (colour.hsvSaturation() < 150 || colour.value() < 150)
                continue;
            const int hue = colour.hsvHue();
            const int face = hue >= 90 && hue <= 150 ? 1
                : hue >= 45 && hue <= 65             ? 2
                : hue >= 20 && hue < 45              ? 3
                : hue < 12 || hue > 345              ? 4
                                                     : 0;
            ++votes[face];
        }
    }
    int best = 0;
    for (auto vote = votes.cbegin(); vote != votes.cend(); ++vote) {
        if (vote.key() != 0 && vote.value() > votes.value(best))
            best = vote.key();
    }
    return votes.value(best) >= 40 ? best : 0;
}

// The bounding box of the dark pixels inside a rectangle.
QRect inkIn(const QImage& shot, const QRect& inside)
{
    QRect ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (shot.pixelColor(x, y).value() < 100)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

QList<int> readRow(const QByteArray& text)
{
    QList<int> row;
    for (const QByteArray& token : text.split(' ')) {
        if (!token.trimmed().isEmpty())
            row << (token == "." ? 0 : token.toInt());
    }
    return row;
}

}

class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void blockLinesFallBetweenTheCells();
    void typedDigitShowsLargeAndChangesTheFace();
};

void TestDesktop::blockLinesFallBetweenTheCells()
{
    Program program;
    QVERIFY(program.start());
    const QImage shot = program.screenshotWhen([](const QImage& seen) {
        const int top = centralTop(seen);
        return top > 0 && cellSpans(seen, top, 28, Qt::Horizontal).size() == 9
            && cellSpans(seen, top, 28, Qt::Vertical).size() == 9;
    });
    QCOMPARE(shot.size(), QSize(531, 619));
    const int top = centralTop(shot);
    QVERIFY(top > 0);

    for (const Qt::Orientation across : { Qt::Horizontal, Qt::Vertical }) {
        // Through the middle of the first row of cells, or of their first column.
        const QList<std::pair<int, int>> spans = cellSpans(shot, top, 28, across);
        QCOMPARE(spans.size(), 9);
        for (const auto& [first, last] : spans)
            QCOMPARE(last - first + 1, 50);
        // The lines of the background, at their place in the picture, lie wholly in the gaps
        // after the third and the sixth cell.
        for (const auto& [after, x, y] : { std::tuple(2, 173, 180), std::tuple(5, 350, 363) }) {
            const int lineStart = across == Qt::Horizontal ? x : y;
            QVERIFY(spans[after].second < lineStart);
            QVERIFY(spans[after + 1].first > lineStart + 4);
            for (int pixel = lineStart - 1; pixel <= lineStart + 5; ++pixel) {
                const QPoint at
                    = across == Qt::Horizontal ? QPoint(pixel, top + 28) : QPoint(28, top + pixel);
                const bool inLine = pixel >= lineStart && pixel < lineStart + 5;
                QCOMPARE(shot.pixelColor(at), inLine ? line : field);
            }
        }
    }
}

void TestDesktop::typedDigitShowsLargeAndChangesTheFace()
{
    Program program;
    QVERIFY(program.start());
    QImage shot = program.screenshotWhen([](const QImage& seen) {
        return centralTop(seen) > 0 && faceIn(seen, centralTop(seen)) == 4;
    });
    const int top = centralTop(shot);
    QVERIFY(top > 0);
    const QList<std::pair<int, int>> columns = cellSpans(shot, top, 28, Qt::Horizontal);
    const QList<std::pair<int, int>> rows = cellSpans(shot, top, 28, Qt::Vertical);
    QCOMPARE(columns.size(), 9);
    QCOMPARE(rows.size(), 9);
    const auto centre = [&columns, &rows, top](int row, int column) {
        return QStringLiteral("click %1 %2")
            .arg((columns[column].first + columns[column].second) / 2)
            .arg(top + (rows[row].first + rows[row].second) / 2);
    };

    // A puzzle that elimination solves: the yellow face once all its digits are in.
    QFile puzzle(QFINDTESTDATA("data/easy-puzzle.txt"));
    QVERIFY(puzzle.open(QIODevice::ReadOnly | QIODevice::Text));
    puzzle.readLine();
    QStringList steps;
    for (int row = 0; row < 9; ++row) {
        const QList<int> digits = readRow(puzzle.readLine());
        QCOMPARE(digits.size(), 9);
        for (int column = 0; column < 9; ++column) {
            if (digits[column] != 0)
                steps << centre(row, column) << QStringLiteral("type %1").arg(digits[column]);
        }
    }
    steps << centre(0, 0);
    QVERIFY(program.act(steps));
    shot = program.screenshotWhen([top](const QImage& seen) { return faceIn(seen, top) == 2; });
    QCOMPARE(faceIn(shot, top), 2);

    // An 8 in the bottom-right cell, whose column already has one.
    QVERIFY(program.act({ centre(8, 8), QStringLiteral("type 8"), centre(0, 1) }));
    shot = program.screenshotWhen([top](const QImage& seen) { return faceIn(seen, top) == 3; });
    QCOMPARE(faceIn(shot, top), 3);
    const QRect cell(QPoint(columns[8].first + 1, top + rows[8].first + 1),
        QPoint(columns[8].second - 1, top + rows[8].second - 1));
    const QRect digit = inkIn(shot, cell);
    QVERIFY2(digit.height() >= 20, qPrintable(QString::number(digit.height())));
    QVERIFY(digit.width() < 30);
    // A small candidate digit, for comparison, in a cell of the same row.
    QVERIFY(inkIn(shot, cell.translated(columns[7].first - columns[8].first, 0)).height() < 15);

    // "Esci" is the last entry of the File menu.
    QVERIFY(program.act({ "click 15 9", "sleep 0.5", "key Up", "key Return" }));
    QCOMPARE(program.exitStatus(), 0);
}

QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"
