// The files a comparison of many groups is saved as: its report as CSV, JSON or text and its
// table for a paper (what tandelo-calc groups writes) and the coloured group × factor rc table
// as PNG or SVG; and the window's table of them for its Save buttons.
#pragma once

#include <QByteArray>
#include <vector>

#include "reports/table_reports.h"
#include "solutions/bootstrap_result.h"
#include "solutions/group_comparison.h"
#include "ui/shared/save_flow.h"

namespace tandelo::ui {

// A comparison of groups as saved, with its bootstrap when one was run (null: none).
struct SavedGroups {
  const solutions::GroupComparison& comparison;
  const solutions::Bootstrap* bootstrap = nullptr;
};

QByteArray GroupsCsvBytes(const SavedGroups& saved);
QByteArray GroupsJsonBytes(const SavedGroups& saved);
QByteArray GroupsTextBytes(const SavedGroups& saved);
// Table (2) in the format and style, as --format and --decimals write it.
QByteArray GroupsTableBytes(const SavedGroups& saved, reports::TableFormat format, const reports::TableStyle& style);
// The group × factor rc table drawn on the colour scale.
QByteArray GroupsPngBytes(const solutions::GroupComparison& comparison);
QByteArray GroupsSvgBytes(const solutions::GroupComparison& comparison);

// The formats Save Report, Save Picture and Save Table offer, the default first; the tables in
// the style given.
std::vector<SaveFormat<SavedGroups>> GroupFormatsOf(SaveKind kind, const reports::TableStyle& tableStyle);

}  // namespace tandelo::ui
