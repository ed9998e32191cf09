// Starting where no display can be opened (over SSH, on a server, in a container): instead
// of Qt's own report, which advises reinstalling the program, one line that says what was
// looked at and where the calculation runs without a display, and a status of its own.
#pragma once

#include <string>

namespace tandelo::shell {

// The exit status of a start without a display.
inline constexpr int kNoDisplayStatus = 3;

// The one line, naming the environment variables that choose the display as they are set.
std::string NoDisplayMessage();

// While it lives (around the application object's construction, where Qt opens the display),
// a fatal error ends the program with NoDisplayMessage and kNoDisplayStatus. Qt's other
// messages meanwhile are held and passed on when it ends, so a failed start prints one line.
class NoDisplayGuard {
 public:
  NoDisplayGuard();
  ~NoDisplayGuard();
  NoDisplayGuard(const NoDisplayGuard&) = delete;
  NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;
};

}  // namespace tandelo::shell
