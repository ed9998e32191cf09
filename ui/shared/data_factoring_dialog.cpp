/*
 * Builds a form that turns a data file into factor solutions, with a parallel analysis on the way
 * if wanted. OpenFile fills the shared table, which unlocks the fields; RunParallelAnalysis and
 * Factor read the fields into a request and hand it with the table to a background run. The
 * listeners set up in the constructor bring progress, results and problems back to the widgets.
 * Running and idle states go through setRunning, and problems through showProblem, which also
 * returns the form to idle.
 */
#include "ui/shared/data_factoring_dialog.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <span>
#include <variant>

#include "data/data_files.h"
#include "data/data_selection.h"
#include "solutions/error.h"
#include "ui/shared/form_controls.h"
#include "ui/shared/form_palette.h"
#include "ui/shared/qt_text.h"
#include "ui/shared/request_fields.h"
#include "ui/shared/result_style.h"

namespace tandelo::ui {
namespace {

// Dereferences the search result unchecked, so `key` must be the key of a row in DataOptions.
const requests::OptionRow<requests::DataAnalysisRequest>& Row(std::string_view key) {
  return *requests::FindRow(requests::DataOptions(), key);
}

// The Alt letters of the fields by key. With the buttons' (&Open Data, &Parallel Analysis,
// Fac&tor, Ca&ncel, C&lose) no two in the dialog are the same key.
constexpr FieldLetter kFieldLetters[] = {
    {"variables", 'V'}, {"groupBy", 'c'}, {"groups", 'G'}, {"missing", 'M'},
    {"n", 's'},         {"factors", 'F'}, {"method", 'E'}, {"factorRotation", 'R'},
};

// A field's label as the form shows it: the words of its accessible name (its row's label), a
// colon and the field's Alt letter.
QLabel* LabelFor(QWidget* parent, QWidget* field) {
  const char letter = LetterOf(kFieldLetters, field->objectName().toStdString());
  return MakeFieldLabel(parent, field->accessibleName().toStdString(), field, letter);
}

}  // namespace

FactorDataDialog::FactorDataDialog(Groups groups, ChooseFile chooseFile, QWidget* parent)
    : QDialog(parent), groups_(groups), chooseFile_(std::move(chooseFile)) {
  // The result is emitted before accept() closes the dialog. A failed or cancelled run ends in
  // showProblem instead, so the dialog stays open with its fields as they were and the user can
  // try again.
  factoring_ = std::make_unique<BackgroundRun<FactoringResult>>(
      *this, BackgroundRun<FactoringResult>::Listeners{
                 .progressed = [this](int permille, const QString& stage) {
                   progress_->setValue(permille);
                   stage_->setText(stage);
                 },
                 .finished = [this](const FactoringResult& result) {
                   setRunning(false);
                   stage_->clear();
                   emit factored(result.outcome);
                   accept();
                 },
                 .failed = [this](const QString& problem) { showProblem(problem); },
                 .cancelled = [this] { showProblem(QStringLiteral("The factor analysis was cancelled.")); },
             });
  // Unlike the factoring, a finished parallel analysis leaves the dialog open: its outcome only
  // fills the scree tabs and suggests a number for the Factors field.
  parallelRun_ = std::make_unique<BackgroundRun<ParallelResult>>(
      *this, BackgroundRun<ParallelResult>::Listeners{
                 .progressed = [this](int permille, const QString& stage) {
                   progress_->setValue(permille);
                   stage_->setText(stage);
                 },
                 .finished = [this](const ParallelResult& result) {
                   setRunning(false);
                   showScrees(*result.outcome);
                 },
                 .failed = [this](const QString& problem) { showProblem(problem); },
                 .cancelled = [this] { showProblem(QStringLiteral("The parallel analysis was cancelled.")); },
             });
  buildForm();
  setAcceptDrops(true);
  // Must follow buildForm, whose widgets it switches. With no table read yet, it leaves the
  // fields, Parallel Analysis and Factor disabled, and Open Data and Close as the ways on.
  setRunning(false);
}

FactorDataDialog::~FactorDataDialog() = default;

QString FactorDataDialog::DataFileFilters() {
  return QStringLiteral("Data files (*.csv *.tsv *.txt *.sav *.zsav *.dta *.sas7bdat *.xpt);;All files (*)");
}

void FactorDataDialog::buildForm() {
  setWindowTitle(QStringLiteral("Factor Data"));
  setObjectName(QStringLiteral("FactorDataDialog"));
  // Setting the palette can call changeEvent, and through it drawScrees, before the tabs exist;
  // drawScrees returns early then because there is no outcome to draw.
  setPalette(FormPalette());
  setAutoFillBackground(true);

  openButton_ = MakeButton(this, "openData", QStringLiteral("&Open Data\u2026"), QStringLiteral("Open a data file"));
  openButton_->setToolTip(QStringLiteral("A delimited text with a header row of names, or an SPSS, Stata or SAS file; "
                                         "a file can be dropped here too"));
  reading_ = new QLabel(QStringLiteral("Open or drop a data file: one row per case, one column per variable."), this);
  reading_->setObjectName(QStringLiteral("dataRead"));
  reading_->setAccessibleName(QStringLiteral("Data read"));
  reading_->setWordWrap(true);
  reading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* file = new QHBoxLayout;
  file->addWidget(openButton_);
  file->addWidget(reading_, 1);

  screes_ = new QTabWidget(this);
  screes_->setObjectName(QStringLiteral("screes"));
  screes_->setAccessibleName(QStringLiteral("Parallel analysis"));
  screes_->setMinimumSize(420, 280);
  screes_->hide();

  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("dataProgress"));
  progress_->setAccessibleName(QStringLiteral("Analysis progress"));
  progress_->setRange(0, kRunPermille);
  progress_->setTextVisible(false);
  stage_ = new QLabel(this);
  stage_->setObjectName(QStringLiteral("dataStage"));
  stage_->setAccessibleName(QStringLiteral("Analysis stage"));
  stage_->setWordWrap(true);
  problem_ = new QLabel(this);
  problem_->setObjectName(QStringLiteral("dataProblem"));
  problem_->setAccessibleName(QStringLiteral("Problem"));
  problem_->setWordWrap(true);
  problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  SetProblemColour(*problem_);

