// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>

class QAbstractButton;

// The room that the style leaves a button's text: the widget's rectangle less its frame, or less
// the indicator of a check box or radio button.
QRect textRoom(const QAbstractButton& button);

// Where a button of fixed size has too little room for its text in its font, gives every one of
// the buttons the largest smaller font, in steps of half a point, in which all of their texts
// fit; otherwise changes nothing. Buttons laid out side by side keep one size of type.
void fitButtonTexts(const QList<QAbstractButton*>& buttons);
