// The one Compare Solutions window of the program: built when it is first asked for, shown
// and raised on every later request, and forgotten (and freed) when the user closes it, so
// the next request builds a fresh one.
#pragma once

#include <QPointer>
#include <functional>

#include "ui/compare/compare_wnd.h"

namespace tandelo::ui {

class CompareWndSlot {
 public:
  // `build` makes a new window and connects it (pairSent to the main window).
  explicit CompareWndSlot(std::function<CompareWnd*()> build) : build_(std::move(build)) {}
  CompareWndSlot(const CompareWndSlot&) = delete;
  CompareWndSlot& operator=(const CompareWndSlot&) = delete;
  // A window still open goes with the slot.
  ~CompareWndSlot() { delete window_.data(); }

  // Shows the window, building it when none is open, and brings it to the front.
  CompareWnd& Show();
  // The open window, or null.
  CompareWnd* Current() const { return window_.data(); }

 private:
  std::function<CompareWnd*()> build_;
  QPointer<CompareWnd> window_;
};

}  // namespace tandelo::ui
