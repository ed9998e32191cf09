#include "ui/shared/save_flow.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace tandelo::ui {

QString FileType::Filter() const {
  return QStringLiteral("%1 (*.%2)").arg(QLatin1String(name), QLatin1String(suffix));
}

std::span<const FileType> TableFileTypes() {
  static const FileType kTypes[] = {
      {FileFormat::Docx, "Word document", "docx"}, {FileFormat::Odt, "OpenDocument text", "odt"},
      {FileFormat::Latex, "LaTeX document", "tex"}, {FileFormat::Html, "Web page", "html"},
      {FileFormat::Markdown, "Markdown", "md"},
  };
  return kTypes;
}

QString SaveCaption(SaveKind kind) {
  switch (kind) {
    case SaveKind::Report: return QStringLiteral("Save Report");
    case SaveKind::Picture: return QStringLiteral("Save Picture");
    case SaveKind::Table: break;
  }
  return QStringLiteral("Save Table");
}

QString SavedText(SaveKind kind, const QString& path) {
  QString what = QStringLiteral("Table");
  switch (kind) {
    case SaveKind::Report: what = QStringLiteral("Report"); break;
    case SaveKind::Picture: what = QStringLiteral("Picture"); break;
    case SaveKind::Table: break;
  }
  return what + QStringLiteral(" saved as ") + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString Filters(std::span<const FileType> types) {
  QStringList filters;
  for (const FileType& type : types) filters << type.Filter();
  return filters.join(QStringLiteral(";;"));
}

const FileType& ChosenType(std::span<const FileType> types, const QString& path, const QString& chosenFilter) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  const auto chosen = std::find_if(types.begin(), types.end(), [&](const FileType& type) {
    return suffix.isEmpty() ? chosenFilter.contains(QStringLiteral("*.") + QLatin1String(type.suffix))
                            : suffix == QLatin1String(type.suffix);
  });
  return chosen != types.end() ? *chosen : types.front();
}

std::optional<SaveTarget> AskWhereToSave(const WindowServices& services, SaveKind kind,
                                         const QString& suggestedBase, std::span<const FileType> types) {
  QString filter;
  const QString suggestedName = suggestedBase + QLatin1Char('.') + QLatin1String(types.front().suffix);
  const QString path = services.chooseFileToSave(SaveCaption(kind), suggestedName, Filters(types), &filter);
  if (path.isEmpty()) return std::nullopt;
  const FileType& type = ChosenType(types, path, filter);
  const bool named = !QFileInfo(path).suffix().isEmpty();
  return SaveTarget{type.key, named ? path : path + QLatin1Char('.') + QLatin1String(type.suffix)};
}

QString WriteWholeFile(const QString& path, const QByteArray& bytes) {
  const QString name = QFileInfo(path).fileName();
  if (bytes.isEmpty()) return QStringLiteral("%1 was not written: there was nothing to write.").arg(name);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return QStringLiteral("%1 could not be written: %2").arg(name, file.errorString());
  return {};
}

}  // namespace tandelo::ui
