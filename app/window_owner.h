// The one owner of the program's windows. It builds each window on first use and connects
// what one window asks of another (bring the main window forward, show the About window,
// open the Description window, calculate a compared pair in the main window), so no window
// knows another.
#pragma once

#include <QObject>
#include <QPointer>

#include "engine/calculation_request.h"

class QWidget;

namespace tandelo::ui {
class AboutWnd;
class CompareWnd;
class ControlWnd;
class DescriptionWnd;
class GroupsWnd;
struct GroupAgainstTarget;
}  // namespace tandelo::ui

namespace tandelo::shell {

class WindowOwner : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // The windows still open go with their owner.
  ~WindowOwner() override;

  // Each window of its kind, built (and shown) when there is none.
  ui::ControlWnd& control();
  ui::DescriptionWnd& description();
  ui::AboutWnd& about();
  ui::CompareWnd& compare();
  ui::GroupsWnd& groups();

  // Every About command: shows the About window, building it when there is none.
  void showAbout();
  // Hides the About window when there is one; building it would show it and take the
  // activation from the window asking.
  void hideAbout();
  // Brings the main window forward, building it when there is none.
  void showMain();
  // Brings the Compare Solutions window forward, building it when there is none.
  void showCompare();
  // Brings the Compare Groups window forward, building it when there is none.
  void showGroups();
  // Brings the Compare Solutions window forward with a group and its target in its panes.
  void compareGroupWithTarget(const ui::GroupAgainstTarget& pair);
  // Brings the main window forward, writes the six entry texts into its fields and
  // calculates there: what a window comparing whole solutions sends for one pair.
  void calculateInMain(const CalculationRequest& request);

 private:
  QPointer<ui::ControlWnd> control_;
  QPointer<ui::DescriptionWnd> description_;
  QPointer<ui::AboutWnd> about_;
  QPointer<ui::CompareWnd> compare_;
  QPointer<ui::GroupsWnd> groups_;
};

}  // namespace tandelo::shell
