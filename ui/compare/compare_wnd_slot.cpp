#include "ui/compare/compare_wnd_slot.h"

namespace tandelo::ui {

CompareWnd& CompareWndSlot::Show() {
  if (!window_) {
    window_ = build_();
    window_->setAttribute(Qt::WA_DeleteOnClose);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
  return *window_;
}

}  // namespace tandelo::ui
