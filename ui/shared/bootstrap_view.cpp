/*
 * Shows a bootstrap as one scrolling page: how the replicates were drawn, a section for each group
 * with its picture and tables, and a closing note. The view keeps a shared pointer to the result
 * and rebuilds the whole page from it, never updating single widgets. Both a new result and a
 * change of palette go through fill, which hands the palette's darkness down to each group's
 * picture. Pointers to widgets inside the page therefore last only until the next rebuild.
 */
#include "ui/shared/bootstrap_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "presentation/bootstrap_tables.h"
#include "presentation/bootstrap_texts.h"
#include "presentation/interval_picture.h"
#include "ui/shared/form_palette.h"
#include "ui/shared/qt_text.h"
#include "ui/shared/result_style.h"
#include "ui/shared/result_table.h"

namespace tandelo::ui {
namespace {

using solutions::GroupBootstrap;

QLabel* MakeText(QWidget* parent, const QString& text, const QString& name) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setAccessibleName(name);
  return label;
}

// A table of the presentation layer's cells under its caption, as wide as its columns and as
// tall as its rows, so that the page scrolls and not each table.
QWidget* CaptionedTable(QWidget* parent, const presentation::CaptionedTable& shown, const QString& objectName) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  const QString caption = Utf8(shown.caption);
  layout->addWidget(new QLabel(caption + QLatin1Char(':'), box));
  auto* table = new QTableWidget(box);
  table->setObjectName(objectName);
  table->setAccessibleName(caption);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the table for the next control instead of stepping through its cells.
  table->setTabKeyNavigation(false);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ShowResultTable(*table, shown.table);
  // Measured after ShowResultTable has filled the table, since the column widths depend on its
  // contents. With both scroll bars off, whatever this sum missed would be cut off with no way to
  // reach it.
  int width = 2 * table->frameWidth() + table->verticalHeader()->sizeHint().width();
  for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
  table->setFixedWidth(width);
  // Holds only while every row keeps the default height. With a header of 26, five rows of 24 and
  // a frame of 1, the height is 26 + 120 + 2 + 2 = 150.
  table->setFixedHeight(table->horizontalHeader()->sizeHint().height() +
                        table->verticalHeader()->defaultSectionSize() * table->rowCount() + 2 * table->frameWidth() +
                        2);
  layout->addWidget(table);
  layout->addStretch(1);
  return box;
}

// The colours are written into the SVG text when it is made, so a picture can't follow a later
// palette change and has to be made again.
QWidget* Picture(QWidget* parent, const GroupBootstrap& group, double level, bool dark) {
  const presentation::IntervalPicture picture = presentation::IntervalPictureOf(group, level);
  const presentation::IntervalColours colours =
      dark ? presentation::DarkIntervalColours() : presentation::LightIntervalColours();
  auto* view = new QSvgWidget(parent);
  view->setObjectName(QStringLiteral("intervalPicture"));
  view->load(QByteArray::fromStdString(presentation::IntervalPictureSvg(picture, colours)));
  view->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
  // Rounded up so that a fractional size loses no edge: a width of 300.2 gives 301 pixels.
  view->setFixedSize(static_cast<int>(std::ceil(picture.width)), static_cast<int>(std::ceil(picture.height)));
  // The caption and then one line for each row, used both as tooltip and as accessible
  // description, so the picture's content can also be had as text.
  QString described = Utf8(picture.caption);
  for (const presentation::IntervalRow& row : picture.rows) described += QLatin1Char('\n') + Utf8(row.described);
  view->setAccessibleName(Utf8(picture.title));
  view->setAccessibleDescription(described);
  view->setToolTip(described);
  return view;
}

