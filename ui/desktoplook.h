// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// The window's pictures were drawn for dark text on a light field, and its cells for whole
// pixels. These keep it so on any desktop.

// While the application's palette is a dark one, gives the window the toolkit's light
// palette instead, and gives it back the application's as soon as that is light again. On a
// light desktop nothing changes.
void keepLightPalette(QWidget* window);

// Has the cells below host draw their frames on whole device pixels where the screen's scale
// is fractional; at a whole scale the style draws them as ever.
void keepCellFramesWhole(QWidget* host);
