// Builds the main window's form: the window settings and its 30 controls, created in their
// Tab order with their fixed positions, fonts, texts and flags.
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <limits>

#include "engine/input_rules.h"
#include "ui/main/control_wnd.h"
#include "ui/shared/pictures.h"
#include "ui/shared/form_palette.h"
#include "ui/shared/form_style.h"
#include "ui/shared/picture_canvas.h"

namespace tandelo::ui {
namespace {

// The area in which the control geometries below are given, in pixels; a menu bar comes on top of
// it.
constexpr int kFormWidth = 500;
constexpr int kFormHeight = 550;
constexpr int kCaptionSize = 12;
constexpr int kEntryLabelSize = 14;
constexpr int kFieldSize = 12;
constexpr int kColumnSize = 10;

// The widest texts the engine writes into a result field.
const QStringList kWidestResults = {QStringLiteral("99999.999"), QStringLiteral("undefined"),
                                    QStringLiteral("-infinite")};

// Returns the pointer with its own type, so a control can be created, named and placed in one
// expression. The parent passed to its constructor owns it.
template <class Control>
Control* Place(Control* control, const char* name, QRect geometry) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

// Labels paint with WindowText and line edits with Text, so setting both serves either kind.
// setColor without a group covers the active, inactive and disabled states alike.
void SetTextColour(QWidget* control, const QColor& colour) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Text, colour);
  control->setPalette(palette);
}

QLabel* MakeLabel(QWidget* form, const char* name, QRect geometry, const QString& text, int size,
                  bool bold, Qt::Alignment alignment) {
  auto* label = Place(new QLabel(text, form), name, geometry);
  label->setAlignment(alignment);
  // The requested size is a starting point: the font is fitted to this text in this box, so a
  // longer text may come out smaller.
  label->setFont(FittedFont(FormFont(size, bold), {text}, geometry.width(), geometry.height()));
  return label;
}

// A result caption: drawn dimmed, as a disabled label is.
QLabel* MakeCaption(QWidget* form, const char* name, QRect geometry, const QString& text) {
  QLabel* caption = MakeLabel(form, name, geometry, text, kCaptionSize, true,
                              Qt::AlignRight | Qt::AlignVCenter);
  caption->setEnabled(false);
  return caption;
}

// Serves the count fields and the salience field. Strong focus makes them reachable by Tab as well
// as by a click.
QLineEdit* MakeEntryField(QWidget* form, const char* name, QRect geometry,
                          const QString& accessibleName) {
  auto* field = Place(new QLineEdit(form), name, geometry);
  field->setFont(FormFont(kFieldSize));
  field->setAlignment(Qt::AlignCenter);
  // The character limits hold typed keys only (see the key filters). Whatever arrives
  // otherwise goes in whole, beyond QLineEdit's default cut at 32767 characters too.
  field->setMaxLength(std::numeric_limits<int>::max());
  field->setFocusPolicy(Qt::StrongFocus);
  field->setAccessibleName(accessibleName);
  return field;
}

// The caller chooses the focus policy because the two columns differ: Tab reaches the first, while
// the second takes the focus by a click.
QPlainTextEdit* MakeColumn(QWidget* form, const char* name, QRect geometry,
                           Qt::FocusPolicy focus, const QString& accessibleName) {
  auto* column = Place(new QPlainTextEdit(form), name, geometry);
  column->setFont(FormFont(kColumnSize));
  column->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  column->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab pressed inside a column is treated as a key for its text, subject to the column's key
  // handler, and does not move the focus.
  column->setTabChangesFocus(false);
  column->setFocusPolicy(focus);
  column->setAccessibleName(accessibleName);
  return column;
}

// A result field: read-only, one line, its text centred in the result colour. Clicking it
// still gives it the focus, so a result can be selected and copied.
QLineEdit* MakeResultField(QWidget* form, const char* name, QRect geometry,
                           const QString& accessibleName) {
  auto* field = Place(new QLineEdit(form), name, geometry);
  field->setReadOnly(true);
  field->setAlignment(Qt::AlignCenter);
  field->setFocusPolicy(Qt::ClickFocus);
  field->setAccessibleName(accessibleName);
  SetTextColour(field, ResultColour());
  // Inside the frame and QLineEdit's own 2-pixel margins on each side.
  const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
  // With a frame 2 pixels wide, a field of 75 leaves 75 - 2 * 2 - 4 = 67 pixels for the text.
  const int room = geometry.width() - 2 * frame - 4;
  // Fitted once to the widest results and not to the current one, so the size stays the same from
  // one calculation to the next.
  field->setFont(FittedFont(FormFont(kFieldSize, true), kWidestResults, room, geometry.height()));
  return field;
}

