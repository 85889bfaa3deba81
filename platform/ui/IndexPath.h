// A position in a sectioned list: a section and a row (a table) or an item
// (a collection), both counted from 0. Ordered by section, then row.
#pragma once

#include <compare>
#include <functional>
#include <iosfwd>
#include <string>

namespace ui {

struct IndexPath {
  long section = 0;
  long row = 0;

  static IndexPath forRow(long row, long section) { return {section, row}; }
  static IndexPath forItem(long item, long section) { return {section, item}; }

  // A collection's name for the row.
  long item() const { return row; }

  auto operator<=>(const IndexPath&) const = default;
  bool operator==(const IndexPath&) const = default;
};

// "{section, row}", for messages and test output.
std::string toString(const IndexPath& indexPath);
std::ostream& operator<<(std::ostream& stream, const IndexPath& indexPath);

}  // namespace ui

template <>
struct std::hash<ui::IndexPath> {
  std::size_t operator()(const ui::IndexPath& path) const noexcept {
    return std::hash<long>()(path.section) * 1000003u ^ std::hash<long>()(path.row);
  }
};
