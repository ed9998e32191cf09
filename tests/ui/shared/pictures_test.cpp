// The picture files: the shipped ones load at their shown size, each is read once when the
// read succeeds, and a missing file gives a null picture that is looked for again. The
// program's own TIFF reader gives the pixels Qt's TIFF reader gives, leaves other TIFFs to
// Qt, and declines damaged files.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include "ui/shared/pictures.h"
#include "tiff/plain_tiff.h"

using tandelo::CachedPicture;

namespace {

const QString kShipped = QStringLiteral(TANDELO_RESOURCES_DIR);

const QString kTiffSamples = QStringLiteral(TANDELO_TIFF_SAMPLES_DIR);

bool CopyPicture(const QString& fileName, const QTemporaryDir& to) {
  return QFile::copy(QDir(kShipped).filePath(fileName), to.filePath(fileName));
}

QByteArray ShippedTiff() {
  QFile file(QDir(kShipped).filePath(QStringLiteral("FactorsImageSmall.tiff")));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool ReadsPlain(const QByteArray& bytes) {
  return tandelo::ReadPlainTiff({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                 static_cast<std::size_t>(bytes.size())})
      .has_value();
}

// The value field of the shipped file's directory entry for a tag (little-endian, as the
// file is written), or -1.
qsizetype ValueFieldOf(const QByteArray& tiff, quint16 tag) {
  const auto u16 = [&](qsizetype at) {
    return static_cast<quint16>(static_cast<quint8>(tiff[at]) | static_cast<quint8>(tiff[at + 1]) << 8);
  };
  const auto u32 = [&](qsizetype at) { return static_cast<qsizetype>(u16(at) | u16(at + 2) << 16); };
  const qsizetype directory = u32(4);
  for (qsizetype entry = directory + 2; entry < directory + 2 + u16(directory) * 12; entry += 12) {
    if (u16(entry) == tag) return entry + 8;
  }
  return -1;
}

void PutU32(QByteArray& tiff, qsizetype at, quint32 value) {
  for (int i = 0; i < 4; ++i) tiff[at + i] = static_cast<char>(value >> (8 * i));
}

// The file with the value in a tag's directory entry replaced.
QByteArray WithValue(QByteArray tiff, quint16 tag, quint32 value) {
  const qsizetype at = ValueFieldOf(tiff, tag);
  if (at < 0) return {};
  PutU32(tiff, at, value);
  return tiff;
}

// Both images as premultiplied ARGB, so that two readers' formats do not stand in the way.
bool SamePixels(const QImage& a, const QImage& b) {
  return a.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
         b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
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

  void ownTiffReaderGivesQtsPixels_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("readByOwnReader");
    QTest::newRow("shipped title picture")
        << QDir(kShipped).filePath(QStringLiteral("FactorsImageSmall.tiff")) << true;
    for (const char* sample : {"rgba-premultiplied-3x2", "rgb-big-endian-2x3",
                               "rgba-straight-strips-5x7"}) {
      QTest::newRow(sample) << QDir(kTiffSamples).filePath(QString::fromLatin1(sample)) << true;
    }
    QTest::newRow("LZW, left to Qt") << QDir(kTiffSamples).filePath(QStringLiteral("lzw-4x4"))
                                     << false;
  }
  void ownTiffReaderGivesQtsPixels() {
    QFETCH(QString, path);
    QFETCH(bool, readByOwnReader);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(ReadsPlain(file.readAll()), readByOwnReader);

    QTemporaryDir folder;
    QVERIFY(QFile::copy(path, folder.filePath(QStringLiteral("picture.tiff"))));
    tandelo::SetPictureFolders({folder.path()});
    const QImage loaded = CachedPicture(QStringLiteral("picture.tiff")).Get().toImage();
    const QImage byQt = QImageReader(path, "tiff").read();
    QVERIFY(!byQt.isNull());
    QVERIFY(SamePixels(loaded, byQt));
  }

  void damagedTiffIsDeclined_data() {
    const QByteArray shipped = ShippedTiff();
    QVERIFY(ReadsPlain(shipped));
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header only") << shipped.left(8);
    QTest::newRow("cut inside the pixels") << shipped.left(shipped.size() / 2);
    QTest::newRow("not a TIFF") << QByteArray("GIF89a").append(shipped.mid(6));
    QTest::newRow("directory past the end") << QByteArray(shipped).replace(4, 4, "\xff\xff\xff\x7f");
    QTest::newRow("compressed") << WithValue(shipped, 259, 5);
    QTest::newRow("not RGB") << WithValue(shipped, 262, 1);
    // The shipped picture is one strip, so its offset and length stand in the directory.
    QTest::newRow("strip past the end") << WithValue(shipped, 273, 0xFFFFFF00u);
    QTest::newRow("strip reaching past the end")
        << WithValue(shipped, 273, static_cast<quint32>(shipped.size() - 10));
    QTest::newRow("strip shorter than its rows") << WithValue(shipped, 279, 10);
    QTest::newRow("more pixels than allowed") << WithValue(WithValue(shipped, 256, 0xFFFF), 257, 0xFFFF);
    QTest::newRow("rows per strip 0") << WithValue(shipped, 278, 0);
    QTest::newRow("two samples") << WithValue(shipped, 277, 2);
  }
  void damagedTiffIsDeclined() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!ReadsPlain(bytes));
  }

  void laterFolderIsSearchedWhenTheFirstLacksThePicture() {
    QTemporaryDir empty;
    tandelo::SetPictureFolders({empty.path(), kShipped});
    QVERIFY(!CachedPicture(QStringLiteral("Q.png")).Get().isNull());
  }
};

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
