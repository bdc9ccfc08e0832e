// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QIODevice;

// Reads the next line of device into a 128-byte buffer, so at most 127 bytes per call: a longer
// line comes in pieces, the rest of it on the following calls. The line feed stays at the end
// when it fits; a zero byte ends the text there. The bytes are taken as Latin-1. Returns no
// line when nothing could be read, as at the end of the data. When lineEnded is given, it is
// set to whether this piece took the line feed, that is, whether the next call starts a new
// line of the file (even when a zero byte hid the line feed from the text).
std::optional<QString> readFileLine(QIODevice& device, bool* lineEnded = nullptr);