  factorButton_ = MakeButton(this, "factorData", QStringLiteral("Fac&tor"), QStringLiteral("Factor the data"));
  factorButton_->setDefault(true);
  factorButton_->setToolTip(groups_ == Groups::Many ? QStringLiteral("Factor each group and add it to the groups")
                                                    : QStringLiteral("Factor the group and show its solution"));
  cancelButton_ = MakeButton(this, "cancelData", QStringLiteral("Ca&ncel"), QStringLiteral("Cancel the analysis"));
  closeButton_ = MakeButton(this, "closeData", QStringLiteral("C&lose"), QStringLiteral("Close"));
  auto* actions = new QHBoxLayout;
  actions->addWidget(progress_, 1);
  actions->addWidget(cancelButton_);
  actions->addSpacing(12);
  actions->addWidget(factorButton_);
  actions->addWidget(closeButton_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(file);
  // buildFields also creates groupBy_, factors_, parallelButton_ and the fields_ list, so it has
  // to run before the connections and the tab order below use them.
  layout->addWidget(buildFields());
  layout->addWidget(screes_, 1);
  layout->addWidget(stage_);
  layout->addWidget(problem_);
  layout->addLayout(actions);

  connect(openButton_, &QPushButton::clicked, this, &FactorDataDialog::ChooseAndOpenFile);
  connect(parallelButton_, &QPushButton::clicked, this, &FactorDataDialog::RunParallelAnalysis);
  connect(factorButton_, &QPushButton::clicked, this, &FactorDataDialog::Factor);
  connect(cancelButton_, &QPushButton::clicked, this, &FactorDataDialog::CancelRun);
  // Close goes through reject, so it stops a run just as Escape does.
  connect(closeButton_, &QPushButton::clicked, this, &FactorDataDialog::reject);
  connect(groupBy_, &QComboBox::currentIndexChanged, this, &FactorDataDialog::fillGroups);
  // An edit may have mended what the message complains of, so the message goes at once rather than
  // at the next run.
  OnAnyEdit(fields_, this, [this] { problem_->clear(); });

  // Tab follows the order of fields_, with Parallel Analysis put in right after Factors, because
  // the button stands beside that field but is not in the list. The loop after it carries on from
  // the last field to the tabs and the action buttons.
  QWidget* previous = openButton_;
  for (QWidget* next : fields_) {
    setTabOrder(previous, next);
    previous = next;
    if (next == factors_) {
      setTabOrder(previous, parallelButton_);
      previous = parallelButton_;
    }
  }
  for (QWidget* next : std::initializer_list<QWidget*>{screes_, cancelButton_, factorButton_, closeButton_}) {
    setTabOrder(previous, next);
    previous = next;
  }
}

QWidget* FactorDataDialog::buildFields() {
  auto* box = new QWidget(this);
  auto* form = new QFormLayout(box);
  form->setContentsMargins(0, 6, 0, 6);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

  groupBy_ = MakeChoiceBox(box, Row("groupBy"));  // fillColumns offers the table's columns
  groupBy_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // Both forms of this control carry the key "groups" as object name, so the rest of the dialog
  // handles them alike; fillGroups tells them apart by their type.
  if (groups_ == Groups::Many) {
    groupsField_ = MakeTextField(box, Row("groups"));
  } else {
    auto* pick = new QComboBox(box);
    pick->setObjectName(Utf8(Row("groups").key));
    // The singular replaces the row's label here, and LabelFor takes the visible label from this
    // name, so the form reads "Group" while the Alt letter still comes from the key "groups".
    pick->setAccessibleName(QStringLiteral("Group"));
    pick->setToolTip(QStringLiteral("The group whose cases are factored"));
    pick->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    groupsField_ = pick;
  }
  // The order of this list is the order of the form's rows and of the Tab key.
  fields_ << MakeTextField(box, Row("variables")) << groupBy_ << groupsField_ << MakeChoiceBox(box, Row("missing"));
  // A correlation matrix has no groups to compare: only a single solution is factored from one.
  if (groups_ == Groups::One) fields_ << MakeTextField(box, Row("n"));
  factors_ = MakeTextField(box, Row("factors"));
  fields_ << factors_ << MakeChoiceBox(box, Row("method")) << MakeChoiceBox(box, Row("factorRotation"));

  parallelButton_ =
      MakeButton(box, "parallelAnalysis", QStringLiteral("&Parallel Analysis"), QStringLiteral("Parallel analysis"));
  parallelButton_->setToolTip(QStringLiteral("Horn's parallel analysis of each group: the observed eigenvalues against "
                                             "those of random data; the suggested number goes into Factors"));
  for (QWidget* field : fields_) {
    if (field == factors_) {
      auto* line = new QHBoxLayout;
      line->addWidget(factors_);
      line->addWidget(parallelButton_);
      line->addStretch(1);
      // Wide enough for five digits and a margin of 16 pixels, which leaves the rest of the line
      // to the button.
      factors_->setMaximumWidth(factors_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
      form->addRow(LabelFor(box, field), line);
    } else {
      form->addRow(LabelFor(box, field), field);
    }
  }
  // No table is read at this point, so the lists get just their "(none)" and "(all cases)"
  // entries.
  fillColumns();
  return box;
}

void FactorDataDialog::fillColumns() {
  // Clearing the box and adding its first item both change the current index, and each change
  // would run fillGroups. The signals are held back, and fillGroups is called once at the end,
  // when the list is complete.
  const QSignalBlocker quiet(groupBy_);
  groupBy_->clear();
  // The choice is read from the item's data, not its text: empty data means no grouping, so a
  // column that is really named "(none)" can still be told from this entry.
  groupBy_->addItem(QStringLiteral("(none)"), QString());
  if (table_) {
    for (const data::DataColumn& column : table_->columns) groupBy_->addItem(Utf8(column.name), Utf8(column.name));
  }
  fillGroups();
}

void FactorDataDialog::fillGroups() {
  // Where the groups are typed as text the cast gives null, and there is no list to fill.
  auto* pick = qobject_cast<QComboBox*>(groupsField_);
  if (!pick) return;
  pick->clear();
  const QString column = groupBy_->currentData().toString();
  if (!table_ || column.isEmpty()) {
    pick->addItem(QStringLiteral("(all cases)"), QString());
    return;
  }
  // A column that cannot be split leaves the list empty, as it was cleared above; the problem is
  // shown and the focus goes to the grouping field.
  try {
    for (const data::CaseGroup& group : data::SplitIntoGroups(*table_, column.toStdString())) {
      pick->addItem(Utf8(group.label), Utf8(group.label));
    }
  } catch (const solutions::Error& error) {
    showProblem(Utf8(error.what()), "groupBy");
  }
}

void FactorDataDialog::ChooseAndOpenFile() {
  // Without a chooser the path is empty, which counts as nothing chosen.
  const QString path = chooseFile_ ? chooseFile_(QStringLiteral("Open Data"), DataFileFilters()) : QString();
  if (!path.isEmpty()) OpenFile(path);
}

void FactorDataDialog::OpenFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    showProblem(QFileInfo(path).fileName() + QStringLiteral(" could not be read: ") + file.errorString());
    return;
  }
  const QByteArray bytes = file.readAll();
  try {
    // The span looks into `bytes` without copying it, so `bytes` has to stay alive and unchanged
    // throughout the read.
    const std::span<const unsigned char> view(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                              static_cast<std::size_t>(bytes.size()));
    // table_ is assigned only after the read has succeeded. An exception skips the assignment, and
    // the earlier table, its columns and its screes all stay in use.
    table_ = std::make_shared<const data::DataTable>(data::ReadDataFile(view, path.toStdString()));
  } catch (const solutions::Error& error) {
    showProblem(Utf8(error.what()));
    return;
  }
  // The screes belong to the table just replaced. Resetting parallel_ as well keeps a later
  // palette change from drawing them again.
  parallel_.reset();
  screes_->clear();
  screes_->hide();
  problem_->clear();
  reading_->setText(DescribeTable(*table_, QFileInfo(path).fileName()));
  reading_->setToolTip(path);
  fillColumns();
  // Comes after table_ is set, since it enables the fields and the run buttons only when there is
  // a table.
  setRunning(false);
}

