#include "app/no_display.h"

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tandelo::shell {
namespace {

// A message held back, with the parts of its context that outlive it (the file, function
// and category names are string literals).
struct HeldMessage {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString text;
};

std::vector<HeldMessage>& Held() {
  static std::vector<HeldMessage> messages;
  return messages;
}

QtMessageHandler& PreviousHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

std::string Setting(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || *value == '\0') return std::string(variable) + " unset";
  return std::string(variable) + '=' + value;
}

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    const std::string line = NoDisplayMessage() + '\n';
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    // Qt is half-built here: nothing of it may run on the way out.
    std::_Exit(kNoDisplayStatus);
  }
  Held().push_back({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

std::string NoDisplayMessage() {
  return "tandelo: no display could be opened (" + Setting("DISPLAY") + ", " +
         Setting("WAYLAND_DISPLAY") + ", " + Setting("QT_QPA_PLATFORM") +
         "); without one, the calculation runs on the command line: tandelo-calc --help";
}

NoDisplayGuard::NoDisplayGuard() { PreviousHandler() = qInstallMessageHandler(HoldOrEnd); }

NoDisplayGuard::~NoDisplayGuard() {
  qInstallMessageHandler(PreviousHandler());
  for (const HeldMessage& held : Held()) {
    const QMessageLogContext context(held.file, held.line, held.function, held.category);
    PreviousHandler()(held.type, context, held.text);
  }
  Held().clear();
}

}  // namespace tandelo::shell
