#include "ui/groups/groups_wnd.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>
#include <variant>

#include "engine/input_rules.h"
#include "reports/comparison_reports.h"
#include "reports/group_reports.h"
#include "reports/output_sink.h"
#include "solutions/cell_number.h"
#include "solutions/settings_texts.h"
#include "ui/groups/group_results.h"
#include "ui/shared/form_controls.h"
#include "ui/shared/form_palette.h"
#include "ui/shared/menu.h"
#include "ui/shared/cell_colours.h"

namespace tandelo::ui {
namespace {

QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QTableWidget* MakeTable(QWidget* parent, const char* name, const QString& accessibleName) {
  auto* table = new QTableWidget(parent);
  table->setObjectName(QString::fromLatin1(name));
  table->setAccessibleName(accessibleName);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setTabKeyNavigation(false);
  return table;
}

std::string Typed(const QLineEdit& field) { return field.text().toStdString(); }

}  // namespace

GroupsWnd::GroupsWnd(GroupsServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)), run_(new GroupsRun(this)) {
  buildForm();
  bindEvents();
  addMenuHandlers();
  setRunning(false);
  progress_->hide();
  showOutcome(nullptr);
}

GroupsWnd::~GroupsWnd() = default;

void GroupsWnd::buildForm() {
  setWindowTitle(QStringLiteral("Compare Groups"));
  setObjectName(QStringLiteral("GroupsWnd"));
  setPalette(FormPalette());
  setAutoFillBackground(true);
  tandelo::Menu().installOn(*this);

  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* top = new QWidget(central);
  inputs_ = new GroupInputs(services_.chooseFilesToOpen, top);
  auto* topLayout = new QHBoxLayout(top);
  topLayout->setContentsMargins(0, 0, 0, 0);
  topLayout->addWidget(inputs_, 3);
  topLayout->addWidget(buildSettings(), 2);

  auto* parts = new QSplitter(Qt::Vertical, central);
  parts->setChildrenCollapsible(false);
  parts->addWidget(top);
  parts->addWidget(buildResults());
  parts->setStretchFactor(0, 2);
  parts->setStretchFactor(1, 3);
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(parts);
  const QSize room = screen()->availableGeometry().size() - QSize(24, 48);
  resize(QSize(1040, 820).boundedTo(room));
}

