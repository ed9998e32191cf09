// The built-in help text, which the Description window shows, lets the user edit and prints.
#pragma once

#include <QString>

namespace tandelo {

// Characters of the title line "Tandelo", which the Description window sets in bold. A fixed
// count, not measured from the text.
inline constexpr int kProgramNameLength = 7;

// The help text: what the three indices mean and how to read them, how to operate the main
// window, four worked samples, the literature and the notice. Lines end in CR LF, the last
// line has none; every paragraph is a single line that the text area wraps.
const QString& HelpText();

}  // namespace tandelo