QPushButton* MakeButton(QWidget* form, const char* name, QRect geometry, const QString& caption) {
  auto* button = Place(new QPushButton(caption, form), name, geometry);
  button->setFont(FormFont(kCaptionSize));
  // A click leaves the focus, and with it the caret, in the field where the user was typing.
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoDefault(false);
  return button;
}

// Labels of one group share one size: the smallest any of them needed to fit its box.
void ShareSmallestFont(std::initializer_list<QLabel*> group) {
  // The group must not be empty, since its first label is read unconditionally. Fonts must be
  // sized in pixels, because pixelSize() is -1 for a font sized in points. Sizes 14, 13, 14 and 14
  // make all four 13. The whole font is copied, so labels of one group should also agree in family
  // and weight.
  QFont smallest = (*group.begin())->font();
  for (const QLabel* label : group)
    if (label->font().pixelSize() < smallest.pixelSize()) smallest = label->font();
  for (QLabel* label : group) label->setFont(smallest);
}

PictureCanvas* MakeCanvas(QWidget* form, const char* name, QRect geometry, QPixmap picture) {
  return Place(new PictureCanvas(std::move(picture), form), name, geometry);
}

}  // namespace

// Creates the controls that the binding steps of the constructor rely on, so it has to run before
// them. Labels are first fitted one by one and brought to common sizes at the end, once each group
// is complete.
void ControlWnd::buildForm() {
  // First, so every control is made with these colours.
  setPalette(FormPalette());
  setWindowTitle(QStringLiteral("Tandelo"));
  // Only the listed decorations appear, and there is no maximise button, which fits a window of
  // fixed size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  auto* form = new QWidget(this);
  form->setObjectName(QStringLiteral("form"));
  // The controls have fixed positions and no layout of their own, so the form needs an explicit
  // size for the window to follow.
  form->setFixedSize(kFormWidth, kFormHeight);
  form->setAutoFillBackground(true);
  setCentralWidget(form);
  // The window keeps exactly the size of its form (and of a menu bar, once it has one).
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  const auto left = Qt::AlignLeft | Qt::AlignVCenter;
  const auto centred = Qt::AlignCenter;

  // Creation order sets the Tab order, so moving one of these calls moves its stop. The four entry
  // fields and InputFld1 take strong focus; InputFld2 and the result fields are reached by
  // clicking.
  Nvariables = MakeEntryField(form, "Nvariables", {231, 139, 50, 20},
                              QStringLiteral("Number of variables (2-99)"));
  Nsubjects1 = MakeEntryField(form, "Nsubjects1", {231, 162, 50, 20},
                              QStringLiteral("Number of subjects Factor 1"));
  Nsubjects2 = MakeEntryField(form, "Nsubjects2", {231, 187, 50, 20},
                              QStringLiteral("Number of subjects Factor 2"));
  sFld = MakeEntryField(form, "sFld", {231, 212, 50, 20},
                        QStringLiteral("Salience value, plus or minus"));
  // The default is a view with a length, so its size is passed along instead of relying on a
  // terminating zero.
  sFld->setText(QString::fromUtf8(kDefaultSalienceText.data(), static_cast<qsizetype>(kDefaultSalienceText.size())));
  InputFld1 = MakeColumn(form, "InputFld1", {20, 267, 120, 225}, Qt::StrongFocus,
                         QStringLiteral("Factor 1 coefficients"));
  InputFld2 = MakeColumn(form, "InputFld2", {157, 267, 120, 225}, Qt::ClickFocus,
                         QStringLiteral("Factor 2 coefficients"));
  rOutFld = MakeResultField(form, "rOutFld", {400, 496, 75, 20},
                            QStringLiteral("Coefficient of congruence rc"));
  ClearBtn = MakeButton(form, "ClearBtn", {128, 507, 80, 33}, QStringLiteral("Clear"));
  CalculateBtn = MakeButton(form, "CalculateBtn", {12, 507, 80, 33}, QStringLiteral("Calculate"));
  // Return in a count field presses Calculate, so it alone is drawn as the default button.
  CalculateBtn->setDefault(true);
  StaticText3 = MakeLabel(form, "StaticText3", {20, 249, 120, 19},
                          QStringLiteral("Factor 1 coefficients"), kCaptionSize, false, left);
  StaticText2 = MakeLabel(form, "StaticText2", {157, 248, 120, 20},
                          QStringLiteral("Factor 2 coefficients"), kCaptionSize, false, left);
  Canvas3 = MakeCanvas(form, "Canvas3", {5, 3, 100, 93}, FactorsImageSmall());
  StaticText4 = MakeLabel(form, "StaticText4", {115, 1, 371, 50},
                          QStringLiteral("Factorial Tandelo"), 36, true, centred);
  SetTextColour(StaticText4, TitleColour());
  // This caption ends at x = 359 + 31 = 390, ten pixels before its result at 400. Those of s and
  // the chi-square end there too, at 310 + 80; ptext ends at 385.
  StaticText6 = MakeCaption(form, "StaticText6", {359, 496, 31, 20}, QStringLiteral("rc"));
  ChiOutFld = MakeResultField(form, "ChiOutFld", {400, 401, 75, 20},
                              QStringLiteral("Goodness of fit chi-square"));
  StaticText8 = MakeCaption(form, "StaticText8", {310, 401, 80, 20}, QStringLiteral("Chi-Square:"));
  // Sits directly under the chi-square: that field starts at y = 401 and is 20 high, so this one
  // starts at 421.
  pOutFld = MakeResultField(form, "pOutFld", {400, 421, 75, 20},
                            QStringLiteral("Goodness of fit p level, p less than or equal to"));
  // The escape is the less-than-or-equal sign; it keeps the source text in plain ASCII.
  ptext = MakeCaption(form, "ptext", {305, 421, 80, 20}, QStringLiteral("p \u2264"));
  StaticText9 = MakeLabel(form, "StaticText9", {115, 68, 371, 20},
                          QStringLiteral("by the Tandelo developers"), 11, false, centred);
  SetTextColour(StaticText9, TitleColour());
  Rectangle1 = Place(new QFrame(form), "Rectangle1", {115, 93, 371, 2});
  // Without a frame, the rule is just the filled background of a frame two pixels high. Its colour
  // therefore goes into the Window role, and without the automatic fill set below it would not be
  // painted.
  Rectangle1->setFrameShape(QFrame::NoFrame);
  QPalette rule = Rectangle1->palette();
  rule.setColor(QPalette::Window, TitleColour());
  Rectangle1->setPalette(rule);
  Rectangle1->setAutoFillBackground(true);
  sOutFld = MakeResultField(form, "sOutFld", {400, 329, 75, 20},
                            QStringLiteral("Salient variable similarity index s"));
  StaticText10 = MakeCaption(form, "StaticText10", {310, 329, 80, 20}, QStringLiteral("s"));
  StaticText13 = MakeCaption(form, "StaticText13", {375, 297, 100, 30},
                             QStringLiteral("Salient Variable\nSimilarity Index"));
  StaticText14 = MakeCaption(form, "StaticText14", {375, 385, 100, 15},
                             QStringLiteral("Goodness of Fit"));
  StaticText15 = MakeCaption(form, "StaticText15", {375, 465, 100, 30},
                             QStringLiteral("Coefficient of\nCongruence"));
  // The entry labels end at x = 20 + 210 = 230, just before the fields at 231.
  StaticText1 = MakeLabel(form, "StaticText1", {20, 139, 210, 20},
                          QStringLiteral("Number of variables (2-99):"), kEntryLabelSize, false,
                          left);
  StaticText5 = MakeLabel(form, "StaticText5", {20, 163, 210, 20},
                          QStringLiteral("Number of subjects Factor 1:"), kEntryLabelSize, false,
                          left);
  StaticText7 = MakeLabel(form, "StaticText7", {20, 187, 210, 20},
                          QStringLiteral("Number of subjects Factor 2:"), kEntryLabelSize, false,
                          left);
  // The escape is the plus-minus sign, placed last so that it stands right before the field.
  StaticText12 = MakeLabel(form, "StaticText12", {20, 212, 210, 20},
                           QStringLiteral("Salience value (> and <):      \u00b1"),
                           kEntryLabelSize, false, left);
  Canvas1 = MakeCanvas(form, "Canvas1", {248, 504, 33, 33}, Q());
  // These calls need their labels already made and fitted. The title and the byline belong to no
  // group and keep their own sizes.
  ShareSmallestFont({StaticText1, StaticText5, StaticText7, StaticText12});
  ShareSmallestFont({StaticText3, StaticText2});
  ShareSmallestFont({StaticText13, StaticText14, StaticText15});
  ShareSmallestFont({StaticText10, StaticText8, ptext, StaticText6});
  // The button is a picture with no caption, so its name for screen readers and its tooltip have
  // to be given separately.
  Canvas1->setAccessibleName(QStringLiteral("Help"));
  Canvas1->setToolTip(QStringLiteral("Help"));
}

}  // namespace tandelo::ui
