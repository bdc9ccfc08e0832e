// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One character per digit, shared by the line form and the candidate grid: 1 to 9, then A to P
// for 10 to 25, so a board of any base up to 5 has one character a cell.

// The character of a digit 1..25.
constexpr char symbolOf(int digit) { return "0123456789ABCDEFGHIJKLMNOP"[digit]; }

// The digit of a character, letters in either case; 0 for "." and "0", which mark an empty
// cell; -1 for any other byte.
int digitOfSymbol(unsigned char symbol);
