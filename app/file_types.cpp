#include "app/file_types.h"

namespace tandelo {

void FileTypes::Initialize() {
  Text = FileType{.name = "text", .extensions = "", .macType = "TEXT", .macCreator = "R*ch",
                  .mimeType = "", .imported = true, .conformsTo = ""};
  pAllFileTypes.push_back(&Text);
  UntitledType = FileType{.name = "", .extensions = "", .macType = "", .macCreator = "",
                          .mimeType = "", .imported = true, .conformsTo = ""};
  pAllFileTypes.push_back(&UntitledType);
}

}  // namespace tandelo
