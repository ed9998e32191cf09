// The Compare Groups window: many groups' loading matrices pasted, opened or dropped, each
// rotated toward one target (the consensus of all groups, or one of them) and compared with
// it, off the window's thread with progress and Cancel; the rc of each group and factor on
// the rc colour scale, each group's figures and each variable's congruence; exported as the
// files tandelo-calc groups writes, drawn as a picture, printed; and any group handed to
// Compare Solutions against the target.
#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <QString>
#include <memory>
#include <vector>

#include "solutions/group_comparison.h"
#include "ui/groups/group_inputs.h"
#include "ui/groups/groups_run.h"
#include "ui/groups/groups_services.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tandelo::ui {

// One group and the target as Compare Solutions takes them: each solution's text and source,
// and the numbers of subjects as typed.
struct GroupAgainstTarget {
  QByteArray targetText;
  QString targetSource;
  QByteArray groupText;
  QString groupSource;
  QString targetSubjects;
  QString groupSubjects;
};

class GroupsWnd : public QMainWindow {
  Q_OBJECT
 public:
  explicit GroupsWnd(GroupsServices services, QWidget* parent = nullptr);
  // A comparison still running is cancelled and waited for.
  ~GroupsWnd() override;

  GroupInputs& Inputs() const { return *inputs_; }

  // Checks the inputs and starts the comparison off the window's thread (the Compare button,
  // Return). A problem is shown in the window and nothing is computed.
  void Compare();
  // Stops a running comparison (the Cancel button, Escape); the inputs stay as they are.
  void CancelComparison();
  bool Comparing() const { return run_->Running(); }
  // The comparison on screen, or null before the first.
  std::shared_ptr<const solutions::GroupComparison> Outcome() const { return outcome_; }

  // Hands the group at `row` of the results and the target to Compare Solutions.
  void SendGroup(int row);

  // Its part of the menu bar: the other windows' items are enabled, its own is not.
  void Event_EnableMenuItems();
  bool ControlMenuItem_Action();
  bool DescriptionMenuItem_Action();
  // File > Print prints the results on screen, as the Print button does.
  bool Print_Action();

 signals:
  // A group to show against the target in Compare Solutions, rotated toward it.
  void groupSent(const tandelo::ui::GroupAgainstTarget& pair);
  // A comparison's results are on screen.
  void comparisonShown();
  void mainWindowRequested();
  void descriptionRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildForm();
  QWidget* buildSettings();
  QWidget* buildResults();
  void bindEvents();
  void addMenuHandlers();
  void refreshTargets();
  void setRunning(bool running);
  void showProblem(const QString& problem, QWidget* focus = nullptr);
  void showOutcome(std::shared_ptr<const solutions::GroupComparison> outcome);
  void saveReport();
  void savePicture();
  void save(const QString& caption, const QString& filters, const std::vector<QString>& extensions,
            const std::vector<QByteArray (*)(const solutions::GroupComparison&)>& writers);
  void printReport();

  GroupsServices services_;
  GroupsRun* run_ = nullptr;
  std::shared_ptr<const solutions::GroupComparison> outcome_;
  std::vector<GroupEntry> compared_;  // the groups as they were when the outcome was made

  GroupInputs* inputs_ = nullptr;
  QComboBox* target_ = nullptr;
  QLineEdit* cutoff_ = nullptr;
  QLineEdit* permutations_ = nullptr;
  QLineEdit* seed_ = nullptr;
  QLineEdit* flagThreshold_ = nullptr;
  QPushButton* compareButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* stage_ = nullptr;
  QLabel* problem_ = nullptr;

  QWidget* results_ = nullptr;
  QLabel* summary_ = nullptr;
  QPushButton* saveReportButton_ = nullptr;
  QPushButton* savePictureButton_ = nullptr;
  QPushButton* printButton_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QTableWidget* factorTable_ = nullptr;
  QTableWidget* groupTable_ = nullptr;
  QTableWidget* variableTable_ = nullptr;
};

}  // namespace tandelo::ui
