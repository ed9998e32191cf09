// The main window: the entry fields, the two loading columns and the result fields, the
// Calculate glue that runs the engine over them, and the key filters of the entry fields.
#pragma once

#include <QMainWindow>
#include <QString>

#include "engine/calculation_request.h"
#include "ui/shared/user_alerts.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QFrame;
class QInputMethodEvent;
class QKeyEvent;

namespace tandelo::ui {

class PictureCanvas;

class ControlWnd : public QMainWindow {
  Q_OBJECT
 public:
  explicit ControlWnd(UserAlerts alerts, QWidget* parent = nullptr);

  // Runs the engine on the six entry texts and writes what it returns into the fields.
  void CalculateBtn_Action();
  // Writes the six entry texts of `request` into their fields, then calculates as above.
  void CalculateWith(const CalculationRequest& request);

  // Empties the ten fields and puts the caret in Nvariables.
  void ClearBtn_Action();
  // The help button: shows the Description window. Never claims the click.
  bool Canvas1_MouseDown(int x, int y);
  // Every activation hides the About window (through activated()).
  void Event_Activate();
  // Closing the main window ends the program with exit code 0.
  void Event_Close();
  void Event_EnableMenuItems();
  // Both show their window and leave the command unhandled.
  bool DescriptionMenuItem_Action();
  bool AboutHalm_Action();

  // Key filters: true swallows the key (after a beep). The field is not consulted.
  bool Nvariables_KeyDown(QWidget* field, const QString& key);
  bool Nsubjects1_KeyDown(QWidget* field, const QString& key);
  bool Nsubjects2_KeyDown(QWidget* field, const QString& key);
  bool sFld_KeyDown(QWidget* field, const QString& key);
  bool InputFld1_KeyDown(QWidget* field, const QString& key);
  bool InputFld2_KeyDown(QWidget* field, const QString& key);

 signals:
  // What this window asks of the other windows; whoever owns the windows answers.
  void descriptionRequested();
  void aboutRequested();
  void activated();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildForm();
  void bindEvents();
  void bindCommands();
  void AddMenuHandlers();
  bool refuseKeyIf(bool refused);

  // A typed key meets its field's key handler, then, if it types a character, the field's
  // typed limit. True swallows the key.
  bool filterTypedKey(QWidget* field, const QKeyEvent& event);
  // An input method's commit into a count or salience field is typing: it goes in whole
  // when every character passes the field's key handler and the whole fits the typed limit;
  // otherwise it is refused whole, with one beep. The loading columns take commits whole.
  void filterCommit(QWidget* field, QInputMethodEvent& event);
  // Runs the key handler bound to `field`.
  bool keyDown(QWidget* field, const QString& key);
  // The typed limit of a count or salience field; 0 for the loading columns, which have none.
  int typedLimit(const QWidget* field) const;
  // Whether `typed` more characters, replacing the selection, stay within the typed limit.
  bool hasRoomFor(const QWidget* field, qsizetype typed) const;

  UserAlerts alerts_;

  // Controls, in the order they are created (their Tab order). They keep the form's own
  // names, by which tests and accessibility find them; a note says what each unnamed one is.
  QLineEdit* Nvariables = nullptr;
  QLineEdit* Nsubjects1 = nullptr;
  QLineEdit* Nsubjects2 = nullptr;
  QLineEdit* sFld = nullptr;
  QPlainTextEdit* InputFld1 = nullptr;
  QPlainTextEdit* InputFld2 = nullptr;
  QLineEdit* rOutFld = nullptr;
  QPushButton* ClearBtn = nullptr;
  QPushButton* CalculateBtn = nullptr;
  QLabel* StaticText3 = nullptr;     // caption over the first loading column
  QLabel* StaticText2 = nullptr;     // caption over the second loading column
  PictureCanvas* Canvas3 = nullptr;  // title picture
  QLabel* StaticText4 = nullptr;     // program title
  QLabel* StaticText6 = nullptr;     // "rc" beside its result
  QLineEdit* ChiOutFld = nullptr;
  QLabel* StaticText8 = nullptr;     // "Chi-Square:" beside its result
  QLineEdit* pOutFld = nullptr;
  QLabel* ptext = nullptr;
  QLabel* StaticText9 = nullptr;     // byline under the title
  QFrame* Rectangle1 = nullptr;      // rule under the title
  QLineEdit* sOutFld = nullptr;
  QLabel* StaticText10 = nullptr;    // "s" beside its result
  QLabel* StaticText13 = nullptr;    // heading of s
  QLabel* StaticText14 = nullptr;    // heading of the chi-square
  QLabel* StaticText15 = nullptr;    // heading of rc
  QLabel* StaticText1 = nullptr;     // label of the number of variables
  QLabel* StaticText5 = nullptr;     // label of the first sample size
  QLabel* StaticText7 = nullptr;     // label of the second sample size
  QLabel* StaticText12 = nullptr;    // label of the salience cut-off
  PictureCanvas* Canvas1 = nullptr;  // help button: opens the Description window
};

}  // namespace tandelo::ui
