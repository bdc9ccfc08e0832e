// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <QDir>
#include <QString>

#include <cstdio>

// Writes the application icon for the desktop's icon theme, one PNG per size, named SIZE.png,
// into the directory given as the argument. The window's own 15-pixel icon is drawn by
// drawpictures; these are the same picture at the sizes a launcher asks for.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: drawappicons DIRECTORY\n");
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    for (const int size : { 16, 32, 48, 64, 128, 256 }) {
        if (!drawIcon(size).save(directory.filePath(QStringLiteral("%1.png").arg(size)))) {
            std::fprintf(stderr, "Error: cannot write the icons into %s\n", argv[1]);
            return 1;
        }
    }
    return 0;
}
