#include "ui/compare/compare_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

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
            return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, {}, kMatrixFiles);
          },
      .chooseFileToSave =
          [](const QString& caption, const QString& suggestedName, const QString& filters, QString* chosenFilter) {
            return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggestedName, filters,
                                                chosenFilter);
          },
      .print =
          [](QTextDocument& report) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setDocName(QStringLiteral("Tandelo comparison"));
            QPrintDialog dialog(&printer, QApplication::activeWindow());
            dialog.setWindowTitle(QStringLiteral("Print Comparison"));
            if (dialog.exec() == QDialog::Accepted) report.print(&printer);
          },
  };
}

}  // namespace tandelo::ui
