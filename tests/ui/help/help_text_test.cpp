// The help text's structure, and its worked samples checked against the engine.
#include "ui/help/help_text.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/tandelo_engine.h"

namespace {

// Tests the help text on two levels: its layout, read as a list of lines cut at CR LF, and its
// numbers, which are checked by running the engine on the loadings the text prints. The layout
// tests find a line by its exact content and then judge its surroundings by index distance, so an
// empty line counts as an entry like any other. The tables of sections and references below hold
// the expected order and spacing, and several tests read the same table. No test leaves anything
// behind for another, so they can run singly or in any order.
const QString kCrLf = QStringLiteral("\r\n");
const QString kLessOrEqual = QStringLiteral(u"≤");
// Compared as a whole line, so the text must carry exactly 69 asterisks. A longer or shorter rule
// is simply not found, and the tests for section order, references and notice then fail with index
// -1.
const QString kAsteriskRule(69, u'*');  // sets the notice apart

// Empty lines stay in the list as empty strings, which is what makes index arithmetic work: two
// paragraphs with one empty line between them are 2 apart. A lone LF would not split a line here;
// linesEndInCrLfAndTheLastHasNone rules that out.
QStringList Lines() { return tandelo::HelpText().split(kCrLf); }

// Index of the only line equal to text; -1 when there is none or more than one.
qsizetype OnlyLineIndex(const QStringList& lines, const QString& text) {
  // The second search starts just past the first hit. For the lines a, b, a and the text "a" it
  // finds 0 and then 2, so the result is -1, and callers treat a repeated line like a missing one.
  const qsizetype first = lines.indexOf(text);
  if (first < 0 || lines.indexOf(text, first + 1) >= 0) return -1;
  return first;
}

// The first group of every match of pattern in text.
QStringList Captures(const QRegularExpression& pattern, const QString& text) {
  QStringList found;
  // Matches come in text order and do not overlap; a pattern passed here needs at least one
  // capturing group, since group 1 is what is kept.
  for (auto it = pattern.globalMatch(text); it.hasNext();) found << it.next().captured(1);
  return found;
}

// Walks back from the line above index until a line has text or the list begins. With x, two empty
// lines and y, index 3 gives 2. Index 0 or -1 gives 0, so a caller has to check separately that
// its line was found.
int EmptyLinesBefore(const QStringList& lines, qsizetype index) {
  int count = 0;
  for (qsizetype i = index - 1; i >= 0 && lines[i].isEmpty(); --i) ++count;
  return count;
}

// The lines before the reference list: the part of the text that cites.
QString Body() {
  const QString& text = tandelo::HelpText();
  // The line breaks on both sides make this match the heading line and not the word inside a
  // sentence. If the heading were absent, indexOf would give -1 and left(-1) the whole text.
  return text.left(text.indexOf(kCrLf + QStringLiteral("References") + kCrLf));
}

// One heading as it stands alone on its line, number and double space included, with the exact
// count of empty lines above it.
struct Section {
  const char* heading;
  int emptyLinesBefore;
};

// Row order is the order sectionsInOrder demands. The five rows with 2, together with the closing
// paragraph, make up the 6 that doubleEmptyLinesOnlyWhereSectionsBegin counts, so adding a section
// changes that number too.
constexpr Section kSections[] = {
    {"1.  Coefficient of Congruence (Rc)", 1},
    {"2.  Chi-Square Goodness of Fit", 2},
    {"3.  Salient Variable Similarity Index (s)", 2},
    {"Operation of Program", 2},
    {"Samples", 2},
    {"References", 2},
};

// The opening is matched against the reference list, surname and year against the citations in the
// body. The surname goes into a regular expression unescaped, so it must hold no characters with a
// special meaning there.
struct Reference {
  const char* opening;  // authors and year, as the entry begins
  const char* surname;  // first author, as the body cites the work
  const char* year;
};

// Kept in the order of the printed list, because entries are compared with these rows by position.
// Works with the same first author are told apart by year in the citation check.
constexpr Reference kReferences[] = {
    {"Burt, C. (1948).", "Burt", "1948"},
    {"Cattell, R. B. (1949).", "Cattell", "1949"},
    {"Cattell, R. B., & Baggaley, A. R. (1960).", "Cattell", "1960"},
    {"Cattell, R. B., Balcar, K. R., Horn, J. L., & Nesselroade, J. R. (1969).", "Cattell", "1969"},
    {"Davenport, E. C., Jr. (1990).", "Davenport", "1990"},
    {"Fisher, R. A. (1921).", "Fisher", "1921"},
    {"Gorsuch, R. L. (1983).", "Gorsuch", "1983"},
    {"Guadagnoli, E., & Velicer, W. F. (1991).", "Guadagnoli", "1991"},
    {"Harman, H. H. (1976).", "Harman", "1976"},
    {"Korth, B., & Tucker, L. R. (1975).", "Korth", "1975"},
    {"Lorenzo-Seva, U., & ten Berge, J. M. F. (2006).", "Lorenzo-Seva", "2006"},
    {"MacCallum, R. C., Widaman, K. F., Zhang, S., & Hong, S. (1999).", "MacCallum", "1999"},
    {"Paunonen, S. V. (1997).", "Paunonen", "1997"},
    {"Tucker, L. R. (1951).", "Tucker", "1951"},
    {"Wrigley, C., & Neuhaus, J. O. (1955).", "Wrigley", "1955"},
};

// Whether a number the engine wrote ("+ .3613", "0.200") rounds to the stated one (".361").
bool AgreesToStatedDigits(const QString& engineText, const QString& stated) {
  QString number = engineText;
  number.remove(u' ').remove(u'+');
  bool engineOk = false;
  bool statedOk = false;
  const double engineValue = number.toDouble(&engineOk);
  const double statedValue = stated.toDouble(&statedOk);
  if (!engineOk || !statedOk) return false;
  const qsizetype point = stated.indexOf(u'.');
  // The decimals of the stated number set the precision: ".361" has 3, so the scale is 1000, and
  // .3613 and .361 both become 361. Without a point the scale is 1. Comparing whole numbers avoids
  // testing two doubles for equality.
  const double scale = std::pow(10.0, point < 0 ? 0.0 : double(stated.size() - point - 1));
  return std::llround(engineValue * scale) == std::llround(statedValue * scale);
}

// Works on its own copy of the string, turning "1,000" into "1000" for the request while the
// caller's text stays as it was.
QString WithoutThousands(QString number) { return number.remove(u','); }

// One loading per line with no final line break, the form in which the request's two columns are
// filled.
std::string Column(const QStringList& loadings) { return loadings.join(u'\n').toStdString(); }

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one named without that ending. A failed QVERIFY or QCOMPARE leaves the current function at once,
// so later lines may rely on what earlier checks established.
class HelpTextTest : public QObject {
  Q_OBJECT

