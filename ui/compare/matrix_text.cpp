/*
 * Reads a file within the size limit and turns its bytes into UTF-8; each failure comes back as a
 * message beginning with the file's name.
 */
#include "ui/compare/matrix_text.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace tandelo::ui {

QByteArray AsUtf8(const QByteArray& bytes) {
  // FF FE marks little-endian UTF-16 and FE FF big-endian; the decoder picks the byte order from
  // that same mark.
  const bool utf16 = bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff");
  if (!utf16) return bytes;
  QStringDecoder decoder(QStringDecoder::Utf16, QStringDecoder::Flag::Stateless);
  const QString text = decoder(bytes);
  return text.toUtf8();
}

FileText ReadMatrixFile(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const QString tooLarge = name + QStringLiteral(": larger than 64 MB, far beyond a loading matrix");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {{}, name + QStringLiteral(": ") + file.errorString()};
  if (file.size() > kLargestMatrixFile) return {{}, tooLarge};
  // Read one byte past the limit: a file that grows (or a pipe) is caught here too.
  const QByteArray bytes = file.read(kLargestMatrixFile + 1);
  // A failed read can still return bytes, so the error is checked before they are used.
  if (file.error() != QFileDevice::NoError) return {{}, name + QStringLiteral(": ") + file.errorString()};
  if (bytes.size() > kLargestMatrixFile) return {{}, tooLarge};
  return {AsUtf8(bytes), {}};
}

}  // namespace tandelo::ui
