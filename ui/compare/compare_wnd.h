// The Compare Solutions window: two factor solutions pasted, opened or dropped, with their
// factor correlations when they are oblique, every factor of one compared with every factor
// of the other (optionally after a Procrustes or an oblique rotation toward A),
// the rc matrix as coloured cells and the matched pairs as a table, exported as files or
// printed, and any pair handed to the main window.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "engine/calculation_request.h"
#include "ui/compare/compare_services.h"
#include "ui/compare/comparison_run.h"
#include "ui/compare/export_formats.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace tandelo::ui {

class CorrelationsField;
class CorrelationsModel;
class MatchedPairsModel;
class RcMatrixModel;
class SolutionPane;
class VariableCongruenceModel;

class CompareWnd : public QMainWindow {
  Q_OBJECT
 public:
  explicit CompareWnd(CompareServices services, QWidget* parent = nullptr);
  // A comparison still running is cancelled and waited for.
  ~CompareWnd() override;

  SolutionPane& PaneA() const { return *paneA_; }
  SolutionPane& PaneB() const { return *paneB_; }
  CorrelationsField& CorrelationsOfA() const { return *phiA_; }
  CorrelationsField& CorrelationsOfB() const { return *phiB_; }

  // Checks the inputs and starts the comparison off the window's thread (the Compare
  // button, Return). A problem is shown in the window and nothing is computed.
  void Compare();
  // Stops a running comparison (the Cancel button, Escape); the inputs stay as they are.
  void CancelComparison();
  bool Comparing() const;
  // The comparison on screen, or null before the first.
  std::shared_ptr<const ComparisonOutcome> Outcome() const { return outcome_; }

  // Shows two solutions in the panes, their sample sizes in the fields and the rotation
  // toward A chosen, ready to compare: what another window sends to be looked at here.
  void ShowRotatedPair(const QByteArray& textA, const QString& sourceA, const QByteArray& textB, const QString& sourceB,
                       const QString& subjectsA, const QString& subjectsB);

  // Hands the pair to the main window through pairSent, B's factor times -1 when `reflect`;
  // a pair the main window cannot hold is explained in a message instead.
  void SendPair(std::size_t fa, std::size_t fb, bool reflect);

  // Its part of the menu bar: the other windows' items are enabled, its own is not.
  void Event_EnableMenuItems();
  // Both ask for their window and leave the command unhandled.
  bool ControlMenuItem_Action();
  bool DescriptionMenuItem_Action();
  // File > Print prints the results on screen, as the Print button does.
  bool Print_Action();

 signals:
  // A pair to show in the main window: its six entry texts, to be written into its fields
  // before Calculate runs there.
  void pairSent(const tandelo::CalculationRequest& request);
  // A comparison's results are on screen.
  void comparisonShown();
  // What this window asks of the other windows; whoever owns the windows answers.
  void mainWindowRequested();
  void descriptionRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildForm();
  QWidget* buildSettings();
  QWidget* buildResults();
  QWidget* buildCorrelations(QWidget* page);
  void bindEvents();
  void addMenuHandlers();
  void setTabChain();

  void setRunning(bool running);
  void showProblem(const QString& problem, QWidget* focus = nullptr);
  void showOutcome(std::shared_ptr<const ComparisonOutcome> outcome);
  void showCorrelations(const solutions::TwoSolutionComparison& made);
  void markStale();
  void sendMatchedPair(int row);
  // Save Report and Save Picture: the save dialog offers the kind's formats.
  void saveResults(ExportKind kind);
  void printReport();

  CompareServices services_;
  ComparisonRun* run_ = nullptr;
  std::shared_ptr<const ComparisonOutcome> outcome_;
  std::string typedCutoff_;  // the cut-off text of the comparison on screen
  QWidget* focusBeforeRun_ = nullptr;

  SolutionPane* paneA_ = nullptr;
  SolutionPane* paneB_ = nullptr;
  CorrelationsField* phiA_ = nullptr;
  CorrelationsField* phiB_ = nullptr;
  QLineEdit* subjectsA_ = nullptr;
  QLineEdit* subjectsB_ = nullptr;
  QLineEdit* cutoff_ = nullptr;
  QComboBox* rotation_ = nullptr;
  QComboBox* matrix_ = nullptr;  // patterns or structures compared
  QLineEdit* permutations_ = nullptr;
  QLineEdit* seed_ = nullptr;
  QPushButton* compareButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* stage_ = nullptr;
  QLabel* problem_ = nullptr;

  QStackedWidget* resultPages_ = nullptr;
  QLabel* summary_ = nullptr;
  QLabel* staleNote_ = nullptr;
  QPushButton* saveReportButton_ = nullptr;
  QPushButton* savePictureButton_ = nullptr;
  QPushButton* printButton_ = nullptr;
  QLabel* matrixHeading_ = nullptr;
  QTableView* matrixView_ = nullptr;
  QLabel* matrixNote_ = nullptr;
  QLabel* pairsHeading_ = nullptr;
  QTableView* pairsView_ = nullptr;
  QLabel* unmatched_ = nullptr;
  QPushButton* sendButton_ = nullptr;
  QWidget* agreement_ = nullptr;
  QLabel* wholeCongruence_ = nullptr;
  QLabel* rootMeanSquare_ = nullptr;
  QLabel* beyondOne_ = nullptr;
  QTableView* variablesView_ = nullptr;
  QWidget* correlations_ = nullptr;  // B's factor correlations as compared, and the convergence
  QLabel* correlationsHeading_ = nullptr;
  QTableView* correlationsView_ = nullptr;
  QLabel* convergence_ = nullptr;

  RcMatrixModel* matrixModel_ = nullptr;
  CorrelationsModel* correlationsModel_ = nullptr;
  MatchedPairsModel* pairsModel_ = nullptr;
  VariableCongruenceModel* variablesModel_ = nullptr;
};

}  // namespace tandelo::ui
