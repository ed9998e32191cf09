/*
 * Runs the window that compares two factor solutions, A and B, from its inputs to its results.
 * Edits in the two panes, their correlation fields and the settings only mark a shown result as
 * stale; Compare checks every input in turn, gathers them into one job and hands it to run_, whose
 * result comes back to showOutcome. That method keeps the outcome in outcome_, which sending a
 * pair, saving and printing all read, so these work on the last result shown and not on the fields
 * as they stand. Raw data factored in the dialog is kept beside a pane's text, for the bootstrap,
 * until that text or its correlations are edited. setRunning switches the inputs off and on around
 * a run.
 */
#include "ui/compare/compare_wnd.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>

#include "reports/comparison_reports.h"
#include "reports/group_solution_matrices.h"
#include "requests/compare_request.h"
#include "requests/pair_request.h"
#include "solutions/error.h"
#include "solutions/factor_correlations.h"
#include "solutions/variable_alignment.h"
#include "ui/compare/agreement_texts.h"
#include "ui/compare/comparison_summary.h"
#include "ui/compare/correlations_field.h"
#include "ui/compare/correlations_model.h"
#include "ui/compare/export_formats.h"
#include "requests/choices.h"
#include "ui/compare/matched_pairs_model.h"
#include "ui/compare/rc_matrix_model.h"
#include "ui/compare/report_document.h"
#include "ui/shared/result_style.h"
#include "ui/compare/solution_pane.h"
#include "ui/compare/variable_congruence_model.h"
#include "presentation/bootstrap_texts.h"
#include "requests/bootstrap_request.h"
#include "ui/shared/bootstrap_fields.h"
#include "ui/shared/bootstrap_view.h"
#include "ui/shared/data_factoring_dialog.h"
#include "ui/shared/menu.h"
#include "ui/shared/qt_text.h"
#include "ui/shared/request_fields.h"
#include "ui/shared/run_display.h"

