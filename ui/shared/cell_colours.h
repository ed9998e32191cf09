// The presentation layer's colours as Qt colours: a cell on the rc colour scale, its text,
// the colour of a problem.
#pragma once

#include <QColor>

#include "presentation/rc_colours.h"
#include "presentation/rc_picture.h"

namespace tandelo::ui {

inline QColor ToQColor(presentation::Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

inline QColor BackgroundOf(const presentation::CellColour& colour) { return ToQColor(colour.background); }

// White or black, whichever reads better on the cell.
inline QColor TextColourOf(const presentation::CellColour& colour) {
  return colour.lightText ? QColor(Qt::white) : QColor(Qt::black);
}

}  // namespace tandelo::ui
