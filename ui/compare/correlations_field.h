// The factor correlations (Phi) of one solution, beside its pane: pasted or opened, shown as
// where they came from and how many factors they correlate, or as the fault in their text.
// Without them the solution's factors count as uncorrelated.
#pragma once

#include <QByteArray>
#include <QFrame>
#include <QString>
#include <functional>
#include <memory>

#include "solutions/factor_correlations.h"

class QLabel;
class QPushButton;

namespace tandelo::ui {

class CorrelationsField : public QFrame {
  Q_OBJECT
 public:
  using ChooseFile = std::function<QString(const QString& caption)>;

  // `letter` is "A" or "B"; object names of the field's controls end in it.
  CorrelationsField(const QString& letter, ChooseFile chooseFile, QWidget* parent = nullptr);

  // Parses `text` (UTF-8) as factor correlations named `source`; the text is kept as it came.
  void Load(const QByteArray& text, const QString& source);
  // The same for a printout of loadings given to the solution's pane that holds its factor
  // correlations too: the field says they came with the pattern.
  void LoadWithPattern(const QByteArray& printout, const QString& source);
  // Whether the correlations shown came with the pattern (LoadWithPattern), not on their own.
  bool CameWithPattern() const { return withPattern_; }
  void PasteClipboard();
  void ChooseAndOpenFile();
  void OpenFile(const QString& path);
  // No factor correlations: the solution's factors count as uncorrelated.
  void Clear();

  // The correlations read last; null when there are none or their text has a fault.
  std::shared_ptr<const solutions::FactorCorrelations> Correlations() const { return correlations_; }
  // Whether text was given that is not a matrix of factor correlations.
  bool HasFault() const { return !text_.isEmpty() && !correlations_; }
  void SetInputEnabled(bool enabled);
  QList<QWidget*> TabChain() const;

 signals:
  void changed();

 private:
  void showStatus(const QString& text, bool problem);
  void read(const QByteArray& text, const QString& source, bool withPattern);

  QString letter_;
  ChooseFile chooseFile_;
  QByteArray text_;
  bool withPattern_ = false;
  std::shared_ptr<const solutions::FactorCorrelations> correlations_;

  QLabel* status_ = nullptr;
  QPushButton* pasteButton_ = nullptr;
  QPushButton* openButton_ = nullptr;
  QPushButton* clearButton_ = nullptr;
};

}  // namespace tandelo::ui