QWidget* GroupSection(QWidget* parent, const GroupBootstrap& group, const solutions::Bootstrap& bootstrap, bool dark) {
  auto* section = new QWidget(parent);
  auto* layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 8, 0, 0);
  auto* title = new QLabel(Utf8(presentation::BootstrapGroupTitle(group)), section);
  MakeHeading(*title);
  layout->addWidget(title);
  QLabel* used = MakeText(section, Utf8(presentation::ReplicatesUsedSentence(group)), QStringLiteral("Replicates used"));
  used->setObjectName(QStringLiteral("replicatesUsed"));
  // A single failed replicate is enough to put the sentence in the problem colour.
  SetProblemColour(*used, group.Failed() > 0);
  layout->addWidget(used);

  const presentation::BootstrapTables tables = presentation::BootstrapTablesOf(group, bootstrap.settings);
  auto* figures = new QHBoxLayout;
  figures->addWidget(Picture(section, group, bootstrap.settings.level, dark), 0, Qt::AlignTop);
  figures->addWidget(CaptionedTable(section, tables.factors, QStringLiteral("bootstrapFactors")), 0, Qt::AlignTop);
  figures->addStretch(1);
  layout->addLayout(figures);

  auto* below = new QHBoxLayout;
  below->setSpacing(24);  // the flagged loadings' caption apart from the variables' table
  below->addWidget(CaptionedTable(section, tables.variables, QStringLiteral("bootstrapVariables")), 0, Qt::AlignTop);
  // With nothing flagged, the caption alone stands in for the table. Both carry the same object
  // name, so a lookup by that name may find a label or a table's widget and must allow for either.
  if (tables.flagged.table.rows.empty()) {
    QLabel* none = MakeText(section, Utf8(tables.flagged.caption), QStringLiteral("Flagged loadings"));
    none->setWordWrap(false);  // beside the variables' table, a wrapped line would take its narrowest width
    none->setObjectName(QStringLiteral("bootstrapFlagged"));
    below->addWidget(none, 0, Qt::AlignTop);
  } else {
    below->addWidget(CaptionedTable(section, tables.flagged, QStringLiteral("bootstrapFlagged")), 0, Qt::AlignTop);
  }
  below->addStretch(1);
  layout->addLayout(below);
  return section;
}

}  // namespace

// The first fill runs with no result yet and sets a page holding only a stretch, so the scroll
// area has a widget from the start.
BootstrapView::BootstrapView(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("bootstrapView"));
  setAccessibleName(QStringLiteral("Bootstrap intervals"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  fill();
}

// Keeping a share of the result lets a later palette change rebuild the page without the caller. A
// null pointer empties the view.
void BootstrapView::Show(std::shared_ptr<const solutions::Bootstrap> bootstrap) {
  bootstrap_ = std::move(bootstrap);
  fill();
}

void BootstrapView::changeEvent(QEvent* event) {
  QScrollArea::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) fill();
}

void BootstrapView::fill() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  if (bootstrap_) {
    const solutions::Bootstrap& bootstrap = *bootstrap_;
    QLabel* how = MakeText(page,
                           Utf8("Bootstrap: " + presentation::ReplicatesSentence(bootstrap) + "\n" +
                                presentation::ReplicateStartsSentence(bootstrap.rotations) + "\n" +
                                presentation::QuantileRuleSentence(bootstrap.settings.level)),
                           QStringLiteral("How the replicates were drawn"));
    how->setObjectName(QStringLiteral("bootstrapHow"));
    layout->addWidget(how);
    // Read afresh on each fill from the view's own palette, so that all the pictures of one page
    // agree.
    const bool dark = IsDarkPalette(palette());
    for (const GroupBootstrap& group : bootstrap.groups) layout->addWidget(GroupSection(page, group, bootstrap, dark));
    QLabel* note = MakeText(page, Utf8(presentation::BootstrapVerdictNote()), QStringLiteral("Verdicts"));
    layout->addWidget(note);
  }
  layout->addStretch(1);
  // The page is made without a parent and belongs to the scroll area from here on. Its layout is
  // complete by now, as QScrollArea expects of a widget it is given.
  setWidget(page);  // the page before is deleted
  page_ = page;
}

}  // namespace tandelo::ui
