// The Compare Groups window: many groups' loading matrices pasted, opened, dropped or factored
// from a data file, each rotated toward one target (the consensus of all groups, or one of
// them) and compared with it, off the window's thread with progress and Cancel; the rc of each group and factor on
// the rc colour scale, each group's figures and each variable's congruence; exported as the
// files tandelo-calc groups writes, drawn as a picture, printed; and any group handed to
// Compare Solutions against the target. With every group factored from data, the bootstrap
// intervals of the congruence too.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "requests/option_table.h"
#include "solutions/group_comparison.h"
#include "ui/groups/group_inputs.h"
#include "ui/groups/groups_run.h"
#include "ui/shared/comparison_window.h"
#include "ui/shared/save_flow.h"
#include "ui/shared/window_services.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tandelo::ui {

class BootstrapFields;
class BootstrapView;
class FactorDataDialog;

// One group and the target as Compare Solutions takes them: each solution's text and source,
// the numbers of subjects as typed, and the group run's settings that Compare Solutions has
// too (the cut-off, the permutations, the seed), as typed for that run, by their keys.
struct GroupAgainstTarget {
  QByteArray targetText;
  QString targetSource;
  QByteArray groupText;
  QString groupSource;
  QString targetSubjects;
  QString groupSubjects;
  requests::RequestTexts settings;
};

// The desktop's dialogs for the window, its print job named for it.
WindowServices DesktopGroupsServices();

class GroupsWnd : public ComparisonWindow {
  Q_OBJECT
 public:
  explicit GroupsWnd(WindowServices services, QWidget* parent = nullptr);
  // A comparison still running is cancelled and waited for.
  ~GroupsWnd() override;

  GroupInputs& Inputs() const { return *inputs_; }
  BootstrapFields& Bootstrap() const { return *bootstrapFields_; }

  void Compare() override;
  void CancelComparison() override;
  bool Comparing() const override { return run_->Running(); }
  // Opens the Factor Data dialog (without waiting for it); the groups it factors are added.
  FactorDataDialog* OpenDataDialog();
  // The comparison on screen, or null before the first.
  std::shared_ptr<const solutions::GroupComparison> Outcome() const { return outcome_; }
  // Its bootstrap, or null when none was asked.
  std::shared_ptr<const solutions::Bootstrap> OutcomeBootstrap() const { return bootstrap_; }

  // Hands the group at `row` of the results and the target to Compare Solutions.
  void SendGroup(int row);

 signals:
  // A group to show against the target in Compare Solutions, rotated toward it.
  void groupSent(const tandelo::ui::GroupAgainstTarget& pair);

 protected:
  void printReport() override;
  // The tables answer Return themselves (a group goes to Compare Solutions; an edit ends).
  bool focusTakesReturn() const override;

 private:
  void buildForm();
  QWidget* buildSettings();
  QWidget* buildResults();
  void bindEvents();
  void refreshTargets();
  // Offers the bootstrap when every group was factored alike from data.
  void followBootstrap();
  void setRunning(bool running);
  void showProblem(const QString& problem, QWidget* focus = nullptr);
  void showOutcome(std::shared_ptr<const solutions::GroupComparison> outcome,
                   std::shared_ptr<const solutions::Bootstrap> bootstrap = nullptr);
  // Save Report, Save Picture and Save Table: the save dialog offers the kind's formats.
  void saveResults(SaveKind kind);

  std::unique_ptr<GroupsRun> run_;
  std::shared_ptr<const solutions::GroupComparison> outcome_;
  std::shared_ptr<const solutions::Bootstrap> bootstrap_;
  std::vector<GroupEntry> compared_;  // the groups as they were when the outcome was made
  requests::RequestTexts comparedSettings_;  // the settings' texts of that run

  GroupInputs* inputs_ = nullptr;
  QComboBox* target_ = nullptr;
  QLineEdit* cutoff_ = nullptr;
  QLineEdit* permutations_ = nullptr;
  QLineEdit* seed_ = nullptr;
  QLineEdit* flagThreshold_ = nullptr;
  BootstrapFields* bootstrapFields_ = nullptr;
  QList<QWidget*> settingsFields_;  // every field a request reads, each named by its row's key
  QPushButton* compareButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* stage_ = nullptr;
  QLabel* problem_ = nullptr;

  QWidget* results_ = nullptr;
  QLabel* summary_ = nullptr;
  QPushButton* saveReportButton_ = nullptr;
  QPushButton* savePictureButton_ = nullptr;
  QPushButton* saveTableButton_ = nullptr;
  QComboBox* tableDecimals_ = nullptr;  // of the figures Save Table writes
  QPushButton* printButton_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QTableWidget* factorTable_ = nullptr;
  QTableWidget* groupTable_ = nullptr;
  QTableWidget* variableTable_ = nullptr;
  BootstrapView* bootstrapView_ = nullptr;
};

}  // namespace tandelo::ui
