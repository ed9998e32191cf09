/*
 * Writes a comparison as one JSON object, put together as text and sent piece by piece to the
 * output buffer instead of being built as a tree first. WriteSettings opens the object and leaves
 * it open; WriteJsonReport adds the pairs, the matching and the unmatched factors, then closes it.
 * The helpers return finished JSON values, so their results must not be quoted again, and the
 * commas are the writers' own task.
 */
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/comparison_reports.h"
#include "cli/report_text.h"

namespace tandelo::cli {

namespace {

// A JSON string; bytes that are not valid UTF-8 become U+FFFD so the output stays valid.
std::string JsonString(std::string_view text) {
  // dump adds the quotes and escapes; -1 keeps it on one line, and false leaves non-ASCII
  // characters as they are.
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// JSON has no infinities or NaN: such a value is null.
std::string JsonNumber(double value) {
  const std::string text = NumberText(value);
  return text.empty() ? "null" : text;
}

std::string JsonNumber(const std::optional<double>& value) { return value ? JsonNumber(*value) : "null"; }

std::string JsonStrings(const std::vector<std::string>& texts) {
  std::string list = "[";
  for (const std::string& text : texts) {
    // Past the opening bracket means an element is already there, since even an empty text adds
    // its two quotes. No texts at all give [].
    if (list.size() > 1) list += ',';
    list += JsonString(text);
  }
  list += ']';
  return list;
}

std::string JsonNames(const std::vector<std::size_t>& factors, const std::vector<std::string>& names) {
  std::vector<std::string> picked;
  for (std::size_t f : factors) picked.push_back(names[f]);
  return JsonStrings(picked);
}

// Starts with a comma, so the caller must already have written a member of the object.
void WriteIndices(OutputBuffer& out, const PairIndices& indices) {
  const PairTexts texts = TextsOf(indices);
  // Without a chi-square its four members are written as null, not left out, so every pair has the
  // same keys.
  const std::optional<double>& chi = indices.chiSquare;
  out << ",\"rc\":" << JsonNumber(indices.rc) << ",\"rc_text\":" << JsonString(texts.rc)
      << ",\"chi_square\":" << JsonNumber(chi) << ",\"chi_text\":" << (chi ? JsonString(texts.chiSquare) : "null")
      << ",\"p_text\":" << (chi ? JsonString(texts.p) : "null")
      << ",\"p_exact\":" << (chi ? JsonNumber(ChiSquareUpperTail(*chi)) : "null") << ",\"s\":" << JsonNumber(indices.s)
      << ",\"s_text\":" << JsonString(texts.s);
}

void WriteSettings(const FactorComparison& comparison, OutputBuffer& out) {
  const CompareSettings& settings = comparison.Settings();
  out << "{\"a\":" << JsonString(comparison.A().source) << ",\"b\":" << JsonString(comparison.B().source)
      << ",\"variables\":" << std::to_string(comparison.A().variableCount) << ",\"variables_matched_by\":"
      << (comparison.VariablesMatchedBy() == VariableMatch::ByName ? "\"name\"" : "\"position\"")
      << ",\"subjects1\":" << std::to_string(settings.sizes.subjects1)
      << ",\"subjects2\":" << std::to_string(settings.sizes.subjects2)
      << ",\"chi_square_computed\":" << (comparison.ChiSquareComputed() ? "true" : "false")
      << ",\"salience\":" << JsonNumber(settings.cutoff)
      << ",\"permutations\":" << std::to_string(settings.permutations)
      << ",\"seed\":" << std::to_string(settings.seed) << ",\n\"factors_a\":" << JsonStrings(comparison.A().factorNames)
      << ",\n\"factors_b\":" << JsonStrings(comparison.B().factorNames);
}

}  // namespace

void WriteJsonReport(const FactorComparison& comparison, OutputBuffer& out) {
  // Quoted once up front, because each name recurs: with 5 factors a side, every name stands in 5
  // of the 25 pairs.
  const auto namesA = QuotedNames(comparison.A().factorNames, JsonString);
  const auto namesB = QuotedNames(comparison.B().factorNames, JsonString);

  WriteSettings(comparison, out);
  out << ",\n\"pairs\":[";
  bool first = true;
  comparison.ForEachPair([&](std::size_t fa, std::size_t fb, const PairIndices& indices) {
    // The separator goes before each element but the first, so no comma trails the last.
    out << (first ? "\n{\"a\":" : ",\n{\"a\":") << namesA[fa] << ",\"b\":" << namesB[fb];
    WriteIndices(out, indices);
    out << '}';
    first = false;
  });
  out << "],\n\"matched\":[";
  first = true;
  for (const MatchedPair& pair : comparison.Matched().pairs) {
    out << (first ? "\n{\"a\":" : ",\n{\"a\":") << namesA[pair.a] << ",\"b\":" << namesB[pair.b]
        << ",\"reflected\":" << (pair.reflected ? "true" : "false");
    WriteIndices(out, pair.indices);
    // Judged after reflection: a pair listed above with rc -.96 appears here with .96, reflected
    // true and "equal".
    out << ",\"verdict\":" << JsonString(VerdictOf(pair.indices.rc));
    // Unlike the chi-square, these keys are absent when no baseline was computed.
    if (pair.chance) {
      out << ",\"chance_rc\":" << JsonNumber(pair.chance->rc) << ",\"chance_s\":" << JsonNumber(pair.chance->s);
    }
    out << '}';
    first = false;
  }
  // The matching holds factor indices, turned back into names here.
  out << "],\n\"unmatched_a\":" << JsonNames(comparison.Matched().unmatchedA, comparison.A().factorNames)
      << ",\n\"unmatched_b\":" << JsonNames(comparison.Matched().unmatchedB, comparison.B().factorNames)
      << "}\n";
}

}  // namespace tandelo::cli
