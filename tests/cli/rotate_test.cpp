// tandelo-calc compare --rotate procrustes seen from outside: a rotated copy found again in
// JSON and in the --rotated-out file, the sections of the text and CSV reports, loadings
// beyond -1 to 1 shown in every format, and the faults of --rotated-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/calc_runner.h"
#include "tests/cli/json_output.h"

namespace tandelo::test {
namespace {

using nlohmann::json;

// Given no precision, std::to_chars writes the shortest digits that read back as the same double,
// so a loading loses nothing on its way through the CSV file. It writes no terminator, hence the
// string is built from the range up to ptr. The longest such text of a double has 24 characters,
// which fits in 32.
std::string ShortestText(double value) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The whole text must be one number: std::from_chars stops at the first character it can't use, so
// "0.5x" would leave end short and be reported. It also accepts no leading space or plus sign. A
// bad cell marks the test as failed but lets it go on, since an ASSERT can't stand in a function
// that returns a value.
double ParseDouble(const std::string& text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << "'" << text << "'";
  return value;
}

// Empty pieces are kept, so a piece's index is its column or line number. Empty text gives no
// pieces. Quotes mean nothing here: a separator inside them would still split.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  // std::getline reports no piece after a final separator. "a,b," would give two parts; this adds
  // the empty third, which is also how a closing line end shows up in the tests.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

// Eight variables, three factors, loadings small enough that any rotation of a row stays
// within -1 to 1; and the same solution turned and mirrored by T (factors G1 to G3), written
// with every digit, its rows in reverse order.
struct RotatedCopy {
  static constexpr std::size_t kVariables = 8;
  static constexpr std::size_t kFactors = 3;
  // Indexed by variable, then factor, in the order of fileA. The rotated output is held against
  // these values, not against fileB.
  double a[kVariables][kFactors];
  double t[kFactors][kFactors];
  std::string fileA;
  std::string fileB;

