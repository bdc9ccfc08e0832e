// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_LANES_H
#define SOLVER_LANES_H

#include <emmintrin.h>

// Four cell codes at a time, with the SSE2 instructions that every x86-64 processor has. The
// steps read whole units this way; which cells are open or hold a digit is data that no branch
// predictor guesses, so none of this branches on it. A lane beyond the unit holds 0, a code
// that is neither open nor a digit in range.

inline __m128i loadFour(const int* codes)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(codes));
}

// The first count lanes of all ones, the rest zero.
inline __m128i firstLanes(int count)
{
    return _mm_set_epi32(count > 3 ? -1 : 0, count > 2 ? -1 : 0, count > 1 ? -1 : 0, -1);
}

inline unsigned laneBits(__m128i mask)
{
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(mask)));
}

inline int orAcross(__m128i v)
{
    v = _mm_or_si128(v, _mm_shuffle_epi32(v, 0x4E));
    v = _mm_or_si128(v, _mm_shuffle_epi32(v, 0xB1));
    return _mm_cvtsi128_si32(v);
}

// Clears a digit's bit in the open codes of four cells, in the enabled lanes, and returns the
// lanes that changed.
inline unsigned clearFour(int* codes, __m128i bit, __m128i belowOpen, __m128i enabled)
{
    const __m128i code = loadFour(codes);
    const __m128i open = _mm_cmpgt_epi32(code, belowOpen);
    const __m128i holds = _mm_cmpeq_epi32(_mm_and_si128(code, bit), bit);
    const __m128i hit = _mm_and_si128(_mm_and_si128(open, holds), enabled);
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(codes), _mm_andnot_si128(_mm_and_si128(hit, bit), code));
    return laneBits(hit);
}

// The lanes whose open codes hold the bit, for cells that are written one by one.
inline unsigned holdingFour(__m128i code, __m128i bit, __m128i belowOpen)
{
    const __m128i open = _mm_cmpgt_epi32(code, belowOpen);
    const __m128i holds = _mm_cmpeq_epi32(_mm_and_si128(code, bit), bit);
    return laneBits(_mm_and_si128(open, holds));
}

// The lanes holding open codes with exactly one candidate.
inline unsigned singlesFour(__m128i code, __m128i belowOpen, __m128i candidates)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i left = _mm_and_si128(code, candidates);
    const __m128i none = _mm_cmpeq_epi32(left, zero);
    const __m128i atMostOne
        = _mm_cmpeq_epi32(_mm_and_si128(left, _mm_sub_epi32(left, _mm_set1_epi32(1))), zero);
    return laneBits(
        _mm_andnot_si128(none, _mm_and_si128(_mm_cmpgt_epi32(code, belowOpen), atMostOne)));
}

// Counts the candidates of a unit's open codes four at a time: those seen once and those seen
// twice or more, and where the open codes are.
class UnitScan
{
public:
    explicit UnitScan(int openFlag)
        : m_belowOpen(_mm_set1_epi32(openFlag - 1))
    { }

    void add(__m128i code, int firstPosition)
    {
        const __m128i open = _mm_cmpgt_epi32(code, m_belowOpen);
        const __m128i counted = _mm_and_si128(code, open);
        m_twice = _mm_or_si128(m_twice, _mm_and_si128(m_once, counted));
        m_once = _mm_xor_si128(m_once, counted);
        m_open |= laneBits(open) << firstPosition;
    }

    unsigned open() const { return m_open; }

    // The bits held by exactly one code of all the lanes together.
    int unique() const
    {
        __m128i once = m_once;
        __m128i twice = m_twice;
        fold(once, twice, _mm_shuffle_epi32(once, 0x4E), _mm_shuffle_epi32(twice, 0x4E));
        fold(once, twice, _mm_shuffle_epi32(once, 0xB1), _mm_shuffle_epi32(twice, 0xB1));
        return _mm_cvtsi128_si32(once) & ~_mm_cvtsi128_si32(twice);
    }

private:
    // Merges the counts of other lanes into these: seen twice in either, or once in both.
    static void fold(__m128i& once, __m128i& twice, __m128i otherOnce, __m128i otherTwice)
    {
        twice = _mm_or_si128(_mm_or_si128(twice, otherTwice), _mm_and_si128(once, otherOnce));
        once = _mm_xor_si128(once, otherOnce);
    }

    __m128i m_belowOpen;
    __m128i m_once = _mm_setzero_si128();
    __m128i m_twice = _mm_setzero_si128();
    unsigned m_open = 0;
};

#endif
