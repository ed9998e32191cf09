#include "ui/shared/menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <optional>

#include "ui/shared/edit_commands.h"
#include "ui/shared/qt_text.h"

namespace tandelo::shell {

using ui::Utf8;

namespace {

// The Edit items are served by the focused text control, not by handlers of ours.
std::optional<EditCommand> EditCommandOf(std::string_view itemName) {
  if (itemName == "EditUndo") return EditCommand::Undo;
  if (itemName == "EditCut") return EditCommand::Cut;
  if (itemName == "EditCopy") return EditCommand::Copy;
  if (itemName == "EditPaste") return EditCommand::Paste;
  return std::nullopt;
}

QAction::MenuRole RoleOf(MenuItemKind kind) {
  switch (kind) {
    case MenuItemKind::Quit: return QAction::QuitRole;
    case MenuItemKind::ApplicationMenu: return QAction::ApplicationSpecificRole;
    case MenuItemKind::Plain: break;
  }
  return QAction::NoRole;
}

QWidget* FocusIn(QWidget* front) { return front ? front->window()->focusWidget() : nullptr; }

constexpr const char* kAutoEnableProperty = "autoEnable";
constexpr const char* kEditCommandProperty = "editCommand";

}  // namespace

Menu::Menu(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("Menu"));
  for (const MenuEntrySpec& entry : MenuTable())
    for (const MenuItemSpec& spec : entry.items) buildItem(spec);
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

void Menu::buildItem(const MenuItemSpec& spec) {
  auto* action = new QAction(this);
  const QString name = Utf8(spec.name);
  action->setObjectName(name);
  // A separator keeps no text: some styles would draw its "-" beside the line.
  if (spec.caption == kSeparatorCaption) action->setSeparator(true);
  else action->setText(Utf8(spec.caption));
  if (!spec.shortcut.empty())
    action->setShortcut(QKeySequence::fromString(Utf8(spec.shortcut), QKeySequence::PortableText));
  action->setMenuRole(RoleOf(spec.kind));
  action->setProperty(kAutoEnableProperty, spec.autoEnable);
  action->setEnabled(spec.autoEnable);
  items_.push_back(action);

  if (spec.kind == MenuItemKind::Quit) {
    connect(action, &QAction::triggered, qApp, &QCoreApplication::quit);
  } else if (const auto command = EditCommandOf(spec.name)) {
    action->setProperty(kEditCommandProperty, static_cast<int>(*command));
    connect(action, &QAction::triggered, this,
            [command = *command] { Perform(FocusIn(QApplication::activeWindow()), command); });
  } else {
    connect(action, &QAction::triggered, this,
            [this, name] { choose(name, QApplication::activeWindow()); });
  }
}

QAction* Menu::item(const QString& name) const {
  return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

void Menu::installOn(QMainWindow& window) {
  auto* bar = new QMenuBar(&window);
  for (const MenuEntrySpec& entry : MenuTable()) {
    // An entry without a caption would be an empty, unlabelled slot in the bar.
    if (entry.caption.empty()) continue;
    QMenu* menu = bar->addMenu(Utf8(entry.caption));
    menu->setObjectName(Utf8(entry.name));
    // A drop-down menu is a window of its own; it takes its colours and font from the
    // window it belongs to, like the bar.
    menu->setAttribute(Qt::WA_WindowPropagation);
    for (const MenuItemSpec& spec : entry.items) {
      // A placeholder without a caption shows as a separator; separators at either end of
      // a menu collapse, so only the one between the two About items remains.
      if (spec.caption.empty()) menu->addSeparator();
      else menu->addAction(item(Utf8(spec.name)));
    }
    connect(menu, &QMenu::aboutToShow, this, [this, window = &window] { prepare(window); });
  }
  window.setMenuBar(bar);
}

Menu::OwnerHandlers& Menu::handlersOf(QObject& owner) {
  auto [place, added] = handlers_.try_emplace(&owner);
  if (added)
    connect(&owner, &QObject::destroyed, this, [this](QObject* gone) { handlers_.erase(gone); });
  return place->second;
}

void Menu::addHandler(QObject& owner, const QString& itemName, ItemHandler handler) {
  handlersOf(owner).items[itemName] = std::move(handler);
}

void Menu::setEnablingHandler(QObject& owner, EnablingHandler handler) {
  handlersOf(owner).enable = std::move(handler);
}

void Menu::prepare(QWidget* front) {
  QWidget* focus = FocusIn(front);
  for (QAction* action : items_) {
    if (action->isSeparator()) continue;
    const QVariant command = action->property(kEditCommandProperty);
    if (command.isValid())
      action->setEnabled(CanPerform(focus, static_cast<EditCommand>(command.toInt())));
    else
      action->setEnabled(action->property(kAutoEnableProperty).toBool());
  }
  const QObject* owners[] = {front ? front->window() : nullptr, QCoreApplication::instance()};
  for (const QObject* owner : owners) {
    const auto found = handlers_.find(owner);
    if (owner && found != handlers_.end() && found->second.enable) found->second.enable();
  }
}

void Menu::choose(const QString& itemName, QWidget* front) {
  const QObject* owners[] = {front ? front->window() : nullptr, QCoreApplication::instance()};
  for (const QObject* owner : owners) {
    const auto found = owner ? handlers_.find(owner) : handlers_.end();
    if (found == handlers_.end()) continue;
    const auto handler = found->second.items.find(itemName);
    if (handler == found->second.items.end()) continue;
    // A copy: the handler may register or drop handlers while it runs.
    const ItemHandler serve = handler->second;
    if (serve()) return;
  }
}

bool Menu::isShortcut(const QKeySequence& keys) const {
  for (const QAction* action : items_)
    if (!action->shortcut().isEmpty() && action->shortcut() == keys) return true;
  return false;
}

bool Menu::eventFilter(QObject* watched, QEvent* event) {
  // Qt offers every shortcut to the focused widget first; that is the moment to bring the
  // enabled states up to date, since a disabled action ignores its shortcut.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (isShortcut(QKeySequence(key->keyCombination()))) prepare(QApplication::activeWindow());
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tandelo::shell

namespace tandelo {

shell::Menu& Menu() {
  static QPointer<shell::Menu> menu;
  if (!menu) menu = new shell::Menu(QCoreApplication::instance());
  return *menu;
}

QAction* AboutHalm() { return Menu().item(QStringLiteral("AboutHalm")); }
QAction* AboutMenuItem() { return Menu().item(QStringLiteral("AboutMenuItem")); }
QAction* DescriptionMenuItem() { return Menu().item(QStringLiteral("DescriptionMenuItem")); }
QAction* ControlMenuItem() { return Menu().item(QStringLiteral("ControlMenuItem")); }
QAction* CompareMenuItem() { return Menu().item(QStringLiteral("CompareMenuItem")); }
QAction* CompareGroupsMenuItem() { return Menu().item(QStringLiteral("CompareGroupsMenuItem")); }

}  // namespace tandelo
