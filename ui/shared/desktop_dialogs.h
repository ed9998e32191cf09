// The platform's save and print dialogs as the comparison windows use them, over the window in
// front. Windows reach them through services of their own, which tests replace.
#pragma once

#include <QString>

class QTextDocument;

namespace tandelo::ui {

// The file to save to, or an empty text. `filters` as QFileDialog takes them
// ("CSV (*.csv);;JSON (*.json)"); `chosenFilter` receives the one the user picked.
QString AskFileToSave(const QString& caption, const QString& suggestedName, const QString& filters,
                      QString* chosenFilter);

// Shows the print dialog titled `dialogTitle` and prints the document there (a printer or a
// PDF file) under the name `documentName`.
void PrintWithDialog(QTextDocument& document, const QString& documentName, const QString& dialogTitle);

}  // namespace tandelo::ui
