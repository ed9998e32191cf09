// The application object: its version data, the menu bar it installs before any window
// exists, and its own menu handling, the About commands that every window shares.
#pragma once

#include <QApplication>
#include <QString>

#include "app/window_owner.h"

namespace tandelo::shell {

enum class ReleaseStage { Development = 0, Alpha = 1, Beta = 2, Final = 3 };

// The version record the application object registers at start-up. Qt takes the short
// version and the package name; the numbers and the release stage are kept as the record of
// this release, which tests and the About data read.
struct VersionData {
  int major = 0;
  int minor = 0;
  int patch = 0;
  int nonRelease = 0;
  ReleaseStage stage = ReleaseStage::Development;
  QString longVersion;  // the notice of rights
  QString shortVersion;
  QString packageInfo;
};

// The version data this build registers.
VersionData ProgramVersion();

class HandleAboutMenu : public QApplication {
  Q_OBJECT
 public:
  // Registers the version data and installs the menu bar; registers no handlers yet.
  HandleAboutMenu(int& argc, char** argv);

  const VersionData& versionData() const { return version_; }
  // The owner of the windows; they live no longer than the application object.
  WindowOwner& windows() { return windows_; }

  // Gives every window the program's icon. Start-up calls it once the first window is on
  // screen: decoding the icon and handing its images to the desktop wait until then.
  void SetProgramIcon();

  // Registers the application's About handlers with the menu bar.
  void AddMenuHandlers();

  // Enables AboutHalm; nothing else.
  void Event_EnableMenuItems();
  // Both show the About window and leave the command unhandled.
  bool AboutHalm_Action();
  bool AboutMenuItem_Action();
  // Shows the Compare Solutions window (enabled by the window in front) and leaves the
  // command unhandled.
  bool CompareMenuItem_Action();
  // Shows the Compare Groups window (enabled by the window in front) and leaves the command
  // unhandled.
  bool CompareGroupsMenuItem_Action();

 private:
  VersionData version_;
  WindowOwner windows_;
};

}  // namespace tandelo::shell

namespace tandelo {

// The application object; valid once it has been created.
shell::HandleAboutMenu& App();

// Each window of its kind, built (and shown) on the first call; the Description window
// again after it was closed.
ui::ControlWnd& ControlWnd();
ui::DescriptionWnd& DescriptionWnd();
ui::AboutWnd& AboutWnd();
// The Compare Solutions window, built again after it was closed.
ui::CompareWnd& CompareWnd();
// The Compare Groups window, built again after it was closed.
ui::GroupsWnd& GroupsWnd();

}  // namespace tandelo
