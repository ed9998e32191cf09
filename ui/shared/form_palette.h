// The colours every window of the program is drawn in: black text on white, light grey
// buttons and a blue selection, whatever the desktop's theme asks for. The forms are drawn
// for black on white; a dark theme's light text would vanish on their white backgrounds.
#pragma once

#include <QPalette>

namespace tandelo::ui {

// A palette with every role of every colour group set, so a window given it takes nothing
// from the desktop's palette.
QPalette FormPalette();

// Dimmed text (disabled controls, placeholders): grey, yet dark enough to read on white.
inline constexpr QColor DimmedTextColour() { return QColor(128, 128, 128); }

// Whether the palette draws on a dark ground, for pictures drawn in light or dark colours.
inline bool IsDarkPalette(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

}  // namespace tandelo::ui
