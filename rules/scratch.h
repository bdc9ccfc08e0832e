// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace rules {

// Room a finder keeps from call to call on its thread, so that its large buffers are not
// allocated, and faulted in by the kernel, anew on every call. A call made while the thread's
// rooms are all in use, as a forcing net's nested search is, gets a fresh one of its own.
template <typename Room> class Borrowed
{
public:
    Borrowed()
    {
        for (Slot& slot : slots()) {
            if (!slot.busy) {
                slot.busy = true;
                held = &slot;
                return;
            }
        }
    }
    ~Borrowed()
    {
        if (held)
            held->busy = false;
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

    Room& operator*() { return held ? held->room : own; }
    Room* operator->() { return &**this; }

private:
    struct Slot
    {
        Room room {};
        bool busy = false;
    };
    static std::array<Slot, 2>& slots()
    {
        thread_local std::array<Slot, 2> kept;
        return kept;
    }

    Slot* held = nullptr;
    Room own {};
};

}
