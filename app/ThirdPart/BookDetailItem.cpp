/*
 * Gives the history and download row access to its text fields by name. One table of names and
 * member pointers serves setting, reading and the export to a dictionary, so a field added to the
 * class is reachable by key only once it is listed there.
 */
#include "app/ThirdPart/BookDetailItem.h"

#include <array>
#include <utility>

using foundation::Value;

namespace {

using DetailMember = std::string BookDetailItem::*;

// The size must match the number of entries, since missing ones would become empty names with null
// member pointers.
constexpr std::array<std::pair<std::string_view, DetailMember>, 12> kDetailFields{{
    {"userid", &BookDetailItem::userid},
    {"bookid", &BookDetailItem::bookid},
    {"carid", &BookDetailItem::carid},
    {"page", &BookDetailItem::page},
    {"pPage", &BookDetailItem::pPage},
    {"proportion", &BookDetailItem::proportion},
    {"thumb", &BookDetailItem::thumb},
    {"title", &BookDetailItem::title},
    {"view_type", &BookDetailItem::view_type},
    {"chapter_title", &BookDetailItem::chapter_title},
    {"picid", &BookDetailItem::picid},
    {"cid", &BookDetailItem::cid},
}};

}  // namespace

std::string* BookDetailItem::field(std::string_view key) {
  for (const auto& [name, member] : kDetailFields) {
    if (name == key) {
      return &(this->*member);
    }
  }
  return nullptr;
}

void BookDetailItem::setValueForKey(std::string_view key, const Value& value) {
  if (std::string* target = field(key)) {
    *target = value.is_string() ? value.get<std::string>() : foundation::stringValue(value);
  }
}

void BookDetailItem::setValuesForKeysWithDictionary(const Value& dictionary) {
  if (!dictionary.is_object()) {
    return;
  }
  for (const auto& [key, value] : dictionary.items()) {
    setValueForKey(key, value);
  }
}

std::string BookDetailItem::valueForKey(std::string_view key) const {
  for (const auto& [name, member] : kDetailFields) {
    if (name == key) {
      return this->*member;
    }
  }
  return {};
}

Value BookDetailItem::dictionary() const {
  Value out = Value::object();
  // Unset fields come out as empty text. Feeding the result to setValuesForKeysWithDictionary of a
  // new item gives one that compares equal.
  for (const auto& [name, member] : kDetailFields) {
    out[std::string(name)] = this->*member;
  }
  return out;
}