 private slots:
  void titleIsTheProgramNameAlone() {
    const QStringList lines = Lines();
    QCOMPARE(lines.value(0), QStringLiteral("Tandelo"));
    // Ties the constant to the title actually printed: for "Tandelo" it must be 7, and a change of
    // title has to change both.
    QCOMPARE(tandelo::kProgramNameLength, lines.value(0).size());
    QVERIFY(lines.value(1).isEmpty());
    // value() gives an empty string past the end, so the check before this one would also pass on
    // a text of one line. Requiring text in the third line proves that the second exists and is
    // empty.
    QVERIFY(!lines.value(2).isEmpty());
  }

  void linesEndInCrLfAndTheLastHasNone() {
    const QString& text = tandelo::HelpText();
    for (qsizetype i = 0; i < text.size(); ++i) {
      // Both directions are needed: this one catches LF without CR, the next CR without LF. The
      // bounds are tested first, so a break character at either end of the text fails instead of
      // reading outside it.
      if (text[i] == u'\n') QVERIFY2(i > 0 && text[i - 1] == u'\r', "lone LF");
      if (text[i] == u'\r') QVERIFY2(i + 1 < text.size() && text[i + 1] == u'\n', "lone CR");
    }
    // A final line break would give Lines() an extra empty entry and upset
    // noticeFollowsTheRuleOfAsterisks, which counts lines up to the very end.
    QVERIFY(!text.endsWith(u'\n'));
    QVERIFY(!text.endsWith(u'\r'));
    QVERIFY(!text.endsWith(u' '));
  }

