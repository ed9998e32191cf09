// Showing a window the way every command of the program does: visible, on top, active.
#pragma once

class QWidget;

namespace tandelo::shell {

void BringToFront(QWidget& window);

}  // namespace tandelo::shell
