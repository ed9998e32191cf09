#include "app/window_owner.h"

#include "app/one_window.h"
#include "ui/about/about_wnd.h"
#include "ui/compare/compare_wnd.h"
#include "ui/groups/groups_wnd.h"
#include "ui/help/description_wnd.h"
#include "ui/main/control_wnd.h"
#include "ui/shared/bring_to_front.h"

namespace tandelo::shell {

WindowOwner::~WindowOwner() {
  delete control_.data();
  delete description_.data();
  delete about_.data();
  delete compare_.data();
  delete groups_.data();
}

ui::ControlWnd& WindowOwner::control() {
  return OneWindow(control_, OnClose::Hide, [this] {
    auto* window = new ui::ControlWnd(ui::DesktopAlerts());
    connect(window, &ui::ControlWnd::descriptionRequested, this,
            [this] { BringToFront(description()); });
    connect(window, &ui::ControlWnd::aboutRequested, this, &WindowOwner::showAbout);
    connect(window, &ui::ControlWnd::activated, this, &WindowOwner::hideAbout);
    return window;
  });
}

ui::DescriptionWnd& WindowOwner::description() {
  return OneWindow(description_, OnClose::Discard, [this] {
    auto* window = new ui::DescriptionWnd();
    connect(window, &ui::DescriptionWnd::mainWindowRequested, this, &WindowOwner::showMain);
    connect(window, &ui::DescriptionWnd::aboutRequested, this, &WindowOwner::showAbout);
    return window;
  });
}

ui::AboutWnd& WindowOwner::about() {
  return OneWindow(about_, OnClose::Hide, [this] {
    auto* window = new ui::AboutWnd();
    connect(window, &ui::AboutWnd::steppedAside, this, &WindowOwner::showMain);
    return window;
  });
}

// Closing the window discards it with its inputs and results; the next request builds a
// fresh one.
ui::CompareWnd& WindowOwner::compare() {
  return OneWindow(compare_, OnClose::Discard, [this] {
    auto* window = new ui::CompareWnd(ui::DesktopCompareServices());
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &ui::CompareWnd::pairSent, this, &WindowOwner::calculateInMain);
    connect(window, &ui::CompareWnd::mainWindowRequested, this, &WindowOwner::showMain);
    connect(window, &ui::CompareWnd::descriptionRequested, this,
            [this] { BringToFront(description()); });
    return window;
  });
}

// Closing the window discards it with its groups and results, as Compare Solutions does.
ui::GroupsWnd& WindowOwner::groups() {
  return OneWindow(groups_, OnClose::Discard, [this] {
    auto* window = new ui::GroupsWnd(ui::DesktopGroupsServices());
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &ui::GroupsWnd::groupSent, this, &WindowOwner::compareGroupWithTarget);
    connect(window, &ui::GroupsWnd::mainWindowRequested, this, &WindowOwner::showMain);
    connect(window, &ui::GroupsWnd::descriptionRequested, this, [this] { BringToFront(description()); });
    return window;
  });
}

void WindowOwner::showAbout() { BringToFront(about()); }

void WindowOwner::hideAbout() {
  if (about_) about_->hide();
}

void WindowOwner::showMain() { BringToFront(control()); }

void WindowOwner::showCompare() { BringToFront(compare()); }

void WindowOwner::showGroups() { BringToFront(groups()); }

void WindowOwner::compareGroupWithTarget(const ui::GroupAgainstTarget& pair) {
  showCompare();
  compare().ShowRotatedPair(pair.targetText, pair.targetSource, pair.groupText, pair.groupSource, pair.targetSubjects,
                            pair.groupSubjects, pair.settings);
}

void WindowOwner::calculateInMain(const CalculationRequest& request) {
  // Forward first, so a message the calculation shows stands in front of it.
  showMain();
  control().CalculateWith(request);
}

}  // namespace tandelo::shell
