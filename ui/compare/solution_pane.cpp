/*
 * Takes text for one solution from the clipboard, a file or a drop, parses it and shows the
 * outcome. Every such route ends in Load, which keeps the raw text, replaces the matrix or clears
 * it, switches the page and then emits the change signal. Input that never gets as far as Load,
 * such as an unreadable file, only raises a notice and leaves the earlier matrix and text
 * standing. The buttons, the shortcut and drops obey one input flag, while Load and OpenFile do
 * not test it themselves.
 */
#include "ui/compare/solution_pane.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QTextBlock>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "presentation/comparison_texts.h"
#include "solutions/input_error.h"
#include "solutions/target_matrix.h"
#include "ui/compare/comparison_summary.h"
#include "ui/compare/fault_text.h"
#include "ui/compare/loading_matrix_model.h"
#include "ui/compare/matrix_text.h"
#include "ui/shared/result_style.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {
namespace {

// The hint of an empty pane, in a dashed outline that shows where a file or a copied matrix
// can be dropped. Drawn here rather than by a style sheet, which would give the label the
// desktop's palette beside its own colours.
class DropHint : public QLabel {
 public:
  // The inset keeps the words clear of the outline, and the text colour is set on a copy of the
  // label's own palette so that its other colours stay.
  DropHint(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setContentsMargins(kInset, kInset, kInset, kInset);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(77, 77, 77));
    setPalette(palette);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(140, 140, 140), 2, Qt::DashLine));
    // Half of the 2-pixel pen falls outside the path, so the path is drawn 1 pixel in: on a hint
    // 200 wide it runs from 1 to 199 and the ink from 0 to 200, with nothing cut off at the edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
  }

 private:
  static constexpr int kInset = 8;
};

QString SizeText(const solutions::LoadingMatrix& matrix) { return Utf8(presentation::SolutionSizeText(matrix)); }

}  // namespace

// The letter is stored before buildForm runs, which puts it into the names and labels of the
// controls.
SolutionPane::SolutionPane(const QString& letter, ChooseFile chooseFile, QWidget* parent)
    : QFrame(parent), letter_(letter), chooseFile_(std::move(chooseFile)) {
  setObjectName(QStringLiteral("solution") + letter_);
  setAcceptDrops(true);
  buildForm();
}

SolutionPane::~SolutionPane() = default;

