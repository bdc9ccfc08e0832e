// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Why a puzzle, or a whole input, was refused.
struct InputFault
{
    int line = 0; // line of the input, from 1; 0 when the input could not be read at all
    QString what; // in plain words, without the file name or the line
};
