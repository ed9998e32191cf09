/*
 * Gathers the listed groups and the typed settings into a job, has it compared in the background
 * and shows what comes back. Compare checks the input in stages and returns at the first fault, so
 * no run starts from a form it could not read. The listeners set in bindEvents lock and unlock the
 * form and pass the outcome to showOutcome. Saving, printing and SendGroup then work from stored
 * results rather than from the live group list. The handlers use the controls and run_ without
 * null checks, so buildForm and then bindEvents must come first.
 */
#include "ui/groups/groups_wnd.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <cmath>
#include <variant>

#include "reports/comparison_reports.h"
#include "requests/bootstrap_request.h"
#include "requests/compare_request.h"
#include "requests/choices.h"
#include "requests/groups_request.h"
#include "ui/groups/group_report_document.h"
#include "ui/groups/group_report_files.h"
#include "ui/groups/group_result_texts.h"
#include "ui/shared/bootstrap_fields.h"
#include "ui/shared/bootstrap_view.h"
#include "ui/shared/data_factoring_dialog.h"
#include "ui/shared/menu.h"
#include "ui/shared/qt_text.h"
#include "ui/shared/request_fields.h"
#include "ui/shared/result_style.h"
#include "ui/shared/result_table.h"
#include "presentation/bootstrap_texts.h"
#include "presentation/group_tables.h"
#include "ui/shared/run_display.h"

