#include "ui/compare/correlations_field.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "presentation/comparison_texts.h"
#include "ui/compare/comparison_summary.h"
#include "ui/compare/fault_text.h"
#include "ui/compare/matrix_text.h"
#include "ui/shared/result_style.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {
namespace {

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QString& accessibleName,
                        const QString& tip) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAccessibleName(accessibleName);
  button->setToolTip(tip);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

CorrelationsField::CorrelationsField(const QString& letter, ChooseFile chooseFile, QWidget* parent)
    : QFrame(parent), letter_(letter), chooseFile_(std::move(chooseFile)) {
  setObjectName(QStringLiteral("correlations") + letter_);
  const QString whose = QStringLiteral("factor correlations of ") + letter_;
  auto* label = new QLabel(QStringLiteral("Factor correlations (Phi):"), this);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("phiStatus") + letter_);
  status_->setAccessibleName(QStringLiteral("Factor correlations of ") + letter_);
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setBuddy(status_);
  pasteButton_ = MakeButton(this, QStringLiteral("pastePhi") + letter_, QStringLiteral("Paste Phi"),
                            QStringLiteral("Paste ") + whose,
                            QStringLiteral("Paste a square matrix of factor correlations, the factor names as its "
                                           "header row and first column, or as R, psych, SPSS, jamovi or JASP "
                                           "print it"));
  openButton_ = MakeButton(this, QStringLiteral("openPhi") + letter_, QStringLiteral("Open Phi\u2026"),
                           QStringLiteral("Open ") + whose,
                           QStringLiteral("Open a CSV file of factor correlations (comma, semicolon or tab "
                                          "separated) or a saved R, psych, SPSS, jamovi or JASP table of them"));
  clearButton_ = MakeButton(this, QStringLiteral("clearPhi") + letter_, QStringLiteral("Clear"),
                            QStringLiteral("Clear ") + whose,
                            QStringLiteral("No factor correlations: the factors count as uncorrelated"));
  connect(pasteButton_, &QPushButton::clicked, this, &CorrelationsField::PasteClipboard);
  connect(openButton_, &QPushButton::clicked, this, &CorrelationsField::ChooseAndOpenFile);
  connect(clearButton_, &QPushButton::clicked, this, &CorrelationsField::Clear);

  // The buttons beside the field's name, and below them where the correlations came from,
  // which can be long (a file's name, its layout, every factor's name), across the pane.
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(label);
  buttons->addStretch(1);
  buttons->addWidget(pasteButton_);
  buttons->addWidget(openButton_);
  buttons->addWidget(clearButton_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 2, 0, 0);
  layout->setSpacing(2);
  layout->addLayout(buttons);
  layout->addWidget(status_);
  Clear();
}

QList<QWidget*> CorrelationsField::TabChain() const { return {pasteButton_, openButton_, clearButton_}; }

void CorrelationsField::Load(const QByteArray& text, const QString& source) { read(text, source, false); }

void CorrelationsField::LoadWithPattern(const QByteArray& printout, const QString& source) {
  read(printout, source, true);
}

void CorrelationsField::read(const QByteArray& text, const QString& source, bool withPattern) {
  text_ = text;
  withPattern_ = withPattern;
  const QString from = withPattern ? QStringLiteral("with the pattern, from ") + ShownSource(source) : ShownSource(source);
  try {
    correlations_ = std::make_shared<const solutions::FactorCorrelations>(solutions::ParseFactorCorrelations(
        std::string_view(text_.constData(), static_cast<std::size_t>(text_.size())), source.toStdString()));
    showStatus(Utf8(presentation::CorrelationsStatus(*correlations_, ShownSource(source).toStdString(), withPattern)),
               false);
  } catch (const solutions::InputError& error) {
    correlations_.reset();
    showStatus(from + QStringLiteral(", not factor correlations: ") + FaultText(error), true);
  }
  emit changed();
}

void CorrelationsField::PasteClipboard() {
  const QString text = QApplication::clipboard()->text();
  if (text.isEmpty()) {
    showStatus(QStringLiteral("The clipboard holds no text; nothing was pasted."), true);
    return;
  }
  Load(text.toUtf8(), QStringLiteral("pasted text"));
}

void CorrelationsField::ChooseAndOpenFile() {
  const QString path = chooseFile_(QStringLiteral("Open Factor Correlations of ") + letter_);
  if (!path.isEmpty()) OpenFile(path);
}

void CorrelationsField::OpenFile(const QString& path) {
  const FileText file = ReadMatrixFile(path);
  if (!file.problem.isEmpty()) {
    showStatus(file.problem, true);
    return;
  }
  Load(file.text, QFileInfo(path).absoluteFilePath());
}

void CorrelationsField::Clear() {
  const bool hadAny = !text_.isEmpty();
  text_.clear();
  withPattern_ = false;
  correlations_.reset();
  showStatus(QStringLiteral("none; the factors count as uncorrelated"), false);
  if (hadAny) emit changed();
}

void CorrelationsField::SetInputEnabled(bool enabled) {
  for (QPushButton* button : {pasteButton_, openButton_, clearButton_}) button->setEnabled(enabled);
}

void CorrelationsField::showStatus(const QString& text, bool problem) {
  status_->setText(text);
  SetProblemColour(*status_, problem);
}

}  // namespace tandelo::ui
