// The Compare Solutions window on its own, for looking at it and taking pictures:
//   tandelo_compare_preview [A.csv B.csv] [--subjects N M] [--salience C] [--procrustes] [--compare]
// A pair sent to the main window is printed on standard output instead.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <iostream>

#include "ui/compare/compare_wnd.h"
#include "ui/compare/solution_pane.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tandelo::ui::CompareWnd window(tandelo::ui::DesktopCompareServices());
  QObject::connect(&window, &tandelo::ui::CompareWnd::pairSent, [](const tandelo::CalculationRequest& request) {
    std::cout << "variables " << request.Nvariables << ", subjects " << request.Nsubjects1 << " and "
              << request.Nsubjects2 << ", cut-off " << request.sFld << "\nFactor 1:\n"
              << request.InputFld1 << "\nFactor 2:\n"
              << request.InputFld2 << "\n\n";
  });

  QStringList files;
  bool compare = false;
  const QStringList args = QApplication::arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == QLatin1String("--subjects") && i + 2 < args.size()) {
      window.findChild<QLineEdit*>(QStringLiteral("subjectsA"))->setText(args[++i]);
      window.findChild<QLineEdit*>(QStringLiteral("subjectsB"))->setText(args[++i]);
    } else if (arg == QLatin1String("--salience") && i + 1 < args.size()) {
      window.findChild<QLineEdit*>(QStringLiteral("cutoff"))->setText(args[++i]);
    } else if (arg == QLatin1String("--procrustes")) {
      window.findChild<QComboBox*>(QStringLiteral("rotation"))->setCurrentIndex(1);
    } else if (arg == QLatin1String("--compare")) {
      compare = true;
    } else {
      files << arg;
    }
  }
  if (files.size() >= 1) window.PaneA().OpenFile(files[0]);
  if (files.size() >= 2) window.PaneB().OpenFile(files[1]);
  window.show();
  if (compare) QTimer::singleShot(0, &window, &tandelo::ui::CompareWnd::Compare);
  return QApplication::exec();
}
