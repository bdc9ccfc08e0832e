// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printmodule.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

// The platform's set-up may warn of a desktop session that a command-line run does not need,
// such as a missing runtime directory; the companion's standard error is for puzzles.
void dropWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

}

extern "C" Q_DECL_EXPORT QByteArray velmoro2_write_booklet(
    const std::vector<print::Entry>& entries, const print::Layout& layout)
{
    static_assert(std::is_same_v<decltype(&velmoro2_write_booklet), print::WriteBooklet>);
    char program[] = "velmoro2-cli";
    char platformOption[] = "-platform";
    char platform[] = "offscreen";
    char* arguments[] = { program, platformOption, platform, nullptr };
    int argumentCount = 3;
    const QtMessageHandler before = qInstallMessageHandler(dropWarnings);
    const QGuiApplication application(argumentCount, arguments);
    qInstallMessageHandler(before);
    return print::booklet(entries, layout, print::sourceDateEpoch());
}
