// Builds the Compare Solutions window's controls: the two panes, the settings with Compare
// and Cancel, and the results with their export buttons.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "engine/input_rules.h"
#include "requests/bootstrap_request.h"
#include "requests/compare_request.h"
#include "ui/compare/compare_wnd.h"
#include "ui/compare/correlations_field.h"
#include "ui/compare/correlations_model.h"
#include "ui/compare/matched_pairs_model.h"
#include "ui/compare/rc_cell_delegate.h"
#include "ui/compare/rc_matrix_model.h"
#include "ui/shared/result_style.h"
#include "ui/compare/solution_pane.h"
#include "ui/compare/variable_congruence_model.h"
#include "ui/shared/bootstrap_fields.h"
#include "ui/shared/bootstrap_view.h"
#include "ui/shared/form_controls.h"
#include "ui/shared/request_fields.h"
#include "ui/shared/form_palette.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {
namespace {

// Makes the tables of the result pages alike: read-only, one text line per row, named for lookup
// and for screen readers. The caller still sets the model, the selection rules and the column
// widths, and may override what is set here, as the rc matrix does with its row height. The parent
// owns the table.
QTableView* MakeTable(QWidget* parent, const char* name, const QString& accessibleName) {
  auto* table = new QTableView(parent);
  table->setObjectName(QString::fromLatin1(name));
  table->setAccessibleName(accessibleName);
  // No key or click opens an editor, whatever flags a model gives its cells, so the figures shown
  // stay those of the comparison.
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setTabKeyNavigation(false);  // Tab moves on to the next control; arrows move in the table
  // Fixed rows all take the default size set next: the view never measures their contents, and the
  // user can't drag them to another height.
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // With a font 16 pixels high a row is 24 pixels high, the 8 being shared above and below the
  // text.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
  // Long names cut in their middle, where names such as "Extraversion factor 1" and
  // "Extraversion factor 2" differ least, and those down the side in no more than a share of
  // the table, so that the figures stay in sight.
  table->setWordWrap(false);  // rows are one line high: a wrapped name would be cut at its end
  table->setTextElideMode(Qt::ElideMiddle);
  // The limit is 24 times the letter x in the table's own font, turned into pixels once, here. A
  // font set later would leave it as it is.
  table->verticalHeader()->setMaximumWidth(table->fontMetrics().horizontalAdvance(QString(24, QLatin1Char('x'))));
  return table;
}

// The content in a frameless area that scrolls when it is short of room.
QScrollArea* Scrolled(QWidget* content, const char* name, const QString& accessibleName) {
  // Made without a parent: the splitter that receives the area takes ownership of it, so a caller
  // has to place the result somewhere or delete it.
  auto* area = new QScrollArea;
  area->setObjectName(QString::fromLatin1(name));
  area->setAccessibleName(accessibleName);
  area->setFrameShape(QFrame::NoFrame);
  // The content is stretched to fill the area and scrolls only when the area is smaller than its
  // minimum size. Without this it would stay at its own size and leave the rest of the side blank.
  area->setWidgetResizable(true);
  // The area becomes the content's owner here. The content needs its layout before this call, or
  // it may not show, which is why buildResults fills both sides before it wraps them.
  area->setWidget(content);
  return area;
}

QLabel* MakeHeadingLabel(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  MakeHeading(*label);
  return label;
}

}  // namespace

