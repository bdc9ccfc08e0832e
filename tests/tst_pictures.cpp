// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QColor>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>

#include <algorithm>

namespace {

// Checks the pictures compiled into the resources, both as stored PNG bytes and as decoded pixels.
// The byte reader gives the size and storage type, while the pixel tests compare the background
// with a table of line rectangles and measure the colours and shapes of the faces and the icon.
// main() tries a resource path before it builds the test object and leaves the answer in a flag
// for the first test. No application object is created, so the tests keep to QImage and avoid
// QPixmap, which needs one.
bool stateResolvedAtStart = false;

// The values are those that the PNG format stores in its header, so they can be compared with the
// raw byte.
enum PngColourType { Rgb = 2, Palette = 3, Rgba = 6 };

struct PngHeader
{
    int width = 0;
    int height = 0;
    // No PNG colour type is negative, so data that is not a PNG cannot match an expected row.
    int colourType = -1;
    // Tells of a tRNS chunk, not of transparency in general: the icon has an alpha channel, and
    // its row expects false.
    bool transparency = false;
};

// Reads the header and the chunk names of a PNG file, which say more about its storage than
// a decoded QImage does.
PngHeader readPngHeader(const QByteArray& data)
{
    PngHeader header;
    // The signature takes 8 bytes, then come the 4 length bytes of the first chunk and its name at
    // 12. Its data starts at 16 with the width, followed by the height at 20, the bit depth at 24
    // and the colour type at 25.
    if (!data.startsWith("\x89PNG\r\n\x1a\n") || data.mid(12, 4) != "IHDR")
        return header;
    header.width = int(qFromBigEndian<quint32>(data.constData() + 16));
    header.height = int(qFromBigEndian<quint32>(data.constData() + 20));
    header.colourType = data.at(25);
    // Walks from chunk to chunk, starting after the signature. Each step needs 8 bytes for the
    // length and the name.
    for (qsizetype at = 8; at + 8 <= data.size();) {
        const auto length = qsizetype(qFromBigEndian<quint32>(data.constData() + at));
        if (data.mid(at + 4, 4) == "tRNS")
            header.transparency = true;
        // The length counts only the data; 12 more bytes hold the length field, the name and the
        // checksum. The header chunk at 8 has 13 data bytes, so the next chunk starts at 33.
        at += length + 12;
    }
    return header;
}

const QColor field(240, 240, 240);
const QColor line(127, 127, 127);
// Given as left, top, width and height, so the first covers columns 173 to 177 and rows 6 to 541.
// The points in backgroundLineEdges_data() spell out the same edges as literals, so a change here
// has to be made there too.
const QRect lines[] = { QRect(173, 6, 5, 536), QRect(350, 6, 5, 536), QRect(4, 180, 521, 5),
    QRect(4, 363, 521, 5) };

// Pixels that belong to the face's dark eyes and mouth, rather than to its rim.
bool isFeature(const QImage& face, int x, int y)
{
    const QColor colour = face.pixelColor(x, y);
    // Measures from the centre of the pixel to the centre of a 16x15 picture. Pixel (5, 5) gives
    // -2.5 and -2, or 10.25 against a limit of 30.25, and counts; pixel (2, 7) gives exactly 30.25
    // and is taken as rim.
    const qreal dx = x + 0.5 - 8.0;
    const qreal dy = y + 0.5 - 7.5;
    return colour.alpha() == 255 && colour.lightness() < 80 && dx * dx + dy * dy < 5.5 * 5.5;
}

// The mouth's height at the left end, the middle and the right end, as the mean row of the
// feature pixels below the eyes in a few columns each.
struct Mouth
{
    // Rows grow downwards, so a larger value means a lower part of the mouth.
    qreal left;
    qreal middle;
    qreal right;
};

Mouth mouthOf(const QImage& face)
{
    const auto meanRow = [&face](int fromColumn, int toColumn) {
        qreal sum = 0;
        int count = 0;
        for (int x = fromColumn; x <= toColumn; ++x) {
            // Starts below the eyes, which faceShowsItsMood() looks for in rows 5 and 6.
            for (int y = 8; y < face.height(); ++y) {
                if (isFeature(face, x, y)) {
                    sum += y;
                    ++count;
                }
            }
        }
        // Real rows start at 8, so -1 cannot be mistaken for a height, and the division by zero is
        // avoided.
        return count ? sum / count : -1.0;
    };
    // The outer column pairs mirror each other around the centre at 8.0, so a symmetric mouth
    // gives equal ends.
    return { meanRow(4, 5), meanRow(7, 8), meanRow(10, 11) };
}

}

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void resolvesBeforeMain();
    void resolvesWithSizeAndFormat_data();
    void resolvesWithSizeAndFormat();
    void backgroundLineEdges_data();
    void backgroundLineEdges();
    void backgroundCarriesNoOtherMarks();
    void faceShowsItsMood_data();
    void faceShowsItsMood();
    void iconShowsFourTilesWithDigits();
};

