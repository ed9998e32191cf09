// Small looks the comparison windows' labels share.
#pragma once

class QLabel;

namespace tandelo::ui {

// A problem's text in dark red (readable on white), or back to the ordinary black.
void SetProblemColour(QLabel& label, bool problem = true);

// A heading over a part of the window: bold, a little larger than the text.
void MakeHeading(QLabel& label);

}  // namespace tandelo::ui
