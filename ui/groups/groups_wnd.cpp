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
#include "reports/output_sink.h"
#include "solutions/cell_number.h"
#include "solutions/settings_texts.h"
#include "ui/groups/group_report_document.h"
#include "ui/groups/group_report_files.h"
#include "ui/groups/group_result_texts.h"
#include "ui/groups/group_tables.h"
#include "ui/shared/menu.h"
#include "ui/shared/qt_text.h"
#include "ui/shared/run_display.h"

namespace tandelo::ui {
namespace {

std::string Typed(const QLineEdit& field) { return field.text().toStdString(); }

}  // namespace

WindowServices DesktopGroupsServices() {
  return DesktopServices({QStringLiteral("Tandelo group comparison"), QStringLiteral("Print Group Comparison")});
}

GroupsWnd::GroupsWnd(WindowServices services, QWidget* parent)
    : ComparisonWindow(std::move(services), tandelo::CompareMenuItem, parent) {
  buildForm();
  bindEvents();
  setRunning(false);
  progress_->hide();
  showOutcome(nullptr);
}

GroupsWnd::~GroupsWnd() = default;

void GroupsWnd::bindEvents() {
  connect(compareButton_, &QPushButton::clicked, this, &GroupsWnd::Compare);
  connect(cancelButton_, &QPushButton::clicked, this, &GroupsWnd::CancelComparison);
  connect(inputs_, &GroupInputs::changed, this, &GroupsWnd::refreshTargets);
  run_ = std::make_unique<GroupsRun>(
      *this, ListenersFor<GroupsRunResult>(
                 {.progress = progress_,
                  .stage = stage_,
                  .setRunning = [this](bool running) { setRunning(running); },
                  .showProblem = [this](const QString& problem) { showProblem(problem); },
                  .failedPrefix = QStringLiteral("The groups could not be compared: "),
                  .cancelledText = QStringLiteral("Comparison cancelled; the groups are as they were.")},
                 [this](const GroupsRunResult& result) {
                   showOutcome(result.outcome);
                   emit comparisonShown();
                 }));
  for (QTableWidget* table : {factorTable_, groupTable_}) {
    connect(table, &QAbstractItemView::activated, this, [this](const QModelIndex& index) { SendGroup(index.row()); });
    connect(table->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, &GroupsWnd::SendGroup);
  }
  connect(saveReportButton_, &QPushButton::clicked, this, [this] { saveResults(SaveKind::Report); });
  connect(savePictureButton_, &QPushButton::clicked, this, [this] { saveResults(SaveKind::Picture); });
  connect(printButton_, &QPushButton::clicked, this, &GroupsWnd::printReport);
}

void GroupsWnd::refreshTargets() {
  const QString chosen = target_->currentIndex() > 0 ? target_->currentText() : QString();
  target_->clear();
  target_->addItem(QStringLiteral("Consensus of all groups"));
  target_->addItems(inputs_->Labels());
  const int again = chosen.isEmpty() ? -1 : target_->findText(chosen);
  target_->setCurrentIndex(again > 0 ? again : 0);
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
    if (entry.matrix) continue;
    showProblem(entry.label + QStringLiteral(": its text is not a matrix of loadings: ") + entry.fault,
                &inputs_->Table());
    return;
  }

  const std::string salience = Typed(*cutoff_);
  const solutions::SettingsNames names{.subjectsA = "Subjects", .subjectsB = "Subjects",
                                       .cutoff = "Salience cut-off", .permutations = "Permutations", .seed = "Seed"};
  const auto read = solutions::ReadCompareSettings({.cutoff = salience, .permutations = Typed(*permutations_),
                                                    .seed = Typed(*seed_)}, names);
  if (const auto* fault = std::get_if<solutions::SettingsFault>(&read)) {
    QLineEdit* field = fault->field == solutions::SettingsField::Cutoff         ? cutoff_
                       : fault->field == solutions::SettingsField::Permutations ? permutations_
                                                                                : seed_;
    showProblem(Utf8(fault->message), field);
    field->selectAll();
    return;
  }
  const auto threshold = solutions::ReadCellNumber(Typed(*flagThreshold_), /*commaIsDecimal=*/true);
  if (!threshold || !std::isfinite(*threshold) || *threshold < 0.0) {
    showProblem(QStringLiteral("Flag threshold: give a number of 0 or more, such as .10."), flagThreshold_);
    flagThreshold_->selectAll();
    return;
  }

