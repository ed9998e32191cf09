/*
 * Builds the panel in which the user gathers the loading matrices to compare, and keeps entries_
 * and the table in step: row r of the table shows entries_[r]. Pasted, opened, dropped and
 * factored loadings all end in the private add(), which parses the text, stores the entry, writes
 * its row and emits changed(). Edits come back through cellChanged to takeEdit, which copies the
 * cell into its entry; filling_ keeps the program's own writes out of that path. Messages to the
 * user go to notice_, which the next add clears.
 */
#include "ui/groups/group_inputs.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "reports/comparison_reports.h"
#include "reports/group_solution_matrices.h"
#include "solutions/input_error.h"
#include "ui/shared/count_keys.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {
namespace {

// The list of groups, in which Tab and Backtab out of an edited cell edit the same column of
// the next or the previous row: numbers of subjects are typed one after another down their
// column, never into the next group's label.
class GroupList : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;

 protected:
  // When an editor closes on Tab or Backtab, the view asks here for the cell to edit next; an
  // invalid index opens no further editor.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
    if (action != MoveNext && action != MovePrevious) return QTableWidget::moveCursor(action, modifiers);
    const QModelIndex current = currentIndex();
    const int row = current.row() + (action == MoveNext ? 1 : -1);
    // Without a current cell row() is -1, so MoveNext would give row 0 and pass the range test;
    // isValid() catches that. Past the first or last row editing ends rather than wrapping round.
    if (!current.isValid() || row < 0 || row >= rowCount()) return {};
    return model()->index(row, current.column());
  }
};

// The editor of a number of subjects, which refuses a typed key that is not a digit.
class SubjectsDelegate : public QStyledItemDelegate {
 public:
  using Refused = std::function<void(int row, const QString& key)>;
  SubjectsDelegate(Refused refused, QObject* parent) : QStyledItemDelegate(parent), refused_(std::move(refused)) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    const int row = index.row();
    // The callback holds its own copy of refused_ and the row as it was when the editor opened, so
    // it does not refer back to the delegate.
    RefuseNonDigitKeys(*editor, [refused = refused_, row](const QString& key) { refused(row, key); });
    return editor;
  }

 private:
  Refused refused_;
};

// setFlags replaces an item's default flags, which include editing, so a cell is read-only unless
// `editable` is set. The item has no owner until setItem hands it to the table.
QTableWidgetItem* Cell(const QString& text, bool editable) {
  auto* item = new QTableWidgetItem(text);
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editable) flags |= Qt::ItemIsEditable;
  item->setFlags(flags);
  return item;
}

}  // namespace

// `chooseFiles` must be callable, as ChooseAndOpenFiles calls it untested; `beep` may be empty,
// since refuseKey checks it first.
GroupInputs::GroupInputs(ChooseFiles chooseFiles, std::function<void()> beep, QWidget* parent)
    : QFrame(parent), chooseFiles_(std::move(chooseFiles)), beep_(std::move(beep)) {
  buildForm();
  setAcceptDrops(true);
}