  void onlyAsciiAndTheThreeSymbols() {
    const QString& text = tandelo::HelpText();
    const QString symbols = QStringLiteral(u"≤±≠");
    for (QChar c : text) {
      // Tabs fall below 0x20 and are refused, so columns in the text have to be aligned with
      // spaces.
      const bool printableAscii = c.unicode() >= 0x20 && c.unicode() < 0x7F;
      QVERIFY2(printableAscii || c == u'\r' || c == u'\n' || symbols.contains(c),
               qPrintable(QStringLiteral("unexpected character U+%1").arg(c.unicode(), 4, 16)));
    }
    // The reverse check: each permitted symbol must really occur, so the list cannot keep one the
    // text no longer uses.
    for (QChar symbol : symbols) QVERIFY(text.contains(symbol));
  }

  void lengthIsAboutTwelveThousand() {
    // Counts UTF-16 units, with CR and LF as one each, so every line break adds 2. Both limits are
    // inclusive.
    const qsizetype length = tandelo::HelpText().size();
    QVERIFY2(length >= 10000 && length <= 15000, qPrintable(QString::number(length)));
  }

  void sectionHeading_data() {
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("emptyLinesBefore");
    for (const Section& section : kSections) {
      // The heading doubles as the row name, so a failure names its section and the remaining
      // sections are still tested.
      QTest::newRow(section.heading)
          << QString::fromUtf8(section.heading) << section.emptyLinesBefore;
    }
  }

  void sectionHeading() {
    QFETCH(QString, heading);
    QFETCH(int, emptyLinesBefore);
    const QStringList lines = Lines();
    const qsizetype index = OnlyLineIndex(lines, heading);
    // Index 0 belongs to the title, so a heading must lie beyond it; -1 for a missing or repeated
    // line fails the same test.
    QVERIFY2(index > 0, "heading missing or repeated");
    QCOMPARE(EmptyLinesBefore(lines, index), emptyLinesBefore);
    QVERIFY2(!lines.value(index + 1).isEmpty(), "a heading is followed directly by its text");
  }

  void sectionsInOrder() {
    const QStringList lines = Lines();
    // Starting at the title's index means the first heading has to come later, and a missing
    // heading, at -1, can never exceed the previous one.
    qsizetype previous = 0;
    for (const Section& section : kSections) {
      const qsizetype index = lines.indexOf(QString::fromUtf8(section.heading));
      QVERIFY2(index > previous, section.heading);
      previous = index;
    }
    QVERIFY(lines.indexOf(kAsteriskRule) > previous);
  }

  // Two empty lines stand only before the five later sections and the closing paragraph;
  // nowhere three.
  void doubleEmptyLinesOnlyWhereSectionsBegin() {
    const QStringList lines = Lines();
    int doubles = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
      // Empty lines are skipped so that a run of them is counted once, at the line of text that
      // ends it.
      if (lines[i].isEmpty()) continue;
      const int before = EmptyLinesBefore(lines, i);
      QVERIFY2(before <= 2, qPrintable(lines[i]));
      if (before == 2) ++doubles;
    }
    QCOMPARE(doubles, 6);
  }

  void closingParagraphPointsToTheReadBack() {
    const QStringList lines = Lines();
    const qsizetype references = lines.indexOf(QStringLiteral("References"));
    // Two empty lines separate the closing paragraph from the heading, which puts it 3 lines up.
    // If the heading is missing, -1 - 3 gives -4 and the next check fails before any line is read.
    const qsizetype closing = references - 3;
    QVERIFY(closing > 0);
    QVERIFY(lines[closing].contains(QStringLiteral("\"Data as read\"")));
    QCOMPARE(EmptyLinesBefore(lines, closing), 2);
    QVERIFY2(lines[closing - 3].startsWith(QStringLiteral("s = ")), "follows the last sample");
  }

