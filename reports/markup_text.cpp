/*
 * Escapes plain text for XML, LaTeX and Markdown, and joins styled runs into marked-up text. The
 * LaTeX and Markdown escapes first make the input valid UTF-8, then walk along it from the front.
 * Runs are escaped one by one before their marks are added, so the marks themselves are left as
 * they are.
 */
#include "reports/markup_text.h"

#include <array>

#include "presentation/svg_text.h"

namespace tandelo::reports {

namespace {

struct Spelling {
  std::string_view character;
  std::string_view latex;
};

// Characters beyond Latin-1 that the tables write, and LaTeX's own specials.
constexpr std::array<Spelling, 21> kLatex = {{
    {"\\", "\\textbackslash{}"},
    {"{", "\\{"},
    {"}", "\\}"},
    {"#", "\\#"},
    {"$", "\\$"},
    {"%", "\\%"},
    {"&", "\\&"},
    {"_", "\\_"},
    {"^", "\\textasciicircum{}"},
    {"~", "\\textasciitilde{}"},
    {"\n", " "},
    {"\r", " "},
    {"\u2212", "$-$"},
    {"\u2013", "--"},
    {"\u2014", "---"},
    {"\u03C7", "$\\chi$"},
    {"\u00B2", "\\textsuperscript{2}"},
    {"\u2264", "$\\leq$"},
    {"\u201C", "``"},
    {"\u201D", "''"},
    {"\uFFFD", "?"},
}};

}  // namespace

std::string XmlText(std::string_view text) { return presentation::EscapedXml(text); }

std::string LatexText(std::string_view text) {
  const std::string valid = presentation::ValidUtf8(text);
  std::string escaped;
  escaped.reserve(valid.size());
  std::string_view rest = valid;
  while (!rest.empty()) {
    bool spelt = false;
    for (const Spelling& spelling : kLatex) {
      // The order of the entries does not matter: each is a different whole character, and no
      // UTF-8 character begins with another.
      if (rest.starts_with(spelling.character)) {
        escaped += spelling.latex;
        rest.remove_prefix(spelling.character.size());
        spelt = true;
        break;
      }
    }
    // Other characters are copied byte by byte. The cast matters for those beyond ASCII: where
    // char is signed their bytes are negative and would count as control characters.
    if (!spelt) {
      // Other control characters would stop pdflatex.
      escaped += static_cast<unsigned char>(rest.front()) < 0x20 ? ' ' : rest.front();
      rest.remove_prefix(1);
    }
    // T1 fonts join -- into a dash, << into a guillemet, `` into a quotation mark, !` into an
    // inverted mark: an empty group between the two keeps each as typed.
    const char last = escaped.back();
    // Typed "---" becomes -{}-{}-, while an en dash spelt as -- was added in one piece and still
    // joins. There is a last character to look at, as each pass adds at least one.
    if (!rest.empty() && ((rest.front() == last && std::string_view("-<>,`'").find(last) != std::string_view::npos) ||
                          (rest.front() == '`' && (last == '!' || last == '?')))) {
      escaped += "{}";
    }
  }
  return escaped;
}

std::string MarkdownText(std::string_view text) {
  const std::string valid = presentation::ValidUtf8(text);
  std::string escaped;
  escaped.reserve(valid.size());
  for (std::size_t at = 0; at < valid.size(); ++at) {
    const char c = valid[at];
    // A line break left in place would end the table row.
    if (static_cast<unsigned char>(c) < 0x20) {
      escaped += ' ';
      continue;
    }
    // & starts an entity only when a name or # follows it.
    const char next = at + 1 < valid.size() ? valid[at + 1] : ' ';
    // "R&D" gets a backslash, "a & b" does not; an & at the very end sees a blank as its next
    // character and stays bare.
    const bool entity = c == '&' && ((next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z') || next == '#');
    if (entity || std::string_view("\\`*_[]<>|~$").find(c) != std::string_view::npos) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string MarkedUp(const RichText& text, const Markup& markup) {
  std::string marked;
  for (const TextRun& run : text) {
    std::string piece = markup.escape(run.text);
    // Marks around nothing would show: in Markdown an empty bold run would leave four asterisks.
    if (piece.empty()) continue;
    // Italics go on first, so a run with both becomes \textbf{\textit{x}} in LaTeX and ***x*** in
    // Markdown.
    if (run.italic) piece = std::string(markup.italicOpen) + piece + std::string(markup.italicClose);
    if (run.bold) piece = std::string(markup.boldOpen) + piece + std::string(markup.boldClose);
    marked += piece;
  }
  return marked;
}

}  // namespace tandelo::reports
