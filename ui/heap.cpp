// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "heap.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__) && defined(__linux__)

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

void reserveHeapInLargePages()
{
    // Pictures and the window's backing store, a megabyte or so each, would otherwise be
    // mapped on their own, in small pages.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    // The heap grows once, by this much, and keeps it when memory is given back.
    mallopt(M_TOP_PAD, 16 << 20);
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Volatile, or the compiler drops a block that nothing reads, and the heap with it.
    void* volatile block = std::malloc(std::size_t(1) << 20);
    std::free(block);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = (before + page - 1) & ~(page - 1);
    // Advice only: the kernel gives large pages where whole ones fit, and one without
    // transparent huge pages refuses it, and small pages remain.
    if (after > start)
        madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE);
}

#else

void reserveHeapInLargePages() { }

#endif