namespace tandelo::ui {
namespace {


// The file name a save dialog suggests, before its extension: A's name, or "comparison".
QString SuggestedBase(const ComparisonOutcome& outcome) {
  const QFileInfo source(Utf8(outcome.Compared().A().source));
  // A source of "/data/study.v2.csv" gives "study.v2-compared", since completeBaseName cuts only
  // at the last dot. A source that is no absolute path, such as an empty one, gives "comparison".
  return source.isAbsolute() ? source.completeBaseName() + QStringLiteral("-compared") : QStringLiteral("comparison");
}

}  // namespace

WindowServices DesktopCompareServices() {
  return DesktopServices({QStringLiteral("Tandelo comparison"), QStringLiteral("Print Comparison")});
}

// The order matters: bindEvents connects widgets that buildForm has to make first, and setRunning
// and followBootstrap then bring the controls into line with the empty inputs. showOutcome with a
// null outcome puts the results on their empty page and disables the buttons that need a result.
CompareWnd::CompareWnd(WindowServices services, QWidget* parent)
    : ComparisonWindow(std::move(services), tandelo::CompareGroupsMenuItem, parent) {
  buildForm();
  bindEvents();
  setTabChain();
  setRunning(false);
  followBootstrap();
  progress_->hide();
  showOutcome(nullptr);
}

// Defined here and not in the class, because the unique_ptr that holds the run needs the complete
// ComparisonRun type to delete it.
CompareWnd::~CompareWnd() = default;

void CompareWnd::bindEvents() {
  connect(compareButton_, &QPushButton::clicked, this, &CompareWnd::Compare);
  connect(cancelButton_, &QPushButton::clicked, this, &CompareWnd::CancelComparison);
  run_ = std::make_unique<ComparisonRun>(
      *this, ListenersFor<RunResult>(
                 {.progress = progress_,
                  .stage = stage_,
                  .setRunning = [this](bool running) { setRunning(running); },
                  .showProblem = [this](const QString& problem) { showProblem(problem); },
                  .failedPrefix = QStringLiteral("The comparison failed: "),
                  .cancelledText = QStringLiteral("Comparison cancelled; the inputs are as they were.")},
                 [this](const RunResult& result) {
                   // The result is on screen before the signal goes out, so a receiver of
                   // comparisonShown finds the window already showing it.
                   showOutcome(result.outcome);
                   emit comparisonShown();
                 }));

  for (SolutionPane* pane : {paneA_, paneB_}) {
    connect(pane, &SolutionPane::dataRequested, this, [this, pane] { OpenDataDialog(*pane); });
    // Connected before the handler below, and Qt calls slots in the order of connection: the
    // correlations that belong to the new text are in place before the bootstrap is looked at
    // again.
    connect(pane, &SolutionPane::changed, this, [this, pane] { takeCorrelationsOf(*pane); });
  }
  for (auto [pane, phi] : {std::pair{paneA_, phiA_}, std::pair{paneB_, phiB_}}) {
    const auto edited = [this, pane] {
      // A hand edit parts the text from the raw data it was factored from, so the data is dropped
      // and the bootstrap cannot resample cases that no longer belong to the loadings. While the
      // data dialog fills the fields, loadingData_ keeps these same signals from dropping the data
      // just set.
      if (!loadingData_) dataOf(*pane) = {};
      followBootstrap();
      markStale();
    };
    connect(pane, &SolutionPane::changed, this, edited);
    connect(phi, &CorrelationsField::changed, this, edited);
  }
  OnAnyEdit(settingsFields_, this, [this] { markStale(); });
  connect(bootstrapFields_, &BootstrapFields::edited, this, &CompareWnd::markStale);
  connect(rotation_, &QComboBox::currentIndexChanged, this, &CompareWnd::followBootstrap);

  connect(pairsView_, &QAbstractItemView::activated, this,
          [this](const QModelIndex& index) { sendMatchedPair(index.row()); });
  connect(sendButton_, &QPushButton::clicked, this, [this] {
    const QModelIndex current = pairsView_->currentIndex();
    // With no current row the first pair is meant. In an empty table row 0 does not exist either,
    // and sendMatchedPair turns it away.
    sendMatchedPair(current.isValid() ? current.row() : 0);
  });
  connect(matrixView_, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
    // A cell of the matrix may pair any factor of A (its row) with any of B (its column), matched
    // or not, so it is sent without reflection. The pairs table passes on the reflection its match
    // found.
    SendPair(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column()), false);
  });
  connect(saveReportButton_, &QPushButton::clicked, this, [this] { saveResults(SaveKind::Report); });
  connect(savePictureButton_, &QPushButton::clicked, this, [this] { saveResults(SaveKind::Picture); });
  connect(saveTableButton_, &QPushButton::clicked, this, [this] { saveResults(SaveKind::Table); });
  connect(printButton_, &QPushButton::clicked, this, &CompareWnd::printReport);
}

void CompareWnd::followRotation() {
  // Only the oblique rotation has starts to choose.
  const QString oblique = Utf8(requests::KeyOf(requests::Rotations(), solutions::RotationMethod::ObliqueTarget));
  // Asking whether the rotation box is enabled keeps the starts off during a run, even when the
  // oblique rotation is chosen.
  starts_->setEnabled(rotation_->isEnabled() && rotation_->currentData() == oblique);
}

void CompareWnd::followBootstrap() {
  // Reasons that lie in the data come first; the missing rotation is named only when the data
  // would allow a bootstrap. An empty reason is what tells the fields that they are available.
  std::optional<QString> whyNot = WhyNoBootstrap({dataA_, dataB_});
  const QString none = Utf8(requests::KeyOf(requests::Rotations(), solutions::RotationMethod::None));
  if (!whyNot && rotation_->currentData() == none) whyNot = Utf8(presentation::kBootstrapNeedsRotation);
  bootstrapFields_->SetAvailable(whyNot.value_or(QString()));
}

// Keeps the correlations in step with the pane's text. A printout that holds its own correlations
// fills the field from the same text. When the next text holds none, correlations that came with
// the earlier pattern are cleared, as they describe other factors, while those given separately
// stay.
void CompareWnd::takeCorrelationsOf(SolutionPane& pane) {
  CorrelationsField& phi = &pane == paneA_ ? *phiA_ : *phiB_;
  const QByteArray& text = pane.Text();
  if (solutions::PrintoutHoldsCorrelations(std::string_view(text.constData(), static_cast<std::size_t>(text.size())))) {
    phi.LoadWithPattern(text, pane.Source());
  } else if (phi.CameWithPattern()) {
    phi.Clear();
  }
}

