// The one menu bar of the program. Each item is a single QAction named after its item and
// shared by the menu bar of every window that shows one, so an enabled state set while one
// window is in front is what every other window sees.
//
// Windows and the application register handlers by item name. Before a menu opens or a
// shortcut is served, the enabling handlers of the front window and of the application
// bring the enabled states up to date; a chosen item goes to the front window's handler,
// then to the application's, until one says it handled the command.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "ui/shared/menu_table.h"

class QAction;
class QMainWindow;
class QMenuBar;
class QWidget;

namespace tandelo::shell {

class Menu : public QObject {
  Q_OBJECT
 public:
  // Returns true when the command counts as handled, which stops the search.
  using ItemHandler = std::function<bool()>;
  using EnablingHandler = std::function<void()>;

  explicit Menu(QObject* parent = nullptr);

  // The item of that name, or nullptr.
  QAction* item(const QString& name) const;
  // Every item in menu order (entries' items, left to right, top to bottom).
  const std::vector<QAction*>& items() const { return items_; }

  // Gives `window` a menu bar of its own that shows the shared items.
  void installOn(QMainWindow& window);

  // `owner` is a window or the application object; its handlers go when it is destroyed.
  void addHandler(QObject& owner, const QString& itemName, ItemHandler handler);
  void setEnablingHandler(QObject& owner, EnablingHandler handler);

  // Brings every enabled state up to date for `front`, the window in front (may be null).
  void prepare(QWidget* front);
  // Serves the item as chosen with `front` in front.
  void choose(const QString& itemName, QWidget* front);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct OwnerHandlers {
    EnablingHandler enable;
    std::map<QString, ItemHandler> items;
  };

  void buildItem(const MenuItemSpec& spec);
  OwnerHandlers& handlersOf(QObject& owner);
  bool isShortcut(const QKeySequence& keys) const;

  std::vector<QAction*> items_;
  std::map<const QObject*, OwnerHandlers> handlers_;
};

}  // namespace tandelo::shell

namespace tandelo {

// The one menu bar, built on the first call; it lives as long as the application object.
shell::Menu& Menu();

// The items the enabling handlers use.
QAction* AboutHalm();
QAction* AboutMenuItem();
QAction* DescriptionMenuItem();
QAction* ControlMenuItem();
QAction* CompareMenuItem();
QAction* CompareGroupsMenuItem();

}  // namespace tandelo
