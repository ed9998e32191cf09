#include <QTest>
class T : public QObject { Q_OBJECT };
QTEST_MAIN(T)
#include "compare_wnd_test.moc"
