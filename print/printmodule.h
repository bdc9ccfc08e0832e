// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The print module: the booklet writer with the toolkit's GUI module behind it, in a library of
// its own that the companion loads only when it prints. Linking the GUI module into the
// companion would load some thirty more libraries at every start, which more than doubled the
// start-up time of a one-puzzle solve (2.6 ms of CPU to 6 to 9 ms).

#include "print/booklet.h"

#include <QByteArray>

#include <vector>

namespace print {

// The module's file name, and the name of the one function it exports.
inline constexpr char moduleName[] = "velmoro2-print";
inline constexpr char writeBookletName[] = "velmoro2_write_booklet";

// What that function does: booklet() on the offscreen platform, which needs no display, in a
// QGuiApplication of its own, created on the date of SOURCE_DATE_EPOCH or on none; the calling
// process must have no application object.
using WriteBooklet = QByteArray (*)(const std::vector<Entry>& entries, const Layout& layout);

}
