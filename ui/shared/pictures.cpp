#include "ui/shared/pictures.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <optional>
#include <utility>

#include "tiff/plain_tiff.h"

namespace tandelo {
namespace {

// The picture files are drawn at twice the size they are shown, to stay crisp on
// high-density screens.
constexpr qreal kPictureScale = 2.0;

std::optional<QStringList>& FolderOverride() {
  static std::optional<QStringList> folders;
  return folders;
}

// The shipped TIFF is read by the program's own reader (see plain_tiff.h); anything else,
// and a TIFF that reader declines, goes to Qt's image readers. Those are asked for the format
// the file's suffix names first: left to guess, Qt would load every image plug-in to ask it.
QImage DecodePicture(QByteArray bytes, const QByteArray& format) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  if (const std::optional<PlainTiffImage> tiff =
          ReadPlainTiff({data, static_cast<std::size_t>(bytes.size())})) {
    const QImage::Format format =
        tiff->alpha == PlainTiffImage::Alpha::None            ? QImage::Format_RGB888
        : tiff->alpha == PlainTiffImage::Alpha::Premultiplied ? QImage::Format_RGBA8888_Premultiplied
                                                              : QImage::Format_RGBA8888;
    // The view over the decoded bytes is copied, so the image owns its pixels.
    return QImage(tiff->pixels.data(), tiff->width, tiff->height,
                  tiff->width * tiff->BytesPerPixel(), format)
        .copy();
  }
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  const QImage image = reader.read();
  return image.isNull() ? QImage::fromData(bytes) : image;
}

QPixmap LoadPicture(const QString& fileName) {
  for (const QString& folder : PictureFolders()) {
    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) continue;
    // Read as an image and handed over to the pixmap: a pixmap read from a file would also be
    // kept in the global pixmap cache, and setting its scale would then copy it.
    QImage image = DecodePicture(file.readAll(), QFileInfo(fileName).suffix().toLatin1());
    if (image.isNull()) continue;
    image.setDevicePixelRatio(kPictureScale);
    return QPixmap::fromImage(std::move(image));
  }
  return {};
}

}  // namespace

QStringList PictureFolders() {
  if (FolderOverride()) return *FolderOverride();
  const QDir programDir(QCoreApplication::applicationDirPath());
  return {programDir.path(),
          QDir::cleanPath(programDir.filePath(QStringLiteral(TANDELO_PICTURES_FROM_BINDIR)))};
}

void SetPictureFolders(QStringList folders) { FolderOverride() = std::move(folders); }

CachedPicture::CachedPicture(QString fileName) : fileName_(std::move(fileName)) {}

QPixmap CachedPicture::Get() {
  if (picture_.isNull()) picture_ = LoadPicture(fileName_);
  return picture_;
}

QPixmap FactorsImageSmall() {
  static CachedPicture picture(QStringLiteral("FactorsImageSmall.tiff"));
  return picture.Get();
}

QPixmap Q() {
  static CachedPicture picture(QStringLiteral("Q.png"));
  return picture.Get();
}

}  // namespace tandelo
