// One description of every option a request takes, for every front end: the command line
// makes its options of the rows, the windows their fields and lists, the page its fields and
// <select> lists (the module hands it the rows), and one reader turns the texts into a request
// or a message naming the field the way its front end names it.
#pragma once

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "requests/field_readers.h"

namespace tandelo::requests {

// One entry of a list of choices: the key the command line and the page take and the window
// keeps as the item's data, the label the window and the page show, a line of help.
struct ChoiceText {
  std::string_view key;
  std::string_view label;
  std::string_view help;
};

// A list of choices that stand for values of E, in the order front ends show them.
template <typename E>
struct Choice {
  ChoiceText text;
  E value;
};

enum class OptionKind {
  Text,    // a field the user types into
  Choice,  // one of a list
  Flag,    // on or off
};

// How a front end names a field in its messages: the command line by its flag, the windows
// and the page by their label.
enum class Naming { Flag, Label };

// The fields' texts by key; a key left out takes its row's default text.
using RequestTexts = std::map<std::string, std::string, std::less<>>;

template <typename Request>
struct OptionRow {
  std::string_view key;       // the field's name in code, tests, the page and shared links
  std::string_view flag;      // "--subjects1"
  std::string_view label;     // "Subjects in A", as the window's and the page's label read
  std::string defaultText;    // what the field starts with
  std::string_view typeName;  // the command line's word for the value: "N"; empty for a flag
  std::string help;           // one line: the command line's help and the fields' tooltips
  OptionKind kind = OptionKind::Text;
  std::vector<ChoiceText> choices;  // a Choice row's list
  // Reads the field's text into the request; refuses it through the reader.
  void (*read)(FieldReader& field, Request& request) = nullptr;

  std::string_view NameIn(Naming naming) const { return naming == Naming::Flag ? flag : label; }
};

// The texts of a choice list, and its keys alone.
template <typename E>
std::vector<ChoiceText> TextsOf(std::span<const Choice<E>> choices) {
  std::vector<ChoiceText> texts;
  for (const Choice<E>& choice : choices) texts.push_back(choice.text);
  return texts;
}

// The value a field's key stands for (the first when the key is none of them, with a fault).
template <typename E>
E ChosenValue(FieldReader& field, std::span<const Choice<E>> choices) {
  std::vector<std::string_view> keys;
  for (const Choice<E>& choice : choices) keys.push_back(choice.text.key);
  return choices[field.Choice(keys)].value;
}

// A row's text among `texts`, or its default text when `texts` has none.
template <typename Request>
std::string_view FieldText(const OptionRow<Request>& row, const RequestTexts& texts) {
  const auto given = texts.find(row.key);
  return given == texts.end() ? std::string_view(row.defaultText) : std::string_view(given->second);
}

// Reads every row's text (its default where `texts` has none) into `request`, in the rows'
// order; the first text that breaks its rule gives the fault.
template <typename Request>
std::optional<RequestFault> ReadRows(std::span<const OptionRow<Request>> rows, const RequestTexts& texts,
                                     Naming naming, Request& request) {
  std::optional<RequestFault> fault;
  for (const OptionRow<Request>& row : rows) {
    FieldReader field(row.key, row.NameIn(naming), FieldText(row, texts), fault);
    if (row.read) row.read(field, request);
  }
  return fault;
}

// The row of a key, or null.
template <typename Request>
const OptionRow<Request>* FindRow(std::span<const OptionRow<Request>> rows, std::string_view key) {
  for (const OptionRow<Request>& row : rows) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

// `rows` with `more` put after the row keyed `after` (at the end when none is).
template <typename Request>
std::vector<OptionRow<Request>> WithRowsAfter(std::string_view after, std::vector<OptionRow<Request>> rows,
                                              std::vector<OptionRow<Request>> more) {
  auto place = std::find_if(rows.begin(), rows.end(), [after](const auto& row) { return row.key == after; });
  if (place != rows.end()) ++place;
  rows.insert(place, std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  return rows;
}

}  // namespace tandelo::requests
