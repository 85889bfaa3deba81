#include "platform/net/HeaderFields.h"

#include <algorithm>

namespace net {

HeaderFields::HeaderFields(std::initializer_list<Field> fields) {
  for (const auto& [name, value] : fields) set(name, value);
}

bool HeaderFields::namesEqual(std::string_view a, std::string_view b) {
  // Field names are ASCII: fold case without the locale.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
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
  first->second = std::move(value);
  auto index = first - _fields.begin();
  _fields.erase(std::remove_if(_fields.begin() + index + 1, _fields.end(),
                               [&](const Field& field) { return namesEqual(field.first, name); }),
                _fields.end());
}

void HeaderFields::add(std::string name, std::string value) {
  _fields.emplace_back(std::move(name), std::move(value));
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
