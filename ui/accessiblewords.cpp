// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblewords.h"

#include "board/board.h"

#include <QObject>
#include <QStringList>

// Builds the Italian phrases, open to translation, for a cell's place, a cell's content and a
// verdict, each from its arguments alone.
QString cellName(int row, int column)
{
    return QObject::tr("riga %1, colonna %2").arg(row + 1).arg(column + 1);
}

QString cellDescription(int code, int openFlag, bool showCandidates)
{
    // Tested first, since a plain digit would pass for candidate bits: 5 is binary 101, whose bit
    // 2 would read as candidate 2.
    if (!cellcode::hasOpenFlag(code, openFlag))
        return QString::number(code);
    if (!showCandidates)
        return QObject::tr("vuota");
    QStringList candidates;
    for (int digit = 1; digit <= 9; ++digit) {
        // Bit d stands for digit d, and the shift binds before the &: bits 1, 5 and 9 give "1, 5,
        // 9".
        if (code & 1 << digit)
            candidates << QString::number(digit);
    }
    if (candidates.isEmpty())
        return QObject::tr("nessuna possibilità");
    return QObject::tr("possibilità: %1").arg(candidates.join(QStringLiteral(", ")));
}

QString verdictWords(int n)
{
    switch (n) {
    case 1:
        return QObject::tr("risolto");
    case 2:
        return QObject::tr("risolvibile con i metodi razionali");
    case 3:
        return QObject::tr("non risolvibile per l'ultimo valore inserito");
    case 4:
        return QObject::tr("non risolvibile con i metodi razionali");
    default:
        return QString();
    }
}
