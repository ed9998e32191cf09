/*
 * Bundles the desktop's message box, file choosers and print dialog into one table of callbacks,
 * so a caller can ask the user or print without naming a dialog itself.
 */
#include "ui/compare/compare_services.h"

#include <QApplication>
#include <QFileDialog>

#include "ui/shared/desktop_dialogs.h"
#include "ui/shared/user_alerts.h"

namespace tandelo::ui {
namespace {

const QString kMatrixFiles = QStringLiteral(
    "Loading matrices (*.csv *.tsv *.txt *.tab *.dat);;All files (*)");

}  // namespace

CompareServices DesktopCompareServices() {
  return {
      .showMessage = DesktopAlerts().showMessage,
      .chooseFileToOpen =
          [](const QString& caption) {
            // The string is null when the user cancels the dialog; with no active window the
            // dialog simply has no parent.
            return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, {}, kMatrixFiles);
          },
      .chooseFileToSave = AskFileToSave,
      .print =
          [](QTextDocument& report) {
            PrintWithDialog(report, QStringLiteral("Tandelo comparison"), QStringLiteral("Print Comparison"));
          },
  };
}

}  // namespace tandelo::ui
