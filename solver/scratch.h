// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_SCRATCH_H
#define SOLVER_SCRATCH_H

#include <cstddef>

// Where the elimination steps get their zero-filled scratch arrays: std::calloc, unless a test
// puts an allocator in its place to see how the solver meets an exhausted heap.
using ScratchAllocator = void* (*)(std::size_t count, std::size_t size);
extern ScratchAllocator scratchAllocator;

// Returns count zero-filled ints, to be released with std::free. When the heap is exhausted
// there is no way to go on: the message goes to the standard error stream and the process
// ends with exit status 11.
int* allocateScratch(int count, const char* failureMessage);

#endif
