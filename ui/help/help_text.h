// The help and About layer: the built-in help text that the Description window shows and
// prints, and (as they are added) the Description and About windows themselves.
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
