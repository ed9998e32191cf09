// Each factor's rc with its bootstrap interval as every picture of it draws it: a row per
// factor (and one for the whole solutions), a dot at the full sample's rc and a bar from the
// interval's low to its high bound, over a scale of congruence with the verdict bands behind
// them (fair similarity from .85, equal from .95). The windows render its SVG with Qt or paint
// the same model; the web page shows the SVG as it is.
#pragma once

#include <string>
#include <vector>

#include "presentation/rc_colours.h"
#include "presentation/svg_text.h"
#include "solutions/bootstrap_result.h"

namespace tandelo::presentation {

struct IntervalColours {
  Rgb background;
  Rgb text;
  Rgb grid;
  Rgb fairBand;   // behind .85 to .95
  Rgb equalBand;  // behind .95 to 1
  Rgb bar;
  Rgb dot;
};

// Black on white, and light on the dark palette's window colour.
IntervalColours LightIntervalColours();
IntervalColours DarkIntervalColours();

struct IntervalTick {
  double x = 0.0;  // in pixels from the left
  std::string label;
};

// One row: its label, where its dot and bar lie (in pixels from the top left corner) and
// what it shows in words, for a tooltip or a screen reader.
struct IntervalRow {
  std::string label;      // the factor's name, or "whole"
  std::string described;  // "MR1: rc + .9912, interval [+ .9801, + .9955]; equal, equal from its low bound"
  double y = 0.0;
  bool defined = false;  // false: no replicate gave the figure, nothing is drawn
  double pointX = 0.0;
  double lowX = 0.0;
  double highX = 0.0;
};

struct IntervalPicture : PictureFrame {
  double scaleLow = 0.0;  // the congruence at plotLeft; plotRight is 1
  double fairLeft = 0.0;  // where the bands begin, in pixels
  double equalLeft = 0.0;
  double rowHeight = 0.0;
  std::vector<IntervalTick> ticks;
  std::vector<IntervalRow> rows;
  std::string title;    // "'1' (805 cases), toward '2'"
  std::string caption;  // "95% percentile intervals of 1000 replicates (998 used)"
  std::string legend;   // what the dot and the bar stand for
  std::string fairLabel;
  std::string equalLabel;
};

// The picture of one group's intervals at the bootstrap's level: a row per factor, then the
// whole solutions. The scale runs from 1 down to a multiple of .1 below every bound and the
// full sample's rc (never above .8, never below -1).
IntervalPicture IntervalPictureOf(const solutions::GroupBootstrap& group, double level);

// The picture as a self-contained SVG document in the colours given.
std::string IntervalPictureSvg(const IntervalPicture& picture, const IntervalColours& colours);

}  // namespace tandelo::presentation