void GroupInputs::buildForm() {
  setObjectName(QStringLiteral("groupInputs"));
  auto* title = new QLabel(QStringLiteral("Groups"), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  pasteButton_ = new QPushButton(QStringLiteral("Paste"), this);
  pasteButton_->setObjectName(QStringLiteral("pasteGroup"));
  pasteButton_->setAccessibleName(QStringLiteral("Paste a group's loadings"));
  openButton_ = new QPushButton(QStringLiteral("Open\u2026"), this);
  openButton_->setObjectName(QStringLiteral("openGroups"));
  openButton_->setAccessibleName(QStringLiteral("Open groups' loading files"));
  dataButton_ = new QPushButton(QStringLiteral("Open Data\u2026"), this);
  dataButton_->setObjectName(QStringLiteral("openGroupData"));
  dataButton_->setAccessibleName(QStringLiteral("Open data and factor its groups"));
  dataButton_->setToolTip(QStringLiteral("Factor each group of a data file (SPSS, Stata, SAS or delimited text) and "
                                         "add its loadings"));
  removeButton_ = new QPushButton(QStringLiteral("Remove"), this);
  removeButton_->setObjectName(QStringLiteral("removeGroups"));
  removeButton_->setAccessibleName(QStringLiteral("Remove the selected groups"));
  // Lets Enter press the button that has the focus, even when the panel is not inside a dialog.
  for (QPushButton* button : {pasteButton_, openButton_, dataButton_, removeButton_}) button->setAutoDefault(true);

  table_ = new GroupList(0, kColumns, this);
  table_->setObjectName(QStringLiteral("groupList"));
  table_->setAccessibleName(QStringLiteral("Groups"));
  table_->setHorizontalHeaderLabels(
      {QStringLiteral("Label"), QStringLiteral("Source"), QStringLiteral("Size"), QStringLiteral("Subjects")});
  table_->setToolTip(QStringLiteral("Paste, open or drop a loading matrix for each group; edit a label or the "
                                    "number of subjects in place"));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Outside an editor Tab leaves the table for the next control instead of walking through the
  // cells; GroupList::moveCursor still serves Tab from an open editor.
  table_->setTabKeyNavigation(false);
  // A label is shown whole (it names the group in every result); the source takes the rest.
  table_->horizontalHeader()->setSectionResizeMode(kLabel, QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(kSource, QHeaderView::Stretch);
  table_->horizontalHeader()->setSectionResizeMode(kSize, QHeaderView::ResizeToContents);
  table_->verticalHeader()->hide();
  table_->setAcceptDrops(false);  // drops go to the frame
  // The table does not take ownership of a column's delegate, so the delegate is made a child of
  // table_ to be deleted with it.
  table_->setItemDelegateForColumn(
      kSubjects, new SubjectsDelegate([this](int row, const QString& key) { refuseKey(row, key); }, table_));

  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("groupNotice"));
  notice_->setWordWrap(true);
  notice_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(title);
  buttons->addStretch(1);
  buttons->addWidget(pasteButton_);
  buttons->addWidget(openButton_);
  buttons->addWidget(dataButton_);
  buttons->addWidget(removeButton_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(buttons);
  layout->addWidget(table_, 1);
  layout->addWidget(notice_);

  connect(pasteButton_, &QPushButton::clicked, this, &GroupInputs::PasteClipboard);
  connect(openButton_, &QPushButton::clicked, this, &GroupInputs::ChooseAndOpenFiles);
  connect(dataButton_, &QPushButton::clicked, this, &GroupInputs::dataRequested);
  connect(removeButton_, &QPushButton::clicked, this, &GroupInputs::RemoveSelected);
  connect(table_, &QTableWidget::cellChanged, this, &GroupInputs::takeEdit);
}

// Returns the wanted label if it is free, else the first free numbered one: with "A" and "A-2"
// listed, "A" becomes "A-3". The comparison is case-sensitive. Labels typed in place do not pass
// through here, so an edit can still produce a duplicate.
QString GroupInputs::FreeLabel(const QString& wanted) const {
  const QStringList labels = Labels();
  if (!labels.contains(wanted)) return wanted;
  for (int n = 2;; ++n) {
    const QString numbered = wanted + QLatin1Char('-') + QString::number(n);
    if (!labels.contains(numbered)) return numbered;
  }
}

void GroupInputs::Add(const QByteArray& text, const QString& source, const QString& label, const QString& subjects) {
  add(text, source, label, subjects, {});
}

void GroupInputs::add(const QByteArray& text, const QString& source, const QString& label, const QString& subjects,
                      DataGroup data) {
  // FreeLabel runs before the entry joins entries_, so the label is not compared with itself. The
  // matrix starts null and stays so if parsing fails, which is how showRow tells the two cases
  // apart.
  GroupEntry entry{FreeLabel(label), source, text, nullptr, {}, subjects, std::move(data)};
  try {
    // The view is given its length explicitly, so the parser receives the whole text without a
    // copy, even if it contains a zero byte. An InputError becomes the entry's fault; another
    // exception leaves here before the list has changed.
    entry.matrix = std::make_shared<const solutions::LoadingMatrix>(
        solutions::ParseLoadingMatrix(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                                      source.toStdString()));
  } catch (const solutions::InputError& error) {
    entry.fault = Utf8(error.what());
  }
  // The entry must be stored before its row is written, because showRow reads it back from
  // entries_ by row number.
  entries_.push_back(std::move(entry));
  // setItem emits cellChanged as well; without the flag takeEdit would emit changed() for the
  // cells of a row still being filled.
  filling_ = true;
  table_->insertRow(table_->rowCount());
  showRow(table_->rowCount() - 1);
  filling_ = false;
  notice_->clear();
  emit changed();
}

// Creates the row's four cells anew from its entry. The caller must have inserted the row and
// raised filling_.
void GroupInputs::showRow(int row) {
  const GroupEntry& entry = entries_[static_cast<std::size_t>(row)];
  table_->setItem(row, kLabel, Cell(entry.label, true));
  QTableWidgetItem* source = Cell(entry.source, false);
  source->setToolTip(entry.source);  // a long path is cut short in its column
  table_->setItem(row, kSource, source);
  QTableWidgetItem* size = nullptr;
  // A parsed matrix shows variables by factors, so 12 variables on 3 factors read "12 × 3"; an
  // unparsed one stays listed in red with the parser's message as its tooltip.
  if (entry.matrix) {
    size = Cell(QStringLiteral("%1 \u00d7 %2").arg(entry.matrix->variableCount).arg(entry.matrix->FactorCount()),
                false);
    size->setToolTip(Utf8(solutions::DescribeReading(*entry.matrix, "\u00d7")));
  } else {
    size = Cell(QStringLiteral("not a matrix"), false);
    size->setForeground(QColor(0xb2, 0x18, 0x2b));
    size->setToolTip(entry.fault);
  }
  table_->setItem(row, kSize, size);
  table_->setItem(row, kSubjects, Cell(entry.subjects, true));
}

// Copies an edited cell into its entry exactly as typed, without checking that a label is unique
// or a number of subjects is valid.
void GroupInputs::takeEdit(int row, int column) {
  if (filling_ || row < 0 || static_cast<std::size_t>(row) >= entries_.size()) return;
  GroupEntry& entry = entries_[static_cast<std::size_t>(row)];
  const QString text = table_->item(row, column)->text();
  if (column == kLabel) entry.label = text;
  if (column == kSubjects) entry.subjects = text;
  emit changed();
}

// The row was fixed when the editor opened, so it is checked against the present list; outside it
// the message has an empty label.
void GroupInputs::refuseKey(int row, const QString& key) {
  if (beep_) beep_();
  const QString label = row >= 0 && static_cast<std::size_t>(row) < entries_.size()
                            ? entries_[static_cast<std::size_t>(row)].label
                            : QString();
  notice_->setText(RefusedKeyText(QStringLiteral("Subjects of '%1'").arg(label), key));
}

// Writes each group's pattern as CSV and sends it through add(), so a factored group is parsed and
// listed like one read from a file. The entries share one FactoredData, each with its own index g,
// and changed() is emitted once per group.
void GroupInputs::AddFactored(const std::shared_ptr<const FactoredData>& data) {
  for (std::size_t g = 0; g < data->groups.size(); ++g) {
    const factoring::GroupSolution& group = data->groups[g];
    add(QByteArray::fromStdString(reports::LoadingMatrixCsvText(reports::NamedPattern(group))),
        Utf8(group.pattern.source), Utf8(group.label), QString::number(group.correlations.cases), {data, g});
  }
}

void GroupInputs::PasteClipboard() {
  const QString text = QApplication::clipboard()->text();
  if (text.isEmpty()) {
    notice_->setText(QStringLiteral("The clipboard holds no text; nothing was added."));
    return;
  }
  // The number is the list's length plus one, not a running count. If groups 1 to 3 are listed and
  // the first is removed, the next paste asks for "group 3" again and FreeLabel makes it "group
  // 3-2".
  Add(text.toUtf8(), QStringLiteral("pasted"), QStringLiteral("group %1").arg(entries_.size() + 1));
}

void GroupInputs::ChooseAndOpenFiles() { OpenFiles(chooseFiles_(QStringLiteral("Open Groups' Loadings"))); }

// Failures are gathered and shown after the loop, because each successful Add clears the notice.
// An empty list of paths changes nothing.
void GroupInputs::OpenFiles(const QStringList& paths) {
  QStringList unreadable;
  for (const QString& path : paths) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      unreadable << QFileInfo(path).fileName() + QStringLiteral(" (") + file.errorString() + QLatin1Char(')');
      continue;
    }
    // completeBaseName drops just the last suffix, so "men.2.csv" is labelled "men.2".
    Add(file.readAll(), path, QFileInfo(path).completeBaseName());
  }
  if (!unreadable.isEmpty()) notice_->setText(QStringLiteral("Could not read: ") + unreadable.join(QStringLiteral(", ")));
}

