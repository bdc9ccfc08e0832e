// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QIODevice;
class QTextStream;

// Writes a board of the given base as a puzzle file: the base on the first line, then one line
// per row with every cell followed by one space; "." for a code above openFlag (an open cell,
// whatever candidates it holds), the code in decimal otherwise. Each line ends with Qt::endl,
// so the stream is flushed line by line. board must be side x side, side being base * base.
void writePuzzle(QTextStream& out, int base, int openFlag, const int* const* board);

// The same on a device opened for writing, in text mode for the platform's line ends. Returns
// whether every byte reached the device; it does not close or commit the device.
bool writePuzzle(QIODevice& device, int base, int openFlag, const int* const* board);
