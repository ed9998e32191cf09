#include <QTest>
class T : public QObject { Q_OBJECT };
QTEST_MAIN(T)
#include "send_pair_test.moc"
