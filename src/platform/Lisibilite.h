#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// A selected entry is drawn in the palette's highlighted text on its
// highlight band; whatever colours a window gives its lists, that text
// stays readable on that band.
namespace platform {

// The contrast of two colours, from 1 (the same) to 21 (black on white),
// by their relative luminance.
double Contraste(const QColor& a, const QColor& b);

// The least contrast of a selected entry's text on its band.
inline constexpr double kContrasteLisible = 4.5;

// The colour an entry with a colour of its own is drawn in when selected:
// its own where it reads on the band, else the list's highlighted text.
QColor TexteSurBande(const QColor& propre, const QColor& bande, const QColor& repli);

// In each active and inactive colour group where the highlighted text reads
// badly on the highlight, the band is made darker under a light text and
// lighter under a dark one. True when the palette changed.
bool RendreSelectionLisible(QPalette& p);

// The widget's selection stays readable, now and whenever it is given
// another palette.
void GarderSelectionLisible(QWidget& w);

// The same for the application's palette, which Qt's own dialogs and menus
// and every control without a palette of its own draw with.
void RendreSelectionLisibleApplication();

}  // namespace platform
