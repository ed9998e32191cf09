// The main window's form: its controls, their kinds and places, initial texts,
// read-only and dimmed states, and the Tab chain.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ui/shared/pictures.h"
#include "tests/ui/main/window_fixture.h"
#include "ui/shared/picture_canvas.h"

using tandelo::ui::PictureCanvas;
using tandelo::ui::testing::WindowFixture;

class ControlWndFormTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { tandelo::SetPictureFolders({QStringLiteral(TANDELO_RESOURCES_DIR)}); }

  void windowIsFixedAndTitled() {
    WindowFixture f;
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Tandelo"));
    QVERIFY(f.showActive());
    QCOMPARE(f.window->centralWidget()->size(), QSize(500, 550));
    QCOMPARE(f.window->minimumSize(), f.window->maximumSize());
    QVERIFY(!(f.window->windowFlags() & Qt::WindowMaximizeButtonHint));
  }

  void controlsAreCreatedInTabOrder() {
    WindowFixture f;
    QStringList names;
    for (QObject* child : f.window->centralWidget()->children())
      if (child->isWidgetType()) names << child->objectName();
    const QStringList tabOrder = {
        "Nvariables",  "Nsubjects1",   "Nsubjects2",   "sFld",         "InputFld1",
        "InputFld2",   "rOutFld",      "ClearBtn",     "CalculateBtn", "StaticText3",
        "StaticText2", "Canvas3",      "StaticText4",  "StaticText6",  "ChiOutFld",
        "StaticText8", "pOutFld",      "ptext",        "StaticText9",  "Rectangle1",
        "sOutFld",     "StaticText10", "StaticText13", "StaticText14", "StaticText15",
        "StaticText1", "StaticText5",  "StaticText7",  "StaticText12", "Canvas1"};
    QCOMPARE(names, tabOrder);
  }

  void controlHasItsKindAndPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    const auto row = [](const char* name, const char* kind, QRect geometry) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << geometry;
    };
    row("Canvas3", "tandelo::ui::PictureCanvas", {5, 3, 100, 93});
    row("StaticText4", "QLabel", {115, 1, 371, 50});
    row("StaticText9", "QLabel", {115, 68, 371, 20});
    row("Rectangle1", "QFrame", {115, 93, 371, 2});
    row("StaticText1", "QLabel", {20, 139, 210, 20});
    row("Nvariables", "QLineEdit", {231, 139, 50, 20});
    row("StaticText5", "QLabel", {20, 163, 210, 20});
    row("Nsubjects1", "QLineEdit", {231, 162, 50, 20});
    row("StaticText7", "QLabel", {20, 187, 210, 20});
    row("Nsubjects2", "QLineEdit", {231, 187, 50, 20});
    row("StaticText12", "QLabel", {20, 212, 210, 20});
    row("sFld", "QLineEdit", {231, 212, 50, 20});
    row("StaticText3", "QLabel", {20, 249, 120, 19});
    row("InputFld1", "QPlainTextEdit", {20, 267, 120, 225});
    row("StaticText2", "QLabel", {157, 248, 120, 20});
    row("InputFld2", "QPlainTextEdit", {157, 267, 120, 225});
    row("StaticText13", "QLabel", {375, 297, 100, 30});
    row("StaticText10", "QLabel", {310, 329, 80, 20});
    row("sOutFld", "QLineEdit", {400, 329, 75, 20});
    row("StaticText14", "QLabel", {375, 385, 100, 15});
    row("StaticText8", "QLabel", {310, 401, 80, 20});
    row("ChiOutFld", "QLineEdit", {400, 401, 75, 20});
    row("ptext", "QLabel", {305, 421, 80, 20});
    row("pOutFld", "QLineEdit", {400, 421, 75, 20});
    row("StaticText15", "QLabel", {375, 465, 100, 30});
    row("StaticText6", "QLabel", {359, 496, 31, 20});
    row("rOutFld", "QLineEdit", {400, 496, 75, 20});
    row("CalculateBtn", "QPushButton", {12, 507, 80, 33});
    row("ClearBtn", "QPushButton", {128, 507, 80, 33});
    row("Canvas1", "tandelo::ui::PictureCanvas", {248, 504, 33, 33});
  }
  void controlHasItsKindAndPlace() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    WindowFixture f;
    QWidget* control = f.control(name.toLatin1().constData());
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    QCOMPARE(control->geometry(), geometry);
  }

  void labelShowsItsText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("dimmed");
    const auto row = [](const char* name, const QString& text, bool dimmed) {
      QTest::newRow(name) << QString::fromLatin1(name) << text << dimmed;
    };
    row("StaticText4", "Factorial Tandelo", false);
    row("StaticText1", "Number of variables (2-99):", false);
    row("StaticText5", "Number of subjects Factor 1:", false);
    row("StaticText7", "Number of subjects Factor 2:", false);
    row("StaticText12", QString::fromUtf8("Salience value (> and <):      \u00b1"), false);
    row("StaticText3", "Factor 1 coefficients", false);
    row("StaticText2", "Factor 2 coefficients", false);
    row("StaticText13", "Salient Variable\nSimilarity Index", true);
    row("StaticText10", "s", true);
    row("StaticText14", "Goodness of Fit", true);
    row("StaticText8", "Chi-Square:", true);
    row("ptext", QString::fromUtf8("p \u2264"), true);
    row("StaticText15", "Coefficient of\nCongruence", true);
    row("StaticText6", "rc", true);
  }
  void labelShowsItsText() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, dimmed);
    WindowFixture f;
    auto* label = f.control<QLabel>(name.toLatin1().constData());
    QCOMPARE(label->text(), text);
    QCOMPARE(label->isEnabled(), !dimmed);
  }

  void entryFieldStartsWithItsText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initialText");
    QTest::newRow("Nvariables") << "Nvariables" << "";
    QTest::newRow("Nsubjects1") << "Nsubjects1" << "";
    QTest::newRow("Nsubjects2") << "Nsubjects2" << "";
    QTest::newRow("sFld") << "sFld" << ".10";
  }
  void entryFieldStartsWithItsText() {
    QFETCH(QString, name);
    QFETCH(QString, initialText);
    WindowFixture f;
    QLineEdit* field = f.field(name.toLatin1().constData());
    QCOMPARE(field->text(), initialText);
    QVERIFY(!field->isReadOnly());
    QVERIFY(!field->accessibleName().isEmpty());
  }

  void loadingColumnsStartEmptyWithoutLimit() {
    WindowFixture f;
    for (const char* name : {"InputFld1", "InputFld2"}) {
      QPlainTextEdit* column = f.column(name);
      QVERIFY(column->toPlainText().isEmpty());
      QVERIFY(!column->isReadOnly());
      QVERIFY(!column->accessibleName().isEmpty());
      const QString longText(5000, QLatin1Char('1'));
      column->setPlainText(longText);
      QCOMPARE(column->toPlainText(), longText);
    }
  }

  void resultFieldsAreReadOnlyAndStartEmpty() {
    WindowFixture f;
    QVERIFY(f.showActive());
    for (const char* name : {"sOutFld", "ChiOutFld", "pOutFld", "rOutFld"}) {
      QLineEdit* field = f.field(name);
      QVERIFY(field->isReadOnly());
      QVERIFY(field->text().isEmpty());
      QVERIFY(!field->accessibleName().isEmpty());
      field->setFocus();
      QTest::keyClicks(field, QStringLiteral("12"));
      QVERIFY2(field->text().isEmpty(), name);
    }
  }

  void longestResultTextsFitTheirField() {
    WindowFixture f;
    QLineEdit* field = f.field("ChiOutFld");
    const QFontMetrics metrics(field->font());
    for (const QString& text : {QStringLiteral("99999.999"), QStringLiteral("undefined")})
      QVERIFY2(metrics.horizontalAdvance(text) <= field->width() - 8, qPrintable(text));
  }

  void tabMovesAlongTheChainAndStopsInFactor1() {
    WindowFixture f;
    QVERIFY(f.showActive());
    f.field("Nvariables")->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int press = 0; press < 5; ++press) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"Nvariables", "Nsubjects1", "Nsubjects2", "sFld", "InputFld1",
                                   "InputFld1"}));
    QCOMPARE(f.beeps, 1);
    QVERIFY(!f.column("InputFld1")->toPlainText().contains(QLatin1Char('\t')));
  }

  void onlyTheChainTakesFocusByTab() {
    WindowFixture f;
    const QStringList chain = {"Nvariables", "Nsubjects1", "Nsubjects2", "sFld", "InputFld1"};
    for (QWidget* control : f.window->centralWidget()->findChildren<QWidget*>()) {
      const bool byTab = (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
      QVERIFY2(byTab == chain.contains(control->objectName()), qPrintable(control->objectName()));
    }
  }

  void canvasesShowTheirPictures() {
    WindowFixture f;
    const QPixmap title = f.control<PictureCanvas>("Canvas3")->backdrop();
    const QPixmap help = f.control<PictureCanvas>("Canvas1")->backdrop();
    QVERIFY(!title.isNull());
    QCOMPARE(title.deviceIndependentSize().toSize(), QSize(100, 95));
    QCOMPARE(help.deviceIndependentSize().toSize(), QSize(33, 33));
  }
};

QTEST_MAIN(ControlWndFormTest)
#include "control_wnd_form_test.moc"
