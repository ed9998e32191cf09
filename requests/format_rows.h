// The rows of a report's format that every command shares: which format, and for a table for
// a paper how many decimals its figures take. Each request keeps them in `format` and
// `tableDecimals`.
#pragma once

#include <span>
#include <string>

#include "requests/choices.h"
#include "requests/option_table.h"

namespace tandelo::requests {

// "text, csv or json", or with the tables "text, csv, json; a table for a paper: docx, ...".
std::string FormatHelp(std::span<const Choice<ReportFormat>> formats);

// format: one of Formats(), "text" by default.
template <typename Request, std::span<const Choice<ReportFormat>> (*Formats)()>
OptionRow<Request> FormatRow() {
  return {.key = "format", .flag = "--format", .label = "Format", .defaultText = "text",
          .help = FormatHelp(Formats()), .kind = OptionKind::Choice, .choices = TextsOf(Formats()),
          .read = [](FieldReader& field, Request& request) { request.format = ChosenValue(field, Formats()); }};
}

// decimals: of a table's figures, 2 by default; the text, CSV and JSON reports keep every digit.
template <typename Request>
OptionRow<Request> TableDecimalsRow() {
  return {.key = "decimals", .flag = "--decimals", .label = "Decimals in tables", .defaultText = "2",
          .help = "Decimals of the figures in a table for a paper (docx, odt, latex, html, markdown): 2 or 3",
          .kind = OptionKind::Choice, .choices = TextsOf(TableDecimals()),
          .read = [](FieldReader& field, Request& request) { request.tableDecimals = ChosenValue(field, TableDecimals()); }};
}

}  // namespace tandelo::requests
