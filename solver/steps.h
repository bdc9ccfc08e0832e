// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOLVER_STEPS_H
#define SOLVER_STEPS_H

// The three elimination steps. Each sweeps the units of its kind whose bit is clear in the
// done mask it is given, applies the rules that the switches turn on (the line and block
// interplay and identical subsets only from cycle 5 on), and returns the mask with the units it
// settled added: those whose every cell was a digit or resolved to one candidate. An open cell
// found without candidates ends the step at once with -1.
int rowStep(int doneRows);
int columnStep(int doneColumns);
int blockStep(int doneBlocks);

#endif
