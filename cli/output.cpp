// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output.h"

#include <QByteArray>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Pushes bytes out with write(2) and keeps the first error in one atomic shared by all threads.
// Writers check it before starting, and finalStatus turns it into a message and exit status, so it
// must run after the last write.
constexpr int outputFailedStatus = 2;

// The errno of the first failed write, 0 while none has failed.
std::atomic<int> failure = 0;

bool writeEvery(int descriptor, QByteArrayView bytes)
{
    const char* at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, at, size_t(left));
        if (written < 0) {
            // Interrupted before any byte went out, so at and left still hold for the retry.
            if (errno == EINTR)
                continue;
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

}

bool writeAll(Stream stream, QByteArrayView bytes)
{
    if (outputFailed())
        return false;
    if (writeEvery(int(stream), bytes))
        return true;
    int none = 0;
    // Swaps only from 0, so a racing second failure cannot replace the first; EIO keeps a zero
    // errno from reading as success.
    failure.compare_exchange_strong(none, errno != 0 ? errno : EIO);
    return false;
}

bool outputFailed() { return failure.load(std::memory_order_relaxed) != 0; }

int finalStatus(int status)
{
    const int error = failure.load();
    if (error == 0)
        return status;
    const QByteArray message
        = QByteArray("velmoro2-cli: cannot write the output: ") + std::strerror(error) + '\n';
    // Bypasses writeAll, which refuses everything once failure is set.
    writeEvery(int(Stream::Err), message);
    return outputFailedStatus;
}

bool isTerminal(Stream stream) { return ::isatty(int(stream)) == 1; }