bool CompareWnd::Comparing() const { return run_->Running(); }

// Fills the form for a rotated comparison but does not start it. A running comparison is cancelled
// first, so that its result does not appear over the new inputs. Only settings shown in line edits
// are taken from the given texts; other keys are passed over, and the rotation is set to
// Procrustes at the end whatever they say.
void CompareWnd::ShowRotatedPair(const QByteArray& textA, const QString& sourceA, const QByteArray& textB,
                                 const QString& sourceB, const QString& subjectsA, const QString& subjectsB,
                                 const requests::RequestTexts& settings) {
  CancelComparison();
  paneA_->Load(textA, sourceA);
  paneB_->Load(textB, sourceB);
  subjectsA_->setText(subjectsA);
  subjectsB_->setText(subjectsB);
  for (const auto& [key, text] : settings) {
    if (auto* field = qobject_cast<QLineEdit*>(FieldWithKey(settingsFields_, key))) field->setText(Utf8(text));
  }
  SelectChoice(*rotation_, requests::KeyOf(requests::Rotations(), solutions::RotationMethod::Procrustes));
}

// Opens the dialog without waiting for it: the solution arrives later through the factored signal.
// The dialog deletes itself on closing, so the returned pointer must not be kept beyond that.
FactorDataDialog* CompareWnd::OpenDataDialog(SolutionPane& pane) {
  auto* dialog = new FactorDataDialog(FactorDataDialog::Groups::One, services_.chooseDataFile, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &FactorDataDialog::factored, this, [this, &pane](const std::shared_ptr<const FactoredData>& data) {
    const factoring::GroupSolution& group = data->groups.front();
    CancelComparison();
    loadingData_ = true;
    // Set before the pane is loaded, because the pane's change already runs followBootstrap, which
    // reads this data.
    dataOf(pane) = {data, 0};
    const QString source = Utf8(group.pattern.source);
    pane.Load(QByteArray::fromStdString(reports::LoadingMatrixCsvText(reports::NamedPattern(group))), source);
    CorrelationsField& phi = &pane == paneA_ ? *phiA_ : *phiB_;
    if (group.phi) {
      // Named as the pane is: the field shows the file's name and the group, below the pattern's.
      const std::string phiText = reports::LoadingMatrixCsvText(reports::PhiAsMatrix(*group.phi));
      // The correlations go in after the pattern: the pane's change runs takeCorrelationsOf, which
      // could otherwise clear or replace them.
      phi.Load(QByteArray::fromStdString(phiText), source);
    } else {
      // A solution without correlations empties the field, so that those of an earlier solution
      // are not compared along with the new pattern.
      phi.Clear();
    }
    (&pane == paneA_ ? subjectsA_ : subjectsB_)->setText(QString::number(group.correlations.cases));
    loadingData_ = false;
    followBootstrap();
  });
  dialog->open();
  return dialog;
}