// Called once, from the constructor. The controls get this pane as parent or are moved under it by
// a layout or the page stack, so Qt deletes them with it and the raw pointers need no clean-up.
void SolutionPane::buildForm() {
  const QString name = QStringLiteral("Solution ") + letter_;

  title_ = new QLabel(name, this);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  source_ = new QLabel(this);
  source_->setObjectName(QStringLiteral("source") + letter_);
  source_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  source_->setAccessibleName(name + QStringLiteral(" source"));

  pasteButton_ = new QPushButton(QStringLiteral("Paste"), this);
  pasteButton_->setObjectName(QStringLiteral("paste") + letter_);
  pasteButton_->setAccessibleName(QStringLiteral("Paste ") + name);
  pasteButton_->setToolTip(QStringLiteral("Paste a matrix copied from a spreadsheet or a statistics program"));
  // Within a dialog, Enter could otherwise press this button although the user had not chosen it.
  pasteButton_->setAutoDefault(false);
  openButton_ = new QPushButton(QStringLiteral("Open\u2026"), this);
  openButton_->setObjectName(QStringLiteral("open") + letter_);
  openButton_->setAccessibleName(QStringLiteral("Open ") + name);
  openButton_->setToolTip(QStringLiteral("Open a CSV file (comma, semicolon or tab separated) or a saved R, psych, "
                                         "SPSS, jamovi or JASP table of loadings"));
  openButton_->setAutoDefault(false);
  dataButton_ = new QPushButton(QStringLiteral("From Data\u2026"), this);
  dataButton_->setObjectName(QStringLiteral("fromData") + letter_);
  dataButton_->setAccessibleName(name + QStringLiteral(" from data"));
  dataButton_->setToolTip(QStringLiteral("Factor a group of a data file (SPSS, Stata, SAS or delimited text) and take "
                                         "its loadings, factor correlations and cases"));
  dataButton_->setAutoDefault(false);
  connect(pasteButton_, &QPushButton::clicked, this, &SolutionPane::PasteClipboard);
  // The signal is passed straight on; the pane itself does no factoring and stays as it is until
  // its owner loads something.
  connect(dataButton_, &QPushButton::clicked, this, &SolutionPane::dataRequested);
  connect(openButton_, &QPushButton::clicked, this, &SolutionPane::ChooseAndOpenFile);

  hint_ = new DropHint(QStringLiteral("Paste a matrix of loadings (Ctrl+V), open a file or drop one here:\n"
                                    "a header row of factor names, a row per variable,\n"
                                    "usually a first column of variable names; or loadings\n"
                                    "as R, psych, SPSS, jamovi or JASP print them."),
                     this);
  hint_->setAlignment(Qt::AlignCenter);
  hint_->setWordWrap(true);

  model_ = new LoadingMatrixModel(this);
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("table") + letter_);
  table_->setAccessibleName(name + QStringLiteral(" loadings"));
  table_->setModel(model_);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A drop over the table then goes to the pane behind it, whose dropEvent handles it. The text
  // view below is set the same way.
  table_->setAcceptDrops(false);
  table_->setTabKeyNavigation(false);  // Tab moves on to the next control; arrows move in the table
  table_->setTextElideMode(Qt::ElideNone);  // a loading is never shown cut; columns fit them
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->horizontalHeader()->setDefaultSectionSize(64);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  // Long variable names are cut (whole in their tooltips) rather than pushing the loadings
  // out of sight.
  table_->verticalHeader()->setMaximumWidth(table_->fontMetrics().horizontalAdvance(QString(24, QLatin1Char('x'))));
  table_->verticalHeader()->setTextElideMode(Qt::ElideRight);

  faultyText_ = new QPlainTextEdit(this);
  faultyText_->setObjectName(QStringLiteral("text") + letter_);
  faultyText_->setAccessibleName(name + QStringLiteral(" text as read"));
  faultyText_->setReadOnly(true);
  faultyText_->setAcceptDrops(false);
  faultyText_->setLineWrapMode(QPlainTextEdit::NoWrap);
  faultyText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

  // The stack opens on the page added first, the hint. Loading shows one of the other two, and no
  // code here goes back to the hint.
  pages_ = new QStackedWidget(this);
  pages_->addWidget(hint_);
  pages_->addWidget(table_);
  pages_->addWidget(faultyText_);

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("status") + letter_);
  status_->setAccessibleName(name + QStringLiteral(" size or problem"));
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("notice") + letter_);
  notice_->setAccessibleName(name + QStringLiteral(" notice"));
  notice_->setWordWrap(true);
  SetProblemColour(*notice_);
  notice_->hide();

  auto* heading = new QHBoxLayout;
  heading->addWidget(title_);
  heading->addSpacing(8);
  heading->addWidget(source_, 1);
  heading->addWidget(pasteButton_);
  heading->addWidget(openButton_);
  heading->addWidget(dataButton_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(heading);
  layout->addWidget(pages_, 1);
  layout->addWidget(status_);
  layout->addWidget(notice_);

  // Ctrl+V anywhere in the pane pastes a whole matrix into it.
  auto* paste = new QShortcut(QKeySequence::Paste, this, this, &SolutionPane::PasteClipboard);
  // The shortcut answers only while the focus is inside this pane. With the default window-wide
  // context, two panes in one window would both claim Ctrl+V, and Qt would run neither.
  paste->setContext(Qt::WidgetWithChildrenShortcut);
}

// The table and the text view are both listed although the page stack shows at most one at a time;
// Tab passes over the hidden one.
QList<QWidget*> SolutionPane::TabChain() const { return {pasteButton_, openButton_, dataButton_, table_, faultyText_}; }

// Text and source are stored before parsing, so after a fault they describe the faulty input,
// which showFault also needs. The signal comes last, when the matrix and the display already
// agree, and it is sent for a fault as well: listeners must allow for a null Matrix().
void SolutionPane::Load(const QByteArray& text, const QString& source) {
  text_ = text;
  sourceName_ = source;
  // A file shows its name; the whole path is in the tooltip.
  const QString shown = ShownSource(source);
  source_->setText(shown);
  source_->setToolTip(shown == source ? QString() : source);
  notice_->hide();
  try {
    // The view carries its length, so a zero byte in the text does not end it early. It points
    // into text_, which must not change while the parser runs.
    const std::string_view text(text_.constData(), static_cast<std::size_t>(text_.size()));
    // Each load makes a new matrix and never alters the old one, so whoever still holds the
    // previous pointer keeps an unchanged matrix.
    matrix_ = std::make_shared<const solutions::LoadingMatrix>(
        acceptUnspecified_ ? solutions::ParseTargetMatrix(text, source.toStdString())
                           : solutions::ParseLoadingMatrix(text, source.toStdString()));
    showMatrix();
  } catch (const solutions::InputError& error) {
    // Without this, Matrix() would go on giving the earlier matrix while the pane shows a fault.
    matrix_.reset();
    showFault(FaultText(error), error.Place().line, error.Place().column);
  }
  emit changed();
}

// Needs a matrix in matrix_. The model is filled first because the column widths are measured from
// it.
void SolutionPane::showMatrix() {
  model_->SetMatrix(matrix_);
  fitColumnsToFactorNames();
  pages_->setCurrentWidget(table_);
  faultyText_->clear();
  status_->setText(SizeText(*matrix_));
  SetProblemColour(*status_, false);
}

