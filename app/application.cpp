#include "app/application.h"

#include <QAction>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "tandelo_version.h"
#include "ui/about/about_wnd.h"
#include "ui/shared/menu.h"

namespace tandelo::shell {

VersionData ProgramVersion() {
  return {
      .major = version::kMajor,
      .minor = version::kMinor,
      .patch = version::kPatch,
      .nonRelease = 0,
      .stage = ReleaseStage::Final,
      .longVersion = ui::RightsNotice(),
      .shortVersion = QString::fromLatin1(version::kShort),
      .packageInfo = QStringLiteral("Tandelo"),
  };
}

// The icon's images are read as PNG outright: left to guess the format, the reader would
// first load every image plug-in to ask it, a cost paid before the first window shows.
void HandleAboutMenu::SetProgramIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 256}) {
    QImageReader reader(QStringLiteral(":/icons/tandelo-%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  setWindowIcon(icon);
}

HandleAboutMenu::HandleAboutMenu(int& argc, char** argv)
    : QApplication(argc, argv), version_(ProgramVersion()) {
  setApplicationName(version_.packageInfo);
  setApplicationVersion(version_.shortVersion);
  setDesktopFileName(QStringLiteral("tandelo"));
  tandelo::Menu();
}

void HandleAboutMenu::AddMenuHandlers() {
  shell::Menu& menu = tandelo::Menu();
  menu.setEnablingHandler(*this, [this] { Event_EnableMenuItems(); });
  menu.addHandler(*this, QStringLiteral("AboutHalm"), [this] { return AboutHalm_Action(); });
  menu.addHandler(*this, QStringLiteral("AboutMenuItem"),
                  [this] { return AboutMenuItem_Action(); });
  menu.addHandler(*this, QStringLiteral("CompareMenuItem"),
                  [this] { return CompareMenuItem_Action(); });
  menu.addHandler(*this, QStringLiteral("CompareGroupsMenuItem"), [this] { return CompareGroupsMenuItem_Action(); });
}

void HandleAboutMenu::Event_EnableMenuItems() { tandelo::AboutHalm()->setEnabled(true); }

bool HandleAboutMenu::AboutHalm_Action() {
  windows_.showAbout();
  return false;
}

bool HandleAboutMenu::AboutMenuItem_Action() {
  windows_.showAbout();
  return false;
}

bool HandleAboutMenu::CompareMenuItem_Action() {
  windows_.showCompare();
  return false;
}

bool HandleAboutMenu::CompareGroupsMenuItem_Action() {
  windows_.showGroups();
  return false;
}

}  // namespace tandelo::shell

namespace tandelo {

shell::HandleAboutMenu& App() {
  auto* application = qobject_cast<shell::HandleAboutMenu*>(QCoreApplication::instance());
  if (!application) qFatal("The application object has not been created yet");
  return *application;
}

ui::ControlWnd& ControlWnd() { return App().windows().control(); }
ui::DescriptionWnd& DescriptionWnd() { return App().windows().description(); }
ui::AboutWnd& AboutWnd() { return App().windows().about(); }
ui::CompareWnd& CompareWnd() { return App().windows().compare(); }
ui::GroupsWnd& GroupsWnd() { return App().windows().groups(); }

}  // namespace tandelo
