// The scree of a parallel analysis as every picture of it draws it: the observed eigenvalues
// against the mean of the simulated ones, factor by factor, with the suggested number of
// factors marked. The windows render its SVG with Qt, the web page shows it as it is.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "presentation/rc_colours.h"
#include "presentation/svg_text.h"

namespace tandelo::presentation {

struct ScreeColours {
  Rgb background;
  Rgb text;
  Rgb grid;
  Rgb observed;
  Rgb simulated;
};

// Black on white, and light on the dark palette's window colour.
ScreeColours LightScreeColours();
ScreeColours DarkScreeColours();

struct ScreeSeries {
  std::string title;               // "Parallel analysis: male", or "Parallel analysis"
  std::vector<double> observed;    // largest first
  std::vector<double> simulated;   // the same count
  std::size_t suggestedFactors = 0;
  std::size_t simulations = 0;
};

// A point of the picture, in pixels from its top left corner.
struct ScreePoint {
  double x = 0.0;
  double y = 0.0;
};

struct ScreeTick {
  double position = 0.0;  // y for the value axis, x for the factor axis, in pixels
  std::string label;
};

// Where everything lies: the frame of the plot, the two lines' points, the ticks of both axes
// (the factor axis labelled 1, 2, ... and thinned when there are many), and the suggested count.
struct ScreePicture : PictureFrame {
  std::vector<ScreePoint> observed;
  std::vector<ScreePoint> simulated;
  std::vector<ScreeTick> valueTicks;
  std::vector<ScreeTick> factorTicks;
  std::string title;
  std::string observedLabel;   // "Observed"
  std::string simulatedLabel;  // "Simulated (mean of 20)"
  std::string suggestion;      // "Suggested: 6 factors"
  std::size_t suggestedFactors = 0;  // 0: none marked
};

ScreePicture ScreePictureOf(const ScreeSeries& series);

// The picture as a self-contained SVG document in the colours given.
std::string ScreePictureSvg(const ScreePicture& picture, const ScreeColours& colours);

}  // namespace tandelo::presentation
