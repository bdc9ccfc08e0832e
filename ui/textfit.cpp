// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "textfit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

// Below this the type is no longer readable; the texts are then cut rather than shrunk further.
constexpr qreal smallestPointSize = 6.0;

// The text is measured as a single line, and a width or height equal to the room still counts as
// fitting.
bool fits(const QAbstractButton& button, const QFont& font)
{
    const QFontMetrics metrics(font);
    const QRect room = textRoom(button);
    return metrics.horizontalAdvance(button.text()) <= room.width()
        && metrics.height() <= room.height();
}

bool allFit(const QList<QAbstractButton*>& buttons, const QFont& font)
{
    return std::all_of(buttons.cbegin(), buttons.cend(),
        [&font](const QAbstractButton* button) { return fits(*button, font); });
}

}

QRect textRoom(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    // Push button is the fallback for a button that is neither a check box nor a radio button.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&button))
        element = QStyle::SE_RadioButtonContents;
    return button.style()->subElementRect(element, &option, &button);
}

void fitButtonTexts(const QList<QAbstractButton*>& buttons)
{
    if (buttons.isEmpty())
        return;
    // The first button's font is the starting point for the whole group, and every text is
    // measured in it, whatever font its own button has.
    QFont font = buttons.first()->font();
    if (allFit(buttons, font))
        return;
    // The next size is tested before it is set, so the type never shrinks below the limit: from 7
    // points it tries 6.5 and 6, then stops because 5.5 is too small.
    while (font.pointSizeF() - 0.5 >= smallestPointSize) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        if (allFit(buttons, font))
            break;
    }
    // Also reached when no size fitted; the buttons then get the last size tried.
    for (QAbstractButton* button : buttons)
        button->setFont(font);
}
