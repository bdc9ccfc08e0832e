// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Digits as 3 x 5 dot matrices, row by row, so that they stay crisp at 15 pixels, where a tile
// has room for exactly one such digit inside its border.
using Glyph = std::array<const char*, 5>;
constexpr Glyph glyph1 { ".#.", "##.", ".#.", ".#.", "###" };
constexpr Glyph glyph9 { "###", "#.#", "###", "..#", "###" };
constexpr Glyph glyph4 { "#.#", "#.#", "###", "..#", "..#" };
constexpr Glyph glyph7 { "###", "..#", "..#", ".#.", ".#." };

void drawTile(QPainter& painter, const QRectF& tile, const Glyph& glyph)
{
    // A tile is seven dots wide: a border dot, a blank, three digit dots, a blank, a border dot.
    // The border stays one pixel thin while the tile grows.
    const qreal dot = tile.width() / 7;
    const qreal border = std::max(1.0, std::round(tile.width() / 20));
    painter.fillRect(tile, QColor(160, 160, 160));
    painter.fillRect(tile.adjusted(border, border, -border, -border), QColor(218, 218, 218));
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (glyph[row][column] == '#')
                painter.fillRect(
                    QRectF(tile.x() + (column + 2) * dot, tile.y() + (row + 1) * dot, dot, dot),
                    QColor(40, 40, 40));
        }
    }
}

// Palette pictures keep their colours exactly: a 16 x 15 picture has fewer pixels than a
// palette has entries, so every colour of the drawing gets an entry of its own.
QImage toPalette(const QImage& image)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    const auto colourAt = [&source](int x, int y) {
        const QRgb colour = source.pixel(x, y);
        return qAlpha(colour) == 0 ? QRgb(0) : colour;
    };
    QList<QRgb> table;
    QHash<QRgb, uint> indexOf;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb colour = colourAt(x, y);
            if (!indexOf.contains(colour)) {
                indexOf.insert(colour, uint(table.size()));
                table.append(colour);
            }
        }
    }
    QImage result(source.size(), QImage::Format_Indexed8);
    result.setColorTable(table);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x)
            result.setPixel(x, y, indexOf.value(colourAt(x, y)));
    }
    return result;
}

QColor faceColour(int state)
{
    switch (state) {
    case 1:
        return QColor(64, 186, 64);
    case 2:
        return QColor(250, 214, 40);
    case 3:
        return QColor(250, 138, 28);
    default:
        return QColor(226, 44, 44);
    }
}

QPainterPath mouth(int state)
{
    QPainterPath path;
    switch (state) {
    case 1:
        path.moveTo(4.5, 9.0);
        path.quadTo(8.0, 13.5, 11.5, 9.0);
        break;
    case 2:
        path.moveTo(4.8, 10.5);
        path.lineTo(11.2, 10.5);
        break;
    case 3:
        path.moveTo(4.6, 11.2);
        path.lineTo(7.6, 10.9);
        path.lineTo(11.4, 8.8);
        break;
    default:
        path.moveTo(4.5, 12.0);
        path.quadTo(8.0, 7.5, 11.5, 12.0);
        break;
    }
    return path;
}

}

QImage drawIcon(int size)
{
    const int gap = std::max(1, int(std::lround(size / 15.0)));
    const int tile = (size - gap) / 2;
    const qreal offset = (size - (2 * tile + gap)) / 2.0;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const qreal far = offset + tile + gap;
    drawTile(painter, QRectF(offset, offset, tile, tile), glyph1);
    drawTile(painter, QRectF(far, offset, tile, tile), glyph9);
    drawTile(painter, QRectF(offset, far, tile, tile), glyph4);
    drawTile(painter, QRectF(far, far, tile, tile), glyph7);
    return image;
}

QImage drawBackground(int scale)
{
    QImage image(528 * scale, 548 * scale, QImage::Format_RGB888);
    image.fill(QColor(240, 240, 240));
    QPainter painter(&image);
    const QColor line(127, 127, 127);
    for (const QRect& drawn : { QRect(173, 6, 5, 536), QRect(350, 6, 5, 536), QRect(4, 180, 521, 5),
             QRect(4, 363, 521, 5) })
        painter.fillRect(QRect(drawn.topLeft() * scale, drawn.size() * scale), line);
    return image;
}

QImage drawFace(int state, int scale)
{
    // Drawn eight times larger and scaled down, which gives the small picture smooth edges.
    const int enlarged = 8 * scale;
    QImage large(16 * enlarged, 15 * enlarged, QImage::Format_ARGB32_Premultiplied);
    large.fill(Qt::transparent);
    {
        QPainter painter(&large);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(enlarged, enlarged);
        const QColor colour = faceColour(state);
        painter.setPen(QPen(colour.darker(190), 1.0));
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(8.0, 7.5), 7.0, 7.0);

        const QColor feature(45, 28, 12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(feature);
        painter.drawEllipse(QPointF(5.6, 5.6), 1.1, 1.3);
        painter.drawEllipse(QPointF(10.4, 5.6), 1.1, 1.3);

        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(feature, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(mouth(state));
    }
    const QImage face
        = large.scaled(16 * scale, 15 * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The larger picture has more colours at its smooth edges than a palette has entries.
    return scale == 1 ? toPalette(face) : face.convertToFormat(QImage::Format_ARGB32);
}
