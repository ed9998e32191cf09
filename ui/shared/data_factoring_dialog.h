// The Factor Data dialog: a data file opened or dropped, the variables, grouping and factor
// analysis chosen in the fields of the request layer's data rows, a parallel analysis to
// suggest the number of factors (its scree shown per group), and the groups factored off the
// window's thread. It is shown with open() and hands its solutions back through `factored`,
// all of them or none.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "data/data_table.h"
#include "ui/shared/background_run.h"
#include "ui/shared/data_factoring_jobs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace tandelo::ui {

class FactorDataDialog : public QDialog {
  Q_OBJECT
 public:
  // Many groups, each factored (Compare Groups); or exactly one group, picked from a list, or
  // all cases, or a correlation matrix (a pane of Compare Solutions).
  enum class Groups { Many, One };
  // The data file to open, or an empty text when none was chosen.
  using ChooseFile = std::function<QString(const QString& caption, const QString& filters)>;

  FactorDataDialog(Groups groups, ChooseFile chooseFile, QWidget* parent = nullptr);
  ~FactorDataDialog() override;

  // Asks for a data file and reads it.
  void ChooseAndOpenFile();
  // Reads the file; a fault in it is shown, and the data read before is kept.
  void OpenFile(const QString& path);
  // Runs the parallel analysis, or the factor analysis, off the window's thread.
  void RunParallelAnalysis();
  void Factor();
  // Stops whichever runs.
  void CancelRun();
  bool Running() const;

  // The fields the request reads, each named by its row's key, in the Tab order.
  const QList<QWidget*>& Fields() const { return fields_; }
  // What the files a data file may be offer to the file dialog.
  static QString DataFileFilters();

 signals:
  // The groups factored; the dialog closes.
  void factored(std::shared_ptr<const tandelo::ui::FactoredData> data);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;
  void reject() override;

 private:
  void buildForm();
  QWidget* buildFields();
  void fillColumns();
  void fillGroups();
  void setRunning(bool running);
  void showProblem(const QString& problem, const QString& key = {});
  void showScrees(const ParallelOutcome& outcome);
  void drawScrees();

  Groups groups_;
  ChooseFile chooseFile_;
  std::shared_ptr<const data::DataTable> table_;
  std::shared_ptr<const ParallelOutcome> parallel_;
  std::unique_ptr<BackgroundRun<FactoringResult>> factoring_;
  std::unique_ptr<BackgroundRun<ParallelResult>> parallelRun_;

  QPushButton* openButton_ = nullptr;
  QLabel* reading_ = nullptr;
  QComboBox* groupBy_ = nullptr;
  QWidget* groupsField_ = nullptr;  // a line of picks, or a list to pick one from
  QLineEdit* factors_ = nullptr;
  QList<QWidget*> fields_;
  QPushButton* parallelButton_ = nullptr;
  QTabWidget* screes_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* stage_ = nullptr;
  QLabel* problem_ = nullptr;
  QPushButton* factorButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

}  // namespace tandelo::ui

Q_DECLARE_METATYPE(std::shared_ptr<const tandelo::ui::FactoredData>)
