// The bootstrap's fields of a comparison window, made from the request layer's rows (the
// replicates, the level, the rows file and, for compare, the threads): enabled only when the
// groups on screen can be drawn again, each disabled field saying why in its tooltip.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <span>
#include <string_view>
#include <variant>

#include "requests/bootstrap_request.h"

class QLineEdit;

namespace tandelo::ui {

class BootstrapFields : public QWidget {
  Q_OBJECT
 public:
  using Rows = std::span<const requests::OptionRow<requests::BootstrapRequest>>;

  // Horizontal: label, field, label, field... in a line; vertical: a label and its field on
  // each line, the fields on the right.
  BootstrapFields(Rows rows, Qt::Orientation orientation, QWidget* parent = nullptr);

  // The fields in their Tab order, each named by its row's key.
  const QList<QWidget*>& Fields() const { return fields_; }
  // The field of a row's key, or null.
  QLineEdit* Field(std::string_view key) const;
  // Offers the bootstrap, or (with a reason) disables its fields and says why.
  void SetAvailable(const QString& whyNot = {});
  bool Available() const { return whyNot_.isEmpty(); }
  // Off while a comparison runs; back on only when available.
  void SetRunning(bool running);
  // The request of the fields as typed; none asked while the bootstrap is not available.
  std::variant<requests::BootstrapRequest, requests::RequestFault> Read() const;
  // The field of a fault Read gave, its text selected, for the window to focus.
  QWidget* SelectFault(const requests::RequestFault& fault) const;

 signals:
  void edited();

 private:
  Rows rows_;
  QList<QWidget*> fields_;
  QString whyNot_;
  bool running_ = false;
};

}  // namespace tandelo::ui
