// With no picture files to be found, the main window still opens, its canvases empty.
#include <QTemporaryDir>
#include <QTest>

#include "ui/shared/pictures.h"
#include "ui/main/control_wnd.h"
#include "ui/shared/picture_canvas.h"

class MissingPicturesTest : public QObject {
  Q_OBJECT
 private slots:
  void windowOpensWithEmptyCanvases() {
    QTemporaryDir empty;
    tandelo::SetPictureFolders({empty.path()});
    tandelo::ui::ControlWnd window(tandelo::ui::UserAlerts{[](const QString&) {}, [] {}});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const char* name : {"Canvas1", "Canvas3"})
      QVERIFY(window.findChild<tandelo::ui::PictureCanvas*>(name)->backdrop().isNull());
  }
};

QTEST_MAIN(MissingPicturesTest)
#include "missing_pictures_test.moc"