// Builds from the outside in: the window's colours, the two panes with their correlations, then
// the settings below them and the results in the lower part. setTabChain reads the widgets made
// here through their members, so it can run only after this has returned.
void CompareWnd::buildForm() {
  setWindowTitle(QStringLiteral("Compare Solutions"));
  setObjectName(QStringLiteral("CompareWnd"));
  // First, so every control is made with these colours.
  setPalette(FormPalette());
  setAutoFillBackground(true);

  auto* central = new QWidget(this);
  setCentralWidget(central);

  auto* inputs = new QWidget(central);
  // The panes and the correlations fields get their file chooser from services_ and not from a
  // desktop dialog named here, so whoever makes the window decides how a file is picked.
  paneA_ = new SolutionPane(QStringLiteral("A"), services_.chooseFileToOpen, inputs);
  paneB_ = new SolutionPane(QStringLiteral("B"), services_.chooseFileToOpen, inputs);
  // A is the target of a rotation, which may leave loadings unspecified (NA).
  paneA_->AcceptUnspecifiedLoadings(true);
  phiA_ = new CorrelationsField(QStringLiteral("A"), services_.chooseFileToOpen, inputs);
  phiB_ = new CorrelationsField(QStringLiteral("B"), services_.chooseFileToOpen, inputs);
  auto* panes = new QSplitter(Qt::Horizontal, inputs);
  // Neither solution can be dragged down to nothing, which would hide inputs that still count in a
  // comparison.
  panes->setChildrenCollapsible(false);
  panes->setHandleWidth(16);
  // Each solution with its factor correlations below it.
  for (const auto& [pane, phi] : {std::pair<QWidget*, QWidget*>{paneA_, phiA_}, {paneB_, phiB_}}) {
    // The layout moves the pane and its field from inputs to this side widget, which owns them
    // from then on. A's side is added first and so stands on the left.
    auto* side = new QWidget(panes);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    // The pane takes the spare height, while the correlations field, added without a stretch,
    // keeps to the height it asks for.
    sideLayout->addWidget(pane, 1);
    sideLayout->addWidget(phi);
    panes->addWidget(side);
  }
  auto* inputsLayout = new QVBoxLayout(inputs);
  inputsLayout->setContentsMargins(0, 0, 0, 0);
  inputsLayout->addWidget(panes, 1);
  // buildSettings parents its box to the window, and adding it here hands it to inputs. It has no
  // stretch, so extra height goes to the panes above.
  inputsLayout->addWidget(buildSettings());

  auto* parts = new QSplitter(Qt::Vertical, central);
  parts->setChildrenCollapsible(false);
  parts->addWidget(inputs);
  parts->addWidget(buildResults());
  // The stretch factors weigh later resizing toward the results. The sizes set below decide only
  // how the height is shared at the start.
  parts->setStretchFactor(0, 2);
  parts->setStretchFactor(1, 3);
  parts->setHandleWidth(12);
  // 460 and 400 add up to the 860 asked for as the window's height. The handle and the margins
  // take some of that, and the splitter then fits both parts to what is left, so these act as
  // proportions more than as exact pixels.
  parts->setSizes({460, 400});

  auto* layout = new QVBoxLayout(central);
  layout->addWidget(parts);
  placeOnScreen(QSize(1120, 860));
}