void FactorDataDialog::RunParallelAnalysis() {
  if (!table_) return;
  // The reader returns either a request or a fault; the fault's key names the field that
  // showProblem gives the focus to.
  auto read = requests::ReadParallelRequest(FieldTexts(fields_), requests::Naming::Label);
  if (const auto* fault = std::get_if<requests::RequestFault>(&read)) {
    showProblem(Utf8(fault->message), Utf8(fault->key));
    return;
  }
  problem_->clear();
  setRunning(true);
  // The run gets its own share of the table and its own copy of the request, so it depends neither
  // on table_ nor on the widgets while it works off the window's thread.
  parallelRun_->Start([table = table_, request = std::get<requests::ParallelRequest>(read)](
                          const solutions::ProgressCallback& progress) {
    return AnalyseInParallel(*table, request, progress);
  }, DataPermille, presentation::LongRun::Factoring);
}

void FactorDataDialog::Factor() {
  // The button is disabled without a table, but this method is public and can be called at such a
  // time; it then says what is needed.
  if (!table_) {
    showProblem(QStringLiteral("Open a data file first."), {});
    return;
  }
  auto read = requests::ReadDataAnalysisRequest(FieldTexts(fields_), requests::Naming::Label);
  if (const auto* fault = std::get_if<requests::RequestFault>(&read)) {
    showProblem(Utf8(fault->message), Utf8(fault->key));
    return;
  }
  problem_->clear();
  setRunning(true);
  factoring_->Start([table = table_, request = std::get<requests::DataAnalysisRequest>(read)](
                        const solutions::ProgressCallback& progress) { return FactorData(table, request, progress); },
                    DataPermille, presentation::LongRun::Factoring);
}

