#include "app/startup.h"

#include <memory>

#include "app/application.h"
#include "app/file_types.h"
#include "app/no_display.h"
#include "ui/about/about_wnd.h"

namespace tandelo::shell {

void StartUp(HandleAboutMenu& application) {
  application.AddMenuHandlers();
  tandelo::AboutWnd();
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
