// What the comparison windows need from the desktop beyond their own controls: modal
// messages, file dialogs and the print dialog. Tests hand a window their own, so nothing
// modal ever opens under them.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QTextDocument;

namespace tandelo::ui {

struct WindowServices {
  // Shows one text with an OK button; returns once the user has dismissed it.
  std::function<void(const QString& text)> showMessage;
  // The file to open, or an empty text when the user chose none.
  std::function<QString(const QString& caption)> chooseFileToOpen;
  // The files to open (several at once), or none when the user chose none.
  std::function<QStringList(const QString& caption)> chooseFilesToOpen;
  // The file to save to, or an empty text. `filters` as QFileDialog takes them
  // ("CSV (*.csv);;JSON (*.json)"); `chosenFilter` receives the one the user picked.
  std::function<QString(const QString& caption, const QString& suggestedName, const QString& filters,
                        QString* chosenFilter)>
      chooseFileToSave;
  // Shows the print dialog and prints the document there (a printer or a PDF file).
  std::function<void(QTextDocument& report)> print;
  // A data file to open, the dialog offering `filters`; an empty text when none was chosen.
  std::function<QString(const QString& caption, const QString& filters)> chooseDataFile;
  // The desktop's beep, as for a key refused; nothing when not given.
  std::function<void()> beep;
};

// How a window's print job is called: its name in the printer's queue, the dialog's title.
struct PrintNames {
  QString document;
  QString dialogTitle;
};

// Message boxes titled "Tandelo", the platform's file dialogs (offering loading matrices) and
// its print dialog.
WindowServices DesktopServices(const PrintNames& printing);

}  // namespace tandelo::ui
