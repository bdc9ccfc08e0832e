// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// One character per digit, shared by the line form and the candidate grid: 1 to 9, then A to P
// for 10 to 25, so a board of any base up to 5 has one character a cell.

// The character of a digit 1..25.
constexpr char symbolOf(int digit) { return "0123456789ABCDEFGHIJKLMNOP"[digit]; }

namespace symbols {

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
        if (symbol >= 'A')
            table[static_cast<unsigned char>(symbol - 'A' + 'a')] = static_cast<signed char>(digit);
    }
    return table;
}

// Looked up once per cell of every puzzle read, so it is a table built at compile time.
inline constexpr std::array<signed char, 256> digitTable = makeDigitTable();

}

// The digit of a character, letters in either case; 0 for "." and "0", which mark an empty
// cell; -1 for any other byte.
constexpr int digitOfSymbol(unsigned char symbol) { return symbols::digitTable[symbol]; }
