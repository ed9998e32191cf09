// The files the Compare Solutions window saves, one row each: what the save dialog calls the
// format, its extension and what writes it. Save Report and Save Picture offer the rows of
// their kind; a new format is one more row.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "ui/compare/comparison_run.h"

namespace tandelo::ui {

// What a Save button saves: the report (as tandelo-calc compare writes it) or the picture of
// the rc matrix.
enum class ExportKind { Report, Picture };

struct ExportFormat {
  ExportKind kind;
  const char* name;       // as the save dialog lists it: "CSV", "SVG drawing"
  const char* extension;  // without the dot: "csv"
  QByteArray (*write)(const ComparisonOutcome& outcome);

  // The save dialog's filter: "CSV (*.csv)".
  QString Filter() const;
};

// The formats of a kind, its default first.
std::vector<ExportFormat> FormatsOf(ExportKind kind);

// The save dialog's caption for a kind: "Save Report", "Save Picture".
QString SaveCaption(ExportKind kind);

// The formats' filters as a save dialog takes them: "CSV (*.csv);;JSON (*.json)".
QString Filters(const std::vector<ExportFormat>& formats);

// The format a save dialog's answer asks for: the one the file's extension names, else the
// one whose filter was picked (for a name without an extension), else the first.
const ExportFormat& ChosenFormat(const std::vector<ExportFormat>& formats, const QString& path,
                                 const QString& chosenFilter);

}  // namespace tandelo::ui
