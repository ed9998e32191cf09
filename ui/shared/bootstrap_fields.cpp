#include "ui/shared/bootstrap_fields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/shared/qt_text.h"
#include "ui/shared/request_fields.h"

namespace tandelo::ui {
namespace {

// The Alt letters of the fields: in Compare Solutions and Compare Groups, where they show, no
// other control has them, nor are they the first letters of the menus File, Edit and Window.
constexpr FieldLetter kBootstrapLetters[] = {
    {"bootstrap", 'l'}, {"level", 'v'}, {"bootstrapRows", 'd'}, {"threads", 'h'},
};

}  // namespace

BootstrapFields::BootstrapFields(Rows rows, Qt::Orientation orientation, QWidget* parent) : QWidget(parent), rows_(rows) {
  auto* line = orientation == Qt::Horizontal ? new QHBoxLayout(this) : nullptr;
  auto* grid = orientation == Qt::Vertical ? new QGridLayout(this) : nullptr;
  (line ? static_cast<QLayout*>(line) : grid)->setContentsMargins(0, 0, 0, 0);
  for (const auto& row : rows_) {
    QLineEdit* field = MakeTextField(this, row);
    // Room for the longest default or a short path; a rows file takes more.
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('0')) *
                           (row.key == "bootstrapRows" ? 28 : 8));
    QLabel* label = MakeFieldLabel(this, row, field, LetterOf(kBootstrapLetters, row.key));
    if (grid) {
      const int at = grid->rowCount();
      grid->addWidget(label, at, 0);
      grid->addWidget(field, at, 1, Qt::AlignRight);
    } else {
      line->addWidget(label);
      line->addWidget(field, row.key == "bootstrapRows" ? 1 : 0);
      line->addSpacing(12);
    }
    fields_ << field;
  }
  if (line) line->addStretch(1);
  if (grid) grid->setColumnStretch(0, 1);
  OnAnyEdit(fields_, this, [this] { emit edited(); });
}

void BootstrapFields::SetAvailable(const QString& whyNot) {
  whyNot_ = whyNot;
  for (qsizetype i = 0; i < fields_.size(); ++i) {
    fields_[i]->setEnabled(whyNot_.isEmpty() && !running_);
    fields_[i]->setToolTip(whyNot_.isEmpty() ? Utf8(rows_[static_cast<std::size_t>(i)].help) : whyNot_);
  }
}

void BootstrapFields::SetRunning(bool running) {
  running_ = running;
  SetAvailable(whyNot_);
}

std::variant<requests::BootstrapRequest, requests::RequestFault> BootstrapFields::Read() const {
  if (!Available()) return requests::BootstrapRequest{};
  return requests::ReadBootstrapRequest(FieldTexts(fields_), rows_, requests::Naming::Label);
}

QLineEdit* BootstrapFields::Field(std::string_view key) const {
  return qobject_cast<QLineEdit*>(FieldWithKey(fields_, key));
}

QWidget* BootstrapFields::SelectFault(const requests::RequestFault& fault) const {
  QWidget* field = FieldWithKey(fields_, fault.key);
  if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
  return field;
}

}  // namespace tandelo::ui