// By the time a test runs, main() has long started, so only the flag set there can answer this.
void TestPictures::resolvesBeforeMain() { QVERIFY(stateResolvedAtStart); }

void TestPictures::resolvesWithSizeAndFormat_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("colourType");
    QTest::addColumn<bool>("transparency");

    QTest::newRow("icon") << ":/icon.png" << QSize(15, 15) << int(Rgba) << false;
    QTest::newRow("background") << ":/background3.png" << QSize(528, 548) << int(Rgb) << false;
    for (int state = 1; state <= 4; ++state)
        QTest::addRow("state%d", state)
            << QStringLiteral(":/state%1.png").arg(state) << QSize(16, 15) << int(Palette) << true;
}

// Compares the stored header first and then decodes the picture, so a file with a good header that
// QImage cannot load still fails.
void TestPictures::resolvesWithSizeAndFormat()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(int, colourType);
    QFETCH(bool, transparency);

    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const PngHeader header = readPngHeader(file.readAll());
    QCOMPARE(QSize(header.width, header.height), size);
    QCOMPARE(header.colourType, colourType);
    QCOMPARE(header.transparency, transparency);
    QCOMPARE(QImage(path).size(), size);
}

// Most points come in pairs on both sides of an edge, so a line that is shifted or one pixel too
// wide fails at a named row.
void TestPictures::backgroundLineEdges_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("onLine");

    QTest::newRow("left-line-first-column") << QPoint(173, 300) << true;
    QTest::newRow("left-line-last-column") << QPoint(177, 300) << true;
    QTest::newRow("before-left-line") << QPoint(172, 300) << false;
    QTest::newRow("after-left-line") << QPoint(178, 300) << false;
    QTest::newRow("left-line-top-end") << QPoint(175, 6) << true;
    QTest::newRow("above-left-line") << QPoint(175, 5) << false;
    QTest::newRow("left-line-bottom-end") << QPoint(175, 541) << true;
    QTest::newRow("below-left-line") << QPoint(175, 542) << false;
    QTest::newRow("right-line-first-column") << QPoint(350, 20) << true;
    QTest::newRow("right-line-last-column") << QPoint(354, 20) << true;
    QTest::newRow("before-right-line") << QPoint(349, 20) << false;
    QTest::newRow("after-right-line") << QPoint(355, 20) << false;
    QTest::newRow("right-line-top-end") << QPoint(352, 6) << true;
    QTest::newRow("below-right-line") << QPoint(352, 542) << false;
    QTest::newRow("upper-line-first-row") << QPoint(100, 180) << true;
    QTest::newRow("upper-line-last-row") << QPoint(100, 184) << true;
    QTest::newRow("above-upper-line") << QPoint(100, 179) << false;
    QTest::newRow("below-upper-line") << QPoint(100, 185) << false;
    QTest::newRow("upper-line-left-end") << QPoint(4, 182) << true;
    QTest::newRow("left-of-upper-line") << QPoint(3, 182) << false;
    QTest::newRow("upper-line-right-end") << QPoint(524, 182) << true;
    QTest::newRow("right-of-upper-line") << QPoint(525, 182) << false;
    QTest::newRow("lower-line-first-row") << QPoint(400, 363) << true;
    QTest::newRow("lower-line-last-row") << QPoint(400, 367) << true;
    QTest::newRow("above-lower-line") << QPoint(400, 362) << false;
    QTest::newRow("below-lower-line") << QPoint(400, 368) << false;
    QTest::newRow("lower-line-left-end") << QPoint(4, 365) << true;
    QTest::newRow("right-of-lower-line") << QPoint(525, 365) << false;
    QTest::newRow("crossing") << QPoint(175, 182) << true;
}

void TestPictures::backgroundLineEdges()
{
    QFETCH(QPoint, point);
    QFETCH(bool, onLine);

    const QImage background(QStringLiteral(":/background3.png"));
    QCOMPARE(background.pixelColor(point), onLine ? line : field);
}

// Complements the edge points by visiting every pixel, and stops at the first one with the wrong
// colour.
void TestPictures::backgroundCarriesNoOtherMarks()
{
    const QImage background(QStringLiteral(":/background3.png"));
    QVERIFY(!background.hasAlphaChannel());
    for (int y = 0; y < background.height(); ++y) {
        for (int x = 0; x < background.width(); ++x) {
            const bool onLine = std::any_of(std::begin(lines), std::end(lines),
                [x, y](const QRect& rect) { return rect.contains(x, y); });
            if (background.pixelColor(x, y) != (onLine ? line : field))
                QFAIL(qPrintable(QStringLiteral("unexpected colour at %1, %2").arg(x).arg(y)));
        }
    }
}

