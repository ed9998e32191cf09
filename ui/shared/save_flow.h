// Saving a window's results as a file: the save dialog offers the formats of the window's
// table, the answer picks one (by the file's extension, else by the filter picked), and that
// format's bytes are written whole, or nothing is.
#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "ui/shared/window_services.h"

namespace tandelo::ui {

// Every format a window saves, by name.
enum class FileFormat { Csv, Json, Text, Png, Svg, Docx, Odt, Latex, Html, Markdown };

// What a Save button saves: the report, a picture of the results, or a table for a paper.
enum class SaveKind { Report, Picture, Table };

// How the save dialog offers a format.
struct FileType {
  FileFormat key;
  const char* name;    // as the save dialog lists it: "CSV", "SVG drawing"
  const char* suffix;  // without the dot: "csv"

  // The save dialog's filter: "CSV (*.csv)".
  QString Filter() const;
};

// A row of a window's table of formats: how it is offered and what writes it.
template <class Results>
struct SaveFormat {
  FileType type;
  std::function<QByteArray(const Results& results)> write;
};

// The tables for a paper, as Save Table offers them: Word, OpenDocument, LaTeX, a web page,
// Markdown, each with the extension its format takes.
std::span<const FileType> TableFileTypes();

// Save Table's formats, each written by `write(results, its type)`.
template <class Results>
std::vector<SaveFormat<Results>> TableSaveFormats(std::function<QByteArray(const Results&, const FileType&)> write) {
  std::vector<SaveFormat<Results>> formats;
  for (const FileType& type : TableFileTypes()) {
    formats.push_back({type, [write, type](const Results& results) { return write(results, type); }});
  }
  return formats;
}

// The save dialog's caption for a kind: "Save Report", "Save Picture", "Save Table".
QString SaveCaption(SaveKind kind);

// The types' filters as a save dialog takes them: "CSV (*.csv);;JSON (*.json)".
QString Filters(std::span<const FileType> types);

// The type a save dialog's answer asks for: the one the file's extension names, else the one
// whose filter was picked (for a name without an extension), else the first.
const FileType& ChosenType(std::span<const FileType> types, const QString& path, const QString& chosenFilter);

// Where and as what to save: the path, with the format's extension added when it had none.
struct SaveTarget {
  FileFormat format;
  QString path;
};

// Asks for the file, suggesting `suggestedBase` with the first type's extension; nothing when
// the user chose none.
std::optional<SaveTarget> AskWhereToSave(const WindowServices& services, SaveKind kind,
                                         const QString& suggestedBase, std::span<const FileType> types);

// Writes the bytes to the file as a whole (never a part of them, never an empty file);
// returns why it could not, or an empty text.
QString WriteWholeFile(const QString& path, const QByteArray& bytes);

// What a window's status line says of a file saved: "Report saved as /home/me/r.csv".
QString SavedText(SaveKind kind, const QString& path);

// The whole flow: asks where, writes the chosen format's bytes there and shows a message when
// that fails. Without results (or formats) nothing is asked and nothing written. Returns the
// path of the file written, or nothing when none was.
template <class Results>
std::optional<QString> SaveResults(const WindowServices& services, SaveKind kind, const QString& suggestedBase,
                                   std::span<const SaveFormat<Results>> formats, const Results* results) {
  if (!results || formats.empty()) return std::nullopt;
  std::vector<FileType> types;
  for (const SaveFormat<Results>& format : formats) types.push_back(format.type);
  const std::optional<SaveTarget> target = AskWhereToSave(services, kind, suggestedBase, types);
  if (!target) return std::nullopt;
  const auto chosen = std::find_if(formats.begin(), formats.end(),
                                   [&](const SaveFormat<Results>& format) { return format.type.key == target->format; });
  const QString problem = WriteWholeFile(target->path, chosen->write(*results));
  if (problem.isEmpty()) return target->path;
  services.showMessage(problem);
  return std::nullopt;
}

}  // namespace tandelo::ui
