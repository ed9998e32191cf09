// The program started where no display can be opened: one line on standard error that
// names what was looked at and points to the command line, nothing else, and status 3.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class NoDisplayTest : public QObject {
  Q_OBJECT
 private slots:
  void saysSoInOneLine_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("named");
    QTest::newRow("nothing set") << QStringList{} << "DISPLAY unset, WAYLAND_DISPLAY unset";
    QTest::newRow("a display that does not answer")
        << QStringList{"DISPLAY=:1999", "QT_QPA_PLATFORM=xcb"}
        << "DISPLAY=:1999, WAYLAND_DISPLAY unset, QT_QPA_PLATFORM=xcb";
  }
  void saysSoInOneLine() {
    QFETCH(QStringList, settings);
    QFETCH(QString, named);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QString::fromLatin1(variable));
    for (const QString& setting : settings)
      environment.insert(setting.section(QLatin1Char('='), 0, 0),
                         setting.section(QLatin1Char('='), 1));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TANDELO_PROGRAM), {});
    QVERIFY(program.waitForFinished(20000));

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 3);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    const QString error = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(error.count(QLatin1Char('\n')), 1);
    QVERIFY2(error.endsWith(QLatin1Char('\n')), qPrintable(error));
    QVERIFY2(error.startsWith(QStringLiteral("tandelo: no display could be opened")),
             qPrintable(error));
    QVERIFY2(error.contains(named), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("tandelo-calc --help")), qPrintable(error));
  }
};

QTEST_GUILESS_MAIN(NoDisplayTest)
#include "no_display_test.moc"
