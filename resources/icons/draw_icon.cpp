// Draws the application icon at the sizes the desktop asks for and writes them as
// tandelo-<size>.png into the folder given as the only argument. The picture: three pairs of
// bars, one factor's loadings beside the other's, on a rounded blue tile.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr QColor kTile(26, 90, 221);
constexpr QColor kTileLight(84, 140, 240);
constexpr QColor kFirstFactor(255, 255, 255);
constexpr QColor kSecondFactor(255, 196, 88);

// Loadings of the two factors, pair by pair, as fractions of the tile's inner height.
constexpr std::array<std::array<double, 2>, 3> kLoadings{{{0.78, 0.70}, {0.52, 0.60}, {0.30, 0.24}}};

// Whole pixels keep the small sizes sharp.
int WholePixel(double x) { return static_cast<int>(std::lround(x)); }

QImage DrawIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  const double side = size;
  const double radius = side * 0.2;
  QLinearGradient fill(0, 0, 0, side);
  fill.setColorAt(0, kTileLight);
  fill.setColorAt(1, kTile);
  QPainterPath tile;
  tile.addRoundedRect(QRectF(0, 0, side, side), radius, radius);
  painter.fillPath(tile, fill);

  // Bars stand on a common base line with room around them.
  const double margin = side * 0.16;
  const double base = side - margin;
  const double height = side - 2 * margin;
  const double pairWidth = (side - 2 * margin) / static_cast<double>(kLoadings.size());
  const double barWidth = pairWidth * 0.36;
  for (std::size_t pair = 0; pair < kLoadings.size(); ++pair) {
    const double left = margin + static_cast<double>(pair) * pairWidth + pairWidth * 0.1;
    for (std::size_t factor = 0; factor < 2; ++factor) {
      const double barHeight = height * kLoadings[pair][factor];
      const double barLeft = left + static_cast<double>(factor) * barWidth;
      const double barRight = left + static_cast<double>(factor + 1) * barWidth;
      const QRect bar(QPoint(WholePixel(barLeft), WholePixel(base - barHeight)),
                      QPoint(WholePixel(barRight) - 1, WholePixel(base) - 1));
      painter.fillRect(bar, factor == 0 ? kFirstFactor : kSecondFactor);
    }
  }
  return image;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fputs("usage: tandelo_draw_icon FOLDER\n", stderr);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  for (const int size : {16, 32, 48, 256}) {
    const QString file = QStringLiteral("%1/tandelo-%2.png").arg(folder).arg(size);
    if (!DrawIcon(size).save(file)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
