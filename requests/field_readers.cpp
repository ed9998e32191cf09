#include "requests/field_readers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/input_rules.h"
#include "engine/number_text.h"
#include "engine/parse_number.h"
#include "solutions/cell_number.h"

namespace tandelo::requests {
namespace {

bool AllDigits(std::string_view text) { return !text.empty() && SkipDigits(text, 0) == text.size(); }

constexpr auto kMostSubjects = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
constexpr auto kLargestSeed = std::numeric_limits<std::uint64_t>::max();
constexpr auto kMostThreads = static_cast<std::uint64_t>(std::numeric_limits<unsigned>::max());

// "is negative" or "is not a whole number", then what to enter.
std::string NotWhole(const std::string& quoted, FieldProblem problem, std::string_view enter) {
  return quoted + (problem == FieldProblem::Negative ? " is negative" : " is not a whole number") + "; " +
         std::string(enter);
}

}  // namespace

std::string_view FieldReader::Trimmed() const {
  const auto first = text_.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text_.find_last_not_of(" \t");
  return text_.substr(first, last - first + 1);
}

std::string QuotedOnOneLine(std::string_view text) {
  std::string quoted = std::string("'").append(text).append("'");
  std::replace_if(quoted.begin(), quoted.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return quoted;
}

std::string FieldReader::Quoted() const { return QuotedOnOneLine(Trimmed()); }

double FieldReader::Refuse(FieldProblem problem, std::string_view told) {
  if (!fault_) fault_ = RequestFault{std::string(key_), std::string(name_) + ": " + std::string(told), problem};
  return 0.0;
}

FieldReader::Whole FieldReader::ReadWhole(std::uint64_t largest, std::uint64_t blank) const {
  const std::string_view text = Trimmed();
  if (text.empty()) return {blank, std::nullopt};
  if (text.front() == '-' && AllDigits(text.substr(1))) return {0, FieldProblem::Negative};
  if (!AllDigits(text)) return {0, FieldProblem::NotWholeNumber};
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || value > largest) return {0, FieldProblem::TooLarge};
  return {value, std::nullopt};
}

std::int64_t FieldReader::Subjects() {
  const Whole read = ReadWhole(kMostSubjects, 0);
  if (read.problem == FieldProblem::TooLarge) Refuse(*read.problem, Quoted() + " is more subjects than can be counted");
  else if (read.problem) Refuse(*read.problem, NotWhole(Quoted(), *read.problem, "enter the number of subjects, or nothing to skip the chi-square"));
  return static_cast<std::int64_t>(read.value);
}

std::uint64_t FieldReader::Count(std::uint64_t least, std::uint64_t most, std::string_view things) {
  const Whole read = ReadWhole(most, 0);
  const std::string range = (least == 0 ? std::string("0 (none)") : std::to_string(least)) + " to " +
                            std::to_string(most) + " " + std::string(things);
  if (read.problem == FieldProblem::TooLarge) {
    Refuse(*read.problem, Quoted() + " is more than the " + std::to_string(most) + " " + std::string(things) + " allowed");
  } else if (read.problem) {
    Refuse(*read.problem, NotWhole(Quoted(), *read.problem, "enter " + range));
  } else if (read.value < least) {
    Refuse(FieldProblem::TooSmall, Quoted() + " is too few; enter " + range);
  }
  return read.value;
}

std::uint64_t FieldReader::Seed(std::uint64_t blank) {
  const Whole read = ReadWhole(kLargestSeed, blank);
  if (read.problem == FieldProblem::TooLarge) Refuse(*read.problem, Quoted() + " is beyond the largest seed, " + std::to_string(kLargestSeed));
  else if (read.problem) Refuse(*read.problem, NotWhole(Quoted(), *read.problem, "enter a whole number, such as 1"));
  return read.value;
}

unsigned FieldReader::Threads() {
  const Whole read = ReadWhole(kMostThreads, 0);
  if (read.problem == FieldProblem::TooLarge) Refuse(*read.problem, Quoted() + " is more threads than can be counted");
  else if (read.problem) Refuse(*read.problem, NotWhole(Quoted(), *read.problem, "enter a number of threads, or 0 for every core"));
  return static_cast<unsigned>(read.value);
}

double FieldReader::Cutoff() {
  const std::string_view text = Trimmed();
  if (text.empty()) return Refuse(FieldProblem::CutoffMissing, "enter a number from 0 to .9999, such as .30");
  const std::optional<double> value = solutions::ReadCellNumber(text, /*commaIsDecimal=*/true);
  if (!value) return Refuse(FieldProblem::CutoffNotNumber, Quoted() + " is not a number");
  if (!IsCutoffInRange(std::fabs(*value))) {
    return Refuse(FieldProblem::CutoffOutOfRange, Quoted() + " lies outside -.9999 to .9999; enter a number from 0 to .9999, such as .30");
  }
  return std::fabs(*value);
}

double FieldReader::Threshold() {
  const std::optional<double> value = solutions::ReadCellNumber(Trimmed(), /*commaIsDecimal=*/true);
  if (!value || !std::isfinite(*value) || *value < 0.0) {
    return Refuse(FieldProblem::NotANumber, Quoted() + " is not a number of 0 or more; enter one such as .10");
  }
  return *value;
}

double FieldReader::Number(std::string_view example, double least, bool leastExcluded) {
  const std::optional<double> value = solutions::ReadCellNumber(Trimmed(), /*commaIsDecimal=*/true);
  if (!value || !std::isfinite(*value)) {
    return Refuse(FieldProblem::NotANumber, Quoted() + " is not a number; enter one such as " + std::string(example));
  }
  if (*value < least || (leastExcluded && *value == least)) {
    return Refuse(FieldProblem::NumberOutOfRange, Quoted() + " is not " + (leastExcluded ? "above " : "at least ") +
                                                      GeneralText(least) + "; enter one such as " + std::string(example));
  }
  return *value;
}

std::size_t FieldReader::Choice(std::span<const std::string_view> keys) {
  const auto found = std::find(keys.begin(), keys.end(), Trimmed());
  if (found != keys.end()) return static_cast<std::size_t>(found - keys.begin());
  std::string listed;
  for (std::string_view key : keys) listed += (listed.empty() ? "" : ", ") + std::string(key);
  Refuse(FieldProblem::UnknownChoice, Quoted() + " is not one of " + listed);
  return 0;
}

}  // namespace tandelo::requests
