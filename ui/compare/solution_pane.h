// One of the two solutions to compare: takes a loading matrix pasted, opened, dropped or
// factored from a data file (From Data…, which its window answers),
// shows it as a table with its names and size, or shows why the text is not a matrix.
#pragma once

#include <QByteArray>
#include <QFrame>
#include <QString>
#include <functional>
#include <memory>

#include "solutions/loading_matrix.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace tandelo::ui {

class LoadingMatrixModel;

class SolutionPane : public QFrame {
  Q_OBJECT
 public:
  // The file the user chose to open, or an empty text when none was chosen.
  using ChooseFile = std::function<QString(const QString& caption)>;

  // `letter` is "A" or "B"; object names of the pane's controls end in it.
  SolutionPane(const QString& letter, ChooseFile chooseFile, QWidget* parent = nullptr);
  ~SolutionPane() override;

  // Parses `text` (UTF-8) as the matrix named `source` and shows the table, or the fault
  // with the text itself. The text is kept exactly as it came.
  void Load(const QByteArray& text, const QString& source);
  // The clipboard's text; an empty clipboard changes nothing.
  void PasteClipboard();
  // Asks for a file and reads it; nothing changes when none is chosen or it cannot be read.
  void ChooseAndOpenFile();
  void OpenFile(const QString& path);

  // The matrix read last, or null when there is none or its text has a fault.
  std::shared_ptr<const solutions::LoadingMatrix> Matrix() const { return matrix_; }
  // Exactly what was read last, faulty or not, and what it was named.
  const QByteArray& Text() const { return text_; }
  const QString& Source() const { return sourceName_; }
  // Whether the user can paste, open or drop (off while a comparison runs).
  void SetInputEnabled(bool enabled);
  // Whether a loading may be given as NA, unspecified, as a target to rotate toward may
  // leave it (off by default). Takes effect from the next text loaded.
  void AcceptUnspecifiedLoadings(bool accept) { acceptUnspecified_ = accept; }

  // The pane's controls in their Tab order.
  QList<QWidget*> TabChain() const;

 signals:
  // The matrix (or the fault) shown has changed.
  void changed();
  // From Data… was pressed: the window factors a group of a data file for the pane.
  void dataRequested();

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void buildForm();
  void showMatrix();
  void fitColumnsToFactorNames();
  void showFault(const QString& message, int line, int column);
  void showNotice(const QString& message);

  QString letter_;
  ChooseFile chooseFile_;
  bool inputEnabled_ = true;
  bool acceptUnspecified_ = false;
  QByteArray text_;
  QString sourceName_;
  std::shared_ptr<const solutions::LoadingMatrix> matrix_;

  QLabel* title_ = nullptr;
  QLabel* source_ = nullptr;
  QPushButton* pasteButton_ = nullptr;
  QPushButton* openButton_ = nullptr;
  QPushButton* dataButton_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QLabel* hint_ = nullptr;
  QTableView* table_ = nullptr;
  QPlainTextEdit* faultyText_ = nullptr;
  QLabel* status_ = nullptr;  // the size of the matrix, or the fault in its text
  QLabel* notice_ = nullptr;  // why the last paste or open changed nothing
  LoadingMatrixModel* model_ = nullptr;
};

}  // namespace tandelo::ui
