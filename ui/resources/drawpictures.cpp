// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <QDir>
#include <QImageWriter>
#include <QString>

#include <cstdio>

namespace {

// The background is decoded at every start of the program. zlib's fastest level leaves a file
// that inflates in less than half the time of its best one, for a few kilobytes more.
bool writeFast(const QImage& picture, const QString& path)
{
    QImageWriter writer(path);
    writer.setQuality(80);
    return writer.write(picture);
}

}

// Writes the six pictures that the program embeds into the directory given as the argument.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: drawpictures DIRECTORY\n");
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    bool written = drawIcon(15).save(directory.filePath(QStringLiteral("icon.png")))
        && writeFast(drawBackground(), directory.filePath(QStringLiteral("background3.png")));
    for (int state = 1; state <= 4; ++state)
        written = written
            && drawFace(state).save(directory.filePath(QStringLiteral("state%1.png").arg(state)));
    if (!written) {
        std::fprintf(stderr, "Error: cannot write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