void GroupInputs::RemoveSelected() {
  // Rows are kept highest first, so removing one does not shift those still to go: of rows 1 and
  // 3, row 3 goes first and row 1 keeps its number.
  std::set<int, std::greater<>> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) rows.insert(index.row());
  // With nothing selected, the current row is taken instead.
  if (rows.empty() && table_->currentRow() >= 0) rows.insert(table_->currentRow());
  if (rows.empty()) return;
  for (int row : rows) {
    // Entry and table row go together, which keeps the numbering of the two the same for the next
    // pass and for later edits.
    entries_.erase(entries_.begin() + row);
    table_->removeRow(row);
  }
  emit changed();
}

QStringList GroupInputs::Labels() const {
  QStringList labels;
  for (const GroupEntry& entry : entries_) labels << entry.label;
  return labels;
}

// The table itself stays enabled, so it can still be selected and scrolled while editing is off.
// Calls to Add from code are not blocked.
void GroupInputs::SetInputEnabled(bool enabled) {
  for (QPushButton* button : {pasteButton_, openButton_, dataButton_, removeButton_}) button->setEnabled(enabled);
  table_->setEditTriggers(enabled ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
  setAcceptDrops(enabled);
}

QList<QWidget*> GroupInputs::TabChain() const { return {pasteButton_, openButton_, dataButton_, removeButton_, table_}; }

// Without this acceptance Qt delivers no drop. Just the kind of data is tested here; whether a URL
// is a local file is settled in dropEvent.
void GroupInputs::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() || event->mimeData()->hasText()) event->acceptProposedAction();
}

void GroupInputs::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  // URLs are tested first because a drag of files can carry their paths as text too, which would
  // otherwise be read as loadings.
  if (data->hasUrls()) {
    QStringList paths;
    for (const QUrl& url : data->urls()) {
      // URLs that are not local files are passed over; if none is local, OpenFiles gets an empty
      // list and adds nothing.
      if (url.isLocalFile()) paths << url.toLocalFile();
    }
    OpenFiles(paths);
  } else if (data->hasText()) {
    Add(data->text().toUtf8(), QStringLiteral("dropped"), QStringLiteral("group %1").arg(entries_.size() + 1));
  }
  event->acceptProposedAction();
}

}  // namespace tandelo::ui
