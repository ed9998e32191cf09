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
#include <string>
#include <vector>

#include "engine/congruence.h"
#include "presentation/bootstrap_texts.h"
#include "presentation/interval_picture.h"
#include "presentation/shown_numbers.h"
#include "ui/shared/form_palette.h"
#include "ui/shared/qt_text.h"
#include "ui/shared/result_style.h"

namespace tandelo::ui {
namespace {

using solutions::GroupBootstrap;
using solutions::Interval;


QString RcOrDash(double rc) { return std::isnan(rc) ? QStringLiteral("-") : Utf8(CongruenceText(rc)); }
QString DifferenceOrDash(double difference) {
  return std::isnan(difference) ? QStringLiteral("-") : Utf8(presentation::ThreeDecimals(difference));
}

QLabel* MakeText(QWidget* parent, const QString& text, const QString& name) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setAccessibleName(name);
  return label;
}

// A table of texts, as wide as its columns and as tall as its rows, its first column of names
// on the left and the figures on the right.
QTableWidget* MakeTable(QWidget* parent, const QString& name, const QStringList& headings,
                        const std::vector<QStringList>& rows) {
  auto* table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(headings.size()), parent);
  table->setAccessibleName(name);
  table->setHorizontalHeaderLabels(headings);
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setTabKeyNavigation(false);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int r = 0; r < table->rowCount(); ++r) {
    for (int c = 0; c < table->columnCount(); ++c) {
      auto* item = new QTableWidgetItem(rows[static_cast<std::size_t>(r)][c]);
      const bool figure = c > 0 && !headings[c].startsWith(QStringLiteral("verdict")) &&
                          headings[c] != QStringLiteral("factor");
      item->setTextAlignment(Qt::AlignVCenter | (figure ? Qt::AlignRight : Qt::AlignLeft));
      table->setItem(r, c, item);
    }
  }
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->resizeColumnsToContents();
  int width = 2 * table->frameWidth();
  for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
  table->setFixedWidth(width);
  table->setFixedHeight(table->horizontalHeader()->sizeHint().height() +
                        table->verticalHeader()->defaultSectionSize() * table->rowCount() + 2 * table->frameWidth() +
                        2);
  return table;
}

QStringList FactorRow(const QString& name, const solutions::FactorInterval& factor) {
  const Interval& rc = factor.rc;
  return {name, RcOrDash(rc.point), RcOrDash(rc.low), RcOrDash(rc.high), Utf8(solutions::VerdictText(factor.verdict)),
          std::isnan(rc.low) ? QStringLiteral("-") : Utf8(solutions::VerdictText(factor.verdictLow))};
}

QWidget* Picture(QWidget* parent, const GroupBootstrap& group, double level, bool dark) {
  const presentation::IntervalPicture picture = presentation::IntervalPictureOf(group, level);
  const presentation::IntervalColours colours =
      dark ? presentation::DarkIntervalColours() : presentation::LightIntervalColours();
  auto* view = new QSvgWidget(parent);
  view->setObjectName(QStringLiteral("intervalPicture"));
  view->load(QByteArray::fromStdString(presentation::IntervalPictureSvg(picture, colours)));
  view->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
  view->setFixedSize(static_cast<int>(std::ceil(picture.width)), static_cast<int>(std::ceil(picture.height)));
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
  SetProblemColour(*used, group.Failed() > 0);
  layout->addWidget(used);

  std::vector<QStringList> factorRows;
  for (std::size_t f = 0; f < group.factors.size(); ++f) {
    factorRows.push_back(FactorRow(Utf8(group.factorNames[f]), group.factors[f]));
  }
  factorRows.push_back(FactorRow(QStringLiteral("whole"), group.whole));
  QTableWidget* factors =
      MakeTable(section, QStringLiteral("Each factor's rc with its interval"),
                {QStringLiteral("factor"), QStringLiteral("rc"), QStringLiteral("low"), QStringLiteral("high"),
                 QStringLiteral("verdict"), QStringLiteral("verdict of the low bound")},
                factorRows);
  factors->setObjectName(QStringLiteral("bootstrapFactors"));

  std::vector<QStringList> variableRows;
  for (std::size_t v = 0; v < group.variables.size(); ++v) {
    const Interval& rc = group.variables[v];
    variableRows.push_back({Utf8(group.variableNames[v]), RcOrDash(rc.point), RcOrDash(rc.low), RcOrDash(rc.high)});
  }
  QTableWidget* variables = MakeTable(
      section, QStringLiteral("Congruence of each variable, with its interval"),
      {QStringLiteral("variable"), QStringLiteral("congruence"), QStringLiteral("low"), QStringLiteral("high")},
      variableRows);
  variables->setObjectName(QStringLiteral("bootstrapVariables"));

  auto* figures = new QHBoxLayout;
  figures->addWidget(Picture(section, group, bootstrap.settings.level, dark), 0, Qt::AlignTop);
  figures->addWidget(factors, 0, Qt::AlignTop);
  figures->addStretch(1);
  layout->addLayout(figures);

  auto* below = new QHBoxLayout;
  auto* eachVariable = new QVBoxLayout;
  eachVariable->addWidget(new QLabel(QStringLiteral("Congruence of each variable, with its interval:"), section));
  eachVariable->addWidget(variables);
  eachVariable->addStretch(1);
  below->addLayout(eachVariable);

  auto* flaggedSide = new QVBoxLayout;
  flaggedSide->addWidget(
      new QLabel(Utf8(presentation::FlaggedLoadingsHeading(bootstrap.settings.flagThreshold)) + QLatin1Char(':'), section));
  if (group.FlaggedCount() == 0) {
    QLabel* none = MakeText(section, QStringLiteral("none"), QStringLiteral("Flagged loadings"));
    none->setObjectName(QStringLiteral("bootstrapFlagged"));
    flaggedSide->addWidget(none);
  } else {
    std::vector<QStringList> flaggedRows;
    for (const solutions::LoadingInterval& loading : group.loadings) {
      if (!loading.flagged) continue;
      flaggedRows.push_back({Utf8(group.variableNames[loading.variable]), Utf8(group.factorNames[loading.factor]),
                             Utf8(presentation::ThreeDecimals(loading.target)), DifferenceOrDash(loading.difference.point),
                             DifferenceOrDash(loading.difference.low), DifferenceOrDash(loading.difference.high)});
    }
    QTableWidget* flagged =
        MakeTable(section, QStringLiteral("Flagged loadings"),
                  {QStringLiteral("variable"), QStringLiteral("factor"), QStringLiteral("target"),
                   QStringLiteral("difference"), QStringLiteral("low"), QStringLiteral("high")},
                  flaggedRows);
    flagged->setObjectName(QStringLiteral("bootstrapFlagged"));
    flaggedSide->addWidget(flagged);
  }
  flaggedSide->addStretch(1);
  below->addLayout(flaggedSide);
  below->addStretch(1);
  layout->addLayout(below);
  return section;
}

}  // namespace

BootstrapView::BootstrapView(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("bootstrapView"));
  setAccessibleName(QStringLiteral("Bootstrap intervals"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  fill();
}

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
    const bool dark = IsDarkPalette(palette());
    for (const GroupBootstrap& group : bootstrap.groups) layout->addWidget(GroupSection(page, group, bootstrap, dark));
    QLabel* note = MakeText(page, Utf8(presentation::BootstrapVerdictNote()), QStringLiteral("Verdicts"));
    layout->addWidget(note);
  }
  layout->addStretch(1);
  setWidget(page);  // the page before is deleted
  page_ = page;
}

}  // namespace tandelo::ui
