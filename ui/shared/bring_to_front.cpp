#include "ui/shared/bring_to_front.h"

#include <QWidget>

namespace tandelo::shell {

void BringToFront(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace tandelo::shell
