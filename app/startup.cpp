#include "app/startup.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

#include "app/application.h"
#include "app/file_types.h"
#include "app/no_display.h"
#include "ui/about/about_wnd.h"

namespace tandelo::shell {

namespace {

// Runs `then` once, from the event loop, right after `window` has drawn its first frame (or
// has been hidden without one).
class AfterFirstFrame : public QObject {
 public:
  AfterFirstFrame(QWidget& window, std::function<void()> then)
      : QObject(&window), then_(std::move(then)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint || event->type() == QEvent::Hide) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, QCoreApplication::instance(), std::move(then_));
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

void StartUp(HandleAboutMenu& application) {
  application.AddMenuHandlers();
  new AfterFirstFrame(tandelo::AboutWnd(), [&application] { application.SetProgramIcon(); });
}

int RunTandelo(int& argc, char** argv) {
  // Fractional scale factors are used as the screen reports them, so the fixed-size forms
  // keep their proportions on every monitor.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);

  static FileTypes fileTypes;
  fileTypes.Initialize();

  auto noDisplay = std::make_unique<NoDisplayGuard>();
  HandleAboutMenu application(argc, argv);
  noDisplay.reset();  // the display is open
  StartUp(application);
  return HandleAboutMenu::exec();
}

}  // namespace tandelo::shell
