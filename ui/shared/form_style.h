// The main window's look: its accent colours and the sizing of its fonts.
#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

namespace tandelo::ui {

// The title, byline and rule; the About window's title shares it. Its blue channel is 221.
inline constexpr QColor TitleColour() { return QColor(26, 90, 221); }
// The text of the four result fields.
inline constexpr QColor ResultColour() { return QColor(176, 32, 64); }

// The system font at a form size. Form sizes are points on a 72-per-inch form whose
// positions are given in the same units, so one point is one pixel of the form: the text
// keeps its proportion to the fixed geometry whatever the screen's logical resolution.
QFont FormFont(int size, bool bold = false);

// The largest font not above `font` in which every line of every text fits `width` x
// `height` pixels. The platform's font may run wider than the one the form was drawn for.
QFont FittedFont(QFont font, const QStringList& texts, int width, int height);

}  // namespace tandelo::ui
