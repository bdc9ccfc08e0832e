// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

// The program's two output streams, written unbuffered in large pieces: the batch gathers its
// text itself, so a stream of its own would only copy it once more.
enum class Stream { Out = 1, Err = 2 };

// Writes all of bytes, however many system calls that takes. Returns false when the stream
// refuses them (a full disk, a closed pipe), errno telling why.
bool writeAll(Stream stream, QByteArrayView bytes);

bool isTerminal(Stream stream);
