// The files a comparison can be saved as: its report as CSV or JSON (the same contents as
// tandelo-calc compare writes) and the coloured rc matrix as PNG or SVG.
#pragma once

#include <QByteArray>
#include <QString>

#include "ui/compare/comparison_run.h"

namespace tandelo::ui {

enum class ReportFormat { Csv, Json };
enum class PictureFormat { Png, Svg };

QByteArray ReportBytes(const ComparisonOutcome& outcome, ReportFormat format);
QByteArray PictureBytes(const ComparisonOutcome& outcome, PictureFormat format);

// Writes the bytes to the file as a whole (never a part of them); returns why it could not,
// or an empty text.
QString WriteWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace tandelo::ui
