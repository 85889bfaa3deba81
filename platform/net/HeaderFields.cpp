/*
 * Keeps header fields in a vector in the order they were added and finds them by a linear scan
 * with namesEqual(). add() and append() may leave several fields of one name; set() reduces them
 * to one, and merge() and the list constructor go through set().
 */
#include "platform/net/HeaderFields.h"

#include <algorithm>
#include <tuple>

namespace net {

HeaderFields::HeaderFields(std::initializer_list<Field> fields) {
  // A name repeated in the list keeps its first place and takes its last value.
  for (const auto& [name, value] : fields) set(name, value);
}

bool HeaderFields::namesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Field names are ASCII: fold case without the locale. Two letters that
  // differ only in case differ only in the 0x20 bit.
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i];
    const char y = b[i];
    if (x == y) continue;
    const char lower = static_cast<char>(x | 0x20);
    // The letter check matters because other characters can also differ by just 0x20: '[' (0x5B)
    // and '{' (0x7B) both fold to 0x7B and must stay distinct, while 'E' and 'e' both fold to 'e'
    // and match.
    if (lower != static_cast<char>(y | 0x20) || lower < 'a' || lower > 'z') return false;
  }
  return true;
}

std::string HeaderFields::value(std::string_view name) const {
  for (const auto& field : _fields) {
    if (namesEqual(field.first, name)) return field.second;
  }
  return {};
}

bool HeaderFields::contains(std::string_view name) const {
  return std::any_of(_fields.begin(), _fields.end(),
                     [&](const Field& field) { return namesEqual(field.first, name); });
}

void HeaderFields::set(std::string_view name, std::string value) {
  auto first = std::find_if(_fields.begin(), _fields.end(),
                            [&](const Field& field) { return namesEqual(field.first, name); });
  if (first == _fields.end()) {
    _fields.emplace_back(std::string(name), std::move(value));
    return;
  }
  // Nothing before first can match, so the sweep for duplicates starts after it. The field keeps
  // the spelling its name already had.
  first->second = std::move(value);
  auto index = first - _fields.begin();
  _fields.erase(std::remove_if(_fields.begin() + index + 1, _fields.end(),
                               [&](const Field& field) { return namesEqual(field.first, name); }),
                _fields.end());
}

void HeaderFields::add(std::string name, std::string value) {
  _fields.emplace_back(std::move(name), std::move(value));
}

void HeaderFields::append(std::string_view name, std::string_view value) {
  _fields.emplace_back(std::piecewise_construct, std::forward_as_tuple(name), std::forward_as_tuple(value));
}

void HeaderFields::remove(std::string_view name) {
  _fields.erase(std::remove_if(_fields.begin(), _fields.end(),
                               [&](const Field& field) { return namesEqual(field.first, name); }),
                _fields.end());
}

void HeaderFields::merge(const HeaderFields& other) {
  for (const auto& [name, value] : other) set(name, value);
}

}  // namespace net
