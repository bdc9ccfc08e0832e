// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The text an open cell shows for its candidates: three lines of five characters, candidate d
// in line (d - 1) / 3 at every other position, and a space for an absent one, so the digits
// keep their columns in a fixed-pitch font.
QString candidateBlock(int code);