QWidget* GroupsWnd::buildSettings() {
  auto* box = new QWidget(this);
  target_ = new QComboBox(box);
  target_->setObjectName(QStringLiteral("target"));
  target_->setAccessibleName(QStringLiteral("Target"));
  target_->setToolTip(QStringLiteral("Every group is rotated toward the consensus of all groups, or toward one group"));
  cutoff_ = MakeField(box, "cutoff", Utf8(std::string(kDefaultSalienceText)), QStringLiteral("Salience cut-off"),
                      QStringLiteral("Loadings at least this large in size are salient, for s (0 to .9999)"), 6);
  permutations_ = MakeField(box, "permutations", {}, QStringLiteral("Permutations"),
                            QStringLiteral("Random row orders of each group rotated toward the target, for the chance "
                                           "test after rotation; blank for none"),
                            8);
  seed_ = MakeField(box, "seed", QStringLiteral("1"), QStringLiteral("Seed"),
                    QStringLiteral("The same seed gives the same row orders, on any number of cores"), 8);
  flagThreshold_ = MakeField(box, "flagThreshold", QStringLiteral(".10"), QStringLiteral("Flag threshold"),
                             QStringLiteral("A cell is flagged when its rotated loading lies at least this far from "
                                            "the target's"),
                             6);
  compareButton_ = MakeButton(box, "compareGroups", QStringLiteral("Compare"), QStringLiteral("Compare the groups"));
  compareButton_->setDefault(true);
  cancelButton_ = MakeButton(box, "cancelGroups", QStringLiteral("Cancel"), QStringLiteral("Cancel the comparison"));
  progress_ = new QProgressBar(box);
  progress_->setObjectName(QStringLiteral("groupsProgress"));
  progress_->setAccessibleName(QStringLiteral("Progress of the comparison"));
  progress_->setRange(0, 1000);
  stage_ = new QLabel(box);
  stage_->setObjectName(QStringLiteral("groupsStage"));
  problem_ = new QLabel(box);
  problem_->setObjectName(QStringLiteral("groupsProblem"));
  problem_->setWordWrap(true);
  problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* grid = new QGridLayout(box);
  int row = 0;
  const auto addRow = [&](const QString& text, QWidget* field) {
    auto* label = new QLabel(text, box);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    ++row;
  };
  addRow(QStringLiteral("&Target:"), target_);
  addRow(QStringLiteral("Salience cut-&off:"), cutoff_);
  addRow(QStringLiteral("&Permutations:"), permutations_);
  addRow(QStringLiteral("S&eed:"), seed_);
  addRow(QStringLiteral("&Flag threshold:"), flagThreshold_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(compareButton_);
  buttons->addWidget(cancelButton_);
  buttons->addStretch(1);
  grid->addLayout(buttons, row++, 0, 1, 2);
  grid->addWidget(progress_, row++, 0, 1, 2);
  grid->addWidget(stage_, row++, 0, 1, 2);
  grid->addWidget(problem_, row++, 0, 1, 2);
  grid->setRowStretch(row, 1);
  refreshTargets();
  return box;
}

QWidget* GroupsWnd::buildResults() {
  results_ = new QWidget(this);
  summary_ = new QLabel(results_);
  summary_->setObjectName(QStringLiteral("groupsSummary"));
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  saveReportButton_ = MakeButton(results_, "saveGroupsReport", QStringLiteral("Save Report\u2026"),
                                 QStringLiteral("Save the report as CSV or JSON"));
  savePictureButton_ = MakeButton(results_, "saveGroupsPicture", QStringLiteral("Save Picture\u2026"),
                                  QStringLiteral("Save the coloured table as PNG or SVG"));
  printButton_ = MakeButton(results_, "printGroups", QStringLiteral("Print\u2026"), QStringLiteral("Print the results"));
  factorTable_ = MakeTable(results_, "factorTable", QStringLiteral("rc of each group and factor"));
  factorTable_->setToolTip(QStringLiteral("Double-click a group (or press Return) to open it against the target in "
                                          "Compare Solutions"));
  groupTable_ = MakeTable(results_, "groupTable", QStringLiteral("Each group against the target"));
  variableTable_ = MakeTable(results_, "variableTable", QStringLiteral("Congruence of each variable"));
  tabs_ = new QTabWidget(results_);
  tabs_->setObjectName(QStringLiteral("resultTabs"));
  tabs_->addTab(factorTable_, QStringLiteral("Factors"));
  tabs_->addTab(groupTable_, QStringLiteral("Groups"));
  tabs_->addTab(variableTable_, QStringLiteral("Variables"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(summary_, 1);
  buttons->addWidget(saveReportButton_);
  buttons->addWidget(savePictureButton_);
  buttons->addWidget(printButton_);
  auto* layout = new QVBoxLayout(results_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(buttons);
  layout->addWidget(tabs_, 1);
  return results_;
}

void GroupsWnd::bindEvents() {
  connect(compareButton_, &QPushButton::clicked, this, &GroupsWnd::Compare);
  connect(cancelButton_, &QPushButton::clicked, this, &GroupsWnd::CancelComparison);
  connect(inputs_, &GroupInputs::changed, this, &GroupsWnd::refreshTargets);
  connect(run_, &GroupsRun::progressed, this, [this](int permille, const QString& stage) {
    progress_->setValue(permille);
    stage_->setText(stage);
  });
  connect(run_, &GroupsRun::finished, this, [this](std::shared_ptr<const solutions::GroupComparison> outcome) {
    setRunning(false);
    showOutcome(std::move(outcome));
    emit comparisonShown();
  });
  connect(run_, &GroupsRun::failed, this, [this](const QString& problem) {
    setRunning(false);
    showProblem(QStringLiteral("The groups could not be compared: ") + problem);
  });
  connect(run_, &GroupsRun::cancelled, this, [this] {
    setRunning(false);
    showProblem(QStringLiteral("Comparison cancelled; the groups are as they were."));
  });
  for (QTableWidget* table : {factorTable_, groupTable_}) {
    connect(table, &QAbstractItemView::activated, this, [this](const QModelIndex& index) { SendGroup(index.row()); });
    connect(table->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, &GroupsWnd::SendGroup);
  }
  connect(saveReportButton_, &QPushButton::clicked, this, &GroupsWnd::saveReport);
  connect(savePictureButton_, &QPushButton::clicked, this, &GroupsWnd::savePicture);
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
  run_->Start(std::move(job));
}

void GroupsWnd::CancelComparison() {
  if (Comparing()) run_->Cancel();
}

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
  palette.setColor(QPalette::WindowText, ToQColor(presentation::kProblemRed));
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

void GroupsWnd::save(const QString& caption, const QString& filters, const std::vector<QString>& extensions,
                     const std::vector<QByteArray (*)(const solutions::GroupComparison&)>& writers) {
  if (!outcome_) return;
  QString chosenFilter;
  QString path = services_.chooseFileToSave(caption, QStringLiteral("groups.") + extensions.front(), filters,
                                            &chosenFilter);
  if (path.isEmpty()) return;
  std::size_t format = 0;
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (std::size_t f = 0; f < extensions.size(); ++f) {
    if (suffix == extensions[f] || (suffix.isEmpty() && chosenFilter.contains(QStringLiteral("*.") + extensions[f]))) {
      format = f;
    }
  }
  if (suffix.isEmpty()) path += QLatin1Char('.') + extensions[format];
  QSaveFile file(path);
  const QByteArray bytes = writers[format](*outcome_);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    services_.showMessage(QStringLiteral("Could not write ") + path + QStringLiteral(": ") + file.errorString());
  }
}

void GroupsWnd::saveReport() {
  save(QStringLiteral("Save Report"), QStringLiteral("CSV (*.csv);;JSON (*.json);;Text (*.txt)"),
       {QStringLiteral("csv"), QStringLiteral("json"), QStringLiteral("txt")},
       {&GroupsCsvBytes, &GroupsJsonBytes, &GroupsTextBytes});
}

void GroupsWnd::savePicture() {
  save(QStringLiteral("Save Picture"), QStringLiteral("PNG image (*.png);;SVG drawing (*.svg)"),
       {QStringLiteral("png"), QStringLiteral("svg")}, {&GroupsPngBytes, &GroupsSvgBytes});
}

void GroupsWnd::printReport() {
  if (!outcome_) return;
  QTextDocument document;
  FillReportDocument(document, *outcome_);
  services_.print(document);
}

void GroupsWnd::addMenuHandlers() {
  shell::Menu& menu = tandelo::Menu();
  menu.setEnablingHandler(*this, [this] { Event_EnableMenuItems(); });
  menu.addHandler(*this, QStringLiteral("ControlMenuItem"), [this] { return ControlMenuItem_Action(); });
  menu.addHandler(*this, QStringLiteral("DescriptionMenuItem"), [this] { return DescriptionMenuItem_Action(); });
  menu.addHandler(*this, QStringLiteral("Print"), [this] { return Print_Action(); });
}

void GroupsWnd::Event_EnableMenuItems() {
  tandelo::ControlMenuItem()->setEnabled(true);
  tandelo::DescriptionMenuItem()->setEnabled(true);
  tandelo::AboutMenuItem()->setEnabled(true);
  tandelo::CompareMenuItem()->setEnabled(true);
}

bool GroupsWnd::ControlMenuItem_Action() {
  emit mainWindowRequested();
  return false;
}

bool GroupsWnd::DescriptionMenuItem_Action() {
  emit descriptionRequested();
  return false;
}

bool GroupsWnd::Print_Action() {
  printReport();
  return true;
}

void GroupsWnd::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape && Comparing()) {
    CancelComparison();
    return;
  }
  const QWidget* focus = focusWidget();
  const bool inTables = focus == factorTable_ || focus == groupTable_ || focus == variableTable_ ||
                        focus == &inputs_->Table();
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && plain && !inTables) {
    Compare();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void GroupsWnd::closeEvent(QCloseEvent* event) {
  CancelComparison();
  QMainWindow::closeEvent(event);
}

}  // namespace tandelo::ui
