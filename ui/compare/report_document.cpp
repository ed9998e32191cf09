/*
 * Builds the printable document of a comparison as one HTML string, which the text document then
 * parses. Sections follow the window's order of ideas: summary, matrix picture, factor pairs, then
 * the parts that depend on what the outcome holds, such as rotation, correlations and bootstrap.
 * Tables are read through the item model interface, so a table model of the window and one made
 * here for the occasion are written by the same code. Text from models and reports is escaped
 * before it joins the markup.
 */
#include "ui/compare/report_document.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QTextDocument>
#include <QUrl>

#include "reports/bootstrap_reports.h"
#include "reports/output_sink.h"
#include "ui/compare/agreement_texts.h"
#include "ui/compare/comparison_summary.h"
#include "ui/compare/correlations_model.h"
#include "ui/compare/rc_matrix_picture.h"

namespace tandelo::ui {
namespace {

// The widest the matrix stands on a page, in the document's pixels.
constexpr int kLargestPictureWidth = 640;

}  // namespace

// Reads the model through its display and alignment roles, so the cells carry the wording the
// table shows. A model without rows still gives its heading row.
QString TableHtml(const QAbstractItemModel& model) {
  QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
  for (int column = 0; column < model.columnCount(); ++column)
    html += QStringLiteral("<th>%1</th>").arg(model.headerData(column, Qt::Horizontal).toString().toHtmlEscaped());
  html += QStringLiteral("</tr>");
  for (int row = 0; row < model.rowCount(); ++row) {
    html += QStringLiteral("<tr>");
    for (int column = 0; column < model.columnCount(); ++column) {
      const QModelIndex index = model.index(row, column);
      // A cell without an alignment gives empty flags and so goes left, as does a centred one;
      // only the right flag counts.
      const auto alignment = model.data(index, Qt::TextAlignmentRole).value<Qt::Alignment>();
      const QLatin1String align((alignment & Qt::AlignRight) ? "right" : "left");
      // Both values go in through one arg call, so a percent sign followed by a digit in a cell's
      // text is not taken for a placeholder.
      html += QStringLiteral("<td align=\"%1\">%2</td>").arg(align, model.data(index).toString().toHtmlEscaped());
    }
    html += QStringLiteral("</tr>");
  }
  return html + QStringLiteral("</table>");
}

std::unique_ptr<QTextDocument> ReportDocument(const ComparisonOutcome& outcome, const QAbstractItemModel& pairs,
                                              const QAbstractItemModel& variables) {
  auto document = std::make_unique<QTextDocument>();
  const QImage image = MatrixImage(outcome);
  const QUrl imageName(QStringLiteral("tandelo:rc-matrix.png"));
  // The image is stored under the same URL the img tag names, and before setHtml, so the document
  // finds it in its own resources and loads nothing from outside.
  document->addResource(QTextDocument::ImageResource, imageName, image);
  // Measured in device-independent pixels: an image 1600 pixels wide at a ratio of 2 counts as 800
  // and is shown at 640, while one that counts as 500 stays at 500. The tag gives no height, so
  // the proportions are kept.
  const int width = std::min(kLargestPictureWidth, static_cast<int>(image.deviceIndependentSize().width()));

  QString html = QStringLiteral("<h2>Compare Solutions</h2><p>%1</p>").arg(ComparisonSummary(outcome).toHtmlEscaped());
  html += QStringLiteral("<p><img src=\"%1\" width=\"%2\"></p>").arg(imageName.toString()).arg(width);
  html += outcome.Rotated() ? QStringLiteral("<h3>Factor pairs by position after rotation</h3>")
                            : QStringLiteral("<h3>Matched pairs</h3>");
  html += TableHtml(pairs);
  const QString unmatched = UnmatchedSummary(outcome);
  if (!unmatched.isEmpty()) html += QStringLiteral("<p>%1</p>").arg(unmatched.toHtmlEscaped());
  // Null unless B was rotated, and then `variables` is not read at all.
  if (const solutions::RotatedComparison* rotated = outcome.Rotated()) {
    html += QStringLiteral("<h3>Agreement after rotation</h3><p>Whole-solution congruence %1; root mean square "
                           "residual (RMSR) %2.</p>")
                .arg(WholeCongruenceText(*rotated), RootMeanSquareText(*rotated));
    const QString beyondOne = BeyondOneText(*rotated);
    if (!beyondOne.isEmpty()) html += QStringLiteral("<p>%1</p>").arg(beyondOne.toHtmlEscaped());
    html += TableHtml(variables);
  }
  if (const auto& phi = outcome.made.phiBCompared) {
    // The model can be local because TableHtml copies its texts into the string.
    CorrelationsModel correlations;
    correlations.SetCorrelations(phi);
    html += outcome.Rotated() ? QStringLiteral("<h3>Factor correlations of rotated B</h3>")
                              : QStringLiteral("<h3>Factor correlations of B's matched factors, in A's order</h3>");
    html += TableHtml(correlations);
  }
  if (const auto& convergence = outcome.made.convergence) {
    html += QStringLiteral("<p>%1</p>").arg(ConvergenceText(*convergence).toHtmlEscaped());
  }
  if (outcome.bootstrap) {
    // The bootstrap's section as the text report writes it, which keeps its columns aligned.
    reports::StringSink text;
    reports::OutputBuffer out(text);
    reports::WriteBootstrapText(*outcome.bootstrap, out);
    // The text is taken only after Finish has ended the writing.
    out.Finish();
    html += QStringLiteral("<h3>Bootstrap intervals</h3><pre>%1</pre>")
                .arg(QString::fromStdString(text.Text()).toHtmlEscaped());
  }
  document->setHtml(html);
  return document;
}

}  // namespace tandelo::ui
