// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/symmetry.h"

#include <algorithm>

namespace generator {

namespace {

    // Where the symmetry sends a cell; applied again and again it comes back to the start.
    int imageOf(int cell, int side, Symmetry symmetry)
    {
        const int row = cell / side;
        const int column = cell % side;
        const int last = side - 1;
        switch (symmetry) {
        case Symmetry::none:
            return cell;
        case Symmetry::rotate180:
            return (last - row) * side + (last - column);
        case Symmetry::rotate90:
            // With side 9, cell 1 goes to 17, then 79, then 63, then back to 1: a group of four.
            return column * side + (last - row);
        case Symmetry::mirror:
            return row * side + (last - column);
        case Symmetry::diagonal:
            return column * side + row;
        }
        // Reached only by a value that is no enumerator; the cell then stands alone, as with none.
        return cell;
    }

}

std::vector<std::vector<int>> symmetricGroups(int side, Symmetry symmetry)
{
    const int cells = side * side;
    std::vector<bool> grouped(size_t(cells), false);
    std::vector<std::vector<int>> groups;
    for (int first = 0; first < cells; ++first) {
        if (grouped[size_t(first)])
            continue;
        std::vector<int> group;
        // The map is one to one, so the walk can only close on first itself, never run into an
        // earlier group. A cell that maps to itself, such as the centre under a half turn of an
        // odd side, forms a group of one.
        for (int cell = first; !grouped[size_t(cell)]; cell = imageOf(cell, side, symmetry)) {
            grouped[size_t(cell)] = true;
            group.push_back(cell);
        }
        // A quarter turn visits 1, 17, 79, 63; sorting makes that 1, 17, 63, 79.
        std::sort(group.begin(), group.end());
        groups.push_back(std::move(group));
    }
    return groups;
}

}