// Makes each settings field from its row in CompareOptions, then lays the fields out and lists
// them in settingsFields_ in the same step, so what is on screen and what is read by key can't
// drift apart.
QWidget* CompareWnd::buildSettings() {
  auto* box = new QWidget(this);
  // The found row is used without a check, so each key written in this function has to exist in
  // CompareOptions. The spelled-out return type hands back a reference to the table's row; a plain
  // lambda would copy it.
  const auto row = [](std::string_view key) -> const auto& {
    return *requests::FindRow(requests::CompareOptions(), key);
  };
  subjectsA_ = MakeNumberField(box, row("subjectsA"), 6);
  subjectsB_ = MakeNumberField(box, row("subjectsB"), 6);
  cutoff_ = MakeNumberField(box, row("cutoff"), 5);
  rotation_ = MakeChoiceBox(box, row("rotation"));
  matrix_ = MakeChoiceBox(box, row("matrix"));
  permutations_ = MakeNumberField(box, row("permutations"), 8);
  seed_ = MakeNumberField(box, row("seed"), 8);
  starts_ = MakeNumberField(box, row("starts"), 6);
  // The digits rule covers the whole-number fields and reads their rows from the same table they
  // were built from. cutoff_ is not in the list, so a decimal point can be typed there as far as
  // this rule goes.
  takeDigitsOnly({subjectsA_, subjectsB_, starts_, permutations_, seed_}, requests::CompareOptions(),
                 [this](const QString& why) { showProblem(why); });
  // The signal tells only of later changes, so the direct call after it brings the starts field in
  // line with the choice the box opens with. rotation_ and starts_ must exist by then.
  // bootstrapFields_ is still null during that first call, so followRotation must not count on it
  // there.
  connect(rotation_, &QComboBox::currentIndexChanged, this, &CompareWnd::followRotation);
  followRotation();

  compareButton_ = MakeButton(box, "compare", QStringLiteral("Compare"), QStringLiteral("Compare"));
  // Qt lets Return press a default button only within a dialog. This window has a central widget
  // and is no dialog, so the flag by itself doesn't bring about the Return named in the tooltip.
  compareButton_->setDefault(true);
  compareButton_->setToolTip(QStringLiteral("Compare every factor of A with every factor of B (Return)"));
  cancelButton_ = MakeButton(box, "cancel", QStringLiteral("Cancel"), QStringLiteral("Cancel comparison"));
  cancelButton_->setToolTip(QStringLiteral("Stop the comparison (Escape)"));
  progress_ = new QProgressBar(box);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setAccessibleName(QStringLiteral("Comparison progress"));
  // The range must match the full scale of Permille in comparison_run.cpp. On a scale of 1000 with
  // a chance baseline and no rotation, all pairs done stands at 100 and half of the random orders
  // at 100 + 0.5 * 900 = 550.
  progress_->setRange(0, 1000);
  progress_->setTextVisible(false);
  stage_ = new QLabel(box);
  stage_->setObjectName(QStringLiteral("stage"));
  stage_->setAccessibleName(QStringLiteral("Comparison stage"));
  problem_ = new QLabel(box);
  problem_->setObjectName(QStringLiteral("problem"));
  problem_->setAccessibleName(QStringLiteral("Problem"));
  problem_->setWordWrap(true);
  // Lets the message be selected and copied, for instance to pass it on or search for it.
  problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  SetProblemColour(*problem_);

  // Each settings field in its place, on two lines so that the window fits a narrow screen,
  // and in the list the comparison reads by key, in the order of Tab.
  auto* samples = new QHBoxLayout;
  auto* method = new QHBoxLayout;
  // Places one field with its label and appends it to settingsFields_. The row is looked up again
  // by the field's object name, so that name must remain the option's key: a field renamed for
  // another purpose would no longer find its row.
  const auto add = [&](QHBoxLayout* line, QWidget* field, char mnemonic) {
    line->addWidget(MakeFieldLabel(box, row(field->objectName().toStdString()), field, mnemonic));
    line->addWidget(field);
    line->addSpacing(12);
    settingsFields_ << field;
  };
  // The order of these calls, not the order in which the fields were made, sets the order of Tab:
  // starts_ is made last but follows rotation_. The mnemonic letters differ from one another and
  // from the C and i of the result tabs, whatever their case; a letter used twice would no longer
  // lead straight to one field.
  add(samples, subjectsA_, 'A');
  add(samples, subjectsB_, 'B');
  add(samples, cutoff_, 'S');
  add(method, rotation_, 'R');
  add(method, starts_, 't');
  add(method, matrix_, 'm');
  add(method, permutations_, 'P');
  add(method, seed_, 'e');
  // The stretch at the end takes the spare width, so the fields stay together at the left in place
  // of spreading over a wide window.
  samples->addStretch(1);
  method->addStretch(1);
  // These fields have an option table of their own and stay out of settingsFields_; setTabChain
  // adds them after the settings by itself.
  bootstrapFields_ = new BootstrapFields(requests::CompareBootstrapOptions(), Qt::Horizontal, box);
  takeDigitsOnly({bootstrapFields_->Field("bootstrap"), bootstrapFields_->Field("threads")},
                 requests::CompareBootstrapOptions(), [this](const QString& why) { showProblem(why); });

  // A problem is told beside Compare, where the progress of a run shows: the two never show
  // at once, and the panes keep the line.
  auto* actions = new QHBoxLayout;
  actions->addWidget(compareButton_);
  actions->addWidget(cancelButton_);
  // progress_ and problem_ both have stretch 1. A hidden widget takes no room in a layout, so
  // whichever of the two is showing gets the whole free width.
  actions->addWidget(progress_, 1);
  actions->addWidget(stage_);
  actions->addWidget(problem_, 1);

  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 6, 0, 0);
  layout->addLayout(samples);
  layout->addLayout(method);
  layout->addWidget(bootstrapFields_);
  layout->addLayout(actions);
  return box;
}

