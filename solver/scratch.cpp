// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/scratch.h"

#include <cstdio>
#include <cstdlib>

namespace {

void* zeroFilled(std::size_t count, std::size_t size) { return std::calloc(count, size); }

}

// Shared by every thread, so a replacement serves all callers until it is put back.
ScratchAllocator scratchAllocator = zeroFilled;

int* allocateScratch(int count, const char* failureMessage)
{
    void* memory = scratchAllocator(static_cast<std::size_t>(count), sizeof(int));
    // A count of 0 may also give null from calloc and end the process here.
    if (!memory) {
        std::fputs(failureMessage, stderr);
        std::exit(11);
    }
    return static_cast<int*>(memory);
}