// Each column wide enough for its factor's name, within bounds, and never narrower than
// its widest loading: measuring the name and one loading per column stays quick for
// hundreds of factors.
void SolutionPane::fitColumnsToFactorNames() {
  constexpr int kNarrowest = 64;
  constexpr int kWidest = 180;
  constexpr int kMargin = 16;
  QHeaderView& header = *table_->horizontalHeader();
  const QFontMetrics nameMetrics(header.font());
  const QFontMetrics loadingMetrics(table_->font());
  for (int column = 0; column < model_->columnCount(); ++column) {
    const int name = nameMetrics.horizontalAdvance(model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    const int loading = loadingMetrics.horizontalAdvance(model_->WidestText(column));
    // The upper bound holds for the name only. A name of 30 pixels gives 46, raised to 64; one of
    // 300 gives 316, cut to 180; but a loading of 190 makes the column 206, since a shortened
    // number could be misread.
    header.resizeSection(column, std::max(std::clamp(name + kMargin, kNarrowest, kWidest), loading + kMargin));
  }
}

// Line and column count from 1. A line of 0 or less means the fault has no place in the text, so
// the message and the text appear without a mark.
void SolutionPane::showFault(const QString& message, int line, int column) {
  model_->SetMatrix(nullptr);
  // Bytes that are not valid UTF-8 appear as replacement characters here, while text_ keeps them
  // as they came.
  faultyText_->setPlainText(QString::fromUtf8(text_));
  pages_->setCurrentWidget(faultyText_);
  status_->setText(message);
  SetProblemColour(*status_, true);
  if (line <= 0) return;
  // The caret on the fault, its line marked, so the user sees what the message means.
  const QTextBlock block = faultyText_->document()->findBlockByNumber(line - 1);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  // Column 5 moves the caret 4 places right; columns 0 and 1 both leave it at the start of the
  // line.
  cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, std::max(0, column - 1));
  faultyText_->setTextCursor(cursor);
  QTextEdit::ExtraSelection mark;
  mark.format.setBackground(QColor(255, 228, 196));
  // Full width colours the cursor's line from edge to edge and needs a cursor without a selection,
  // hence a fresh one for the mark. As wrapping is off, that line is the whole block.
  mark.format.setProperty(QTextFormat::FullWidthSelection, true);
  mark.cursor = QTextCursor(block);
  faultyText_->setExtraSelections({mark});
  faultyText_->centerCursor();
}

// The notice leaves the status line alone and stays until the next Load hides it.
void SolutionPane::showNotice(const QString& message) {
  notice_->setText(message);
  notice_->show();
}

void SolutionPane::PasteClipboard() {
  // The shortcut still works while the Paste button is disabled, so the flag is tested here too.
  if (!inputEnabled_) return;
  const QString text = QApplication::clipboard()->text();
  // A clipboard that holds only a picture also gives an empty text.
  if (text.isEmpty()) {
    showNotice(QStringLiteral("The clipboard holds no text; nothing was pasted."));
    return;
  }
  Load(text.toUtf8(), QStringLiteral("pasted text"));
}

void SolutionPane::ChooseAndOpenFile() {
  if (!inputEnabled_) return;
  const QString path = chooseFile_(QStringLiteral("Open Solution ") + letter_);
  if (!path.isEmpty()) OpenFile(path);
}

void SolutionPane::OpenFile(const QString& path) {
  const FileText file = ReadMatrixFile(path);
  // Returning before Load keeps the earlier matrix, text and source, and no change is signalled.
  if (!file.problem.isEmpty()) {
    showNotice(file.problem);
    return;
  }
  // The absolute path keeps the source's meaning even if the working directory changes later.
  Load(file.text, QFileInfo(path).absoluteFilePath());
}

void SolutionPane::SetInputEnabled(bool enabled) {
  // Disabling the buttons would not stop the shortcut or a drop; those look at this flag. The
  // table stays usable for reading.
  inputEnabled_ = enabled;
  pasteButton_->setEnabled(enabled);
  openButton_->setEnabled(enabled);
  dataButton_->setEnabled(enabled);
}

void SolutionPane::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* data = event->mimeData();
  // Qt delivers a drop only if the drag was accepted on entry, so this test decides what can be
  // dropped at all.
  if (inputEnabled_ && (data->hasUrls() || data->hasText())) event->acceptProposedAction();
}

void SolutionPane::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  // Tested again because input may have been switched off while the drag was over the pane.
  if (!inputEnabled_) return;
  // URLs come before text because a dragged file often offers its address as text too, which would
  // otherwise be parsed as a matrix. Of several files, the first is taken.
  if (data->hasUrls()) {
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile()) {
      showNotice(QStringLiteral("Only files on this computer can be dropped here."));
      return;
    }
    OpenFile(url.toLocalFile());
  } else if (data->hasText()) {
    Load(data->text().toUtf8(), QStringLiteral("dropped text"));
  }
  event->acceptProposedAction();
}

}  // namespace tandelo::ui
