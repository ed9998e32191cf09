// Builds the Compare Groups window's controls: the list of groups, the settings with Compare
// and Cancel, and the results with their export buttons.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "requests/bootstrap_request.h"
#include "requests/groups_request.h"
#include "ui/groups/groups_wnd.h"
#include "ui/shared/bootstrap_fields.h"
#include "ui/shared/bootstrap_view.h"
#include "ui/shared/form_controls.h"
#include "ui/shared/form_palette.h"
#include "ui/shared/qt_text.h"
#include "ui/shared/request_fields.h"

namespace tandelo::ui {
namespace {

QTableWidget* MakeTable(QWidget* parent, const char* name, const QString& accessibleName) {
  auto* table = new QTableWidget(parent);
  table->setObjectName(QString::fromLatin1(name));
  table->setAccessibleName(accessibleName);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setTabKeyNavigation(false);
  return table;
}

}  // namespace

void GroupsWnd::buildForm() {
  setWindowTitle(QStringLiteral("Compare Groups"));
  setObjectName(QStringLiteral("GroupsWnd"));
  setPalette(FormPalette());
  setAutoFillBackground(true);

  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* top = new QWidget(central);
  inputs_ = new GroupInputs(services_.chooseFilesToOpen, services_.beep, top);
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
  placeOnScreen(QSize(1040, 820));
}

QWidget* GroupsWnd::buildSettings() {
  auto* box = new QWidget(this);
  target_ = new QComboBox(box);
  target_->setObjectName(QStringLiteral("target"));
  target_->setAccessibleName(QStringLiteral("Target"));
  target_->setToolTip(QStringLiteral("Every group is rotated toward the consensus of all groups, or toward one group"));
  const auto option = [](std::string_view key) { return *requests::FindRow(requests::GroupsOptions(), key); };
  cutoff_ = MakeField(box, "cutoff", DefaultText(option("cutoff")), QStringLiteral("Salience cut-off"),
                      QStringLiteral("Loadings at least this large in size are salient, for s (0 to .9999)"), 6);
  permutations_ = MakeField(box, "permutations", DefaultText(option("permutations")), QStringLiteral("Permutations"),
                            QStringLiteral("Random row orders of each group rotated toward the target, for the chance "
                                           "test after rotation; 0 for none"),
                            8);
  seed_ = MakeField(box, "seed", DefaultText(option("seed")), QStringLiteral("Seed"),
                    QStringLiteral("The same seed gives the same row orders, on any number of cores"), 8);
  flagThreshold_ = MakeField(box, "flagThreshold", DefaultText(option("flagThreshold")), QStringLiteral("Flag threshold"),
                             QStringLiteral("A cell is flagged when its rotated loading lies at least this far from "
                                            "the target's"),
                             6);
  takeDigitsOnly({permutations_, seed_}, requests::GroupsOptions(), [this](const QString& why) { showProblem(why); });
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
    settingsFields_ << field;  // the fields a request reads, by key
  };
  addRow(QStringLiteral("&Target:"), target_);
  addRow(QStringLiteral("Salience cut-&off:"), cutoff_);
  addRow(QStringLiteral("&Permutations:"), permutations_);
  addRow(QStringLiteral("S&eed:"), seed_);
  addRow(QStringLiteral("&Flag threshold:"), flagThreshold_);
  bootstrapFields_ = new BootstrapFields(requests::BootstrapOptions(), Qt::Vertical, box);
  takeDigitsOnly({bootstrapFields_->Field("bootstrap")}, requests::BootstrapOptions(),
                 [this](const QString& why) { showProblem(why); });
  grid->addWidget(bootstrapFields_, row++, 0, 1, 2);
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
  saveTableButton_ = MakeButton(results_, "saveGroupsTable", QStringLiteral("Save Table\u2026"),
                                QStringLiteral("Save a table for a paper"));
  saveTableButton_->setToolTip(QStringLiteral("Each group's rc and verdict, whole congruence and RMSR as an APA-style "
                                              "table: Word, OpenDocument, LaTeX, a web page or Markdown"));
  tableDecimals_ = MakeChoiceBox(results_, *requests::FindRow(requests::GroupsOptions(), "decimals"));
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
  bootstrapView_ = new BootstrapView(tabs_);
  tabs_->addTab(bootstrapView_, QStringLiteral("Bootstrap intervals"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(summary_, 1);
  buttons->addWidget(saveReportButton_);
  buttons->addWidget(savePictureButton_);
  auto* decimalsLabel = new QLabel(QStringLiteral("Decimals in tables:"), results_);
  decimalsLabel->setBuddy(tableDecimals_);
  buttons->addWidget(decimalsLabel);
  buttons->addWidget(tableDecimals_);
  buttons->addWidget(saveTableButton_);
  buttons->addWidget(printButton_);
  auto* layout = new QVBoxLayout(results_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(buttons);
  layout->addWidget(tabs_, 1);
  return results_;
}

}  // namespace tandelo::ui
