#include "ui/groups/group_report_document.h"

#include <QTextDocument>

#include "engine/congruence.h"
#include "ui/groups/group_report_files.h"
#include "ui/groups/group_result_texts.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {

using solutions::GroupComparison;
using solutions::GroupResult;

void FillReportDocument(QTextDocument& document, const SavedGroups& saved) {
  const GroupComparison& comparison = saved.comparison;
  QString html = QStringLiteral("<h2>Groups compared with one target</h2><p>") + SummaryText(comparison).toHtmlEscaped() +
                 QStringLiteral("</p><table cellspacing=0 cellpadding=4 border=1><tr><th></th>");
  for (const QString& name : FactorNames(comparison)) html += QStringLiteral("<th>") + name.toHtmlEscaped() + QStringLiteral("</th>");
  html += QStringLiteral("</tr>");
  for (const GroupResult& group : comparison.groups) {
    html += QStringLiteral("<tr><td>") + GroupName(group).toHtmlEscaped() + QStringLiteral("</td>");
    for (const solutions::GroupFactor& factor : group.factors) {
      const double rc = factor.indices.rc;
      html += QStringLiteral("<td align=right style=\"background-color:%1;color:%2\">%3</td>")
                  .arg(Colour(rc).name(), TextOn(rc).name(), Utf8(CongruenceText(rc)).toHtmlEscaped());
    }
    html += QStringLiteral("</tr>");
  }
  html += QStringLiteral("</table><pre>") + QString::fromUtf8(GroupsTextBytes(saved)).toHtmlEscaped() +
          QStringLiteral("</pre>");
  document.setHtml(html);
}

}  // namespace tandelo::ui
