#include "ui/groups/groups_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include "ui/shared/user_alerts.h"

namespace tandelo::ui {

GroupsServices DesktopGroupsServices() {
  return {
      .showMessage = DesktopAlerts().showMessage,
      .chooseFilesToOpen =
          [](const QString& caption) {
            return QFileDialog::getOpenFileNames(QApplication::activeWindow(), caption, {},
                                                 QStringLiteral("Loading matrices (*.csv *.tsv *.txt *.tab *.dat);;"
                                                                "All files (*)"));
          },
      .chooseFileToSave =
          [](const QString& caption, const QString& suggestedName, const QString& filters, QString* chosenFilter) {
            return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggestedName, filters,
                                                chosenFilter);
          },
      .print =
          [](QTextDocument& report) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setDocName(QStringLiteral("Tandelo group comparison"));
            QPrintDialog dialog(&printer, QApplication::activeWindow());
            dialog.setWindowTitle(QStringLiteral("Print Group Comparison"));
            if (dialog.exec() == QDialog::Accepted) report.print(&printer);
          },
  };
}

}  // namespace tandelo::ui
