/*
 * Draws a scree plot in two steps. ScreePictureOf turns the series into pixel positions and texts,
 * choosing a value scale that holds both lines and a slot for each factor. ScreePictureSvg then
 * writes that model out as it stands, without scaling again, so another painter of the same model
 * gets the same geometry. The plot's edges, set first in the model, are what both steps measure
 * from.
 */
#include "presentation/scree_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/number_text.h"
#include "presentation/svg_text.h"

namespace tandelo::presentation {
namespace {

// The margins leave a plot from 64 to 500 across and from 40 to 248 down, 436 by 208 pixels.
constexpr double kWidth = 520.0;
constexpr double kHeight = 340.0;
constexpr double kLeft = 64.0;
constexpr double kRight = 20.0;
constexpr double kTop = 40.0;
constexpr double kBottom = 92.0;  // the factor axis, its title and the legend below it
constexpr std::size_t kMostFactorLabels = 20;

// A step of 1, 2 or 5 times a power of ten giving about five ticks over `span`.
double TickStep(double span) {
  // `span` must be above 0, or the logarithm has no finite value; the caller's span is at least 1.
  // For a span of 7.3, rough is 1.46 and power 1, so the step is 2.
  const double rough = span / 5.0;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double multiple : {1.0, 2.0, 5.0}) {
    if (multiple * power >= rough) return multiple * power;
  }
  // Reached when rough lies above 5 times the power: a span of 40 gives rough 8, so the step is
  // 10.
  return 10.0 * power;
}

std::string Polyline(const std::vector<ScreePoint>& points) {
  std::string text;
  for (const ScreePoint& point : points) {
    // The blank goes only between points; an empty list gives an empty text, for which the
    // polyline draws nothing.
    if (!text.empty()) text += ' ';
    text += Px(point.x) + ',' + Px(point.y);
  }
  return text;
}

std::string Counted(std::size_t count, std::string_view noun) {
  return std::to_string(count) + ' ' + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace

ScreeColours LightScreeColours() {
  return {.background = {255, 255, 255}, .text = {0, 0, 0}, .grid = {214, 214, 214},
          .observed = {31, 89, 179}, .simulated = {196, 40, 40}};
}

ScreeColours DarkScreeColours() {
  return {.background = {36, 36, 36}, .text = {238, 238, 238}, .grid = {80, 80, 80},
          .observed = {120, 170, 255}, .simulated = {255, 120, 110}};
}

ScreePicture ScreePictureOf(const ScreeSeries& series) {
  ScreePicture picture;
  picture.width = kWidth;
  picture.height = kHeight;
  picture.plotLeft = kLeft;
  picture.plotTop = kTop;
  picture.plotRight = kWidth - kRight;
  picture.plotBottom = kHeight - kBottom;
  picture.title = series.title;
  picture.observedLabel = "Observed";
  picture.simulatedLabel = "Simulated (mean of " + std::to_string(series.simulations) + ")";
  picture.suggestedFactors = series.suggestedFactors;
  picture.suggestion = series.suggestedFactors == 0 ? "No factor suggested"
                                                    : "Suggested: " + Counted(series.suggestedFactors, "factor");

  const std::size_t count = std::max(series.observed.size(), series.simulated.size());
  // Starting from 0 and 1 keeps the zero line on the axis and the span positive, even when both
  // series are empty.
  double low = 0.0;
  double high = 1.0;
  for (const std::vector<double>* values : {&series.observed, &series.simulated}) {
    for (const double value : *values) {
      // One infinite value would stretch the scale without bound, so such values count neither
      // here nor among the points below.
      if (!std::isfinite(value)) continue;
      low = std::min(low, value);
      high = std::max(high, value);
    }
  }
  // The bounds are widened to whole steps so that the axis ends on ticks: values from 0 to 3.7
  // give a step of 1 and an axis from 0 to 4.
  const double step = TickStep(high - low);
  low = std::floor(low / step) * step;
  high = std::ceil(high / step) * step;
  const double plotHeight = picture.plotBottom - picture.plotTop;
  // Pixels count downwards, so a larger value is taken further off the bottom: on an axis from 0
  // to 4, the value 1 lies at 248 - 52 = 196.
  const auto yOf = [&](double value) { return picture.plotBottom - (value - low) / (high - low) * plotHeight; };
  // Counting in whole steps keeps rounding errors from adding up along the axis; lround absorbs
  // the small error the division may leave.
  for (long tick = std::lround(low / step); tick <= std::lround(high / step); ++tick) {
    const double value = static_cast<double>(tick) * step;
    picture.valueTicks.push_back({yOf(value), SignificantText(value, 6)});
  }

  // Factor k sits in the middle of the k-th of `count` equal slots.
  const double slot = (picture.plotRight - picture.plotLeft) / static_cast<double>(std::max<std::size_t>(count, 1));
  // `factor` counts from 0. Both lines use this, so their points for one factor stand above each
  // other; with 10 factors the slot is 43.6 and the first point lies at 85.8.
  const auto xOf = [&](std::size_t factor) { return picture.plotLeft + slot * (static_cast<double>(factor) + 0.5); };
  // Rounded up: 45 factors give 3, so the labels are 1, 3, 6, 9 and so on to 45. No factors give
  // 0, but then the loop with the remainder does not run.
  const std::size_t every = (count + kMostFactorLabels - 1) / kMostFactorLabels;
  for (std::size_t factor = 0; factor < count; ++factor) {
    if ((factor + 1) % every == 0 || factor == 0) picture.factorTicks.push_back({xOf(factor), std::to_string(factor + 1)});
  }
  for (std::size_t factor = 0; factor < series.observed.size(); ++factor) {
    // The position comes from the index in the series, so a value left out does not shift the
    // later points.
    if (std::isfinite(series.observed[factor])) picture.observed.push_back({xOf(factor), yOf(series.observed[factor])});
  }
  for (std::size_t factor = 0; factor < series.simulated.size(); ++factor) {
    if (std::isfinite(series.simulated[factor])) picture.simulated.push_back({xOf(factor), yOf(series.simulated[factor])});
  }
  return picture;
}

std::string ScreePictureSvg(const ScreePicture& picture, const ScreeColours& colours) {
  const std::string text = HexColour(colours.text);
  const std::string grid = HexColour(colours.grid);
  const std::string observed = HexColour(colours.observed);
  const std::string simulated = HexColour(colours.simulated);
  std::string svg = SvgDocumentStart(picture, picture.title, colours.text, colours.background);
  for (const ScreeTick& tick : picture.valueTicks) {
    svg += "<line x1=\"" + Px(picture.plotLeft) + "\" y1=\"" + Px(tick.position) + "\" x2=\"" + Px(picture.plotRight) +
           "\" y2=\"" + Px(tick.position) + "\" stroke=\"" + grid + "\"/>";
    // The label ends 6 pixels left of the plot, and its baseline is 4 lower than the grid line so
    // that the digits sit level with it.
    svg += "<text x=\"" + Px(picture.plotLeft - 6) + "\" y=\"" + Px(tick.position + 4) + "\" text-anchor=\"end\">" +
           tick.label + "</text>\n";
  }
  for (const ScreeTick& tick : picture.factorTicks) {
    svg += "<text x=\"" + Px(tick.position) + "\" y=\"" + Px(picture.plotBottom + 16) + "\" text-anchor=\"middle\">" +
           tick.label + "</text>\n";
  }
  svg += "<rect x=\"" + Px(picture.plotLeft) + "\" y=\"" + Px(picture.plotTop) + "\" width=\"" +
         Px(picture.plotRight - picture.plotLeft) + "\" height=\"" + Px(picture.plotBottom - picture.plotTop) +
         "\" fill=\"none\" stroke=\"" + text + "\"/>\n";
  svg += "<text x=\"" + Px((picture.plotLeft + picture.plotRight) / 2) + "\" y=\"" + Px(picture.plotBottom + 34) +
         "\" text-anchor=\"middle\">Factor</text>\n";
  // The translation sets the point about which the text turns, halfway down the plot, and the
  // middle anchor centres it there.
  svg += "<text transform=\"translate(16 " + Px((picture.plotTop + picture.plotBottom) / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">Eigenvalue</text>\n";
  // The count is 1-based. Without these tests, 0 would wrap in the subscript and a count above the
  // number of points would read past the end.
  if (picture.suggestedFactors > 0 && picture.suggestedFactors <= picture.observed.size()) {
    const ScreePoint& point = picture.observed[picture.suggestedFactors - 1];
    svg += "<line x1=\"" + Px(point.x) + "\" y1=\"" + Px(picture.plotTop) + "\" x2=\"" + Px(point.x) + "\" y2=\"" +
           Px(picture.plotBottom) + "\" stroke=\"" + text + "\" stroke-dasharray=\"2 3\"/>\n";
  }
  // The simulated line comes first so that the observed one and its dots stay on top where they
  // cross.
  svg += "<polyline points=\"" + Polyline(picture.simulated) + "\" fill=\"none\" stroke=\"" + simulated +
         "\" stroke-width=\"2\" stroke-dasharray=\"6 4\"/>\n";
  svg += "<polyline points=\"" + Polyline(picture.observed) + "\" fill=\"none\" stroke=\"" + observed +
         "\" stroke-width=\"2\"/>\n";
  for (const ScreePoint& point : picture.observed) {
    svg += "<circle cx=\"" + Px(point.x) + "\" cy=\"" + Px(point.y) + "\" r=\"3.5\" fill=\"" + observed + "\"/>";
  }
  svg += '\n';
  // The legend's baseline is at 306 and the suggestion's at 326, inside the height of 340; a
  // change to kBottom must leave room for both.
  const double legendY = picture.plotBottom + 58;
  const double legendX = picture.plotLeft;
  svg += "<line x1=\"" + Px(legendX) + "\" y1=\"" + Px(legendY - 4) + "\" x2=\"" + Px(legendX + 24) + "\" y2=\"" +
         Px(legendY - 4) + "\" stroke=\"" + observed + "\" stroke-width=\"2\"/>";
  svg += "<text x=\"" + Px(legendX + 30) + "\" y=\"" + Px(legendY) + "\">" + EscapedXml(picture.observedLabel) +
         "</text>\n";
  // The same colour and dashes as the simulated line above; change them together.
  svg += "<line x1=\"" + Px(legendX + 120) + "\" y1=\"" + Px(legendY - 4) + "\" x2=\"" + Px(legendX + 144) +
         "\" y2=\"" + Px(legendY - 4) + "\" stroke=\"" + simulated + "\" stroke-width=\"2\" stroke-dasharray=\"6 4\"/>";
  svg += "<text x=\"" + Px(legendX + 150) + "\" y=\"" + Px(legendY) + "\">" + EscapedXml(picture.simulatedLabel) +
         "</text>\n";
  svg += "<text x=\"" + Px(legendX) + "\" y=\"" + Px(legendY + 20) + "\" font-weight=\"bold\">" +
         EscapedXml(picture.suggestion) + "</text>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace tandelo::presentation