  GroupsJob job;
  const auto& settings = std::get<solutions::CompareSettings>(read);
  job.settings.cutoff = settings.cutoff;
  job.settings.permutations = settings.permutations;
  job.settings.seed = settings.seed;
  job.settings.flagThreshold = *threshold;
  job.settings.target = target_->currentIndex() > 0 ? target_->currentText().toStdString() : std::string();
  for (const GroupEntry& entry : entries) {
    const auto subjects = solutions::ReadCompareSettings({.subjectsA = entry.subjects.toStdString()},
                                                         {.subjectsA = "Subjects", .subjectsB = "Subjects",
                                                          .cutoff = "", .permutations = "", .seed = ""});
    if (const auto* fault = std::get_if<solutions::SettingsFault>(&subjects)) {
      showProblem(entry.label + QStringLiteral(": ") + Utf8(fault->message), &inputs_->Table());
      return;
    }
    job.groups.push_back({entry.label.toStdString(), *entry.matrix,
                          std::get<solutions::CompareSettings>(subjects).sizes.subjects1});
  }
  compared_ = entries;
  setRunning(true);
  progress_->setValue(0);
  progress_->show();
  StartGroupsComparison(*run_, std::move(job));
}

void GroupsWnd::CancelComparison() { run_->Cancel(); }

void GroupsWnd::setRunning(bool running) {
  compareButton_->setEnabled(!running);
  cancelButton_->setEnabled(running);
  inputs_->SetInputEnabled(!running);
  for (QWidget* field : std::initializer_list<QWidget*>{target_, cutoff_, permutations_, seed_, flagThreshold_}) {
    field->setEnabled(!running);
  }
  if (!running) {
    progress_->hide();
    stage_->clear();
  }
}

void GroupsWnd::showProblem(const QString& problem, QWidget* focus) {
  problem_->setText(problem);
  QPalette palette = problem_->palette();
  palette.setColor(QPalette::WindowText, QColor(0xb2, 0x18, 0x2b));
  problem_->setPalette(palette);
  if (focus) focus->setFocus();
}

void GroupsWnd::showOutcome(std::shared_ptr<const solutions::GroupComparison> outcome) {
  outcome_ = std::move(outcome);
  results_->setEnabled(outcome_ != nullptr);
  for (QPushButton* button : {saveReportButton_, savePictureButton_, printButton_}) button->setEnabled(outcome_ != nullptr);
  if (!outcome_) {
    summary_->setText(QStringLiteral("Add the groups' loadings, choose the target and press Compare."));
    for (QTableWidget* table : {factorTable_, groupTable_, variableTable_}) table->clear();
    return;
  }
  summary_->setText(SummaryText(*outcome_));
  ShowFactorTable(*factorTable_, *outcome_);
  ShowGroupTable(*groupTable_, *outcome_);
  ShowVariableTable(*variableTable_, *outcome_);
}

void GroupsWnd::SendGroup(int row) {
  if (!outcome_ || row < 0 || static_cast<std::size_t>(row) >= outcome_->groups.size() ||
      compared_.size() != outcome_->groups.size()) {
    return;
  }
  const GroupEntry& group = compared_[static_cast<std::size_t>(row)];
  GroupAgainstTarget pair{{}, {}, group.text, group.source, {}, group.subjects};
  if (outcome_->targetGroup) {
    const GroupEntry& target = compared_[*outcome_->targetGroup];
    pair.targetText = target.text;
    pair.targetSource = target.source;
    pair.targetSubjects = target.subjects;
  } else {
    // The consensus as a table of its own, with every digit.
    reports::StringSink sink;
    reports::OutputBuffer out(sink);
    reports::WriteLoadingMatrixCsv(outcome_->target, out);
    out.Finish();
    pair.targetText = QByteArray::fromStdString(sink.Text());
    pair.targetSource = QStringLiteral("consensus");
    if (outcome_->targetSubjects > 0) pair.targetSubjects = QString::number(outcome_->targetSubjects);
  }
  emit groupSent(pair);
}

void GroupsWnd::saveResults(SaveKind kind) {
  SaveResults(services_, kind, QStringLiteral("groups"), GroupFormatsOf(kind), outcome_.get());
}

void GroupsWnd::printReport() {
  if (!outcome_) return;
  QTextDocument document;
  FillReportDocument(document, *outcome_);
  services_.print(document);
}

bool GroupsWnd::focusTakesReturn() const {
  const QWidget* focus = focusWidget();
  return focus == factorTable_ || focus == groupTable_ || focus == variableTable_ || focus == &inputs_->Table();
}

}  // namespace tandelo::ui
