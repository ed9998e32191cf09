#include "ui/shared/form_style.h"

#include <QApplication>
#include <QFontMetrics>

namespace tandelo::ui {

QFont FormFont(int size, bool bold) {
  QFont font = QApplication::font();
  font.setPixelSize(size);
  font.setBold(bold);
  return font;
}

namespace {

bool Fits(const QFont& font, const QStringList& texts, int width, int height) {
  const QFontMetrics metrics(font);
  for (const QString& text : texts) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (metrics.height() * lines.size() > height) return false;
    for (const QString& line : lines)
      if (metrics.horizontalAdvance(line) > width) return false;
  }
  return true;
}

}  // namespace

QFont FittedFont(QFont font, const QStringList& texts, int width, int height) {
  constexpr int kSmallestSize = 6;
  while (font.pixelSize() > kSmallestSize && !Fits(font, texts, width, height))
    font.setPixelSize(font.pixelSize() - 1);
  return font;
}

}  // namespace tandelo::ui
