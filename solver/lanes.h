// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_LANES_H
#define SOLVER_LANES_H

// Four cell codes at a time. The steps read whole units this way; which cells are open or hold
// a digit is data that no branch predictor guesses, so none of this branches on it. A lane
// beyond the unit holds 0, a code that is neither open nor a digit in range.
//
// On x86-64 the lanes are SSE2 registers, which every such processor has. Elsewhere, or when
// the build turns vector code off, they are four plain ints: the operations below mean the
// same on both, lane by lane, so every result is the same.

#if defined(__SSE2__) && !defined(VELMORO2_NO_VECTOR)

#include <emmintrin.h>

using Four = __m128i;

inline Four loadFour(const int* codes)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(codes));
}

inline void storeFour(int* codes, Four v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(codes), v);
}

inline Four fourCopies(int value) { return _mm_set1_epi32(value); }

inline Four fourOf(int first, int second, int third, int fourth)
{
    return _mm_setr_epi32(first, second, third, fourth);
}

inline Four andFour(Four a, Four b) { return _mm_and_si128(a, b); }
inline Four orFour(Four a, Four b) { return _mm_or_si128(a, b); }
inline Four xorFour(Four a, Four b) { return _mm_xor_si128(a, b); }
// a & ~b.
inline Four andNotFour(Four a, Four b) { return _mm_andnot_si128(b, a); }
inline Four minusOneFour(Four v) { return _mm_sub_epi32(v, _mm_set1_epi32(1)); }

// All ones in the lanes where the comparison holds, as signed ints; zero elsewhere.
inline Four greaterFour(Four a, Four b) { return _mm_cmpgt_epi32(a, b); }
inline Four equalFour(Four a, Four b) { return _mm_cmpeq_epi32(a, b); }

// The sign bit of each lane, lane 0 lowest.
inline unsigned laneBits(Four mask)
{
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(mask)));
}

// Lanes 2, 3, 0, 1 of v, and lanes 1, 0, 3, 2.
inline Four swapPairsFour(Four v) { return _mm_shuffle_epi32(v, 0x4E); }
inline Four swapNeighboursFour(Four v) { return _mm_shuffle_epi32(v, 0xB1); }

inline int firstLaneOf(Four v) { return _mm_cvtsi128_si32(v); }

#else

#include <cstring>

struct Four
{
    int lane[4];
};

inline Four loadFour(const int* codes)
{
    Four v;
    std::memcpy(v.lane, codes, sizeof v.lane);
    return v;
}

inline void storeFour(int* codes, Four v) { std::memcpy(codes, v.lane, sizeof v.lane); }

inline Four fourCopies(int value) { return { { value, value, value, value } }; }

inline Four fourOf(int first, int second, int third, int fourth)
{
    return { { first, second, third, fourth } };
}

template <typename Operation> Four eachLane(Four a, Four b, Operation operation)
{
    return { { operation(a.lane[0], b.lane[0]), operation(a.lane[1], b.lane[1]),
        operation(a.lane[2], b.lane[2]), operation(a.lane[3], b.lane[3]) } };
}

inline Four andFour(Four a, Four b)
{
    return eachLane(a, b, [](int x, int y) { return x & y; });
}

inline Four orFour(Four a, Four b)
{
    return eachLane(a, b, [](int x, int y) { return x | y; });
}

inline Four xorFour(Four a, Four b)
{
    return eachLane(a, b, [](int x, int y) { return x ^ y; });
}

inline Four andNotFour(Four a, Four b)
{
    return eachLane(a, b, [](int x, int y) { return x & ~y; });
}

// Wraps around as the vector subtraction does.
inline Four minusOneFour(Four v)
{
    return eachLane(
        v, v, [](int x, int) { return static_cast<int>(static_cast<unsigned>(x) - 1); });
}

inline Four greaterFour(Four a, Four b)
{
    return eachLane(a, b, [](int x, int y) { return x > y ? -1 : 0; });
}

inline Four equalFour(Four a, Four b)
{
    return eachLane(a, b, [](int x, int y) { return x == y ? -1 : 0; });
}