// Checks the panes, the correlations, the settings, the bootstrap fields and last whether A and B
// fit together. The first fault ends the attempt with its message, and apart from the last kind
// with the focus on the field to mend. Until all have passed nothing is started, and the result on
// screen stays.
void CompareWnd::Compare() {
  if (Comparing()) return;
  problem_->clear();
  for (SolutionPane* pane : {paneA_, paneB_}) {
    if (pane->Matrix()) continue;
    const QString name = pane == paneA_ ? QStringLiteral("Solution A") : QStringLiteral("Solution B");
    showProblem(pane->Text().isEmpty()
                    ? name + QStringLiteral(": paste, open or drop a matrix of loadings first.")
                    : name + QStringLiteral(": its text is not a matrix of loadings (see the problem under it)."),
                pane->TabChain().constFirst());
    return;
  }

  for (CorrelationsField* phi : {phiA_, phiB_}) {
    // An empty field is no fault: correlations are optional, and the job below takes them only
    // where they are given.
    if (!phi->HasFault()) continue;
    showProblem(QStringLiteral("Factor correlations of %1: their text is not a matrix of factor correlations (see "
                               "the problem beside them); clear them or give others.")
                    .arg(phi == phiA_ ? QLatin1Char('A') : QLatin1Char('B')),
                phi->TabChain().constFirst());
    return;
  }

  const requests::RequestTexts texts = FieldTexts(settingsFields_);
  const auto read = requests::ReadCompareRequest(texts, requests::Naming::Label);
  if (const auto* fault = std::get_if<requests::RequestFault>(&read)) {
    QWidget* field = FieldWithKey(settingsFields_, fault->key);
    showProblem(Utf8(fault->message), field);
    // The faulty entry is selected whole, so that typing replaces it. A choice box only gets the
    // focus.
    if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
    return;
  }

  const auto bootstrapRead = bootstrapFields_->Read();
  if (const auto* fault = std::get_if<requests::RequestFault>(&bootstrapRead)) {
    showProblem(Utf8(fault->message), bootstrapFields_->SelectFault(*fault));
    return;
  }

  ComparisonJob job;
  // Both std::get calls rely on the returns above: here neither reading can still hold a fault.
  const requests::CompareRequest& request = std::get<requests::CompareRequest>(read);
  const auto& bootstrap = std::get<requests::BootstrapRequest>(bootstrapRead);
  if (bootstrap.Asked()) {
    job.bootstrap = BootstrapJob{{dataA_, dataB_}, requests::SettingsFor(bootstrap, request), bootstrap.rowsFile};
  }
  job.settings = request.settings;
  job.oblique = request.method;
  if (const auto phi = phiA_->Correlations()) job.phiA = *phi;
  if (const auto phi = phiB_->Correlations()) job.phiB = *phi;
  try {
    // Both matrices can be dereferenced because the first loop returned for a pane without one.
    // Solutions that cannot be aligned are reported by an exception, which ends here as a message.
    job.solutions = solutions::AlignVariables(*paneA_->Matrix(), *paneB_->Matrix());
  } catch (const solutions::Error& error) {
    showProblem(QStringLiteral("A and B do not fit together: ") + Utf8(error.what()));
    return;
  }
  // Kept as typed at the start of the run, since SendPair passes this text on with a pair and the
  // field may have been edited by then.
  typedCutoff_ = texts.at("cutoff");
  // Must come before setRunning, which disables the inputs and moves the focus to the Cancel
  // button; afterwards the user's place would be lost.
  focusBeforeRun_ = focusWidget();
  setRunning(true);
  StartComparison(*run_, std::move(job));
}

void CompareWnd::CancelComparison() { run_->Cancel(); }

void CompareWnd::setRunning(bool running) {
  paneA_->SetInputEnabled(!running);
  paneB_->SetInputEnabled(!running);
  phiA_->SetInputEnabled(!running);
  phiB_->SetInputEnabled(!running);
  for (QWidget* control : settingsFields_ + QList<QWidget*>{compareButton_}) control->setEnabled(!running);
  bootstrapFields_->SetRunning(running);
  // The loop above enables fields without regard to the rotation, so the starts are settled after
  // it.
  if (!running) followRotation();
  cancelButton_->setEnabled(running);
  progress_->setVisible(running);
  progress_->setValue(0);
  stage_->setText(running ? QStringLiteral("Comparing\u2026") : QString());
  if (running) {
    cancelButton_->setFocus();
  } else if (focusBeforeRun_ && focusBeforeRun_->isEnabled() && focusBeforeRun_->isVisible()) {
    // The focus goes back to where it was when Compare was called, or to the Compare button if
    // that widget is now disabled or hidden. In the constructor's call nothing has been
    // remembered, and the focus is left alone.
    focusBeforeRun_->setFocus();
  } else if (focusBeforeRun_) {
    compareButton_->setFocus();
  }
}

void CompareWnd::showProblem(const QString& problem, QWidget* focus) {
  problem_->setText(problem);
  if (focus) focus->setFocus();
}

