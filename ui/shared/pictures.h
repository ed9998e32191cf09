// The two pictures the windows show. Each lives in its own file beside the program and is
// read once, on first use; a file that cannot be read gives a null picture and is looked
// for again at the next call, so a missing picture only leaves a canvas empty.
#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

namespace tandelo {

// The title-area picture: two factors compared (drawn for a 100 x 95 canvas).
QPixmap FactorsImageSmall();
// The help button (drawn for a 33 x 33 canvas).
QPixmap Q();

// The folders searched for picture files, in order: beside the executable (the build tree),
// then the installed data folder. Replacing them points every picture accessor elsewhere.
QStringList PictureFolders();
void SetPictureFolders(QStringList folders);

// One picture file, read through PictureFolders the first time it is found.
class CachedPicture {
 public:
  explicit CachedPicture(QString fileName);
  QPixmap Get();

 private:
  QString fileName_;
  QPixmap picture_;
};

}  // namespace tandelo
