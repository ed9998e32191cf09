// The labels of the fields made from option rows: the row's words with a colon, the window's
// keyboard letter on the letter it names, an ampersand of the words shown as itself.
#include <QTest>

#include "ui/shared/request_fields.h"

class RequestFieldsTest : public QObject {
  Q_OBJECT
 private slots:
  void labelTextPlacesTheLetterOnlyWhereTheWordsHaveIt_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<char>("letter");
    QTest::addColumn<QString>("text");
    QTest::newRow("a capital, not the small letter before it") << "Subjects in B" << 'B' << "Subjects in &B:";
    QTest::newRow("a letter inside a word") << "Seed" << 'e' << "S&eed:";
    QTest::newRow("a letter the words lack") << "Seed" << 'x' << "Seed:";
    QTest::newRow("no letter") << "Seed" << '\0' << "Seed:";
    QTest::newRow("an ampersand stays one") << "Fit & misfit" << 'm' << "Fit && &misfit:";
    QTest::newRow("the ampersand is no letter") << "Fit & misfit" << '&' << "Fit && misfit:";
  }

  void labelTextPlacesTheLetterOnlyWhereTheWordsHaveIt() {
    QFETCH(QString, label);
    QFETCH(char, letter);
    QFETCH(QString, text);
    QCOMPARE(tandelo::ui::FieldLabelText(label.toStdString(), letter), text);
  }
};

QTEST_GUILESS_MAIN(RequestFieldsTest)
#include "request_fields_test.moc"
