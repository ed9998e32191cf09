// A table's texts escaped for the markup of each format, so that a name holding & % _ < or a
// line break comes out as the text it is. Every byte that is not valid UTF-8 becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

#include "reports/paper_table.h"

namespace tandelo::reports {

// For XML and HTML: & < > " as entities, characters XML forbids as U+FFFD.
std::string XmlText(std::string_view text);

// For LaTeX with pdflatex (T1 fonts, UTF-8 input): its ten special characters as commands, the
// minus sign, dashes and the characters of the indices (chi, superscript two) as LaTeX writes
// them, a line break as a blank, and the pairs of characters T1 fonts would join (-- << ``)
// kept apart.
std::string LatexText(std::string_view text);

// For a Markdown (CommonMark, GitHub) table cell: every character that could start markup
// (\ ` * _ [ ] < > | ~ $, and & before a name or #) after a backslash, a line break as a blank.
std::string MarkdownText(std::string_view text);

// How a markup writes styled runs: its escape, and what opens and closes italics and bold.
struct Markup {
  std::string (*escape)(std::string_view text);
  std::string_view italicOpen, italicClose, boldOpen, boldClose;
};

// The runs escaped and marked, bold outside italics; a run with no text is left out.
std::string MarkedUp(const RichText& text, const Markup& markup);

}  // namespace tandelo::reports