// Stacks two pages: a hint at index 0 and the results at index 1. The results page has a heading
// line, the stale note and the tabs, whose first holds the matrix side and the pairs side, and
// whose second holds the bootstrap.
QWidget* CompareWnd::buildResults() {
  resultPages_ = new QStackedWidget(this);
  auto* empty = new QLabel(QStringLiteral("The results appear here after Compare: the rc of every pair of factors "
                                          "and the matched pairs.\nDouble-click a pair to show it in the main window."),
                           resultPages_);
  empty->setAlignment(Qt::AlignCenter);
  empty->setForegroundRole(QPalette::PlaceholderText);
  // The first page added to a stack becomes the current one, so the hint shows until the results
  // page is chosen. Adding the pages the other way round would open the window on empty tables.
  resultPages_->addWidget(empty);

  auto* page = new QWidget(resultPages_);
  resultPages_->addWidget(page);

  summary_ = new QLabel(page);
  summary_->setObjectName(QStringLiteral("summary"));
  summary_->setAccessibleName(QStringLiteral("What was compared"));
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  staleNote_ = new QLabel(QStringLiteral("The inputs have changed since: press Compare to update the results."),
                          page);
  staleNote_->setObjectName(QStringLiteral("staleNote"));
  SetProblemColour(*staleNote_);
  // Hidden explicitly, since a child widget otherwise appears together with its page, and the note
  // would then show before any input had changed.
  staleNote_->hide();
  saveReportButton_ = MakeButton(page, "saveReport", QStringLiteral("Save Report\u2026"),
                                 QStringLiteral("Save report as CSV or JSON"));
  savePictureButton_ = MakeButton(page, "savePicture", QStringLiteral("Save Picture\u2026"),
                                  QStringLiteral("Save rc matrix as PNG or SVG picture"));
  saveTableButton_ = MakeButton(page, "saveTable", QStringLiteral("Save Table\u2026"),
                                QStringLiteral("Save a table for a paper"));
  saveTableButton_->setToolTip(QStringLiteral("The loadings and indices as an APA-style table: Word, OpenDocument, "
                                              "LaTeX, a web page or Markdown"));
  // The same row makes the box here and its label further down. The box is kept out of
  // settingsFields_ because the decimals shape the saved table and not the comparison.
  const auto& decimalsRow = *requests::FindRow(requests::CompareOptions(), "decimals");
  tableDecimals_ = MakeChoiceBox(page, decimalsRow);
  printButton_ = MakeButton(page, "print", QStringLiteral("Print\u2026"), QStringLiteral("Print results"));
  printButton_->setToolTip(QStringLiteral("Print the results, or save them as PDF from the print dialog"));

  matrixHeading_ = MakeHeadingLabel(page, QStringLiteral("Coefficient of congruence rc"));
  // A view doesn't own its model, so the window does. The same holds for the models of the pairs,
  // the variables and the correlations.
  matrixModel_ = new RcMatrixModel(this);
  matrixView_ = MakeTable(page, "rcMatrix", QStringLiteral("Coefficient of congruence of every pair of factors"));
  matrixView_->setModel(matrixModel_);
  // The view doesn't take ownership of a delegate either; with the view as its parent it is
  // deleted along with it.
  matrixView_->setItemDelegate(new RcCellDelegate(matrixView_));
  matrixView_->setSelectionMode(QAbstractItemView::SingleSelection);
  matrixView_->setShowGrid(true);
  matrixView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Each column is as wide as "+1.00", a signed figure at the limit of rc, plus 28 pixels: a text
  // of 40 pixels gives a column of 68. Equal fixed columns keep the coloured cells in an even
  // grid.
  matrixView_->horizontalHeader()->setDefaultSectionSize(matrixView_->fontMetrics().horizontalAdvance(
                                                             QStringLiteral("+1.00")) + 28);
  // Replaces the row height MakeTable has set, giving 14 pixels beyond the font's height where the
  // other tables have 8, so it has to come after that call.
  matrixView_->verticalHeader()->setDefaultSectionSize(matrixView_->fontMetrics().height() + 14);
  matrixView_->setToolTip({});
  matrixNote_ = new QLabel(page);
  matrixNote_->setObjectName(QStringLiteral("matrixNote"));
  matrixNote_->setWordWrap(true);

  pairsHeading_ = MakeHeadingLabel(page, QStringLiteral("Matched pairs"));
  pairsModel_ = new MatchedPairsModel(this);
  pairsView_ = MakeTable(page, "pairs", QStringLiteral("Matched pairs"));
  pairsView_->setModel(pairsModel_);
  // A click anywhere in a row selects the whole row, and only one at a time, so a selection stands
  // for exactly one pair that can be sent to the main window.
  pairsView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  pairsView_->setSelectionMode(QAbstractItemView::SingleSelection);
  pairsView_->verticalHeader()->hide();
  // Column widths from the first rows: with hundreds of pairs the rest look alike.
  pairsView_->horizontalHeader()->setResizeContentsPrecision(100);
  unmatched_ = new QLabel(page);
  unmatched_->setObjectName(QStringLiteral("unmatched"));
  unmatched_->setAccessibleName(QStringLiteral("Unmatched factors"));
  unmatched_->setWordWrap(true);
  sendButton_ = MakeButton(page, "send", QStringLiteral("Show in Main Window"),
                           QStringLiteral("Show selected pair in main window"));
  sendButton_->setToolTip(QStringLiteral("Write the selected pair into the main window and calculate it there"));

  // The section's heading, figures, caution and table are all children of this one widget, so
  // showing or hiding it acts on them together.
  agreement_ = new QWidget(page);
  auto* agreementHeading = MakeHeadingLabel(agreement_, QStringLiteral("Agreement after rotation"));
  wholeCongruence_ = new QLabel(agreement_);
  wholeCongruence_->setObjectName(QStringLiteral("wholeCongruence"));
  wholeCongruence_->setAccessibleName(QStringLiteral("Whole-solution congruence"));
  wholeCongruence_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  rootMeanSquare_ = new QLabel(agreement_);
  rootMeanSquare_->setObjectName(QStringLiteral("rootMeanSquare"));
  rootMeanSquare_->setAccessibleName(QStringLiteral("Root mean square residual"));
  rootMeanSquare_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  beyondOne_ = new QLabel(agreement_);
  beyondOne_->setObjectName(QStringLiteral("beyondOne"));
  beyondOne_->setAccessibleName(QStringLiteral("Rotated loadings beyond plus or minus 1"));
  beyondOne_->setWordWrap(true);
  beyondOne_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  SetProblemColour(*beyondOne_);
  auto* caution = new QLabel(QStringLiteral("After rotation toward a target, congruence can be high even for "
                                            "unrelated data (Paunonen, 1997): read high values with care."),
                             agreement_);
  caution->setWordWrap(true);
  variablesModel_ = new VariableCongruenceModel(this);
  variablesView_ = MakeTable(agreement_, "variableCongruence", QStringLiteral("Congruence of each variable"));
  variablesView_->setModel(variablesModel_);
  variablesView_->verticalHeader()->hide();
  variablesView_->horizontalHeader()->setStretchLastSection(true);
  // At most 36 letters wide: the table needs little room, and the width it gives up goes to the
  // wrapped texts beside it. The last column stretches to fill what the table does get.
  variablesView_->setMaximumWidth(variablesView_->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 36);
  auto* agreementLayout = new QVBoxLayout(agreement_);
  agreementLayout->setContentsMargins(0, 8, 0, 0);
  agreementLayout->addWidget(agreementHeading);
  // The figures of the whole solutions beside the table of the variables, which so keeps the
  // height of the section.
  auto* wholeFigures = new QVBoxLayout;
  wholeFigures->addWidget(wholeCongruence_);
  wholeFigures->addWidget(rootMeanSquare_);
  wholeFigures->addWidget(beyondOne_);
  wholeFigures->addWidget(caution);
  // Keeps the figures at the top when the table beside them is taller.
  wholeFigures->addStretch(1);
  auto* eachVariable = new QVBoxLayout;
  eachVariable->addWidget(new QLabel(QStringLiteral("Congruence of each variable:"), agreement_));
  eachVariable->addWidget(variablesView_, 1);
  auto* agreementParts = new QHBoxLayout;
  // Only the figures have a stretch here, so extra width goes to them and the table's column isn't
  // padded with blank space beyond its maximum.
  agreementParts->addLayout(wholeFigures, 1);
  agreementParts->addLayout(eachVariable);
  agreementLayout->addLayout(agreementParts, 1);

  auto* heading = new QHBoxLayout;
  heading->addWidget(summary_, 1);
  heading->addWidget(saveReportButton_);
  heading->addWidget(savePictureButton_);
  heading->addWidget(MakeFieldLabel(page, decimalsRow, tableDecimals_));
  heading->addWidget(tableDecimals_);
  heading->addWidget(saveTableButton_);
  heading->addWidget(printButton_);

  auto* matrixSide = new QWidget(page);
  auto* matrixLayout = new QVBoxLayout(matrixSide);
  matrixLayout->setContentsMargins(0, 0, 0, 0);
  matrixLayout->addWidget(matrixHeading_);
  // The matrix takes the spare height of its side. The note and the factor correlations below it
  // are added without a stretch.
  matrixLayout->addWidget(matrixView_, 1);
  matrixLayout->addWidget(matrixNote_);
  matrixLayout->addWidget(buildCorrelations(matrixSide));

  auto* pairsSide = new QWidget(page);
  auto* pairsLayout = new QVBoxLayout(pairsSide);
  pairsLayout->setContentsMargins(0, 0, 0, 0);
  pairsLayout->addWidget(pairsHeading_);
  // The pairs and the agreement share spare height 3 to 2: of 500 pixels, about 300 and 200 as far
  // as their minimum sizes allow. While agreement_ is hidden the pairs get all of it.
  pairsLayout->addWidget(pairsView_, 3);
  auto* pairsFoot = new QHBoxLayout;
  pairsFoot->addWidget(unmatched_, 1);
  pairsFoot->addWidget(sendButton_);
  pairsLayout->addLayout(pairsFoot);
  pairsLayout->addWidget(agreement_, 2);

  // Each side keeps the height its tables need; where the window is short of it (a low
  // screen, factor correlations below the matrix) that side scrolls.
  auto* sides = new QSplitter(Qt::Horizontal, page);
  sides->setChildrenCollapsible(false);
  // Both sides must be filled by this point, because Scrolled hands each one to its scroll area as
  // it stands.
  sides->addWidget(Scrolled(matrixSide, "matrixSide", QStringLiteral("The rc matrix and factor correlations")));
  sides->addWidget(Scrolled(pairsSide, "pairsSide", QStringLiteral("The pairs and the agreement")));
  sides->setStretchFactor(0, 1);
  sides->setStretchFactor(1, 1);
  // Two halves of the 1120 pixels asked for as the window's width, fitted by the splitter to the
  // width it really gets.
  sides->setSizes({560, 560});

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(heading);
  // The heading and this note stand above the tabs and not inside one, so they stay in sight and
  // apply to the comparison and the bootstrap alike.
  layout->addWidget(staleNote_);
  resultTabs_ = new QTabWidget(page);
  resultTabs_->setObjectName(QStringLiteral("resultTabs"));
  resultTabs_->setAccessibleName(QStringLiteral("Results"));
  // The tab bar is a widget of its own, and it is what holds the keyboard focus, so it needs the
  // name as well as the tab widget around it.
  resultTabs_->tabBar()->setAccessibleName(QStringLiteral("Results"));
  resultTabs_->setDocumentMode(true);
  resultTabs_->addTab(sides, QStringLiteral("&Comparison"));
  bootstrapView_ = new BootstrapView(resultTabs_);
  resultTabs_->addTab(bootstrapView_, QStringLiteral("Bootstrap &intervals"));
  layout->addWidget(resultTabs_, 1);
  return resultPages_;
}