// Shows a result, or with null returns to the empty page. The models take the outcome first,
// because the row counts further down are read from them.
void CompareWnd::showOutcome(std::shared_ptr<const ComparisonOutcome> outcome) {
  outcome_ = std::move(outcome);
  matrixModel_->SetOutcome(outcome_);
  pairsModel_->SetOutcome(outcome_);
  variablesModel_->SetOutcome(outcome_);
  correlationsModel_->SetCorrelations(outcome_ ? outcome_->made.phiBCompared : std::nullopt);
  staleNote_->hide();
  resultPages_->setCurrentIndex(outcome_ ? 1 : 0);
  bootstrapView_->Show(outcome_ ? outcome_->bootstrap : nullptr);
  resultTabs_->setTabEnabled(1, bootstrapView_->Shown() != nullptr);
  // Without a bootstrap its tab is disabled, so the first tab is brought forward. With one, the
  // tab the user has open stays.
  if (!bootstrapView_->Shown()) resultTabs_->setCurrentIndex(0);
  for (QPushButton* button : {saveReportButton_, savePictureButton_, saveTableButton_, printButton_, sendButton_})
    button->setEnabled(outcome_ != nullptr);
  if (!outcome_) return;

  summary_->setText(ComparisonSummary(*outcome_));
  // Null when the comparison was made without rotation. The headings, the notes and the agreement
  // block below all turn on it.
  const solutions::RotatedComparison* rotated = outcome_->Rotated();
  pairsHeading_->setText(rotated ? QStringLiteral("Factor pairs by position after rotation")
                                 : QStringLiteral("Matched pairs"));
  pairsView_->setAccessibleName(pairsHeading_->text());
  matrixHeading_->setText(rotated ? QStringLiteral("Coefficient of congruence rc after rotation")
                                  : QStringLiteral("Coefficient of congruence rc"));
  matrixNote_->setText(QStringLiteral("Rows: factors of A; columns: factors of B. Blue negative, white 0, red "
                                      "positive; framed: ") +
                       (rotated ? QStringLiteral("factors paired by position.") : QStringLiteral("matched pairs.")));
  const QString unmatched = UnmatchedSummary(*outcome_);
  unmatched_->setText(unmatched);
  agreement_->setVisible(rotated != nullptr);
  if (rotated) {
    wholeCongruence_->setText(QStringLiteral("Whole-solution congruence: ") + WholeCongruenceText(*rotated));
    rootMeanSquare_->setText(QStringLiteral("Root mean square residual (RMSR): ") + RootMeanSquareText(*rotated));
    beyondOne_->setText(BeyondOneText(*rotated));
    beyondOne_->setVisible(!beyondOne_->text().isEmpty());
  }
  showCorrelations(outcome_->made);
  // The matrix shows up to eight factors of A whole; the results scroll to make room.
  const int shownFactors = std::min(matrixModel_->rowCount(), 8);
  // With a header 25 pixels high, rows of 30, a frame of 1 and twelve factors, eight rows count:
  // 25 + 30 × 8 + 2 × 1 + 2 = 269 pixels.
  matrixView_->setMinimumHeight(matrixView_->horizontalHeader()->sizeHint().height() +
                                matrixView_->verticalHeader()->defaultSectionSize() * shownFactors +
                                2 * matrixView_->frameWidth() + 2);
  for (QTableView* table : {pairsView_, variablesView_}) {
    table->resizeColumnsToContents();
    // A column of long names no wider than this at first (the user may widen it), so that the
    // figures beside it stay in sight.
    const int widest = table->fontMetrics().horizontalAdvance(QString(24, QLatin1Char('x')));
    for (int column = 0; column < table->model()->columnCount(); ++column) {
      if (table->columnWidth(column) > widest) table->setColumnWidth(column, widest);
    }
  }
  // The pairs table shows up to six pairs whole before the agreement below takes room; after
  // rotation it takes no more, and the table of the variables gets the rest.
  const int shownPairs = std::min(pairsModel_->rowCount(), 6);
  // Room for a horizontal scroll bar too, which many columns (the chance figures) bring.
  const int pairsHeight = pairsView_->horizontalHeader()->sizeHint().height() +
                          pairsView_->verticalHeader()->defaultSectionSize() * shownPairs +
                          pairsView_->horizontalScrollBar()->sizeHint().height() + 2 * pairsView_->frameWidth() + 2;
  pairsView_->setMinimumHeight(pairsHeight);
  // After rotation the least and greatest heights are equal, which fixes the table's height.
  // Without rotation the limit has to be lifted again, or the one from an earlier rotated result
  // would stay.
  pairsView_->setMaximumHeight(rotated ? pairsHeight : QWIDGETSIZE_MAX);
  // Gives the Send button and the keyboard a pair to start from; an empty table has no such index.
  if (pairsModel_->rowCount() > 0) pairsView_->setCurrentIndex(pairsModel_->index(0, 0));
  problem_->clear();
}

