// The help text in UTF-8: what the three indices mean and how to read them, how to operate
// the main window, four worked samples, the literature and the notice. The Description window
// shows it and the web page too. Lines end in CR LF, the last line has none; every paragraph
// is a single line that the reader wraps.
#pragma once

#include <string_view>

namespace tandelo {

std::string_view HelpTextUtf8();

}  // namespace tandelo
