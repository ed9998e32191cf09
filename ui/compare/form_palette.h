// The black-on-white look every Tandelo window promises, whatever the desktop's theme.
#pragma once

#include <QPalette>

class QWidget;

namespace tandelo::ui {

// White window and field backgrounds, black text, a blue selection with white text, and
// grey for disabled text; every colour group set, so a dark desktop theme leaves no
// white-on-white or black-on-black text behind.
QPalette BlackOnWhitePalette();

// Gives the window and everything in it that palette.
void UseBlackOnWhite(QWidget& window);

}  // namespace tandelo::ui
