/*
 * Turns a factor analysis report into tables for a paper, one per group in the report's order.
 * Each table is built from the top down: title, one heading row, a row per variable, two summary
 * rows, the factor correlations if the group has them, and last the note. Heading and figure rows
 * alike hold one label, a cell per factor and two closing cells, which keeps the columns aligned.
 * The note grows as runs of rich text in reading order, its sentences ending in a space that is
 * trimmed once at the end.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/comparison_texts.h"
#include "reports/apa_numbers.h"
#include "reports/paper_tables.h"
#include "reports/table_notes.h"

namespace tandelo::reports {

namespace {

using factoring::GroupSolution;

struct KeyPhrase {
  std::string_view key;
  std::string_view phrase;
};

// How the note names each extraction and rotation, with the work it comes from.
constexpr std::array<KeyPhrase, 3> kMethods = {{
    {"minres", "minimum residual (Harman & Jones, 1966)"},
    {"ml", "maximum likelihood (J\u00F6reskog, 1967)"},
    {"pa", "principal axes"},
}};
constexpr std::array<KeyPhrase, 7> kRotations = {{
    {"oblimin", "oblimin (Jennrich & Sampson, 1966)"},
    {"quartimin", "quartimin (Jennrich & Sampson, 1966)"},
    {"geomin", "geomin (Yates, 1987)"},
    {"promax", "promax (Hendrickson & White, 1964)"},
    {"varimax", "varimax (Kaiser, 1958)"},
    {"quartimax", "quartimax"},
    {"none", "none"},
}};

// Searches in order and hands back the key itself when no entry matches, so a method without a
// phrase still shows in the note. "ml" becomes the maximum likelihood phrase with its source.
std::string PhraseOf(std::span<const KeyPhrase> phrases, std::string_view key) {
  for (const KeyPhrase& phrase : phrases) {
    if (phrase.key == key) return std::string(phrase.phrase);
  }
  return std::string(key);
}

// `which` holds positions in group.variables, not names, and each must be below its size.
// Variables 0 and 2 give their two names with a comma between; an empty list gives an empty
// string.
std::string HeywoodNames(const GroupSolution& group, const std::vector<std::size_t>& which) {
  std::string names;
  for (const std::size_t v : which) names += (names.empty() ? "" : ", ") + group.variables[v];
  return names;
}

// A row of one figure per factor, the communality and uniqueness columns left blank.
TableRow FactorRow(const std::string& label, const std::vector<double>& values, int decimals, Reach reach) {
  TableRow row = {StubCell(label)};
  for (const double value : values) row.push_back(FigureCell(ApaFigure(value, decimals, reach)));
  // The two blanks keep the row as wide as a variable's row: with 3 factors, 1 + 3 + 2 = 6 cells.
  row.push_back(FigureCell(""));
  row.push_back(FigureCell(""));
  return row;
}

// The degrees of freedom, chi-square and BIC are written with Reach::Beyond because they can pass
// 1; the other indices go as UpToOne.
void NoteFit(RichText& note, const factoring::ModelFit& fit, int decimals) {
  Append(note, "Fit: ");
  Append(note, "\u03C7\u00B2");
  Append(note, "(" + ApaFigure(fit.degreesOfFreedom, 0, Reach::Beyond) + ") = " +
                   ApaFigure(fit.chiSquare, decimals, Reach::Beyond) + ", ");
  Append(note, "p", true);
  const std::string p = ApaP(fit.p, decimals);
  // A p text that begins with "<" brings its own sign, so it takes no equals sign: "< .001" reads
  // "p < .001", while ".020" reads "p = .020".
  Append(note, (p.starts_with("<") ? " " : " = ") + p + "; RMSEA = " + ApaFigure(fit.rmsea, decimals, Reach::UpToOne) +
                   ", 90% CI [" + ApaFigure(fit.rmseaLow, decimals, Reach::UpToOne) + ", " +
                   ApaFigure(fit.rmseaHigh, decimals, Reach::UpToOne) + "]; TLI = " +
                   ApaFigure(fit.tli, decimals, Reach::UpToOne) + "; BIC = " +
                   ApaFigure(fit.bic, decimals, Reach::Beyond) + "; RMSR = " +
                   ApaFigure(fit.rmsr, decimals, Reach::UpToOne) + ". ");
}

// Warnings on smoothing, convergence and Heywood cases are whole sentences, so leaving one out
// does not disturb its neighbours.
RichText EfaNote(const EfaReport& report, const GroupSolution& group, const TableStyle& style) {
  const factoring::CorrelationMatrix& r = group.correlations;
  const int decimals = style.decimals;
  RichText note;
  const std::string source = presentation::ShownSource(report.source);
  Append(note, (report.groupBy.empty() ? source : source + ", grouped by " + report.groupBy) + ": ");
  Append(note, "n", true);
  Append(note, " = " + ApaCount(static_cast<std::int64_t>(r.cases)));
  // Tested before the rule for missing values, since with a correlation matrix as input the note
  // says nothing of how cases were left out.
  if (report.fromCorrelations) {
    Append(note, " (a correlation matrix)");
  } else if (report.settings.missing == factoring::MissingRule::Listwise) {
    Append(note, " complete cases (missing values left out listwise)");
  } else {
    // Pairwise deletion gives each correlation its own number of cases, hence a range beside the
    // single n.
    Append(note, " cases, each correlation from " + ApaCount(static_cast<std::int64_t>(r.fewestPairCases)) + " to " +
                     ApaCount(static_cast<std::int64_t>(r.mostPairCases)) + " (missing values left out pairwise)");
  }
  Append(note, ". ");
  if (r.smoothed) Append(note, "The correlations were not positive definite and were smoothed. ");
  Append(note, "Extraction: " + PhraseOf(kMethods, report.methodKey) + "; rotation: " +
                   PhraseOf(kRotations, report.rotationKey) + "; as psych's fa computes them. ");
  if (!group.extraction.converged) Append(note, "The extraction did not converge. ");
  if (!group.extraction.ultraHeywood.empty()) {
    Append(note, "Ultra-Heywood case (communality above 1): " + HeywoodNames(group, group.extraction.ultraHeywood) + ". ");
  }
  if (!group.extraction.heywood.empty()) {
    Append(note, "Heywood case (communality of 1): " + HeywoodNames(group, group.extraction.heywood) + ". ");
  }
  if (group.rotation && !group.rotation->converged) Append(note, "The rotation's best start did not converge. ");
  NoteSalient(note, style.salience, decimals, "");
  Append(note, "h", true);
  Append(note, "\u00B2 = communality; ");
  Append(note, "u", true);
  Append(note, "\u00B2 = uniqueness; SS loadings = sums of squared loadings");
  // With correlated factors the note says that the sums take those correlations into account;
  // without phi the sentence simply ends.
  Append(note, group.phi ? ", counting the factor correlations. " : ". ");
  NoteFit(note, group.fit, decimals);
  TrimEnd(note);
  return note;
}

PaperTable EfaTable(const EfaReport& report, const GroupSolution& group, const TableStyle& style, std::size_t number) {
  const solutions::LoadingMatrix& pattern = group.pattern;
  const std::size_t factors = pattern.FactorCount();
  const int decimals = style.decimals;
  // Phi decides the wording: with it the loadings are called pattern loadings and the title
  // announces the correlations section added below. Two factors without phi give "Factor Loadings
  // and Communalities of 2 Factors".
  std::string title = std::string(group.phi ? "Pattern Loadings, Communalities and Factor Correlations"
                                            : "Factor Loadings and Communalities") +
                      " of " + std::to_string(factors) + (factors == 1 ? " Factor" : " Factors");
  if (!group.label.empty()) title += " in Group " + group.label;
  PaperTable table{.number = number, .title = std::move(title)};

  TableRow headings = {HeadingCell("Variable")};
  headings.front().align = CellAlign::Left;
  for (const std::string& name : pattern.factorNames) headings.push_back(HeadingCell(name));
  // Letter and superscript are separate runs so that only the letter is italic.
  headings.push_back({.text = {{.text = "h", .italic = true}, {.text = "\u00B2"}}});
  headings.push_back({.text = {{.text = "u", .italic = true}, {.text = "\u00B2"}}});
  table.header = {std::move(headings)};

  // One index reads names, loadings, communalities and uniquenesses, so all four must list the
  // variables in the same order.
  for (std::size_t v = 0; v < pattern.variableCount; ++v) {
    TableRow row = {StubCell(group.variables[v])};
    for (std::size_t f = 0; f < factors; ++f) {
      const double loading = pattern.Loading(v, f);
      // Salience is judged on the size of the unrounded loading, the bound included. With a bound
      // of .40, -.40 counts but .398 does not, though both show as .40 in size at two decimals.
      row.push_back(FigureCell(ApaFigure(loading, decimals, Reach::UpToOne), std::fabs(loading) >= style.salience));
    }
    row.push_back(FigureCell(ApaFigure(group.communalities[v], decimals, Reach::UpToOne)));
    row.push_back(FigureCell(ApaFigure(group.uniquenesses[v], decimals, Reach::UpToOne)));
    table.body.push_back(std::move(row));
  }
  // A sum of squared loadings can exceed 1, a proportion of variance is written as one that does
  // not.
  table.body.push_back(FactorRow("SS loadings", group.ssLoadings, decimals, Reach::Beyond));
  table.body.push_back(FactorRow("Proportion of variance", group.proportions, decimals, Reach::UpToOne));
  if (group.phi) {
    // The section's heading spans the label, the factors and the two closing columns: 3 factors
    // make 6.
    table.body.push_back(SectionRow("Factor correlations", factors + 3));
    for (std::size_t i = 0; i < factors; ++i) {
      TableRow row = {StubCell(group.phi->factorNames[i])};
      for (std::size_t j = 0; j < factors; ++j) {
        // Only the lower triangle is filled, as the matrix is symmetric. With 3 factors the second
        // row reads a figure, a dash and a blank.
        const std::string figure = j < i    ? ApaFigure(group.phi->At(i, j), decimals, Reach::UpToOne)
                                   : j == i ? std::string(kNoFigure)
                                            : std::string();
        row.push_back(FigureCell(figure));
      }
      row.push_back(FigureCell(""));
      row.push_back(FigureCell(""));
      table.body.push_back(std::move(row));
    }
  }
  table.note = EfaNote(report, group, style);
  return table;
}

}  // namespace

std::vector<PaperTable> EfaTables(const EfaReport& report, const TableStyle& style) {
  std::vector<PaperTable> tables;
  for (const GroupSolution& group : report.groups) {
    // The size is read before the new table goes in, so numbers run on from the first: starting at
    // 4, three groups get 4, 5 and 6.
    tables.push_back(EfaTable(report, group, style, style.firstNumber + tables.size()));
  }
  return tables;
}

}  // namespace tandelo::reports