inline unsigned laneBits(Four mask)
{
    const auto sign = [](int lane) { return static_cast<unsigned>(lane) >> 31; };
    return sign(mask.lane[0]) | sign(mask.lane[1]) << 1 | sign(mask.lane[2]) << 2
        | sign(mask.lane[3]) << 3;
}

inline Four swapPairsFour(Four v) { return { { v.lane[2], v.lane[3], v.lane[0], v.lane[1] } }; }

inline Four swapNeighboursFour(Four v)
{
    return { { v.lane[1], v.lane[0], v.lane[3], v.lane[2] } };
}

inline int firstLaneOf(Four v) { return v.lane[0]; }

#endif

// The first count lanes of all ones, the rest zero.
inline Four firstLanes(int count)
{
    return fourOf(-1, count > 1 ? -1 : 0, count > 2 ? -1 : 0, count > 3 ? -1 : 0);
}

inline int orAcross(Four v)
{
    v = orFour(v, swapPairsFour(v));
    v = orFour(v, swapNeighboursFour(v));
    return firstLaneOf(v);
}

// The three below are inlined by force: with the plain lanes the compiler finds them too large
// to inline by itself, and the calls cost that build about a quarter on simple and easy
// puzzles (velmoro2-bench, VELMORO2_VECTOR=OFF: from 2.8x to 3.5x qqwing on simple, from
// 2.9x to 3.6x on easy). With SSE2 they are inlined anyway.

// Clears a digit's bit in the open codes of four cells, in the enabled lanes, and returns the
// lanes that changed.
[[gnu::always_inline]] inline unsigned clearFour(int* codes, Four bit, Four belowOpen, Four enabled)
{
    const Four code = loadFour(codes);
    const Four open = greaterFour(code, belowOpen);
    const Four holds = equalFour(andFour(code, bit), bit);
    const Four hit = andFour(andFour(open, holds), enabled);
    storeFour(codes, andNotFour(code, andFour(hit, bit)));
    return laneBits(hit);
}

// The lanes whose open codes hold the bit, for cells that are written one by one.
[[gnu::always_inline]] inline unsigned holdingFour(Four code, Four bit, Four belowOpen)
{
    const Four open = greaterFour(code, belowOpen);
    const Four holds = equalFour(andFour(code, bit), bit);
    return laneBits(andFour(open, holds));
}

// The lanes holding open codes with exactly one candidate.
[[gnu::always_inline]] inline unsigned singlesFour(Four code, Four belowOpen, Four candidates)
{
    const Four zero = fourCopies(0);
    const Four left = andFour(code, candidates);
    const Four none = equalFour(left, zero);
    const Four atMostOne = equalFour(andFour(left, minusOneFour(left)), zero);
    return laneBits(andNotFour(andFour(greaterFour(code, belowOpen), atMostOne), none));
}

// Counts the candidates of a unit's open codes four at a time: those seen once and those seen
// twice or more, and where the open codes are.
class UnitScan
{
public:
    explicit UnitScan(int openFlag)
        : m_belowOpen(fourCopies(openFlag - 1))
    { }

    void add(Four code, int firstPosition)
    {
        const Four open = greaterFour(code, m_belowOpen);
        const Four counted = andFour(code, open);
        m_twice = orFour(m_twice, andFour(m_once, counted));
        m_once = xorFour(m_once, counted);
        m_open |= laneBits(open) << firstPosition;
    }

    unsigned open() const { return m_open; }

    // The bits held by exactly one code of all the lanes together.
    int unique() const
    {
        Four once = m_once;
        Four twice = m_twice;
        fold(once, twice, swapPairsFour(once), swapPairsFour(twice));
        fold(once, twice, swapNeighboursFour(once), swapNeighboursFour(twice));
        return firstLaneOf(once) & ~firstLaneOf(twice);
    }

private:
    // Merges the counts of other lanes into these: seen twice in either, or once in both.
    static void fold(Four& once, Four& twice, Four otherOnce, Four otherTwice)
    {
        twice = orFour(orFour(twice, otherTwice), andFour(once, otherOnce));
        once = xorFour(once, otherOnce);
    }

    Four m_belowOpen;
    Four m_once = fourCopies(0);
    Four m_twice = fourCopies(0);
    unsigned m_open = 0;
};

#endif
