// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktoplook.h"

#include "box.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include <cmath>

namespace {

// The light colours that the toolkit gives where a desktop gives none. A dark desktop theme
// darkens the style's own palette too, so they are set here one by one.
QPalette lightPalette()
{
    const QColor window(239, 239, 239);
    const QColor dark = window.darker(150);
    const QColor mid = window.darker(130);
    const QColor shadow = dark.darker(135);
    QPalette palette(Qt::black, window, window.lighter(150), dark, mid, Qt::black, Qt::white);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::Midlight, mid.lighter(110));
    palette.setColor(QPalette::Shadow, shadow);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    const QColor highlight(48, 140, 198);
    palette.setColor(QPalette::Active, QPalette::Highlight, highlight);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, highlight);
    QColor placeholder(Qt::black);
    placeholder.setAlpha(128);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    const QColor disabledText(190, 190, 190);
    for (const auto role : { QPalette::Text, QPalette::WindowText, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    palette.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return palette;
}

// A dark desktop palette writes light text, which the background picture, light whatever the
// palette, would swallow: the digits, the candidates and the labels of the controls.
class LightPalette : public QObject
{
public:
    explicit LightPalette(QWidget* shown)
        : QObject(shown)
        , window(shown)
    {
        follow();
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window && event->type() == QEvent::ApplicationPaletteChange)
            follow();
        return false;
    }

private:
    static bool isDark(const QPalette& palette)
    {
        return palette.color(QPalette::Window).lightness()
            < palette.color(QPalette::WindowText).lightness();
    }

    // Widgets under a style sheet take the application's palette rather than their parent's,
    // so each widget of the window gets the palette of its own.
    void follow()
    {
        const bool dark = isDark(QApplication::palette());
        if (!dark && !light)
            return;
        light = dark;
        const QPalette palette = dark ? lightPalette() : QPalette();
        window->setPalette(palette);
        for (QWidget* widget : window->findChildren<QWidget*>())
            widget->setPalette(palette);
    }

    QWidget* window;
    // Whether the window wears the light palette of its own.
    bool light = false;
};

// Scaled by 1.25 or 1.5, a cell's one-pixel frame falls across device pixels, and the cell's
// clip, rounded to whole pixels, cuts away whichever edge lies outside it. Drawn one device pixel
// thin on the largest rectangle of whole pixels inside the cell, every edge stays.
class WholeFrames : public QProxyStyle
{
public:
    WholeFrames()
        : QProxyStyle(QApplication::style()->name())
    { }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        const QTransform toDevice = painter->deviceTransform();
        const qreal scale = toDevice.m11();
        if (element != PE_Frame || !qobject_cast<const Box*>(widget)
            || toDevice.type() > QTransform::TxScale || scale == std::floor(scale)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QRectF onDevice = toDevice.mapRect(QRectF(option->rect));
        QStyleOptionFrame frame;
        if (const auto* given = qstyleoption_cast<const QStyleOptionFrame*>(option))
            frame = *given;
        else
            static_cast<QStyleOption&>(frame) = *option;
        frame.rect = QRect(QPoint(int(std::ceil(onDevice.left())), int(std::ceil(onDevice.top()))),
            QPoint(int(std::floor(onDevice.right())) - 1, int(std::floor(onDevice.bottom())) - 1));
        painter->save();
        // Device pixels from here on.
        painter->setWorldTransform(
            painter->deviceTransform().inverted() * painter->worldTransform());
        QProxyStyle::drawPrimitive(element, &frame, painter, widget);
        painter->restore();
    }
};

}

void keepLightPalette(QWidget* window) { new LightPalette(window); }

void keepCellFramesWhole(QWidget* host)
{
    auto* style = new WholeFrames;
    style->setParent(host);
    host->setStyle(style);
}