  // The literature is paraphrased, so the lead-in must not promise quotations.
  void interpretiveItemsFollowTheirLeadIn() {
    const QStringList lines = Lines();
    const qsizetype leadIn = OnlyLineIndex(
        lines, QStringLiteral(
                   "The following summaries of the literature provide interpretive information:"));
    QVERIFY(leadIn > 0);
    // Each item is a single line followed by an empty one, hence steps of 2. Item c at +6 is
    // followed by the two empty lines before a section, at +7 and +8, so the next heading stands
    // at +9.
    QVERIFY(lines.value(leadIn + 2).startsWith(QStringLiteral("a. ")));
    QVERIFY(lines.value(leadIn + 4).startsWith(QStringLiteral("b. ")));
    QVERIFY(lines.value(leadIn + 6).startsWith(QStringLiteral("c. ")));
    QCOMPARE(lines.value(leadIn + 9), QStringLiteral("2.  Chi-Square Goodness of Fit"));
    QVERIFY(!tandelo::HelpText().contains(QStringLiteral("quotation"), Qt::CaseInsensitive));
  }

  // Double quotes mark only a title's own quotation marks and labels of the window.
  void doubleQuotesOnlyWhereIntended() {
    const QString& text = tandelo::HelpText();
    // Quotes are paired in the order they occur, so an odd count would leave one without a
    // partner. The pattern below also runs across line breaks, so a quote missing in one paragraph
    // shifts the pairs after it and captures text that is not in the list.
    QCOMPARE(text.count(u'"') % 2, 0);
    const QStringList intended = {QStringLiteral("probable error"), QStringLiteral("Data as read"),
                                  QStringLiteral("p ") + kLessOrEqual};
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    for (const QString& inside : Captures(quoted, text)) {
      QVERIFY2(intended.contains(inside), qPrintable(inside));
    }
  }

