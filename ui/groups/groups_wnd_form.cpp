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

// Makes a read-only table in which a click selects the whole row. With editing off, a double-click
// or Return cannot open a cell editor and is free to activate the row. Tab key navigation is off
// so that Tab moves on to the next control instead of stepping through the cells.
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
  // This has to exist before buildSettings is called, because that ends in refreshTargets, which
  // asks inputs_ for the labels of the groups.
  inputs_ = new GroupInputs(services_.chooseFilesToOpen, services_.beep, top);
  auto* topLayout = new QHBoxLayout(top);
  topLayout->setContentsMargins(0, 0, 0, 0);
  topLayout->addWidget(inputs_, 3);
  topLayout->addWidget(buildSettings(), 2);

  auto* parts = new QSplitter(Qt::Vertical, central);
  parts->setChildrenCollapsible(false);
  parts->addWidget(top);
  parts->addWidget(buildResults());
  // Stretch factors apply to widgets already in the splitter, so they are set after both parts are
  // added; index 0 is the input half, index 1 the results.
  parts->setStretchFactor(0, 2);
  parts->setStretchFactor(1, 3);
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(parts);
  placeOnScreen(QSize(1040, 820));
}

QWidget* GroupsWnd::buildSettings() {
  auto* box = new QWidget(this);
  // Looks up an option's row by its key and dereferences it unchecked, so each key used here must
  // exist in GroupsOptions.
  const auto option = [](std::string_view key) -> const auto& {
    return *requests::FindRow(requests::GroupsOptions(), key);
  };
  // The consensus is the row's choice; refreshTargets adds each group.
  target_ = MakeChoiceBox(box, option("target"));
  cutoff_ = MakeNumberField(box, option("cutoff"), 6);
  permutations_ = MakeNumberField(box, option("permutations"), 8);
  seed_ = MakeNumberField(box, option("seed"), 8);
  flagThreshold_ = MakeNumberField(box, option("flagThreshold"), 6);
  // The message is shown without moving the focus, so the user can go on typing in the same field.
  // problem_ is created further down; the callback captures the window and reads the label only
  // when it is called.
  takeDigitsOnly({permutations_, seed_}, requests::GroupsOptions(), [this](const QString& why) { showProblem(why); });
  compareButton_ = MakeButton(box, "compareGroups", QStringLiteral("Compare"), QStringLiteral("Compare the groups"));
  compareButton_->setDefault(true);
  cancelButton_ = MakeButton(box, "cancelGroups", QStringLiteral("Cancel"), QStringLiteral("Cancel the comparison"));
  progress_ = new QProgressBar(box);
  progress_->setObjectName(QStringLiteral("groupsProgress"));
  progress_->setAccessibleName(QStringLiteral("Progress of the comparison"));
  // The bar counts in permille, the unit of GroupsPermille: a run that is 37.5 percent done stands
  // at 375.
  progress_->setRange(0, 1000);
  stage_ = new QLabel(box);
  stage_->setObjectName(QStringLiteral("groupsStage"));
  problem_ = new QLabel(box);
  problem_->setObjectName(QStringLiteral("groupsProblem"));
  problem_->setWordWrap(true);
  problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* grid = new QGridLayout(box);
  int row = 0;
  // Places a labelled field and registers it in settingsFields_, which is what makes Compare read
  // it and setRunning lock it. The option is found by the field's object name, so that name must
  // be the option's key. A field added to the grid by hand would be shown but neither read nor
  // locked.
  const auto addRow = [&](QWidget* field, char mnemonic) {
    grid->addWidget(MakeFieldLabel(box, option(field->objectName().toStdString()), field, mnemonic), row, 0);
    grid->addWidget(field, row, 1);
    ++row;
    settingsFields_ << field;  // the fields a request reads, by key
  };
  addRow(target_, 'T');
  addRow(cutoff_, 'o');
  addRow(permutations_, 'P');
  addRow(seed_, 'e');
  addRow(flagThreshold_, 'F');
  // These fields form a widget of their own outside settingsFields_, which is why Compare reads
  // them separately and setRunning locks them with a call of their own.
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
  // By now row is one past the last used row: five settings take 0 to 4, then the bootstrap
  // fields, buttons, bar, stage and problem take 5 to 9, so row is 10. Stretching that empty row
  // takes up the spare height and keeps the controls together at the top.
  grid->setRowStretch(row, 1);
  // Needs target_ and inputs_; with no groups yet it leaves the consensus selected.
  refreshTargets();
  return box;
}

// Builds the lower half under one parent, results_, so that showOutcome can enable or disable the
// whole pane with a single call.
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
  // The decimals belong to the group options but are not added to settingsFields_: Compare does
  // not read them and a run does not lock them. They affect what saveResults writes, not the
  // comparison.
  const auto& decimalsRow = *requests::FindRow(requests::GroupsOptions(), "decimals");
  tableDecimals_ = MakeChoiceBox(results_, decimalsRow);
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
  // showOutcome finds this tab through indexOf, so the tabs can be reordered without changing it,
  // but the view must stay a direct page of tabs_.
  tabs_->addTab(bootstrapView_, QStringLiteral("Bootstrap intervals"));

  auto* buttons = new QHBoxLayout;
  // The stretch gives the summary the spare width, so its text wraps in what is left beside the
  // buttons.
  buttons->addWidget(summary_, 1);
  buttons->addWidget(saveReportButton_);
  buttons->addWidget(savePictureButton_);
  buttons->addWidget(MakeFieldLabel(results_, decimalsRow, tableDecimals_));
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
