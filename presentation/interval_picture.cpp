/*
 * Lays out a group's bootstrap intervals along an rc scale and writes the layout as SVG.
 * IntervalPictureOf settles the scale, positions and texts in an IntervalPicture, which holds no
 * colours; IntervalPictureSvg takes it with a palette, so one layout serves light and dark alike.
 * The order inside the layout matters: the scale's low end comes from the data, and nothing can be
 * placed along the scale before it and the plot's edges are set.
 */
#include "presentation/interval_picture.h"

#include <algorithm>
#include <cmath>

#include "engine/congruence.h"
#include "engine/number_text.h"
#include "presentation/bootstrap_texts.h"
#include "presentation/shown_numbers.h"
#include "presentation/svg_text.h"

namespace tandelo::presentation {
namespace {

// The plot gets 520 - 72 - 24 = 424 pixels; the left margin holds the row labels.
constexpr double kIntervalWidth = 520.0;
constexpr double kIntervalLeft = 72.0;
constexpr double kIntervalRight = 24.0;
constexpr double kIntervalTop = 58.0;     // the title and the bands' names above the plot
constexpr double kIntervalBottom = 80.0;  // the scale, its title, the caption and the legend below it
constexpr double kIntervalRowHeight = 26.0;
constexpr double kHighestLow = 0.8;  // the scale reaches down to .8 at least

// The point and the low bound are tested separately, as either can be undefined without the other.
// Each verdict is left out when the figure it was read from is missing, so no verdict is told for
// a NaN.
std::string DescribedRow(const std::string& label, const solutions::FactorInterval& factor) {
  const solutions::Interval& rc = factor.rc;
  std::string text = label + ": rc " + (std::isnan(rc.point) ? std::string(kUndefined) : CongruenceText(rc.point)) +
                     ", interval " + CongruenceIntervalText(rc);
  if (!std::isnan(rc.point)) text += "; " + std::string(solutions::VerdictText(factor.verdict));
  if (!std::isnan(rc.low)) text += ", " + std::string(solutions::VerdictText(factor.verdictLow)) + " from its low bound";
  return text;
}

}  // namespace

IntervalColours LightIntervalColours() {
  return {.background = {255, 255, 255}, .text = {0, 0, 0}, .grid = {214, 214, 214}, .fairBand = {255, 240, 200},
          .equalBand = {214, 238, 214}, .bar = {31, 89, 179}, .dot = {0, 0, 0}};
}

IntervalColours DarkIntervalColours() {
  return {.background = {36, 36, 36}, .text = {238, 238, 238}, .grid = {80, 80, 80}, .fairBand = {84, 70, 30},
          .equalBand = {36, 78, 44}, .bar = {120, 170, 255}, .dot = {255, 255, 255}};
}

IntervalPicture IntervalPictureOf(const solutions::GroupBootstrap& group, double level) {
  IntervalPicture picture;
  // Pointers into group avoid copying the intervals; they are used only during this call and do
  // not reach the picture. The whole congruence is appended last and so becomes the bottom row.
  std::vector<std::pair<std::string, const solutions::FactorInterval*>> shown;
  for (std::size_t f = 0; f < group.factors.size(); ++f) shown.emplace_back(group.factorNames[f], &group.factors[f]);
  shown.emplace_back("whole", &group.whole);

  double lowest = kHighestLow;
  for (const auto& [label, factor] : shown) {
    // The point is looked at too, because a percentile interval need not contain the full sample's
    // value. The high bound cannot lie below the low one and is not needed. Undefined figures are
    // skipped.
    for (const double value : {factor->rc.low, factor->rc.point}) {
      if (std::isfinite(value)) lowest = std::min(lowest, value);
    }
  }
  // Rounds down to a tenth: a lowest value of .73 starts the scale at .7. The 1e-9 keeps a value
  // stored a hair below a full tenth from losing a whole step, and -1 is the least a congruence
  // can be.
  picture.scaleLow = std::max(-1.0, std::floor(lowest * 10.0 + 1e-9) / 10.0);
  picture.width = kIntervalWidth;
  picture.rowHeight = kIntervalRowHeight;
  // Four rows give 58 + 4 * 26 + 80 = 242 pixels.
  picture.height = kIntervalTop + kIntervalRowHeight * static_cast<double>(shown.size()) + kIntervalBottom;
  picture.plotLeft = kIntervalLeft;
  picture.plotRight = kIntervalWidth - kIntervalRight;
  picture.plotTop = kIntervalTop;
  picture.plotBottom = picture.height - kIntervalBottom;
  // Reads the picture by reference, so scaleLow, plotLeft and plotRight must be set before the
  // first call.
  const auto xOf = [&](double rc) {
    // Clamping keeps a value that rounding pushed past 1 inside the frame. The divisor below is at
    // least .2, since the scale starts at .8 or lower. On a scale from .8, an rc of .95 lands at
    // 72 + .15 / .2 * 424 = 390.
    const double clamped = std::clamp(rc, picture.scaleLow, 1.0);
    return picture.plotLeft + (clamped - picture.scaleLow) / (1.0 - picture.scaleLow) * (picture.plotRight - picture.plotLeft);
  };
  picture.fairLeft = xOf(solutions::kFairFrom);
  picture.equalLeft = xOf(solutions::kEqualFrom);
  picture.fairLabel = "fair similarity";
  picture.equalLabel = "equal";
  // Ticks every .05 over a scale of .3 or less, else every .1.
  const double step = 1.0 - picture.scaleLow <= 0.3 + 1e-9 ? 0.05 : 0.1;
  // Counts in whole steps, so no error builds up from adding .05 repeatedly and the tick at 1 is
  // not missed. From .7 the step is .05 and the count runs from 14 to 20, seven ticks; from .6 the
  // step is .1 and it runs from 6 to 10.
  for (long tick = std::lround(picture.scaleLow / step); tick <= std::lround(1.0 / step); ++tick) {
    const double value = static_cast<double>(tick) * step;
    picture.ticks.push_back({xOf(value), SignificantText(value, 3)});
  }
  for (std::size_t r = 0; r < shown.size(); ++r) {
    const auto& [label, factor] = shown[r];
    IntervalRow row{.label = label, .described = DescribedRow(label, *factor)};
    row.y = picture.plotTop + kIntervalRowHeight * (static_cast<double>(r) + 0.5);
    // A row with any figure missing keeps its place, label and description but gets no positions,
    // so defined must be checked before its x values are used.
    row.defined = std::isfinite(factor->rc.low) && std::isfinite(factor->rc.high) && std::isfinite(factor->rc.point);
    if (row.defined) {
      row.pointX = xOf(factor->rc.point);
      row.lowX = xOf(factor->rc.low);
      row.highX = xOf(factor->rc.high);
    }
    picture.rows.push_back(std::move(row));
  }
  picture.title = BootstrapGroupTitle(group);
  // Six significant digits hide binary noise: .57 * 100 is slightly below 57 but is shown as 57.
  // The replicates counted first include the failed ones.
  picture.caption = SignificantText(level * 100.0, 6) + "% percentile intervals of " +
                    std::to_string(group.replicates.size()) + " replicates (" + std::to_string(group.Succeeded()) +
                    " used)";
  picture.legend = "dot: the full sample's rc; bar: its interval";
  return picture;
}

std::string IntervalPictureSvg(const IntervalPicture& picture, const IntervalColours& colours) {
  const std::string text = HexColour(colours.text);
  const std::string grid = HexColour(colours.grid);
  const std::string bar = HexColour(colours.bar);
  const std::string dot = HexColour(colours.dot);
  const double plotHeight = picture.plotBottom - picture.plotTop;
  std::string svg = SvgDocumentStart(picture, picture.title, colours.text, colours.background);
  // Appends to svg by reference, so the document has to be started before the first band is drawn.
  const auto band = [&](double left, double right, Rgb colour, const std::string& label) {
    svg += "<rect x=\"" + Px(left) + "\" y=\"" + Px(picture.plotTop) + "\" width=\"" + Px(right - left) +
           "\" height=\"" + Px(plotHeight) + "\" fill=\"" + HexColour(colour) + "\"/>";
    svg += "<text x=\"" + Px((left + right) / 2) + "\" y=\"" + Px(picture.plotTop - 6) + "\" text-anchor=\"middle\">" +
           EscapedXml(label) + "</text>\n";
  };
  // SVG paints in document order: the bands come first so that the grid, frame, bars and dots lie
  // on top of them.
  band(picture.fairLeft, picture.equalLeft, colours.fairBand, picture.fairLabel);
  band(picture.equalLeft, picture.plotRight, colours.equalBand, picture.equalLabel);
  for (const IntervalTick& tick : picture.ticks) {
    svg += "<line x1=\"" + Px(tick.x) + "\" y1=\"" + Px(picture.plotTop) + "\" x2=\"" + Px(tick.x) + "\" y2=\"" +
           Px(picture.plotBottom) + "\" stroke=\"" + grid + "\"/>";
    svg += "<text x=\"" + Px(tick.x) + "\" y=\"" + Px(picture.plotBottom + 16) + "\" text-anchor=\"middle\">" +
           tick.label + "</text>\n";
  }
  // The frame has no fill, or it would cover the bands and grid lines already drawn.
  svg += "<rect x=\"" + Px(picture.plotLeft) + "\" y=\"" + Px(picture.plotTop) + "\" width=\"" +
         Px(picture.plotRight - picture.plotLeft) + "\" height=\"" + Px(plotHeight) + "\" fill=\"none\" stroke=\"" +
         text + "\"/>\n";
  for (const IntervalRow& row : picture.rows) {
    // The title inside the group serves as the row's tooltip in browsers, and is written for rows
    // without a bar as well.
    svg += "<g><title>" + EscapedXml(row.described) + "</title>";
    svg += "<text x=\"" + Px(picture.plotLeft - 8) + "\" y=\"" + Px(row.y + 4) + "\" text-anchor=\"end\">" +
           EscapedXml(row.label) + "</text>";
    if (row.defined) {
      // The round caps reach 2 pixels past each end and keep an interval of zero length visible.
      svg += "<line x1=\"" + Px(row.lowX) + "\" y1=\"" + Px(row.y) + "\" x2=\"" + Px(row.highX) + "\" y2=\"" +
             Px(row.y) + "\" stroke=\"" + bar + "\" stroke-width=\"4\" stroke-linecap=\"round\"/>";
      // Drawn after the bar so that the dot stays visible on it.
      svg += "<circle cx=\"" + Px(row.pointX) + "\" cy=\"" + Px(row.y) + "\" r=\"4.5\" fill=\"" + dot + "\"/>";
    }
    svg += "</g>\n";
  }
  // The three lines of text below the plot sit at 34, 54 and 72 pixels, which must stay within the
  // 80 of kIntervalBottom.
  svg += "<text x=\"" + Px((picture.plotLeft + picture.plotRight) / 2) + "\" y=\"" + Px(picture.plotBottom + 34) +
         "\" text-anchor=\"middle\">Coefficient of congruence rc</text>\n";
  svg += "<text x=\"" + Px(picture.plotLeft) + "\" y=\"" + Px(picture.plotBottom + 54) + "\">" +
         EscapedXml(picture.caption) + "</text>\n";
  svg += "<text x=\"" + Px(picture.plotLeft) + "\" y=\"" + Px(picture.plotBottom + 72) + "\">" +
         EscapedXml(picture.legend) + "</text>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace tandelo::presentation
