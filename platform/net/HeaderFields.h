// HTTP header fields: an ordered list with case-insensitive names.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

class HeaderFields {
 public:
  using Field = std::pair<std::string, std::string>;

  HeaderFields() = default;
  HeaderFields(std::initializer_list<Field> fields);

  // The first value of the name, or "" when absent.
  std::string value(std::string_view name) const;
  bool contains(std::string_view name) const;
  // Replaces every field of that name with one field (kept at the place of
  // the first one).
  void set(std::string_view name, std::string value);
  // Adds a field, keeping others of the same name.
  void add(std::string name, std::string value);
  // add() from views, the strings made in place.
  void append(std::string_view name, std::string_view value);
  void remove(std::string_view name);
  // Sets every field of other here, replacing fields of the same names.
  void merge(const HeaderFields& other);

  const std::vector<Field>& fields() const { return _fields; }
  bool empty() const { return _fields.empty(); }
  std::size_t size() const { return _fields.size(); }
  void reserve(std::size_t count) { _fields.reserve(count); }
  // Removes every field, keeping the room for as many.
  void clear() { _fields.clear(); }
  auto begin() const { return _fields.begin(); }
  auto end() const { return _fields.end(); }

  static bool namesEqual(std::string_view a, std::string_view b);

 private:
  std::vector<Field> _fields;
};

}  // namespace net
