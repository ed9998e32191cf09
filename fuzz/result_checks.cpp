#include "fuzz/result_checks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>

namespace tandelo::fuzz {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

bool IsNonFiniteText(std::string_view text) {
  return text == kInfiniteText || text == kUndefinedText ||
         (text.size() == kInfiniteText.size() + 1 && text.front() == '-' && text.substr(1) == kInfiniteText);
}

// Digits, then optionally a full stop and 1 to maxFraction digits of which the last is not
// a zero (the pictures leave out trailing zeros); at least one digit in all.
bool IsPictureNumber(std::string_view text, std::size_t maxIntegerDigits, std::size_t maxFraction) {
  const std::size_t point = text.find('.');
  const std::string_view integer = text.substr(0, point);
  if (integer.size() > maxIntegerDigits || !AllDigits(integer)) return false;
  if (point == std::string_view::npos) return !integer.empty();
  const std::string_view fraction = text.substr(point + 1);
  return !fraction.empty() && fraction.size() <= maxFraction && AllDigits(fraction) && fraction.back() != '0';
}

// A plain decimal as the read-back writes a loading: "-0.004", "1", "0.5".
bool IsGeneralText(std::string_view text) {
  if (IsNonFiniteText(text)) return true;
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view integer = text.substr(0, point);
  if (integer.empty() || !AllDigits(integer)) return false;
  if (integer.size() > 1 && integer.front() == '0') return false;
  if (point == std::string_view::npos) return true;
  const std::string_view fraction = text.substr(point + 1);
  return !fraction.empty() && AllDigits(fraction) && fraction.back() != '0';
}

bool IsCongruenceText(std::string_view text) {
  if (text == " error" || text == "0.0000" || text == "+ 1.000" || text == "- 1.000") return true;
  if (text.size() < 3 || (text[0] != '+' && text[0] != '-') || text[1] != ' ') return false;
  return IsPictureNumber(text.substr(2), 1, 4);
}

bool IsChiText(std::string_view text) {
  return text == kInfiniteText || text == kUndefinedText ||
         IsPictureNumber(text, std::string_view::npos, 3);
}

bool IsPText(std::string_view text) {
  constexpr std::string_view kTexts[] = {"",    ".90", ".75",  ".50", ".25", ".10",
                                         ".05", ".025", ".01", ".005", ".001"};
  return std::find(std::begin(kTexts), std::end(kTexts), text) != std::end(kTexts);
}

// s lies in -1 to 1 and shows as "0.000" does: one digit, the point, three digits.
bool IsSalienceText(std::string_view text) {
  if (text == kUndefinedText) return true;
  if (text == "-0.000") return false;  // a value that rounds to zero carries no sign
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.size() != 5 || text[1] != '.' || !AllDigits(text.substr(0, 1)) || !AllDigits(text.substr(2))) {
    return false;
  }
  return text[0] == '0' || text == "1.000";
}

// The column's new text: the request's text byte for byte, the heading block, then one
// plain loading per line. Returns the number of loading lines.
std::size_t CheckReadBack(std::string_view requestText, std::string_view newText) {
  Require(newText.substr(0, requestText.size()) == requestText);
  std::string_view rest = newText.substr(requestText.size());
  const std::string heading = std::string(kLineBreak) + std::string(kLineBreak) +
                              std::string(kReadBackHeading) + std::string(kLineBreak);
  Require(rest.substr(0, heading.size()) == heading);
  rest.remove_prefix(heading.size());
  std::size_t lines = 0;
  while (!rest.empty()) {
    const std::size_t end = rest.find(kLineBreak);
    Require(end != std::string_view::npos);
    Require(IsGeneralText(rest.substr(0, end)));
    rest.remove_prefix(end + kLineBreak.size());
    ++lines;
  }
  return lines;
}

// The order in which the checks raise their messages.
std::size_t RankOf(std::string_view text) {
  return static_cast<std::size_t>(std::find(std::begin(messages::kAll), std::end(messages::kAll), text) -
                                  std::begin(messages::kAll));
}

bool EndsCalculation(std::string_view text) {
  return text == messages::kVariablesRange || text == messages::kSalienceRange ||
         text == messages::kNoDataFactor1 || text == messages::kNoDataFactor2;
}

bool AreAccuracyMessages(std::string_view a, std::string_view b) {
  const auto isAccuracy = [](std::string_view t) {
    return t == messages::kAccuracyFactor1 || t == messages::kAccuracyFactor2;
  };
  return isAccuracy(a) && isAccuracy(b);
}

bool WasShown(const std::vector<std::string_view>& shown, std::string_view text) {
  return std::find(shown.begin(), shown.end(), text) != shown.end();
}

void CheckMessageOrder(const std::vector<std::string_view>& shown) {
  // Each at most once, in the order of the checks; the two accuracy messages follow the
  // line order of the first failure and so may come either way round.
  for (std::size_t i = 1; i < shown.size(); ++i) {
    Require(RankOf(shown[i - 1]) < RankOf(shown[i]) || AreAccuracyMessages(shown[i - 1], shown[i]));
    Require(shown[i - 1] != shown[i]);
  }
}

}  // namespace

bool IsEngineMessage(std::string_view text) {
  return RankOf(text) < std::size(messages::kAll);
}

void CheckResult(const CalculationRequest& request, const std::vector<std::string_view>& shown,
                 const CalculationResult& result) {
  CheckMessageOrder(shown);

  const bool ended = !result.rOutFld;
  if (ended) {
    Require(!result.ChiOutFld && !result.pOutFld && !result.sOutFld && !result.InputFld1 &&
            !result.InputFld2);
    Require(!shown.empty() && EndsCalculation(shown.back()));
    return;
  }
  Require(std::none_of(shown.begin(), shown.end(), EndsCalculation));
  Require(result.sOutFld && result.InputFld1 && result.InputFld2);
  Require(result.ChiOutFld.has_value() == result.pOutFld.has_value());
  // The chi-square is computed exactly when the sample-size message was not shown.
  Require(result.ChiOutFld.has_value() != WasShown(shown, messages::kSubjectsTooFew));

  const bool accuracyFailed =
      WasShown(shown, messages::kAccuracyFactor1) || WasShown(shown, messages::kAccuracyFactor2);
  Require(IsCongruenceText(*result.rOutFld));
  Require((*result.rOutFld == " error") == accuracyFailed);
  if (WasShown(shown, messages::kAllZeroFactor1) || WasShown(shown, messages::kAllZeroFactor2)) {
    Require(*result.rOutFld == " error" || *result.rOutFld == "0.0000");
  }

  if (result.ChiOutFld) {
    Require(IsChiText(*result.ChiOutFld));
    Require(IsPText(*result.pOutFld));
    if (*result.ChiOutFld == kInfiniteText) Require(*result.pOutFld == ".001");
    if (*result.ChiOutFld == kUndefinedText) Require(result.pOutFld->empty());
    // Every loading has a finite z score, so a column against itself differs by nothing.
    if (request.InputFld1 == request.InputFld2) Require(*result.ChiOutFld == "0");
  }
  Require(IsSalienceText(*result.sOutFld));

  const std::size_t lines1 = CheckReadBack(request.InputFld1, *result.InputFld1);
  const std::size_t lines2 = CheckReadBack(request.InputFld2, *result.InputFld2);
  Require(lines1 == lines2);
  Require(static_cast<double>(lines1) == std::trunc(ParseNumber(request.Nvariables)));
}

}  // namespace tandelo::fuzz
