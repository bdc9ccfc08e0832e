// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading PDFs back with poppler's and qpdf's tools, as a reader of the printed pages would.
// A missing tool is said on the debug output, and reads as an empty answer.

#include <QByteArray>
#include <QMap>
#include <QString>

// What pdfinfo says of the document, field by field: "Pages", "Title", "Page size"...
QMap<QString, QString> pdfInfo(const QByteArray& pdf);

// The document's text in the order it was drawn (pdftotext -raw), pages ended by form feeds.
QString pdfText(const QByteArray& pdf);

// The text under each label line that names a puzzle or a solution ("Puzzle 3", "Solution 3"),
// up to the next such label or the end of its page, with every blank taken out.
QMap<QString, QString> sectionsOf(const QString& text);

// Whether qpdf finds the document whole, cross-references and streams alike.
bool qpdfCheck(const QByteArray& pdf);