namespace tandelo::ui {

WindowServices DesktopGroupsServices() {
  return DesktopServices({QStringLiteral("Tandelo group comparison"), QStringLiteral("Print Group Comparison")});
}

// The parameter is moved into the base class, so the code here and in buildForm must use the
// services_ member. The order of the calls matters: bindEvents connects controls that buildForm
// makes, and Comparing() dereferences run_, which exists only after bindEvents.
GroupsWnd::GroupsWnd(WindowServices services, QWidget* parent)
    : ComparisonWindow(std::move(services), tandelo::CompareMenuItem, parent) {
  buildForm();
  bindEvents();
  setRunning(false);
  followBootstrap();
  progress_->hide();
  showOutcome(nullptr);
}

GroupsWnd::~GroupsWnd() = default;

void GroupsWnd::bindEvents() {
  connect(compareButton_, &QPushButton::clicked, this, &GroupsWnd::Compare);
  connect(cancelButton_, &QPushButton::clicked, this, &GroupsWnd::CancelComparison);
  connect(inputs_, &GroupInputs::changed, this, &GroupsWnd::refreshTargets);
  connect(inputs_, &GroupInputs::changed, this, &GroupsWnd::followBootstrap);
  connect(inputs_, &GroupInputs::dataRequested, this, &GroupsWnd::OpenDataDialog);
  // The listeners take the pointers progress_ and stage_ as they are now, so both widgets must
  // already have been built.
  run_ = std::make_unique<GroupsRun>(
      *this, ListenersFor<GroupsRunResult>(
                 {.progress = progress_,
                  .stage = stage_,
                  .setRunning = [this](bool running) { setRunning(running); },
                  .showProblem = [this](const QString& problem) { showProblem(problem); },
                  .failedPrefix = QStringLiteral("The groups could not be compared: "),
                  .cancelledText = QStringLiteral("Comparison cancelled; the groups are as they were.")},
                 [this](const GroupsRunResult& result) {
                   // The outcome is stored before the signal goes out, so a receiver that calls
                   // Outcome() or OutcomeBootstrap() gets the new results.
                   showOutcome(result.outcome, result.bootstrap);
                   emit comparisonShown();
                 }));
  // The variable table is left out because SendGroup takes a row number as a group's index, and
  // that table's rows are variables.
  for (QTableWidget* table : {factorTable_, groupTable_}) {
    connect(table, &QAbstractItemView::activated, this, [this](const QModelIndex& index) { SendGroup(index.row()); });
    connect(table->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, &GroupsWnd::SendGroup);
  }
  connect(saveReportButton_, &QPushButton::clicked, this, [this] { saveResults(SaveKind::Report); });
  connect(savePictureButton_, &QPushButton::clicked, this, [this] { saveResults(SaveKind::Picture); });
  connect(saveTableButton_, &QPushButton::clicked, this, [this] { saveResults(SaveKind::Table); });
  connect(printButton_, &QPushButton::clicked, this, &GroupsWnd::printReport);
}

// Rebuilds the target list whenever the groups change and keeps the user's choice by its text,
// since indexes shift. With the consensus at 0 and groups A, B, C, a chosen B sits at 2; once A is
// removed it is found again at 1. If B itself is removed or relabelled, findText gives -1 and the
// choice falls back to the consensus at 0.
void GroupsWnd::refreshTargets() {
  // The row's own choice (the consensus) first, then each group by its label.
  const requests::OptionRow<requests::GroupsRequest>& row = *requests::FindRow(requests::GroupsOptions(), "target");
  const QString chosen = target_->currentIndex() > 0 ? target_->currentText() : QString();
  target_->clear();
  for (const requests::ChoiceText& choice : row.choices) target_->addItem(Utf8(choice.label), Utf8(choice.key));
  for (const QString& label : inputs_->Labels()) target_->addItem(label, label);
  const int again = chosen.isEmpty() ? -1 : target_->findText(chosen);
  target_->setCurrentIndex(again > 0 ? again : 0);
}

// Passes on the reason why no bootstrap is possible, or an empty text when WhyNoBootstrap finds
// none. An empty list is answered here, before that function is asked.
void GroupsWnd::followBootstrap() {
  std::vector<DataGroup> groups;
  for (const GroupEntry& entry : inputs_->Entries()) groups.push_back(entry.data);
  bootstrapFields_->SetAvailable(groups.empty() ? Utf8(presentation::kBootstrapNeedsData)
                                                : WhyNoBootstrap(groups).value_or(QString()));
}

void GroupsWnd::Compare() {
  if (Comparing()) return;
  problem_->clear();
  const std::vector<GroupEntry>& entries = inputs_->Entries();
  if (entries.size() < 2) {
    showProblem(QStringLiteral("Add at least two groups: paste, open or drop their loadings."),
                inputs_->TabChain().constFirst());
    return;
  }
  for (const GroupEntry& entry : entries) {
    // The job below dereferences each entry's matrix, so an entry whose text could not be read as
    // one has to end the attempt here.
    if (entry.matrix) continue;
    showProblem(entry.label + QStringLiteral(": its text is not a matrix of loadings: ") + entry.fault,
                &inputs_->Table());
    return;
  }

  const requests::RequestTexts texts = FieldTexts(settingsFields_);
  std::vector<requests::GroupTexts> groupTexts;
  for (const GroupEntry& entry : entries) groupTexts.push_back({entry.label.toStdString(), entry.subjects.toStdString()});
  const auto read = requests::ReadGroupsRequest(texts, groupTexts, requests::Naming::Label);
  if (const auto* fault = std::get_if<requests::RequestFault>(&read)) {
    // A fault names the key of its option. Where no settings field has that key, the focus goes to
    // the table of groups instead.
    QWidget* field = FieldWithKey(settingsFields_, fault->key);
    showProblem(Utf8(fault->message), field ? field : &inputs_->Table());
    // Selecting the whole text lets the next keystroke replace the faulty value; the target's
    // choice box is no line edit and is just focused.
    if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
    return;
  }

  const auto bootstrapRead = bootstrapFields_->Read();
  if (const auto* fault = std::get_if<requests::RequestFault>(&bootstrapRead)) {
    showProblem(Utf8(fault->message), bootstrapFields_->SelectFault(*fault));
    return;
  }

  GroupsJob job;
  const requests::GroupsRequest& request = std::get<requests::GroupsRequest>(read);
  job.settings = request.settings;
  // std::get cannot throw here, since both reads have already been tested for a fault and returned
  // on one.
  if (const auto& bootstrap = std::get<requests::BootstrapRequest>(bootstrapRead); bootstrap.Asked()) {
    job.bootstrap = BootstrapJob{{}, requests::SettingsFor(bootstrap, request), bootstrap.rowsFile};
    for (const GroupEntry& entry : entries) job.bootstrap->groups.push_back(entry.data);
  }
  // Labels and subject numbers come from the request and matrices from the list. They are paired
  // by index, which relies on groupTexts having been filled in the order of entries.
  for (std::size_t g = 0; g < entries.size(); ++g) {
    job.groups.push_back({request.labels[g], *entries[g].matrix, request.subjects[g]});
  }
  compared_ = entries;
  comparedSettings_ = texts;
  setRunning(true);
  // The bar still holds the value of the run before, so it is set back to 0 before it is shown.
  progress_->setValue(0);
  progress_->show();
  StartGroupsComparison(*run_, std::move(job));
}

// The controls are not touched here; unlocking them is left to the setRunning listener given to
// the run.
void GroupsWnd::CancelComparison() { run_->Cancel(); }

// open() returns at once, so the dialog lives on the heap and deletes itself when closed. The
// returned pointer must not be used after that.
FactorDataDialog* GroupsWnd::OpenDataDialog() {
  auto* dialog = new FactorDataDialog(FactorDataDialog::Groups::Many, services_.chooseDataFile, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &FactorDataDialog::factored, this,
          [this](const std::shared_ptr<const FactoredData>& data) { inputs_->AddFactored(data); });
  dialog->open();
  return dialog;
}

// Locks what a run was started from and leaves Cancel as the way out. Showing the bar is left to
// Compare, but hiding it happens here, so every end of a run tidies up alike. The problem text is
// left alone, so a message stays readable after the form is unlocked.
void GroupsWnd::setRunning(bool running) {
  compareButton_->setEnabled(!running);
  cancelButton_->setEnabled(running);
  inputs_->SetInputEnabled(!running);
  for (QWidget* field : settingsFields_) {
    field->setEnabled(!running);
  }
  bootstrapFields_->SetRunning(running);
  if (!running) {
    progress_->hide();
    stage_->clear();
  }
}

void GroupsWnd::showProblem(const QString& problem, QWidget* focus) {
  problem_->setText(problem);
  SetProblemColour(*problem_);
  if (focus) focus->setFocus();
}

// Replaces both results together, so a run without a bootstrap also drops the intervals of the one
// before and disables their tab. A null outcome puts the window in its empty state, with the
// results pane and the export buttons disabled.
void GroupsWnd::showOutcome(std::shared_ptr<const solutions::GroupComparison> outcome,
                            std::shared_ptr<const solutions::Bootstrap> bootstrap) {
  outcome_ = std::move(outcome);
  bootstrap_ = std::move(bootstrap);
  bootstrapView_->Show(bootstrap_);
  tabs_->setTabEnabled(tabs_->indexOf(bootstrapView_), bootstrap_ != nullptr);
  results_->setEnabled(outcome_ != nullptr);
  for (QPushButton* button : {saveReportButton_, savePictureButton_, saveTableButton_, printButton_}) {
    button->setEnabled(outcome_ != nullptr);
  }
  if (!outcome_) {
    summary_->setText(QStringLiteral("Add the groups' loadings, choose the target and press Compare."));
    for (QTableWidget* table : {factorTable_, groupTable_, variableTable_}) table->clear();
    return;
  }
  summary_->setText(SummaryText(*outcome_));
  ShowResultTable(*factorTable_, presentation::FactorTableOf(*outcome_));
  ShowResultTable(*groupTable_, presentation::GroupsTableOf(*outcome_));
  ShowResultTable(*variableTable_, presentation::VariableTableOf(*outcome_));
}

// The row is used directly as an index into outcome_->groups and compared_, so the tables must
// keep their rows in group order. Rows out of range, or lists of different length, are ignored.
void GroupsWnd::SendGroup(int row) {
  if (!outcome_ || row < 0 || static_cast<std::size_t>(row) >= outcome_->groups.size() ||
      compared_.size() != outcome_->groups.size()) {
    return;
  }
  const GroupEntry& group = compared_[static_cast<std::size_t>(row)];
  // The values are given by position, so they must follow the field order of GroupAgainstTarget.
  // The blanks are the target's text, source and subjects and the settings, which are filled in
  // below.
  GroupAgainstTarget pair{{}, {}, group.text, group.source, {}, group.subjects, {}};
  // The run's settings that a comparison of two solutions has as well.
  for (const auto& [key, text] : comparedSettings_) {
    if (requests::FindRow(requests::CompareOptions(), key)) pair.settings.emplace(key, text);
  }
  // targetGroup is an index into the same list as the row: row 0 with targetGroup 2 sends the
  // first group against the third.
  if (outcome_->targetGroup) {
    const GroupEntry& target = compared_[*outcome_->targetGroup];
    pair.targetText = target.text;
    pair.targetSource = target.source;
    pair.targetSubjects = target.subjects;
  } else {
    // The consensus as a table of its own, with every digit.
    pair.targetText = QByteArray::fromStdString(reports::LoadingMatrixCsvText(outcome_->target));
    pair.targetSource = QStringLiteral("consensus");
    // Without a known number the text stays empty instead of becoming "0".
    if (outcome_->targetSubjects > 0) pair.targetSubjects = QString::number(outcome_->targetSubjects);
  }
  emit groupSent(pair);
}

void GroupsWnd::saveResults(SaveKind kind) {
  if (!outcome_) return;
  const SavedGroups results{*outcome_, bootstrap_.get()};
  // The decimals are read at the moment of saving, so changing them needs no new comparison.
  const reports::TableStyle tableStyle{.decimals = ChosenOf(*tableDecimals_, requests::TableDecimals())};
  if (const auto saved = SaveResults<SavedGroups>(services_, kind, QStringLiteral("groups"),
                                                  GroupFormatsOf(kind, tableStyle), &results)) {
    tellSaved(kind, *saved);
  }
}

// The document is a local that ends with this call, so the print service must have finished with
// it when it returns.
void GroupsWnd::printReport() {
  if (!outcome_) return;
  QTextDocument document;
  FillReportDocument(document, {*outcome_, bootstrap_.get()});
  services_.print(document);
}

bool GroupsWnd::focusTakesReturn() const {
  const QWidget* focus = focusWidget();
  return focus == factorTable_ || focus == groupTable_ || focus == variableTable_ || focus == &inputs_->Table();
}

}  // namespace tandelo::ui