void CompareWnd::showCorrelations(const solutions::TwoSolutionComparison& made) {
  correlations_->setVisible(made.phiBCompared.has_value());
  if (!made.phiBCompared) return;
  correlationsHeading_->setText(made.Rotated()
                                    ? QStringLiteral("Factor correlations of rotated B")
                                    : QStringLiteral("Factor correlations of B's matched factors, in A's order"));
  correlationsView_->setAccessibleName(correlationsHeading_->text());
  correlationsView_->resizeColumnsToContents();
  // As tall as its rows, which are few.
  const int rows = correlationsModel_->rowCount();
  // Fixed and without a cap, unlike the matrix: every row is counted, so the table grows with the
  // number of factors.
  correlationsView_->setFixedHeight(correlationsView_->horizontalHeader()->sizeHint().height() +
                                    correlationsView_->verticalHeader()->defaultSectionSize() * rows +
                                    2 * correlationsView_->frameWidth() + 2);
  convergence_->setVisible(made.convergence.has_value());
  if (!made.convergence) return;
  convergence_->setText(ConvergenceText(*made.convergence));
  // Called for either ending, because the label is used again: a rotation that converged must not
  // keep the colour of one that did not.
  SetProblemColour(*convergence_, !made.convergence->converged);
}

void CompareWnd::markStale() {
  // The old result stays on screen and usable, with a note that the inputs have moved on;
  // showOutcome hides the note again.
  if (outcome_) staleNote_->show();
}

void CompareWnd::sendMatchedPair(int row) {
  if (!outcome_ || row < 0 || row >= pairsModel_->rowCount()) return;
  const solutions::MatchedPair& pair = pairsModel_->PairAt(row);
  SendPair(pair.a, pair.b, pair.reflected);
}

// Factors are counted from 0: fa 2 and fb 0 mean the third factor of A and the first of B. The
// request is made from the compared solutions in the outcome, not from the panes. A pair that
// cannot be sent gives its reason as a message, and pairSent is not emitted.
void CompareWnd::SendPair(std::size_t fa, std::size_t fb, bool reflect) {
  if (!outcome_) return;
  auto request = requests::RequestForPair(outcome_->Compared(), fa, fb, reflect, typedCutoff_);
  if (const auto* notSent = std::get_if<requests::PairNotSent>(&request)) {
    services_.showMessage(Utf8(notSent->reason));
    return;
  }
  emit pairSent(std::get<CalculationRequest>(request));
}

void CompareWnd::saveResults(SaveKind kind) {
  if (!outcome_) return;
  const reports::TableStyle tableStyle{.decimals = ChosenOf(*tableDecimals_, requests::TableDecimals())};
  // SaveResults gives back a path only when a file was written, so a cancelled dialog or an empty
  // file is not announced as saved.
  if (const auto saved = SaveResults<ComparisonOutcome>(services_, kind, SuggestedBase(*outcome_),
                                                        FormatsOf(kind, tableStyle), outcome_.get())) {
    tellSaved(kind, *saved);
  }
}

void CompareWnd::printReport() {
  if (!outcome_) {
    services_.showMessage(QStringLiteral("There is nothing to print yet: compare two solutions first."));
    return;
  }
  const std::unique_ptr<QTextDocument> document = ReportDocument(*outcome_, *pairsModel_, *variablesModel_);
  // The document is destroyed when this method returns, so the print service has to be done with
  // it before it returns.
  services_.print(*document);
}

bool CompareWnd::focusTakesReturn() const {
  const QWidget* focus = focusWidget();
  // These tables keep the Return key for themselves while they have the focus. In the matrix and
  // the pairs table, activating an item sends a pair, as connected in bindEvents.
  return focus == matrixView_ || focus == pairsView_ || focus == variablesView_;
}

}  // namespace tandelo::ui
