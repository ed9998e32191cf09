#include "ui/shared/desktop_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace tandelo::ui {

QString AskFileToSave(const QString& caption, const QString& suggestedName, const QString& filters,
                      QString* chosenFilter) {
  return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggestedName, filters, chosenFilter);
}

void PrintWithDialog(QTextDocument& document, const QString& documentName, const QString& dialogTitle) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(documentName);
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  dialog.setWindowTitle(dialogTitle);
  if (dialog.exec() == QDialog::Accepted) document.print(&printer);
}

}  // namespace tandelo::ui
