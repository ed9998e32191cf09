/*
 * Shows the help text in an editable area laid over a read-only backdrop, and answers the window's
 * menu commands. The constructor builds the controls, then registers the menu handlers, then sets
 * the title in bold; that last step works on the text loaded by the first. Commands that concern
 * another window emit a signal and leave the rest to the receiver. Printing works on a column made
 * from the document as edited so far.
 */
#include "ui/help/description_wnd.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextCursor>
#include <QTextEdit>
#include <utility>

#include "ui/shared/menu.h"
#include "ui/shared/anchored_form.h"
#include "ui/help/help_text.h"
#include "ui/shared/form_palette.h"
#include "ui/shared/form_style.h"

namespace tandelo::ui {
namespace {

// The form size for which the geometries of the two text areas are given.
constexpr QSize kClientSize(427, 491);
constexpr int kHelpTextSize = 12;
constexpr int kBackdropTextSize = 10;

// What both text areas share: anchored to every edge of the form, wrapped at their width
// with a vertical scroll bar only, Tab moves on instead of typing a tab, reached by clicking
// and never by Tab, and no selection drawn while they lack the focus.
template <class Area>
Area* MakeTextArea(AnchoredForm* form, const char* name, QRect geometry, int fontSize) {
  auto* area = new Area(form);
  area->setObjectName(QString::fromLatin1(name));
  area->setFont(FormFont(fontSize));
  area->setFrameShape(QFrame::StyledPanel);
  // QTextEdit and QPlainTextEdit each declare their own WidgetWidth and share no base class with
  // the wrap and Tab setters, hence the template.
  area->setLineWrapMode(Area::WidgetWidth);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setTabChangesFocus(true);
  area->setFocusPolicy(Qt::ClickFocus);
  QPalette palette = area->palette();
  // Without the focus, a selection is painted black on white like the text around it. The Active
  // colours stay untouched, so the selected title shows as selected once the area has the focus.
  palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
  area->setPalette(palette);
  form->anchor(area, geometry);
  return area;
}

}  // namespace

DescriptionWnd::DescriptionWnd(PrintDialog printDialog, QWidget* parent)
    : QMainWindow(parent), printDialog_(std::move(printDialog)) {
  // Qt deletes the window after an accepted close, so it must be created with new, and a plain
  // pointer kept elsewhere dangles from then on.
  setAttribute(Qt::WA_DeleteOnClose);
  buildForm();
  AddMenuHandlers();
  Event_Open();
}

void DescriptionWnd::buildForm() {
  setObjectName(QStringLiteral("DescriptionWnd"));
  // Black on white like the other windows, on any desktop.
  setPalette(FormPalette());
  tandelo::Menu().installOn(*this);
  setWindowTitle(QStringLiteral("Description"));
  // CustomizeWindowHint drops the default decorations, so the window gets just those listed and
  // has no maximise button. Changing the flags hides a window already shown, so this belongs
  // before the first show.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  auto* form = new AnchoredForm(kClientSize, this);
  form->setObjectName(QStringLiteral("form"));
  setCentralWidget(form);

  // The backdrop covers rows -1 to 476 (478 rows) and the area in front rows -1 to 474 (476 rows),
  // so two rows of the backdrop stay visible below the help text.
  DescribeFld = MakeTextArea<QPlainTextEdit>(form, "DescribeFld", {-1, -1, 427, 478},
                                             kBackdropTextSize);
  DescribeFld->setPlainText(QStringLiteral("\r\n"));
  DescribeFld->setReadOnly(true);
  DescribeFld->setAttribute(Qt::WA_MacShowFocusRect, false);
  DescribeFld->setAccessibleName(QStringLiteral("Border below the help text"));

  DescribeFld2 = MakeTextArea<QTextEdit>(form, "DescribeFld2", {-1, -1, 429, 476}, kHelpTextSize);
  // Pasted text keeps its styles, and printing reproduces them.
  DescribeFld2->setAcceptRichText(true);
  DescribeFld2->setPlainText(HelpText());
  DescribeFld2->setAccessibleName(QStringLiteral("Help text"));

  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  resize(sizeHint());
}

// Selects positions 0 to 7, the seven title characters, and merges in the weight alone, so their
// font and size stay. textCursor() returns a copy; without setTextCursor the selection would not
// reach the window.
void DescriptionWnd::Event_Open() {
  QTextCursor cursor = DescribeFld2->textCursor();
  cursor.setPosition(0);
  cursor.setPosition(kProgramNameLength, QTextCursor::KeepAnchor);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  cursor.mergeCharFormat(bold);
  DescribeFld2->setTextCursor(cursor);
  // The bold title belongs to the opened text; it is not an edit the user could undo.
  DescribeFld2->document()->clearUndoRedoStacks();
}

void DescriptionWnd::AddMenuHandlers() {
  // The menu object is shared between windows, so each handler is registered together with the
  // window it serves.
  shell::Menu& menu = tandelo::Menu();
  menu.setEnablingHandler(*this, [this] { Event_EnableMenuItems(); });
  menu.addHandler(*this, QStringLiteral("ControlMenuItem"),
                  [this] { return ControlMenuItem_Action(); });
  menu.addHandler(*this, QStringLiteral("AboutMenuItem"),
                  [this] { return AboutMenuItem_Action(); });
  menu.addHandler(*this, QStringLiteral("Print"), [this] { return Print_Action(); });
}

// The main window's handler disables ControlMenuItem on the same shared items, so it has to be
// enabled again explicitly here.
void DescriptionWnd::Event_EnableMenuItems() {
  tandelo::ControlMenuItem()->setEnabled(true);
  tandelo::AboutMenuItem()->setEnabled(true);
  tandelo::CompareMenuItem()->setEnabled(true);
  tandelo::CompareGroupsMenuItem()->setEnabled(true);
}

bool DescriptionWnd::ControlMenuItem_Action() {
  emit mainWindowRequested();
  return false;
}

bool DescriptionWnd::AboutMenuItem_Action() {
  emit aboutRequested();
  return false;
}

bool DescriptionWnd::Print_Action() {
  // The column comes before the dialog because the dialog needs the page count, one page per
  // block. A null printer means the user cancelled, and nothing is printed.
  const PrintColumn column(*DescribeFld2->document());
  const int pages = static_cast<int>(column.blocks().size());
  if (const std::unique_ptr<QPrinter> printer = printDialog_(pages))
    PrintInBlocks(column, *printer);
  return false;
}

}  // namespace tandelo::ui
