// The groups to compare: a list of loading matrices pasted, opened (several files at once),
// dropped or factored from a data file, each with its label, source, size and number of
// subjects; labels and subjects can be edited in place.
#pragma once

#include <QByteArray>
#include <QFrame>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "solutions/loading_matrix.h"
#include "ui/shared/bootstrap_job.h"
#include "ui/shared/data_factoring_jobs.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tandelo::ui {

struct GroupEntry {
  QString label;     // as shown and edited; all labels must differ to compare
  QString source;    // the file's path, or "pasted"
  QByteArray text;   // exactly what was read
  std::shared_ptr<const solutions::LoadingMatrix> matrix;  // null when the text is not a matrix
  QString fault;     // why it is not, with the line and column
  QString subjects;  // as typed; blank for none
  DataGroup data;    // the group of a data file it was factored from; none for loadings read
};

class GroupInputs : public QFrame {
  Q_OBJECT
 public:
  using ChooseFiles = std::function<QStringList(const QString& caption)>;

  // The list's columns, left to right.
  enum Column { kLabel, kSource, kSize, kSubjects, kColumns };

  // `beep` sounds when a key typed into a number of subjects is refused.
  GroupInputs(ChooseFiles chooseFiles, std::function<void()> beep, QWidget* parent = nullptr);

  // Reads the text (UTF-8) as a loading matrix named `source` and adds it as a group labelled
  // `label`; a text that is not a matrix is listed with its fault.
  void Add(const QByteArray& text, const QString& source, const QString& label, const QString& subjects = {});
  // Each group factored from data, its pattern written as a loading file's text, its cases as
  // its subjects, the data kept for a bootstrap.
  void AddFactored(const std::shared_ptr<const FactoredData>& data);
  // The clipboard's text as a new group; an empty clipboard adds nothing.
  void PasteClipboard();
  // Asks for files and adds each; unreadable ones are named below the list.
  void ChooseAndOpenFiles();
  void OpenFiles(const QStringList& paths);
  // Takes the selected groups off the list.
  void RemoveSelected();

  const std::vector<GroupEntry>& Entries() const { return entries_; }
  QStringList Labels() const;
  // Whether the user can add, remove and edit (off while a comparison runs).
  void SetInputEnabled(bool enabled);
  QTableWidget& Table() const { return *table_; }
  // The controls in their Tab order.
  QList<QWidget*> TabChain() const;

 signals:
  // A group was added, removed, relabelled, or its subjects edited.
  void changed();
  // Open Data… was pressed: the window factors a data file's groups.
  void dataRequested();

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void buildForm();
  void add(const QByteArray& text, const QString& source, const QString& label, const QString& subjects,
           DataGroup data);
  void showRow(int row);
  void takeEdit(int row, int column);
  QString FreeLabel(const QString& wanted) const;

  // A key typed into a group's subjects that is not a digit: a beep, and why below the list.
  void refuseKey(int row, const QString& key);

  ChooseFiles chooseFiles_;
  std::function<void()> beep_;
  std::vector<GroupEntry> entries_;
  bool filling_ = false;  // rows being written by the program, not edited by the user

  QPushButton* pasteButton_ = nullptr;
  QPushButton* openButton_ = nullptr;
  QPushButton* dataButton_ = nullptr;
  QPushButton* removeButton_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLabel* notice_ = nullptr;
};

}  // namespace tandelo::ui
