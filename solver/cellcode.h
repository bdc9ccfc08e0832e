// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_CELLCODE_H
#define SOLVER_CELLCODE_H

// Readings of a cell code that every part of the solver shares. They take the sizes as
// arguments so that hot loops can keep them in registers.

// Open cells are the codes at or above the open flag; a negative code is never open, whatever
// its bits, so a stray code in the board cannot pass for a cell full of candidates.
constexpr bool isOpen(int code, int openFlag) { return code >= openFlag; }

constexpr int emptyCodeOf(int openFlag) { return (openFlag << 1) - 1; }

// Bits 1..side.
constexpr int candidateMaskOf(int side) { return static_cast<int>(((1u << side) - 1) << 1); }

// The candidate bit that a digit cell rules out of its units: none for a code outside 1..side,
// so that no shift ever goes past the width of an int.
constexpr int digitBit(int code, int side)
{
    return static_cast<unsigned>(code) - 1u < static_cast<unsigned>(side) ? 1 << code : 0;
}

// Whether a candidate mask holds exactly one bit, and which.
constexpr bool isSingleMask(int mask) { return (mask != 0) & ((mask & (mask - 1)) == 0); }
inline int digitOfSingle(int single) { return __builtin_ctz(static_cast<unsigned>(single)); }

// Bits set in a code, with plain operations: generic x86-64 has no population count
// instruction.
constexpr int bitCount(int code)
{
    unsigned v = static_cast<unsigned>(code);
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    return static_cast<int>((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

#endif
