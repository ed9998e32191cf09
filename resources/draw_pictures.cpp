// Draws the program's two picture files at twice their shown size:
//   FactorsImageSmall.tiff  200 x 190, two factors' loading profiles side by side
//   Q.png                    66 x 66,  the help button
// Usage: tandelo_draw_pictures OUTPUT_FOLDER   (QT_QPA_PLATFORM=offscreen works)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

#include "ui/shared/form_style.h"

namespace {

constexpr qreal kScale = 2.0;

QImage Canvas(int width, int height) {
  QImage image(int(width * kScale), int(height * kScale), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Two columns of loadings on one factor, drawn as paired bars: the first sample's in the
// title colour, the second's in the result colour, so the picture reads "two factors
// compared" in the colours the user meets again in the window.
QImage DrawFactors() {
  QImage image = Canvas(100, 95);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(kScale, kScale);

  const QColor first = tandelo::ui::TitleColour();
  const QColor second = tandelo::ui::ResultColour();
  const QRectF card(1.5, 1.5, 97, 88);
  QLinearGradient wash(card.topLeft(), card.bottomLeft());
  wash.setColorAt(0, QColor(240, 245, 254));
  wash.setColorAt(1, QColor(226, 235, 252));
  painter.setPen(QPen(first.lighter(160), 1));
  painter.setBrush(wash);
  painter.drawRoundedRect(card, 11, 11);

  const qreal baseline = 62;
  const qreal unit = 46;  // bar length of a loading of 1
  painter.setPen(QPen(QColor(150, 165, 195), 0.6, Qt::DashLine));
  painter.drawLine(QPointF(8, baseline - unit / 2), QPointF(92, baseline - unit / 2));
  painter.setPen(QPen(QColor(90, 100, 125), 1.2));
  painter.drawLine(QPointF(7, baseline), QPointF(93, baseline));

  const qreal loadings1[] = {0.86, 0.70, 0.78, 0.22, -0.30, 0.58};
  const qreal loadings2[] = {0.80, 0.75, 0.70, 0.28, -0.22, 0.50};
  const qreal barWidth = 5.5, pairGap = 1, pairStep = 14;
  qreal x = 9.5;
  painter.setPen(Qt::NoPen);
  for (int k = 0; k < 6; ++k, x += pairStep) {
    for (int column = 0; column < 2; ++column) {
      const qreal loading = column == 0 ? loadings1[k] : loadings2[k];
      const qreal left = x + column * (barWidth + pairGap);
      const qreal top = loading >= 0 ? baseline - loading * unit : baseline;
      QRectF bar(left, top, barWidth, std::abs(loading) * unit);
      QColor colour = column == 0 ? first : second;
      QLinearGradient shade(bar.topLeft(), bar.topRight());
      shade.setColorAt(0, colour.lighter(125));
      shade.setColorAt(1, colour);
      painter.setBrush(shade);
      painter.drawRoundedRect(bar, 1.2, 1.2);
    }
  }

  // Two overlapping rings under the bars: the two samples meeting on one factor.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(first, 2));
  painter.drawEllipse(QPointF(37, 76), 8, 8);
  painter.setPen(QPen(second, 2));
  painter.drawEllipse(QPointF(49, 76), 8, 8);
  return image;
}

QImage DrawHelpButton() {
  QImage image = Canvas(33, 33);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(kScale, kScale);

  const QColor accent = tandelo::ui::TitleColour();
  const QRectF disc(2, 2, 29, 29);
  QLinearGradient light(disc.topLeft(), disc.bottomLeft());
  light.setColorAt(0, accent.lighter(135));
  light.setColorAt(1, accent.darker(115));
  painter.setPen(QPen(accent.darker(140), 1));
  painter.setBrush(light);
  painter.drawEllipse(disc);

  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(21);
  font.setBold(true);
  QPainterPath mark;
  mark.addText(0, 0, font, QStringLiteral("?"));
  const QRectF bounds = mark.boundingRect();
  mark.translate(disc.center() - bounds.center());
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawPath(mark);
  return image;
}

bool Save(const QImage& image, const QString& path, const char* format) {
  QImageWriter writer(path, format);
  // The TIFF stays uncompressed: the program reads that kind itself, without libtiff.
  if (qstrcmp(format, "tiff") == 0) writer.setCompression(0);
  if (writer.write(image)) return true;
  std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const bool saved = Save(DrawFactors(), folder.filePath("FactorsImageSmall.tiff"), "tiff") &&
                     Save(DrawHelpButton(), folder.filePath("Q.png"), "png");
  return saved ? 0 : 1;
}