  RotatedCopy() {
    std::mt19937_64 random(1966);
    // A row is at most .55 times the square root of 3 long, about .953. Turning or mirroring keeps
    // that length, so no loading of B can pass 1, and the test may expect beyond_one to be 0.
    std::uniform_real_distribution<double> loading(-0.55, 0.55);
    for (auto& row : a) {
      for (double& x : row) x = loading(random);
    }
    // 40 degrees in the plane of the first two factors, the third mirrored.
    const double c = std::cos(0.7);
    const double s = std::sin(0.7);
    // Column j says how factor j of B is made from A's: G1 is about .765 F1 + .644 F2, G2 about
    // -.644 F1 + .765 F2, and G3 is -F3. The matrix is orthogonal, so its transpose undoes it.
    const double turn[kFactors][kFactors] = {{c, -s, 0}, {s, c, 0}, {0, 0, -1}};
    std::copy(&turn[0][0], &turn[0][0] + kFactors * kFactors, &t[0][0]);
    fileA = ",F1,F2,F3\n";
    fileB = ",G1,G2,G3\n";
    for (std::size_t v = 0; v < kVariables; ++v) {
      fileA += "v" + std::to_string(v + 1);
      for (double x : a[v]) fileA += "," + ShortestText(x);
      fileA += "\n";
      // The first row written is v8 and the last v1, so a comparison that paired rows by position
      // instead of by name would fail.
      const std::size_t reversed = kVariables - 1 - v;
      fileB += "v" + std::to_string(reversed + 1);
      for (std::size_t j = 0; j < kFactors; ++j) {
        double x = 0.0;
        // One entry of the product A times t: the variable's row of A against column j of t.
        for (std::size_t i = 0; i < kFactors; ++i) x += a[reversed][i] * t[i][j];
        fileB += "," + ShortestText(x);
      }
      fileB += "\n";
    }
  }
};

class RotateTest : public testing::Test {
 protected:
  // Writes both tables into the scratch folder under fixed names and runs the program with the
  // Procrustes rotation, then the caller's options. The fixed names matter: a test can name an
  // input file itself through ScratchPath.
  CalcRun Compare(const std::string& a, const std::string& b, std::vector<std::string> options) const {
    std::vector<std::string> arguments = {"compare", scratch_.Write("a.csv", a), scratch_.Write("b.csv", b),
                                          "--rotate", "procrustes"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return RunCalc(arguments);
  }
  // Joins the names and creates nothing, so it can give the path of a file still to be written.
  std::string ScratchPath(const char* name) const { return (scratch_.path() / name).string(); }

  // Googletest builds a fixture object for each test, so one test's files are held by its own
  // member and not shared with the next.
  ScratchDirectory scratch_;
};

TEST_F(RotateTest, FindsARotatedCopyAgainAndWritesItInBsLayout) {
  const RotatedCopy copy;
  const std::string out = ScratchPath("rotated.csv");
  const CalcRun run = Compare(copy.fileA, copy.fileB,
                              {"--subjects1", "200", "--subjects2", "150", "--format", "json", "--rotated-out", out});
  ASSERT_EQ(run.exitStatus, kCompared) << run.standardError;
  EXPECT_EQ(run.standardError, "");
  const json report = ParseJson(run);

  // Each rotated factor bears the name of B's factor that weighs most in it, the sign of its
  // weight telling whether it was reflected on the way.
  const json& rotation = report["rotation"];
  ASSERT_EQ(report["matched"].size(), RotatedCopy::kFactors);
  ASSERT_EQ(rotation["nearest_b"].size(), RotatedCopy::kFactors);
  std::string header;
  for (std::size_t f = 0; f < RotatedCopy::kFactors; ++f) {
    const json& pair = report["matched"][f];
    const json& nearest = rotation["nearest_b"][f];
    EXPECT_EQ(pair["a"], "F" + std::to_string(f + 1));
    EXPECT_EQ(pair["b"], nearest["b"]);
    EXPECT_EQ(pair["reflected"], nearest["reflected"]);
    // Turns a name into a row of the matrix: "G2" gives 1. Rows of the matrix stand for B's
    // factors, columns for the rotated ones.
    const std::size_t from = std::stoul(nearest["b"].get<std::string>().substr(1)) - 1;
    EXPECT_EQ(nearest["reflected"].get<bool>(), rotation["matrix"][from][f].get<double>() < 0);
    EXPECT_NEAR(pair["rc"].get<double>(), 1.0, 1e-12);
    EXPECT_EQ(pair["verdict"], "equal");
    EXPECT_LE(pair["chi_square"].get<double>(), 1e-9);
    // Collects the names in the order of the rotated factors, starting with a comma for the empty
    // cell above the variable names. The file's header is compared with this further down.
    header += "," + nearest["b"].get<std::string>();
  }
  EXPECT_EQ(rotation["method"], "procrustes");
  EXPECT_NEAR(rotation["whole_congruence"].get<double>(), 1.0, 1e-12);
  EXPECT_LE(rotation["rmsr"].get<double>(), 1e-12);
  EXPECT_EQ(rotation["beyond_one"], 0);
  EXPECT_TRUE(rotation["largest_beyond_one"].is_null());
  for (std::size_t i = 0; i < RotatedCopy::kFactors; ++i) {
    for (std::size_t j = 0; j < RotatedCopy::kFactors; ++j) {
      // The indices are swapped because the inverse of an orthogonal matrix is its transpose. For
      // example, matrix[0][1] must be t[1][0], about .644. The tolerance leaves room for rounding.
      EXPECT_NEAR(rotation["matrix"][i][j].get<double>(), copy.t[j][i], 1e-12) << "T undoes the turn";
    }
  }
  ASSERT_EQ(report["variables"].size(), RotatedCopy::kVariables);
  for (std::size_t v = 0; v < RotatedCopy::kVariables; ++v) {
    EXPECT_EQ(report["variables"][v]["variable"], "v" + std::to_string(v + 1)) << "in A's order";
    EXPECT_NEAR(report["variables"][v]["congruence"].get<double>(), 1.0, 1e-12);
  }

  // Read back: B's header and row order, A's loadings on every row.
  const std::vector<std::string> lines = Split(ReadBytes(out), '\n');
  // Eight rows, the header, and the empty piece that Split adds after the final line end: 10.
  ASSERT_EQ(lines.size(), RotatedCopy::kVariables + 2);
  EXPECT_EQ(lines[0], header);
  EXPECT_EQ(lines.back(), "") << "the last row ends in a line end";
  for (std::size_t row = 0; row < RotatedCopy::kVariables; ++row) {
    const std::vector<std::string> cells = Split(lines[row + 1], ',');
    ASSERT_EQ(cells.size(), RotatedCopy::kFactors + 1) << lines[row + 1];
    // The file keeps B's reversed rows, so row 0 holds v8, index 7 of A.
    const std::size_t v = RotatedCopy::kVariables - 1 - row;
    EXPECT_EQ(cells[0], "v" + std::to_string(v + 1));
    for (std::size_t f = 0; f < RotatedCopy::kFactors; ++f) {
      EXPECT_NEAR(ParseDouble(cells[f + 1]), copy.a[v][f], 1e-12) << lines[row + 1];
    }
  }
}

// B: A's factors turned by 90 degrees (G1 near F2, G2 near -F1) and each loading a little
// changed. The figures agree with R's psych package (Procrustes, then factor.congruence) to
// the last digit shown.
const char* const kTargetA = ",F1,F2\nv1,.80,.10\nv2,.70,.00\nv3,.10,.60\nv4,.00,.75\nv5,.40,.40\n";
// Row v1 shows the pattern: .12 lies near F2's .10, and -.78 near F1's .80 with its sign changed.
// The factors are thus both out of order and partly reflected, so the reports have to show a swap
// and one reflection.
const char* const kTurnedB = ",G1,G2\nv1,.12,-.78\nv2,.03,-.71\nv3,.58,-.12\nv4,.74,.02\nv5,.43,-.38\n";

TEST_F(RotateTest, TextReportAddsTheAgreementAndEachVariable) {
  const CalcRun run = Compare(kTargetA, kTurnedB, {"--subjects1", "100", "--subjects2", "100", "--salience", ".3"});
  ASSERT_EQ(run.exitStatus, kCompared) << run.standardError;
  const std::string& text = run.standardOutput;
  // Neighbouring literals join into one string per section, and commas separate the sections. They
  // are looked for one by one, so other text may stand between them, but within a section spacing
  // and line ends must match exactly. G2 comes before G1 because the rotated factors follow the
  // order of A's.
  const std::string expected[] = {
      "B rotated toward A (orthogonal Procrustes rotation)\n\n"
      "Coefficient of congruence rc (rows: factors of A, columns: factors of rotated B)\n\n"
      "         G2       G1\n"
      "F1  + .9994  + .2669\n"
      "F2  + .265   + .9995\n",
      "Pairs in the same order (factor k of A with factor k of rotated B)\n\n"
      "A   B   reflected  rc       chi-square  p <=  p exact  s      verdict\n"
      "F1  G2  yes        + .9994  .038        .90   0.845    1.000  equal\n"
      "F2  G1  no         + .9995  .024        .90   0.877    1.000  equal\n",
      "Agreement of A and rotated B\n\n"
      "rotated factors, nearest B's       G2 (reflected), G1\n"
      "congruence of the whole solutions  + .9994\n"
      "root mean square difference        0.017\n"
      "rotated loadings beyond -1 to 1    none\n",
      "Congruence of each variable (its loadings in A against its loadings in rotated B)\n\n"
      "variable  congruence\n"
      "v1        + 1\n"
      "v2         + .9999\n"
      "v3         + .9979\n"
      "v4        + 1\n"
      "v5         + .9993\n",
      "(Schönemann, 1966)",
      "(Paunonen, 1997)",
  };
  for (const std::string& part : expected) EXPECT_NE(text.find(part), std::string::npos) << part << "\n---\n" << text;
  EXPECT_EQ(text.find("beyond -1 to 1 enter"), std::string::npos) << "no note without such loadings";
}

TEST_F(RotateTest, CsvAddsASolutionRowAVariableRowEachAndTwoColumns) {
  const CalcRun run = Compare(kTargetA, kTurnedB, {"--format", "csv"});
  ASSERT_EQ(run.exitStatus, kCompared) << run.standardError;
  const std::vector<std::string> lines = Split(run.standardOutput, '\n');
  std::vector<std::string> kinds;
  // Stops before the last piece, the empty one after the final line end, which is no row.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    // Sixteen commas make 17 fields. Rows of different kinds must all have the same width, the
    // header included.
    EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 16) << lines[i];
    kinds.push_back(lines[i].substr(0, lines[i].find(',')));
  }
  const std::vector<std::string> expectedKinds = {"table",    "pair",     "pair",     "pair",     "pair",
                                                  "matched",  "matched",  "solution", "variable", "variable",
                                                  "variable", "variable", "variable"};
  EXPECT_EQ(kinds, expectedKinds);
  EXPECT_TRUE(lines[0].ends_with(",chance_rc,chance_s,rmsr,beyond_one")) << lines[0];
  // R's figures, as in the text report above.
  const std::vector<std::string> solution = Split(lines[7], ',');
  ASSERT_EQ(solution.size(), 17u);
  // Field 4 holds the coefficient with full digits and field 5 the same value as the text report
  // prints it. Fields 15 and 16 are the last two columns, rmsr and beyond_one.
  EXPECT_NEAR(ParseDouble(solution[4]), 0.9994226346483034, 1e-15);
  EXPECT_EQ(solution[5], "+ .9994");
  EXPECT_NEAR(ParseDouble(solution[15]), 0.01697803321634592, 1e-15);
  EXPECT_EQ(solution[16], "0") << "no loading beyond -1 to 1";
  const std::vector<std::string> variable = Split(lines[9], ',');
  ASSERT_EQ(variable.size(), 17u);
  EXPECT_EQ(variable[1], "v2");
  EXPECT_NEAR(ParseDouble(variable[4]), 0.9998565438986470, 1e-15);
  EXPECT_EQ(variable[5], "+ .9999");
}

// Rows of A whose squares add up to more than 1: a rotated loading lands beyond 1. Every
// format says so, and the indices are still given.
TEST_F(RotateTest, LoadingsBeyondOneAreShownInEveryFormat) {
  const char* const a = ",F1,F2\nv1,1,0\nv2,0,1\nv3,.5,0\n";
  // Row v1 has squares adding up to .81 + .81 = 1.62. The best rotation here is a turn by 45
  // degrees, which puts the row's whole length on one factor: .9 times the square root of 2, about
  // 1.2728. Rows v2 and v3 become about (0, .99) and (.495, 0), so exactly one loading is beyond
  // 1.
  const char* const b = ",G1,G2\nv1,.9,.9\nv2,-.7,.7\nv3,.35,.35\n";
  const std::vector<std::string> sizes = {"--subjects1", "100", "--subjects2", "100"};
  // Runs the same comparison in the given format and returns its output. The status is checked
  // with EXPECT because the lambda returns a value.
  const auto run = [&](const char* format) {
    std::vector<std::string> options = sizes;
    options.insert(options.end(), {"--format", format});
    const CalcRun result = Compare(a, b, options);
    EXPECT_EQ(result.exitStatus, kCompared) << format << result.standardError;
    return result.standardOutput;
  };

  const std::string text = run("text");
  EXPECT_NE(text.find("rotated loadings beyond -1 to 1    1 (largest magnitude 1.27"), std::string::npos) << text;
  EXPECT_NE(text.find("in the chi-square a loading above .999999 counts as .99"), std::string::npos) << text;
  const std::vector<std::string> csv = Split(run("csv"), '\n');
  const auto solution = std::find_if(csv.begin(), csv.end(), [](const std::string& l) { return l.starts_with("solution,"); });
  // The row is looked up by its kind, so it must be known to exist before it is dereferenced. The
  // comma in ",1" below makes the whole last cell 1; a count of 11 would not pass.
  ASSERT_NE(solution, csv.end());
  EXPECT_TRUE(solution->ends_with(",1")) << *solution;
  const json report = json::parse(run("json"));
  EXPECT_EQ(report["rotation"]["beyond_one"], 1);
  EXPECT_NEAR(report["rotation"]["largest_beyond_one"].get<double>(), 1.2727922061357855, 1e-9);
  // Written out, rotated B reads back in, its loading beyond 1 counted.
  const std::string out = ScratchPath("rotated.csv");
  ASSERT_EQ(Compare(a, b, {"--rotated-out", out}).exitStatus, kCompared);
  // Calls the program directly, since Compare would write its own b.csv and ask for a rotation.
  // Without one, the count under read_b comes from the loadings as they stand in the file.
  const CalcRun again = RunCalc({"compare", scratch_.Write("a2.csv", a), out, "--format", "json"});
  ASSERT_EQ(again.exitStatus, kCompared) << again.standardError;
  EXPECT_EQ(ParseJson(again)["read_b"]["beyond_one"], 1);
  for (const json& pair : report["matched"]) {
    EXPECT_TRUE(pair["rc"].is_number());
    EXPECT_TRUE(pair["chi_square"].is_number());
    EXPECT_TRUE(pair["s"].is_number());
  }
}

TEST_F(RotateTest, RefusesToWriteOverAnInputFile) {
  // Compare writes b.csv before the program starts, so the output path names an input that exists.
  // The last check proves that its bytes were left alone.
  const CalcRun run = Compare(kTargetA, kTurnedB, {"--rotated-out", ScratchPath("b.csv")});
  EXPECT_EQ(run.exitStatus, kUsageError);
  EXPECT_EQ(run.standardOutput, "");
  EXPECT_EQ(run.standardError, "tandelo-calc: --rotated-out: '" + ScratchPath("b.csv") + "' is an input file; give another name\n");
  EXPECT_EQ(ReadBytes(ScratchPath("b.csv")), kTurnedB);
}

struct OutFaultCase {
  const char* name;
  const char* path;
  int exitStatus;
  const char* message;
  // Googletest finds this friend through its argument and prints the case's name in place of the
  // raw bytes of the struct.
  friend void PrintTo(const OutFaultCase& c, std::ostream* out) { *out << c.name; }
};

// RotateTest brings Compare and the scratch folder, the interface brings GetParam.
class RotatedOutFaultTest : public RotateTest, public testing::WithParamInterface<OutFaultCase> {};

// Nothing reaches standard output: the file is written before the report.
TEST_P(RotatedOutFaultTest, FailsWithoutAReport) {
  const OutFaultCase& c = GetParam();
  const CalcRun run = Compare(kTargetA, kTurnedB, {"--rotated-out", c.path});
  EXPECT_EQ(run.exitStatus, c.exitStatus);
  EXPECT_EQ(run.standardOutput, "");
  EXPECT_EQ(run.standardError, c.message);
}

// The two cases fail at different stages. A file in a missing folder can't be opened at all, while
// Linux's /dev/full opens and then refuses the data, hence the different exit status and message.
// The lambda makes the names part of the test names, so they may hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    RotatedOut, RotatedOutFaultTest,
    testing::Values(OutFaultCase{"NoSuchFolder", "/nonexistent-folder/rotated.csv", kUsageError,
                                 "tandelo-calc: --rotated-out: cannot write '/nonexistent-folder/rotated.csv': No "
                                 "such file or directory\n"},
                    OutFaultCase{"FullDisk", "/dev/full", kWriteFailed,
                                 "tandelo-calc: cannot write '/dev/full': No space left on device\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandelo::test
