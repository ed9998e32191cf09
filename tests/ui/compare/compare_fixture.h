// A Compare Solutions window whose dialogs and messages are recorded instead of shown, with
// helpers to fill its panes and wait for its results.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <memory>

#include "ui/compare/compare_wnd.h"
#include "ui/compare/solution_pane.h"

namespace tandelo::ui::testing {

inline QString DataFile(const char* name) {
  return QStringLiteral(TANDELO_COMPARE_TEST_DATA "/") + QString::fromLatin1(name);
}

// Rows of cells joined by tabs and line feeds, as a spreadsheet copies them.
inline QString Tsv(std::initializer_list<QStringList> rows) {
  QStringList lines;
  for (const QStringList& row : rows) lines << row.join(QLatin1Char('\t'));
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

struct CompareFixture {
  QStringList messages;
  QString fileToOpen;   // what the open dialog answers
  QString fileToSave;   // what the save dialog answers
  QString saveFilter;   // the filter the save dialog reports as chosen
  QString printedHtml;  // the last document handed to the print dialog
  QString dataFile;     // what the data file dialog answers
  int beeps = 0;
  std::unique_ptr<CompareWnd> window;

  CompareFixture() {
    window = std::make_unique<CompareWnd>(WindowServices{
        .showMessage = [this](const QString& text) { messages << text; },
        .chooseFileToOpen = [this](const QString&) { return fileToOpen; },
        .chooseFileToSave =
            [this](const QString&, const QString&, const QString&, QString* chosen) {
              *chosen = saveFilter;
              return fileToSave;
            },
        .print = [this](QTextDocument& document) { printedHtml = document.toPlainText(); },
        .chooseDataFile = [this](const QString&, const QString&) { return dataFile; },
        .beep = [this] { ++beeps; },
    });
  }

  template <class Control = QWidget>
  Control* control(const char* name) const {
    auto* found = window->findChild<Control*>(QString::fromLatin1(name));
    if (!found) qFatal("no control %s", name);
    return found;
  }
  QLineEdit* field(const char* name) const { return control<QLineEdit>(name); }
  QString label(const char* name) const { return control<QLabel>(name)->text(); }

  void paste(SolutionPane& pane, const QString& text) const {
    QApplication::clipboard()->setText(text);
    pane.PasteClipboard();
  }

  // Loads both panes from the test data and sets the sample sizes.
  void loadStudies(const char* a = "study1.csv", const char* b = "study2.tsv") const {
    window->PaneA().OpenFile(DataFile(a));
    window->PaneB().OpenFile(DataFile(b));
    field("subjectsA")->setText(QStringLiteral("300"));
    field("subjectsB")->setText(QStringLiteral("250"));
  }

  // Runs Compare and waits until the results are on screen; false when none came.
  bool compare() const {
    QSignalSpy shown(window.get(), &CompareWnd::comparisonShown);
    window->Compare();
    return shown.wait(20000);
  }

  bool showActive() const {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
  }
};

}  // namespace tandelo::ui::testing
