// The Compare Solutions window: two factor solutions pasted, opened, dropped or factored from
// a data file, with their
// factor correlations when they are oblique, every factor of one compared with every factor
// of the other (optionally after a Procrustes or an oblique rotation toward A),
// the rc matrix as coloured cells and the matched pairs as a table, exported as files or
// printed, and any pair handed to the main window. With both panes factored from data and a
// rotation, the bootstrap intervals of the congruence too.
#pragma once

#include <memory>
#include <string>

#include "engine/calculation_request.h"
#include "requests/option_table.h"
#include "ui/compare/comparison_run.h"
#include "ui/shared/comparison_window.h"
#include "ui/shared/save_flow.h"
#include "ui/shared/window_services.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;

namespace tandelo::ui {

class BootstrapFields;
class BootstrapView;
class CorrelationsField;
class FactorDataDialog;
class CorrelationsModel;
class MatchedPairsModel;
class RcMatrixModel;
class SolutionPane;
class VariableCongruenceModel;

// The desktop's dialogs for the window, its print job named for it.
WindowServices DesktopCompareServices();

class CompareWnd : public ComparisonWindow {
  Q_OBJECT
 public:
  explicit CompareWnd(WindowServices services, QWidget* parent = nullptr);
  // A comparison still running is cancelled and waited for.
  ~CompareWnd() override;

  SolutionPane& PaneA() const { return *paneA_; }
  SolutionPane& PaneB() const { return *paneB_; }
  CorrelationsField& CorrelationsOfA() const { return *phiA_; }
  CorrelationsField& CorrelationsOfB() const { return *phiB_; }
  BootstrapFields& Bootstrap() const { return *bootstrapFields_; }

  void Compare() override;
  void CancelComparison() override;
  bool Comparing() const override;
  // The comparison on screen, or null before the first.
  std::shared_ptr<const ComparisonOutcome> Outcome() const { return outcome_; }

  // Shows two solutions in the panes, their sample sizes in the fields, the settings given
  // (texts by their fields' keys) in theirs and the rotation toward A chosen, ready to compare:
  // what another window sends to be looked at here.
  void ShowRotatedPair(const QByteArray& textA, const QString& sourceA, const QByteArray& textB, const QString& sourceB,
                       const QString& subjectsA, const QString& subjectsB, const requests::RequestTexts& settings = {});

  // Opens the Factor Data dialog for a pane (without waiting for it): the group it factors
  // fills the pane, its factor correlations (or none) and its number of subjects.
  FactorDataDialog* OpenDataDialog(SolutionPane& pane);

  // Hands the pair to the main window through pairSent, B's factor times -1 when `reflect`;
  // a pair the main window cannot hold is explained in a message instead.
  void SendPair(std::size_t fa, std::size_t fb, bool reflect);

 signals:
  // A pair to show in the main window: its six entry texts, to be written into its fields
  // before Calculate runs there.
  void pairSent(const tandelo::CalculationRequest& request);

 protected:
  void printReport() override;
  // The result tables answer Return themselves (a pair goes to the main window).
  bool focusTakesReturn() const override;

 private:
  // Enables the starts field when the oblique rotation is chosen.
  void followRotation();
  // Offers the bootstrap when both panes hold groups factored alike from data, as loaded,
  // and a rotation is chosen.
  void followBootstrap();
  // The pane's group from data, forgotten once the pane or its factor correlations change.
  DataGroup& dataOf(const SolutionPane& pane) { return &pane == paneA_ ? dataA_ : dataB_; }
  // A printout given to the pane that holds factor correlations fills the pane's Phi field;
  // a text without them clears correlations that came with the pane's previous printout.
  void takeCorrelationsOf(SolutionPane& pane);
  void buildForm();
  QWidget* buildSettings();
  QWidget* buildResults();
  QWidget* buildCorrelations(QWidget* page);
  void bindEvents();
  void setTabChain();

  void setRunning(bool running);
  void showProblem(const QString& problem, QWidget* focus = nullptr);
  void showOutcome(std::shared_ptr<const ComparisonOutcome> outcome);
  void showCorrelations(const solutions::TwoSolutionComparison& made);
  void markStale();
  void sendMatchedPair(int row);
  // Save Report, Save Picture and Save Table: the save dialog offers the kind's formats.
  void saveResults(SaveKind kind);

  std::unique_ptr<ComparisonRun> run_;
  std::shared_ptr<const ComparisonOutcome> outcome_;
  std::string typedCutoff_;  // the cut-off text of the comparison on screen
  QWidget* focusBeforeRun_ = nullptr;
  DataGroup dataA_;
  DataGroup dataB_;
  bool loadingData_ = false;  // a pane being filled from data, not edited

  SolutionPane* paneA_ = nullptr;
  SolutionPane* paneB_ = nullptr;
  CorrelationsField* phiA_ = nullptr;
  CorrelationsField* phiB_ = nullptr;
  QLineEdit* subjectsA_ = nullptr;
  QLineEdit* subjectsB_ = nullptr;
  QLineEdit* cutoff_ = nullptr;
  QComboBox* rotation_ = nullptr;
  QComboBox* matrix_ = nullptr;  // patterns or structures compared
  QList<QWidget*> settingsFields_;  // every field a request reads, each named by its row's key
  QLineEdit* permutations_ = nullptr;
  QLineEdit* seed_ = nullptr;
  QLineEdit* starts_ = nullptr;  // random starts of the oblique rotation
  BootstrapFields* bootstrapFields_ = nullptr;
  QPushButton* compareButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* stage_ = nullptr;
  QLabel* problem_ = nullptr;

  QStackedWidget* resultPages_ = nullptr;
  QTabWidget* resultTabs_ = nullptr;  // the comparison, and its bootstrap
  BootstrapView* bootstrapView_ = nullptr;
  QLabel* summary_ = nullptr;
  QLabel* staleNote_ = nullptr;
  QPushButton* saveReportButton_ = nullptr;
  QPushButton* savePictureButton_ = nullptr;
  QPushButton* saveTableButton_ = nullptr;
  QComboBox* tableDecimals_ = nullptr;  // of the figures Save Table writes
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
