/*
 * Fills and reads the text fields of a bookcase row by their string names, through one table that
 * pairs each name with a member pointer. A write first turns the value into text, then goes to the
 * view type setter, to the table or to an alias key, in that order. A read uses the table alone,
 * so the aliases can be set but not read back.
 */
#include "app/ThirdPart/BookCaseItem.h"

#include <array>
#include <utility>

using foundation::Value;

namespace {

using ItemMember = std::string BookCaseItem::*;

// A new text field needs an entry here and a larger size. With too few entries the rest would be
// empty names with null member pointers, which a lookup of an empty key would follow.
constexpr std::array<std::pair<std::string_view, ItemMember>, 34> kFields{{
    {"data", &BookCaseItem::data},
    {"code", &BookCaseItem::code},
    {"end", &BookCaseItem::end},
    {"error_line", &BookCaseItem::error_line},
    {"userid", &BookCaseItem::userid},
    {"start", &BookCaseItem::start},
    {"coid", &BookCaseItem::coid},
    {"progress", &BookCaseItem::progress},
    {"info", &BookCaseItem::info},
    {"adddate", &BookCaseItem::adddate},
    {"bid", &BookCaseItem::bid},
    {"cid", &BookCaseItem::cid},
    {"catid", &BookCaseItem::catid},
    {"hit_time", &BookCaseItem::hit_time},
    {"thumb", &BookCaseItem::thumb},
    {"title", &BookCaseItem::title},
    {"typeId", &BookCaseItem::typeId},
    {"updatetime", &BookCaseItem::updatetime},
    {"url", &BookCaseItem::url},
    {"msg", &BookCaseItem::msg},
    {"state", &BookCaseItem::state},
    {"bpush", &BookCaseItem::bpush},
    {"view_type", &BookCaseItem::view_type},
    {"ID", &BookCaseItem::ID},
    {"time", &BookCaseItem::time},
    {"page", &BookCaseItem::page},
    {"pPage", &BookCaseItem::pPage},
    {"proportion", &BookCaseItem::proportion},
    {"chapter_title", &BookCaseItem::chapter_title},
    {"author_id", &BookCaseItem::author_id},
    {"author_name", &BookCaseItem::author_name},
    {"event_time", &BookCaseItem::event_time},
    {"cdn", &BookCaseItem::cdn},
    {"src_server_id", &BookCaseItem::src_server_id},
}};

}  // namespace

std::string BookCaseItem::textForm(const Value& value) {
  if (value.is_string()) {
    return value.get<std::string>();
  }
  if (value.is_null() || value.is_discarded()) {
    return "(null)";
  }
  if (value.is_number() || value.is_boolean()) {
    return foundation::stringValue(value);
  }
  // Arrays and objects are kept as their JSON text.
  return foundation::writeJSON(value);
}

bool BookCaseItem::updatestate() const {
  if (updatetime.empty() || hit_time.empty()) {
    return false;
  }
  // The times are compared as numbers because text order would put "999" after "1000". Equal times
  // count as no update.
  return foundation::doubleValue(Value(updatetime)) > foundation::doubleValue(Value(hit_time));
}

void BookCaseItem::setView_type(const Value& value) {
  // A number names the view type its text names: 1 is "1", the vertical comic.
  view_type = value.is_string() || value.is_number() ? foundation::stringValue(value) : "0";
}

std::string* BookCaseItem::field(std::string_view key) {
  for (const auto& [name, member] : kFields) {
    if (name == key) {
      return &(this->*member);
    }
  }
  return nullptr;
}

void BookCaseItem::setValueForKey(std::string_view key, const Value& value) {
  std::string text = textForm(value);
  // This test comes first because view_type is in the table too. The text form is always a string,
  // so the setter's "0" is reached only by direct callers.
  if (key == "view_type") {
    setView_type(Value(std::move(text)));
  } else if (std::string* target = field(key)) {
    *target = std::move(text);
  } else if (key == "id" || key == "work_id") {
    ID = std::move(text);
  } else if (key == "typeid") {
    typeId = std::move(text);
  }
}

void BookCaseItem::setValuesForKeysWithDictionary(const Value& dictionary) {
  if (!dictionary.is_object()) {
    return;
  }
  for (const auto& [key, value] : dictionary.items()) {
    // When a dictionary holds both "id" and "work_id", the one visited last stays in ID.
    setValueForKey(key, value);
  }
}

std::string BookCaseItem::valueForKey(std::string_view key) const {
  for (const auto& [name, member] : kFields) {
    if (name == key) {
      return this->*member;
    }
  }
  return {};
}
