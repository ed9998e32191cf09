// The colours of the rc matrix: a diverging scale from blue (rc -1) through white (0) to
// red (+1), with a text colour that stays readable on every cell.
#pragma once

#include <QColor>

namespace tandelo::ui {

// The cell colour of an rc; values beyond -1..1 (rounding) take the colour of the end,
// NaN is a light grey.
QColor CongruenceColour(double rc);

// Black or white, whichever reads better on the background.
QColor TextColourOn(const QColor& background);

}  // namespace tandelo::ui
