// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The window icon: four light grey tiles in two rows carrying 1 and 9 above 4 and 7, on a
// transparent field. Drawn for any size from 15 pixels up, so packaging can ask for the sizes a
// desktop wants.
QImage drawIcon(int size);

// The 528 x 548 field behind the cell grid, with the two vertical and two horizontal lines that
// fall in the gaps after the third and sixth rows and columns of cells; scale 2 draws it for a
// screen of twice the density, every length doubled.
QImage drawBackground(int scale = 1);

// State image 1 to 4 as a 16 x 15 palette picture with transparency: a green smiling face, a
// yellow one with a straight mouth, an orange one with a crooked mouth, a red frowning one;
// scale 2 draws it at 32 x 30.
QImage drawFace(int state, int scale = 1);
