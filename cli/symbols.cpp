// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "symbols.h"

#include <array>

namespace {

// Built from symbolOf, so reading and writing cannot disagree. Bytes that no line below sets stay
// at -1.
constexpr std::array<signed char, 256> makeDigitTable()
{
    std::array<signed char, 256> table {};
    for (auto& entry : table)
        entry = -1;
    table['.'] = 0;
    table['0'] = 0;
    for (int digit = 1; digit <= 25; ++digit) {
        const char symbol = symbolOf(digit);
        table[static_cast<unsigned char>(symbol)] = static_cast<signed char>(digit);
        // Letters sort after the digits, so this adds lower case for letters alone: 'c' gives 12,
        // like 'C'.
        if (symbol >= 'A')
            table[static_cast<unsigned char>(symbol - 'A' + 'a')] = static_cast<signed char>(digit);
    }
    return table;
}

constexpr std::array<signed char, 256> digitTable = makeDigitTable();

}

// An unsigned char cannot exceed 255, so the index always lies inside the table.
int digitOfSymbol(unsigned char symbol) { return digitTable[symbol]; }
