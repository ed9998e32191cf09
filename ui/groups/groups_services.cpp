/*
 * Fills a set of callables with real desktop dialogs, for messages, opening several files, saving
 * and printing.
 */
#include "ui/groups/groups_services.h"

#include <QApplication>
#include <QFileDialog>

#include "ui/shared/desktop_dialogs.h"
#include "ui/shared/user_alerts.h"

namespace tandelo::ui {

GroupsServices DesktopGroupsServices() {
  return {
      .showMessage = DesktopAlerts().showMessage,
      .chooseFilesToOpen =
          [](const QString& caption) {
            // activeWindow() is asked when the dialog opens, not when the services are built; it
            // may be null, and the dialog then has no parent. Cancelling gives an empty list.
            return QFileDialog::getOpenFileNames(QApplication::activeWindow(), caption, {},
                                                 QStringLiteral("Loading matrices (*.csv *.tsv *.txt *.tab *.dat);;"
                                                                "All files (*)"));
          },
      .chooseFileToSave = AskFileToSave,
      .print =
          [](QTextDocument& report) {
            PrintWithDialog(report, QStringLiteral("Tandelo group comparison"),
                            QStringLiteral("Print Group Comparison"));
          },
  };
}

}  // namespace tandelo::ui
