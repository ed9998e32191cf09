// The bytes of a loading matrix as they come from a file, the clipboard or a drop, made
// ready for the parser.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tandelo::ui {

// Far beyond any loading matrix (99 variables × 500 factors is under a megabyte); larger
// files are refused rather than read into memory.
inline constexpr qint64 kLargestMatrixFile = 64 * 1024 * 1024;

// UTF-8 text as the parser takes it. Spreadsheets save "Unicode text" as UTF-16 with a
// byte-order mark; such text is converted, everything else passes unchanged (the parser
// skips a UTF-8 byte-order mark itself).
QByteArray AsUtf8(const QByteArray& bytes);

struct FileText {
  QByteArray text;  // UTF-8
  QString problem;  // why the file could not be read; empty when it was
};

// Reads the whole file, refusing one larger than kLargestMatrixFile.
FileText ReadMatrixFile(const QString& path);

}  // namespace tandelo::ui
