// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Asks, before anything else runs, that the memory the window is built in come in large pages.
// Building the window allocates some ten megabytes in small pieces, and touching each new page
// of them for the first time costs a page fault: some two thousand faults, a quarter of the time
// from start to the window shown. Large pages take a handful. Where the C library or the kernel
// offers no such thing, this changes nothing.
void reserveHeapInLargePages();
