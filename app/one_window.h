// How the program keeps each of its windows: at most one of a kind, built and shown on the
// first request, and let go when the event loop ends, before the application object.
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace tandelo::shell {

// What closing a window does to it: only hides it, or discards it (with any edits).
enum class OnClose { Hide, Discard };

// The window held in `slot`, built with `build` (and shown) when there is none.
template <class Window, class Build>
Window& OneWindow(QPointer<Window>& slot, OnClose onClose, Build build) {
  // A discarded window disappears at once but is deleted only when the event loop next
  // runs; for every caller it is already gone.
  if (slot && onClose == OnClose::Discard && slot->isHidden()) delete slot.data();
  if (!slot) {
    Window* window = build();
    slot = window;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, [window] { delete window; });
    window->show();
  }
  return *slot;
}

}  // namespace tandelo::shell
