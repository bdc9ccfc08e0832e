// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

// The program's two output streams, written unbuffered in large pieces: the batch gathers its
// text itself, so a stream of its own would only copy it once more.
enum class Stream { Out = 1, Err = 2 };

// Writes all of bytes, however many system calls that takes. The first write that fails (a
// full disk, a pipe whose reader has gone while SIGPIPE is ignored) ends the program's output:
// this and every later write return false without writing, and outputFailed() tells every
// command, on every thread, to stop reading and making puzzles.
bool writeAll(Stream stream, QByteArrayView bytes);

// Whether a write has failed. Safe to ask from any thread.
bool outputFailed();

// The exit status of a command that ended with status: when a write failed, the failure is told
// once on standard error and the status is 2.
int finalStatus(int status);

bool isTerminal(Stream stream);