void TestPictures::faceShowsItsMood_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("fromHue");
    QTest::addColumn<int>("toHue");
    QTest::addColumn<QString>("mouth");

    QTest::newRow("green-smile") << 1 << 90 << 150 << "smile";
    QTest::newRow("yellow-straight") << 2 << 45 << 60 << "straight";
    QTest::newRow("orange-crooked") << 3 << 20 << 40 << "crooked";
    // Red lies on both sides of hue 0, so its range starts below zero; the test shifts hues to
    // match.
    QTest::newRow("red-frown") << 4 << -15 << 8 << "frown";
}

void TestPictures::faceShowsItsMood()
{
    QFETCH(int, state);
    QFETCH(int, fromHue);
    QFETCH(int, toHue);
    QFETCH(QString, mouth);

    const QImage face(QStringLiteral(":/state%1.png").arg(state));
    QCOMPARE(face.format(), QImage::Format_Indexed8);
    for (const QPoint corner : { QPoint(0, 0), QPoint(15, 0), QPoint(0, 14), QPoint(15, 14) })
        QCOMPARE(face.pixelColor(corner).alpha(), 0);

    // The skin is the colour that covers most of the face.
    QHash<QRgb, int> counts;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            if (qAlpha(face.pixel(x, y)) == 255)
                ++counts[face.pixel(x, y)];
        }
    }
    const auto skin = std::max_element(counts.keyValueBegin(), counts.keyValueEnd(),
        [](const auto& a, const auto& b) { return a.second < b.second; });
    const QColor colour = QColor::fromRgb(skin->first);
    int hue = colour.hsvHue();
    // Hues above 180 move below zero, so 350 becomes -10 and falls within the red range.
    if (hue > 180)
        hue -= 360;
    QVERIFY2(hue >= fromHue && hue <= toHue, qPrintable(QString::number(hue)));
    // A grey has hue -1, which would pass as red, so the saturation has to be checked as well.
    QVERIFY(colour.hsvSaturation() > 150);
    QVERIFY(colour.value() > 150);

    for (const int eye : { 5, 10 })
        QVERIFY(isFeature(face, eye, 5) || isFeature(face, eye, 6));

    const Mouth shape = mouthOf(face);
    // Rejects the -1 that mouthOf() gives for a part with no dark pixels.
    QVERIFY(shape.left > 0 && shape.middle > 0 && shape.right > 0);
    const qreal ends = (shape.left + shape.right) / 2;
    if (mouth == "smile") {
        // A smile hangs lowest in the middle: with ends at row 9 and the middle at 11, 11 > 10
        // passes. The frown below is the reverse.
        QVERIFY(shape.middle > ends + 1);
    } else if (mouth == "frown") {
        QVERIFY(shape.middle < ends - 1);
    } else if (mouth == "straight") {
        QVERIFY(qAbs(shape.left - shape.right) < 0.5);
        QVERIFY(qAbs(shape.middle - ends) < 0.5);
    } else {
        // Reached by the crooked row, whose ends must differ in height by more than a pixel.
        QVERIFY(qAbs(shape.left - shape.right) > 1);
    }
}

void TestPictures::iconShowsFourTilesWithDigits()
{
    const QImage icon = QImage(QStringLiteral(":/icon.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(15, 15));
    // Column 7 and row 7 form the transparent gap between the tiles, as 15 is 7 + 1 + 7.
    for (int i = 0; i < 15; ++i) {
        QCOMPARE(qAlpha(icon.pixel(7, i)), 0);
        QCOMPARE(qAlpha(icon.pixel(i, 7)), 0);
    }
    for (const QPoint origin : { QPoint(0, 0), QPoint(8, 0), QPoint(0, 8), QPoint(8, 8) }) {
        int light = 0;
        int dark = 0;
        for (int y = origin.y(); y < origin.y() + 7; ++y) {
            for (int x = origin.x(); x < origin.x() + 7; ++x) {
                const QColor colour = icon.pixelColor(x, y);
                QCOMPARE(colour.alpha(), 255);
                QCOMPARE(colour.hsvSaturation(), 0);
                // Shades from 80 to 190 count as neither, so the soft edges of a digit do not
                // affect the result.
                if (colour.value() > 190)
                    ++light;
                else if (colour.value() < 80)
                    ++dark;
            }
        }
        // A digit drawn with at least five dots, and a light tile around it.
        QVERIFY(dark >= 5);
        QVERIFY(light > dark);
    }
}

// Written out instead of using a QTest macro, so that the resource is tried before anything else
// runs. The result of qExec() is nonzero when a test fails and becomes the exit code.
int main(int argc, char** argv)
{
    stateResolvedAtStart = QFile::exists(QStringLiteral(":/state4.png"));
    TestPictures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pictures.moc"