void FactorDataDialog::CancelRun() {
  // Both runs are told to stop without asking which one is active. reject also comes here when
  // neither is, so Cancel has to accept an idle run.
  factoring_->Cancel();
  parallelRun_->Cancel();
}

bool FactorDataDialog::Running() const { return factoring_->Running() || parallelRun_->Running(); }

// Fields and run buttons need both an idle dialog and a table. Before the first file,
// setRunning(false) enables Open Data but no field. During a run, opening and dropping files are
// off too, leaving Cancel and Close. The progress bar returns to 0 on each call, so a new run does
// not start from the last one's mark.
void FactorDataDialog::setRunning(bool running) {
  for (QWidget* field : fields_) field->setEnabled(!running && table_);
  openButton_->setEnabled(!running);
  parallelButton_->setEnabled(!running && table_);
  factorButton_->setEnabled(!running && table_);
  cancelButton_->setEnabled(running);
  setAcceptDrops(!running);
  progress_->setValue(0);
  progress_->setVisible(running);
}

void FactorDataDialog::showProblem(const QString& problem, const QString& key) {
  // Has to come before setFocus below, because a disabled field cannot take the focus. It is also
  // what ends the running state after a failed or cancelled run.
  setRunning(false);
  stage_->clear();
  problem_->setText(problem);
  if (QWidget* field = FieldWithKey(fields_, key.toStdString())) field->setFocus();
}

