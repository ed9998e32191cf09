// The picture files: the shipped ones load at their shown size, each is read once when the
// read succeeds, and a missing file gives a null picture that is looked for again.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include "ui/shared/pictures.h"

using tandelo::CachedPicture;

namespace {

const QString kShipped = QStringLiteral(TANDELO_RESOURCES_DIR);

bool CopyPicture(const QString& fileName, const QTemporaryDir& to) {
  return QFile::copy(QDir(kShipped).filePath(fileName), to.filePath(fileName));
}

}  // namespace

class PicturesTest : public QObject {
  Q_OBJECT
 private slots:
  void shippedPictureLoadsAtItsShownSize_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QSize>("shownSize");
    QTest::newRow("title picture (TIFF)") << "FactorsImageSmall.tiff" << QSize(100, 95);
    QTest::newRow("help button (PNG)") << "Q.png" << QSize(33, 33);
  }
  void shippedPictureLoadsAtItsShownSize() {
    QFETCH(QString, fileName);
    QFETCH(QSize, shownSize);
    tandelo::SetPictureFolders({kShipped});
    CachedPicture picture(fileName);
    const QPixmap loaded = picture.Get();
    QVERIFY2(!loaded.isNull(), qPrintable(QImageReader::supportedImageFormats().join(' ')));
    QCOMPARE(loaded.deviceIndependentSize().toSize(), shownSize);
    QCOMPARE(loaded.size(), shownSize * 2);
  }

  void accessorsReturnTheSamePictureEveryTime() {
    tandelo::SetPictureFolders({kShipped});
    QVERIFY(!tandelo::FactorsImageSmall().isNull());
    QCOMPARE(tandelo::FactorsImageSmall().cacheKey(), tandelo::FactorsImageSmall().cacheKey());
    QCOMPARE(tandelo::Q().cacheKey(), tandelo::Q().cacheKey());
  }

  void pictureIsReadOnlyOnceWhenTheReadSucceeds() {
    QTemporaryDir folder;
    QVERIFY(CopyPicture("Q.png", folder));
    tandelo::SetPictureFolders({folder.path()});
    CachedPicture picture(QStringLiteral("Q.png"));
    const qint64 first = picture.Get().cacheKey();
    QVERIFY(QFile::remove(folder.filePath("Q.png")));
    QCOMPARE(picture.Get().cacheKey(), first);
  }

  void missingPictureIsNullAndLookedForAgain() {
    QTemporaryDir folder;
    tandelo::SetPictureFolders({folder.path()});
    CachedPicture picture(QStringLiteral("FactorsImageSmall.tiff"));
    QVERIFY(picture.Get().isNull());
    QVERIFY(CopyPicture("FactorsImageSmall.tiff", folder));
    QVERIFY(!picture.Get().isNull());
  }

  void unreadableFileCountsAsMissing() {
    QTemporaryDir folder;
    QFile broken(folder.filePath("Q.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    tandelo::SetPictureFolders({folder.path()});
    QVERIFY(CachedPicture(QStringLiteral("Q.png")).Get().isNull());
  }

  void laterFolderIsSearchedWhenTheFirstLacksThePicture() {
    QTemporaryDir empty;
    tandelo::SetPictureFolders({empty.path(), kShipped});
    QVERIFY(!CachedPicture(QStringLiteral("Q.png")).Get().isNull());
  }
};

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
