// After rotation: each variable's row of loadings in A against its row in rotated B, with
// the figures of the whole solutions.
#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <string>
#include <vector>

#include "ui/compare/comparison_run.h"

namespace tandelo::ui {

class VariableCongruenceModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Shows the outcome's variables when B was rotated; otherwise nothing.
  void SetOutcome(std::shared_ptr<const ComparisonOutcome> outcome);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::shared_ptr<const ComparisonOutcome> outcome_;
  std::vector<std::string> labels_;  // what names each variable: A's names, else B's, else its number
};

}  // namespace tandelo::ui