void FactorDataDialog::showScrees(const ParallelOutcome& outcome) {
  // Keeps a copy, because drawScrees needs the outcome again whenever the palette changes, long
  // after the run's result has been delivered.
  parallel_ = std::make_shared<const ParallelOutcome>(outcome);
  const std::size_t suggested = outcome.MostSuggested();
  // A suggestion of 0 leaves the Factors field as the user had it. With several groups the largest
  // suggestion is taken: 3 for one group and 5 for another put 5 in the field.
  if (suggested > 0) factors_->setText(QString::number(suggested));
  stage_->setText(outcome.analyses.size() > 1
                      ? QStringLiteral("Factors: %1, the most any group's parallel analysis suggests.").arg(suggested)
                      : QStringLiteral("Factors: %1, as the parallel analysis suggests.").arg(suggested));
  drawScrees();
  screes_->show();
  factors_->setFocus();  // the count just suggested, to keep or change
}

void FactorDataDialog::drawScrees() {
  if (!parallel_) return;
  // Read before clear(), which resets the index, so that a redraw comes back to the tab the user
  // was looking at.
  const int shown = screes_->currentIndex();
  screes_->clear();
  // The colours are written into the SVG text itself, so a change between light and dark means
  // making each picture anew.
  const presentation::ScreeColours colours =
      IsDarkPalette(palette()) ? presentation::DarkScreeColours() : presentation::LightScreeColours();
  for (std::size_t g = 0; g < parallel_->analyses.size(); ++g) {
    // Analyses and labels are matched by index, so labels must have an entry for each analysis.
    const presentation::ScreePicture picture =
        presentation::ScreePictureOf(ScreeOf(parallel_->analyses[g], parallel_->labels[g]));
    auto* view = new QSvgWidget(screes_);
    view->load(QByteArray::fromStdString(presentation::ScreePictureSvg(picture, colours)));
    // Keeps the picture's proportions when the tab is resized, instead of stretching it to fill
    // the page.
    view->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    view->setAccessibleName(Utf8(picture.title) + QStringLiteral(", ") + Utf8(picture.suggestion));
    const std::string& label = parallel_->labels[g];
    screes_->addTab(view, label.empty() ? QStringLiteral("All cases") : ShownAsItself(Utf8(label)));
  }
  // The index is -1 when no tab was open, and may be too large when the new analysis has fewer
  // groups: tab 2 of three is not restored among two, where the last index is 1.
  if (shown >= 0 && shown < screes_->count()) screes_->setCurrentIndex(shown);
}

void FactorDataDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) drawScrees();
}

void FactorDataDialog::reject() {
  // Stops the work before the dialog closes, so that a dismissed dialog does not go on to deliver
  // solutions.
  CancelRun();
  QDialog::reject();
}

void FactorDataDialog::dragEnterEvent(QDragEnterEvent* event) {
  // Only the presence of URLs is checked here; whether one is a local file is settled at the drop.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void FactorDataDialog::dropEvent(QDropEvent* event) {
  for (const QUrl& url : event->mimeData()->urls()) {
    // The first local file is opened and the others dropped with it are ignored, as the dialog
    // holds one table at a time.
    if (url.isLocalFile()) {
      OpenFile(url.toLocalFile());
      break;
    }
  }
  event->acceptProposedAction();
}

}  // namespace tandelo::ui
