// What the Compare Groups window needs from the desktop beyond its own controls: modal
// messages, file dialogs and the print dialog. Tests hand the window their own, so nothing
// modal ever opens under them.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QTextDocument;

namespace tandelo::ui {

struct GroupsServices {
  // Shows one text with an OK button; returns once the user has dismissed it.
  std::function<void(const QString& text)> showMessage;
  // The files to open (several at once), or none when the user chose none.
  std::function<QStringList(const QString& caption)> chooseFilesToOpen;
  // The file to save to, or an empty text; `chosenFilter` receives the filter picked.
  std::function<QString(const QString& caption, const QString& suggestedName, const QString& filters,
                        QString* chosenFilter)>
      chooseFileToSave;
  // Shows the print dialog and prints the document there (a printer or a PDF file).
  std::function<void(QTextDocument& report)> print;
};

// Message boxes titled "Tandelo", and the platform's file and print dialogs.
GroupsServices DesktopGroupsServices();

}  // namespace tandelo::ui
