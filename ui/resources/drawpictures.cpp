// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

namespace {

void appendBigEndian(QByteArray& bytes, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += char((value >> shift) & 0xff);
}

// The CRC-32 that closes every PNG chunk, bit by bit: it runs once per build.
quint32 chunkCrc(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    appendBigEndian(png, quint32(data.size()));
    png += typed;
    appendBigEndian(png, chunkCrc(typed));
}

// The background is decoded at every start of the program, and its decoding is a twelfth of
// the start. Qt's writer filters each row, which the decoder must undo row by row; stored
// unfiltered, at zlib's fastest level, the picture takes 12 million instructions to decode
// instead of 16, for 8.5 kB instead of 5.5.
bool writeUnfiltered(const QImage& picture, const QString& path)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray rows;
    for (int y = 0; y < rgb.height(); ++y) {
        // Each row opens with its filter type, 0 for none.
        rows += '\0';
        rows += QByteArray(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    }
    QByteArray header;
    appendBigEndian(header, quint32(rgb.width()));
    appendBigEndian(header, quint32(rgb.height()));
    // Eight bits per channel, RGB, deflate, adaptive filtering, no interlacing.
    header += QByteArray("\x08\x02\x00\x00\x00", 5);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    // qCompress puts the length of the data before the zlib stream.
    appendChunk(png, "IDAT", qCompress(rows, 1).mid(4));
    appendChunk(png, "IEND", QByteArray());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size();
}

}

// Writes the pictures that the program embeds, each at single and double density, into the
// directory given as the argument.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: drawpictures DIRECTORY\n");
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    bool written = true;
    // The toolkit takes a picture named with "@2x" in place of the plain one on a screen of twice
    // the density.
    for (const int scale : { 1, 2 }) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@2x");
        const auto path = [&directory, &suffix](const QString& name) {
            return directory.filePath(name + suffix + QStringLiteral(".png"));
        };
        written = written && drawIcon(15 * scale).save(path(QStringLiteral("icon")))
            && writeUnfiltered(drawBackground(scale), path(QStringLiteral("background3")));
        for (int state = 1; state <= 4; ++state)
            written = written
                && drawFace(state, scale).save(path(QStringLiteral("state%1").arg(state)));
    }
    if (!written) {
        std::fprintf(stderr, "Error: cannot write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