// B's factor correlations as compared (after the matching or the rotation), and how an
// oblique rotation ended.
QWidget* CompareWnd::buildCorrelations(QWidget* page) {
  // One widget around the heading, the table and the convergence text, so that they can be shown
  // or hidden as a whole below the rc matrix.
  correlations_ = new QWidget(page);
  correlationsHeading_ = MakeHeadingLabel(correlations_, QStringLiteral("Factor correlations of rotated B"));
  correlationsModel_ = new CorrelationsModel(this);
  correlationsView_ = MakeTable(correlations_, "correlations", QStringLiteral("Factor correlations of B"));
  correlationsView_->setModel(correlationsModel_);
  // Columns follow the widths of their headers and figures, and the user can't drag them; the rc
  // matrix above has equal columns instead.
  correlationsView_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  convergence_ = new QLabel(correlations_);
  convergence_->setObjectName(QStringLiteral("convergence"));
  convergence_->setAccessibleName(QStringLiteral("Convergence of the oblique rotation"));
  convergence_->setWordWrap(true);
  convergence_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(correlations_);
  layout->setContentsMargins(0, 8, 0, 0);
  layout->addWidget(correlationsHeading_);
  layout->addWidget(correlationsView_);
  layout->addWidget(convergence_);
  return correlations_;
}

void CompareWnd::setTabChain() {
  // Follows the screen from top to bottom: A with its correlations, B with its own, the settings,
  // the bootstrap, the buttons, then the results. Widgets that are disabled or hidden keep their
  // place and are passed over by Tab until they can take the focus. A control added to the form
  // needs a place here as well.
  const QList<QWidget*> chain = paneA_->TabChain() + phiA_->TabChain() + paneB_->TabChain() + phiB_->TabChain() +
                                settingsFields_ + bootstrapFields_->Fields() +
                                QList<QWidget*>{
                                    compareButton_, cancelButton_, saveReportButton_, savePictureButton_,
                                    saveTableButton_, printButton_, matrixView_, correlationsView_, pairsView_, sendButton_,
                                    variablesView_,
                                };
  // Qt links two widgets per call, so the list is walked in overlapping pairs: for a, b, c it
  // links a to b, then b to c. The calls have to run from front to back, as each one places its
  // second widget right after its first.
  for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace tandelo::ui
