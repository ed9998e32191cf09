#include "ui/shared/pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <optional>
#include <utility>

namespace tandelo {
namespace {

// The picture files are drawn at twice the size they are shown, to stay crisp on
// high-density screens.
constexpr qreal kPictureScale = 2.0;

std::optional<QStringList>& FolderOverride() {
  static std::optional<QStringList> folders;
  return folders;
}

QPixmap LoadPicture(const QString& fileName) {
  for (const QString& folder : PictureFolders()) {
    const QString path = QDir(folder).filePath(fileName);
    if (!QFileInfo::exists(path)) continue;
    // Read as an image and handed over to the pixmap: a pixmap read from a file would also be
    // kept in the global pixmap cache, and setting its scale would then copy it.
    QImage image = QImageReader(path).read();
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
