// The declared file types: two records, Text first, with their fixed settings.
#include <QTest>

#include "app/file_types.h"

class FileTypesTest : public QObject {
  Q_OBJECT
 private slots:
  void listStartsEmpty() { QVERIFY(tandelo::FileTypes{}.pAllFileTypes.empty()); }

  void initializeDeclaresTextThenUntitledType() {
    tandelo::FileTypes types;
    types.Initialize();
    QCOMPARE(types.pAllFileTypes.size(), std::size_t{2});
    QCOMPARE(types.pAllFileTypes[0], &types.Text);
    QCOMPARE(types.pAllFileTypes[1], &types.UntitledType);
    QCOMPARE(types.Text.name, std::string("text"));
    QCOMPARE(types.Text.macType, std::string("TEXT"));
    QCOMPARE(types.Text.macCreator, std::string("R*ch"));
    QVERIFY(types.Text.imported && types.UntitledType.imported);
    QVERIFY(types.UntitledType.name.empty() && types.UntitledType.macType.empty());
  }
};

QTEST_APPLESS_MAIN(FileTypesTest)
#include "file_types_test.moc"
