// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/puzzlefault.h"

#include <QDebug>

void debugPuzzleFault(const PuzzleFault& fault)
{
    switch (fault.kind) {
    case PuzzleFault::Kind::Base:
        qDebug() << "Error detected in the file: can't manage a matrix with base: " << fault.base;
        return;
    case PuzzleFault::Kind::InvalidLine:
        // The row goes out as stored, from 0, while describePuzzleFault adds 1: row 3 here is row
        // 4 there.
        qDebug() << "error while reading file: invalid line " << fault.row;
        return;
    case PuzzleFault::Kind::InvalidValue:
        qDebug() << "error while reading file: invalid value " << fault.token;
        return;
    }
}

namespace {

// Control characters would garble a terminal line, so they are shown by their code.
QString printable(const QString& token)
{
    // The code is padded to two hex digits, so a tab is shown as \x09.
    QString shown;
    for (const QChar c : token) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

}

QString describePuzzleFault(const PuzzleFault& fault)
{
    switch (fault.kind) {
    case PuzzleFault::Kind::Base:
        // Must come before the test for 0: a missing header leaves base at 0 too, and would
        // otherwise be reported as not being a number.
        if (fault.endOfData)
            return QStringLiteral("the file is empty: its first line should give the base");
        if (fault.base == 0)
            return QStringLiteral("the first line does not give the base as a number");
        return QStringLiteral("base %1 is not supported").arg(fault.base);
    case PuzzleFault::Kind::InvalidLine:
        // Tells a row that is absent from one that is there but too short. A fault with row 3
        // speaks of row 4.
        if (fault.endOfData)
            return QStringLiteral("the file ends before row %1").arg(fault.row + 1);
        return QStringLiteral("row %1 has too few cells (cells are separated by single spaces)")
            .arg(fault.row + 1);
    case PuzzleFault::Kind::InvalidValue:
        // An empty token has nothing to quote, so it gets words of its own. Two spaces in a row
        // leave such an empty part between them.
        if (fault.token.isEmpty())
            return QStringLiteral("row %1, column %2: the cell is missing (too few cells, or two "
                                  "spaces in a row)")
                .arg(fault.row + 1)
                .arg(fault.column + 1);
        // The token is filled in last. Each arg call replaces the lowest place marker left in the
        // text, so a token holding "%2" would swallow the column if it went in earlier.
        return QStringLiteral("row %1, column %2: \"%3\" is not a cell value (a nonzero whole "
                              "number, or \".\" for an open cell)")
            .arg(fault.row + 1)
            .arg(fault.column + 1)
            .arg(printable(fault.token));
    }
    // Reached only by a kind outside the three above, as each case returns.
    return {};
}
