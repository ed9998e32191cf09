// The file types the program declares to the desktop. It opens and saves no documents, so
// these are declarations only; nothing in the program reads them back. They stay because
// start-up declares them before anything else as part of the program's fixed description.
#pragma once

#include <string>
#include <vector>

namespace tandelo {

struct FileType {
  std::string name;
  std::string extensions;
  std::string macType;     // four-character type code
  std::string macCreator;  // four-character creator code
  std::string mimeType;
  bool imported = false;
  std::string conformsTo;
};

struct FileTypes {
  FileType Text;
  FileType UntitledType;
  // Every declared type in declaration order; empty until Initialize runs.
  std::vector<const FileType*> pAllFileTypes;

  // Declares Text, then UntitledType.
  void Initialize();
};

}  // namespace tandelo
