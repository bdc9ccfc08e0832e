// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <cstdio>

// Writes the application icon for the desktop's icon theme, one PNG per size given, named
// SIZE.png, into the directory given as the first argument. The window's own 15-pixel icon is drawn
// by drawpictures; these are the same picture at the sizes a launcher asks for.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "Usage: drawappicons DIRECTORY SIZE...\n");
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    for (int argument = 2; argument < argc; ++argument) {
        bool valid = false;
        const int size = QByteArray(argv[argument]).toInt(&valid);
        if (!valid || size < 1) {
            std::fprintf(stderr, "Error: not a size: %s\n", argv[argument]);
            return 2;
        }
        if (!drawIcon(size).save(directory.filePath(QStringLiteral("%1.png").arg(size)))) {
            std::fprintf(stderr, "Error: cannot write the icons into %s\n", argv[1]);
            return 1;
        }
    }
    return 0;
}
