// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace generator {

// The symmetry that the givens of a puzzle keep.
enum class Symmetry {
    none,
    rotate180, // half a turn about the centre
    rotate90, // a quarter turn about the centre
    mirror, // left to right
    diagonal, // across the main diagonal, top left to bottom right
};

// The cells, row-major from 0, that the symmetry maps onto one another on a side x side board:
// each group is given or emptied as a whole. Every cell is in exactly one group, listed from its
// first cell; groups come in the order of their first cells.
std::vector<std::vector<int>> symmetricGroups(int side, Symmetry symmetry);

}
