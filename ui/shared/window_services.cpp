#include "ui/shared/window_services.h"

#include <QApplication>
#include <QFileDialog>

#include "ui/shared/desktop_dialogs.h"
#include "ui/shared/user_alerts.h"

namespace tandelo::ui {
namespace {

const QString kMatrixFiles = QStringLiteral(
    "Loading matrices (*.csv *.tsv *.txt *.tab *.dat);;All files (*)");

}  // namespace

WindowServices DesktopServices(const PrintNames& printing) {
  return {
      .showMessage = DesktopAlerts().showMessage,
      .chooseFileToOpen =
          [](const QString& caption) {
            return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, {}, kMatrixFiles);
          },
      .chooseFilesToOpen =
          [](const QString& caption) {
            return QFileDialog::getOpenFileNames(QApplication::activeWindow(), caption, {}, kMatrixFiles);
          },
      .chooseFileToSave = AskFileToSave,
      .print = [printing](QTextDocument& report) { PrintWithDialog(report, printing.document, printing.dialogTitle); },
      .chooseDataFile =
          [](const QString& caption, const QString& filters) {
            return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, {}, filters);
          },
      .beep = DesktopAlerts().beep,
  };
}

}  // namespace tandelo::ui