  void referencesAreTheFifteenWorksInOrder() {
    const QStringList lines = Lines();
    const qsizetype heading = lines.indexOf(QStringLiteral("References"));
    const qsizetype rule = lines.indexOf(kAsteriskRule);
    QVERIFY(heading > 0 && rule > heading);
    QStringList entries;
    // Entries and empty lines alternate. With 15 entries the last is at heading + 29, its empty
    // line at +30 and the rule at +31, so stopping below rule - 1 takes the last entry and keeps
    // lines[i + 1] short of the rule.
    for (qsizetype i = heading + 1; i < rule - 1; i += 2) {
      entries << lines[i];
      QVERIFY2(lines[i + 1].isEmpty(), "one reference per paragraph");
    }
    // Must come before the loop below, which uses the entry's index in kReferences.
    QCOMPARE(entries.size(), qsizetype(std::size(kReferences)));
    for (qsizetype i = 0; i < entries.size(); ++i) {
      QVERIFY2(entries[i].startsWith(QString::fromUtf8(kReferences[i].opening) + u' '),
               qPrintable(entries[i]));
    }
    // Checks the printed entries themselves, so a new work put in the wrong place in both text and
    // table is still caught.
    QVERIFY(std::is_sorted(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
      return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    }));
  }

  // Every work listed is cited in the text, and every year cited belongs to a listed work.
  void citationsMatchTheReferences() {
    // The reference list has to be left out: an entry such as "Burt, C. (1948)." fits the
    // narrative pattern, so with it each work would count as cited by its own entry.
    const QString body = Body();
    QStringList years;
    for (const Reference& reference : kReferences) {
      const QString surname = QString::fromUtf8(reference.surname);
      const QString year = QString::fromUtf8(reference.year);
      years << year;
      // Fits a surname in the sentence with the year in parentheses, as in "Cattell and Baggaley
      // (1960)". Excluding parentheses in between keeps a surname from being joined to a year
      // beyond the next parenthesis.
      const QRegularExpression narrative(surname + QStringLiteral("[^()]*\\(") + year +
                                         QStringLiteral("\\)"));
      // Fits a citation wholly inside parentheses, as in "(Burt, 1948)" or a later one after "; ".
      // The year must be closed by a semicolon or a parenthesis.
      const QRegularExpression parenthetical(QStringLiteral("(?:\\(|; )") + surname +
                                             QStringLiteral("[^()]*, ") + year +
                                             QStringLiteral("[;)]"));
      QVERIFY2(body.contains(narrative) || body.contains(parenthetical),
               qPrintable(surname + u' ' + year));
    }
    // Looks from the other side: four digits after "(" or ", " and before ";" or ")" are taken as
    // a cited year, whoever the author is, and must occur in the table.
    static const QRegularExpression citedYear(QStringLiteral("(?:\\(|, )(\\d{4})[;)]"));
    for (const QString& year : Captures(citedYear, body)) {
      QVERIFY2(years.contains(year), qPrintable(year));
    }
  }

  void noticeFollowsTheRuleOfAsterisks() {
    const QStringList lines = Lines();
    const qsizetype rule = OnlyLineIndex(lines, kAsteriskRule);
    QVERIFY(rule > 0);
    QCOMPARE(EmptyLinesBefore(lines, rule), 1);
    // Also guards the lines below: once the size is known to be rule + 6, index rule + 5 is the
    // last line and exists.
    QCOMPARE(lines.size(), rule + 6);  // three paragraphs with an empty line between them
    QVERIFY(lines[rule + 1].contains(QStringLiteral("MIT License")));
    QVERIFY(lines[rule + 2].isEmpty());
    QVERIFY(lines[rule + 3].contains(QStringLiteral("Tandelo 3.0")));
    QVERIFY(lines[rule + 4].isEmpty());
    QVERIFY(lines[rule + 5].contains(QStringLiteral("without warranty")));
  }

  void workedSample_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("columnHeadings");
    QTest::addColumn<QStringList>("loadings1");
    QTest::addColumn<QStringList>("loadings2");
    const QString factors = QStringLiteral("Factor 1     Factor 2");
    const QString numerals = QStringLiteral(" I         II");
    // Splits at single spaces and keeps the loadings as text, because workedSample compares their
    // spelling with the printed table: ".70" and ".7" would not be equal.
    const auto list = [](const char* loadings) { return QString::fromUtf8(loadings).split(u' '); };
    QTest::newRow("sample 1, an article's input form")
        << 1 << factors << list(".996 .007 .982 .449 -.004") << list(".981 .015 .963 .524 -.022");
    QTest::newRow("sample 2, a textbook example")
        << 2 << factors
        << list("-.089 .004 -.090 .090 .801 .809 .901 .591 .919 .164 .077 -.177 -.061")
        << list(".248 .089 -.011 .121 .324 .214 .243 .291 .198 .757 .651 .703 .619");
    QTest::newRow("sample 3, subtests in two groups of pupils")
        << 3 << numerals << list(".83 .68 .65 .70 .73 .48 .42 .48 .53 .61 .42")
        << list(".79 .65 .74 .70 .79 .59 .59 .63 .55 .50 .37");
    QTest::newRow("sample 4, general-factor loadings in two large groups")
        << 4 << numerals << list(".60 .67 .47 .67 .65 .64 .55 .37 .75 .49 .79 .78 .79")
        << list(".61 .69 .49 .71 .63 .64 .58 .31 .75 .52 .78 .78 .77");
  }

  // The sample as the text lays it out, and the results it states agreeing with what the
  // engine computes from the sample's own loadings, counts and cut-off.
  void workedSample() {
    QFETCH(int, number);
    QFETCH(QString, columnHeadings);
    QFETCH(QStringList, loadings1);
    QFETCH(QStringList, loadings2);
    const QStringList lines = Lines();

    // The space after the number keeps "Sample 1 " from matching a line that begins with "Sample
    // 10".
    const QString prefix = QStringLiteral("Sample %1 ").arg(number);
    const auto intro = std::find_if(lines.begin(), lines.end(),
                                    [&](const QString& line) { return line.startsWith(prefix); });
    QVERIFY(intro != lines.end());
    qsizetype i = intro - lines.begin();
    QVERIFY(i > 0);
    // The first sample stands directly under its section heading; each later one has an empty line
    // before it.
    QCOMPARE(EmptyLinesBefore(lines, i), number == 1 ? 0 : 1);

    static const QRegularExpression variablesIn(QStringLiteral("(\\d+) variables"));
    static const QRegularExpression sameSizeIn(QStringLiteral("([\\d,]+) subjects in each sample"));
    static const QRegularExpression sizesIn(
        QStringLiteral("([\\d,]+) subjects in sample 1 and ([\\d,]+) in sample 2"));
    static const QRegularExpression salienceIn(QStringLiteral("salience (\\.\\d+)"));
    const auto variables = variablesIn.match(*intro);
    const auto sameSize = sameSizeIn.match(*intro);
    const auto sizes = sizesIn.match(*intro);
    const auto salience = salienceIn.match(*intro);
    QVERIFY(variables.hasMatch() && salience.hasMatch() &&
            (sameSize.hasMatch() || sizes.hasMatch()));
    QCOMPARE(variables.captured(1).toInt(), loadings1.size());
    // The introduction gives either one size for both samples or two sizes. In the first case the
    // same captured number serves for both requests' counts; in the second, groups 1 and 2 are
    // used.
    const QString subjects1 =
        WithoutThousands(sameSize.hasMatch() ? sameSize.captured(1) : sizes.captured(1));
    const QString subjects2 =
        WithoutThousands(sameSize.hasMatch() ? sameSize.captured(1) : sizes.captured(2));

    // This line of hyphens must be at least as wide as the column headings, and it then serves as
    // the pattern for the two other rules of the table, which must equal it exactly.
    const QString rule = lines.value(i + 1);
    QVERIFY(rule.size() >= columnHeadings.size());
    QCOMPARE(rule, QString(rule.size(), u'-'));
    QCOMPARE(lines.value(i + 2), columnHeadings);
    QCOMPARE(lines.value(i + 3), rule);
    // Skips rule, headings and rule to reach the first row. With 5 variables the rows are at intro
    // + 4 to intro + 8, and the loop leaves i on the closing rule at intro + 9, from which the
    // result lines are counted.
    i += 4;
    for (qsizetype k = 0; k < loadings1.size(); ++k, ++i) {
      // Runs of spaces align the columns, so empty parts are dropped and just the two loadings
      // remain.
      const QStringList pair = lines.value(i).split(u' ', Qt::SkipEmptyParts);
      QCOMPARE(pair, QStringList({loadings1[k], loadings2[k]}));
    }
    QCOMPARE(lines.value(i), rule);

    // The anchors make each result line match as a whole. Rc is written without a leading zero,
    // while s may have one digit before the point, so that 1.000 fits as well as .952.
    static const QRegularExpression rcLine(QStringLiteral("^Rc = (\\.\\d+)$"));
    static const QRegularExpression chiLine(
        QStringLiteral(u"^Chi-Square = (\\d+\\.\\d+) \\(p ≤ (\\.\\d+)\\)$"));
    static const QRegularExpression sLine(QStringLiteral("^s = (\\d?\\.\\d+)$"));
    const auto rc = rcLine.match(lines.value(i + 1));
    const auto chi = chiLine.match(lines.value(i + 2));
    const auto s = sLine.match(lines.value(i + 3));
    QVERIFY2(rc.hasMatch(), qPrintable(lines.value(i + 1)));
    QVERIFY2(chi.hasMatch(), qPrintable(lines.value(i + 2)));
    QVERIFY2(s.hasMatch(), qPrintable(lines.value(i + 3)));
    QVERIFY(lines.value(i + 4).isEmpty());

    // Counts and cut-off are taken from the introduction and not from the test row, and the
    // loadings were compared with the printed table above, so the engine gets just what a reader
    // would enter.
    tandelo::CalculationRequest request;
    request.Nvariables = variables.captured(1).toStdString();
    request.Nsubjects1 = subjects1.toStdString();
    request.Nsubjects2 = subjects2.toStdString();
    request.sFld = salience.captured(1).toStdString();
    request.InputFld1 = Column(loadings1);
    request.InputFld2 = Column(loadings2);
    std::vector<std::string> messages;
    const tandelo::CalculationResult result = tandelo::Calculate(
        request, [&](std::string_view message) { messages.emplace_back(message); });
    QVERIFY(messages.empty());
    // The results are optional values; they must be known to be present before they are
    // dereferenced below.
    QVERIFY(result.rOutFld && result.ChiOutFld && result.pOutFld && result.sOutFld);

    const auto agrees = [](const std::string& engineText, const QString& stated) {
      return AgreesToStatedDigits(QString::fromStdString(engineText), stated);
    };
    QVERIFY2(agrees(*result.rOutFld, rc.captured(1)), result.rOutFld->c_str());
    QVERIFY2(agrees(*result.ChiOutFld, chi.captured(1)), result.ChiOutFld->c_str());
    // Compared as text, unlike the other three, because the stated p is a table level such as .01
    // and not a rounded value.
    QCOMPARE(QString::fromStdString(*result.pOutFld), chi.captured(2));
    QVERIFY2(agrees(*result.sOutFld, s.captured(1)), result.sOutFld->c_str());
  }

  void documentedSpecialCase_data() {
    QTest::addColumn<QString>("documented");
    QTest::addColumn<QString>("column1");
    QTest::addColumn<QString>("column2");
    QTest::addColumn<QString>("chi");
    QTest::addColumn<QString>("p");
    QTest::addColumn<QString>("s");
    // Each row pairs a passage of the help text with input that puts it to the test. Here -1 faces
    // -.99: if -1 is treated as -.99, the columns are identical, so chi-square is 0, p is empty
    // and s is 1.000.
    QTest::newRow("a loading of exactly -1")
        << QStringLiteral("one of -1 or below as -.99, so that every z is finite and identical columns give 0")
        << QStringLiteral("-1\n.5") << QStringLiteral("-.99\n.5") << QStringLiteral("0") << QString()
        << QStringLiteral("1.000");
    QTest::newRow("a loading below -1")
        << QStringLiteral("one of -1 or below as -.99")
        << QStringLiteral("-1.5\n.5") << QStringLiteral("-.99\n.5") << QStringLiteral("0") << QString()
        << QStringLiteral("1.000");
    QTest::newRow("-1 in both columns of a row")
        << QStringLiteral("identical columns give 0")
        << QStringLiteral("-1\n.5") << QStringLiteral("-1\n.5") << QStringLiteral("0") << QString()
        << QStringLiteral("1.000");
    // The cut-off is .3 and the largest loading is .2, so no variable is salient and s has no
    // value, while chi-square and p are still computed.
    QTest::newRow("every variable in the hyperplane")
        << QStringLiteral(
               "s is undefined when every variable lies in the hyperplane in both columns")
        << QStringLiteral(".1\n-.1") << QStringLiteral(".2\n.1") << QStringLiteral(".089")
        << QStringLiteral(".90") << QStringLiteral("undefined");
  }

  // What the text tells the user about results that are not ordinary numbers holds for the engine.
  void documentedSpecialCase() {
    QFETCH(QString, documented);
    QFETCH(QString, column1);
    QFETCH(QString, column2);
    QFETCH(QString, chi);
    QFETCH(QString, p);
    QFETCH(QString, s);
    // The passage must occur word for word, so rewording the help text means revisiting the
    // behaviour it describes.
    QVERIFY2(tandelo::HelpText().contains(documented), qPrintable(documented));

    // Filled by position, so the values depend on the order in which the struct declares its
    // fields: 2 variables, 10 subjects in each sample, cut-off .3, then the columns.
    tandelo::CalculationRequest request{
        "2", "10", "10", ".3", column1.toStdString(), column2.toStdString()};
    const tandelo::CalculationResult result = tandelo::Calculate(request, [](std::string_view) {});
    QVERIFY(result.ChiOutFld && result.pOutFld && result.sOutFld);
    QCOMPARE(QString::fromStdString(*result.ChiOutFld), chi);
    QCOMPARE(QString::fromStdString(*result.pOutFld), p);
    QCOMPARE(QString::fromStdString(*result.sOutFld), s);
  }
};

// Runs without an application object, which is enough because the tests use strings, regular
// expressions and the engine but no widgets.
QTEST_APPLESS_MAIN(HelpTextTest)

#include "help_text_test.moc"
