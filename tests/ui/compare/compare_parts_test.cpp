#include <QTest>
class T : public QObject { Q_OBJECT };
QTEST_MAIN(T)
#include "compare_parts_test.moc"
