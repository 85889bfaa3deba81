/*
 * Records a batch of list updates and answers where an old section or row ends up. The recording
 * methods just add to lists; section() and row() compute the answer on each call, row() building
 * on section(). Both first close the gaps left by what went away, in old indices, then open gaps
 * for what arrived, in new indices.
 */
#include "platform/ui/IndexPathUpdateMap.h"

#include <algorithm>

namespace ui {

namespace {

template <class T>
bool contains(const std::vector<T>& values, const T& value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

template <class T>
void append(std::vector<T>& to, const std::vector<T>& values) {
  to.insert(to.end(), values.begin(), values.end());
}

}  // namespace

void IndexPathUpdateMap::deleteSections(const std::vector<long>& sections) { append(_deletedSections, sections); }

void IndexPathUpdateMap::insertSections(const std::vector<long>& sections) {
  append(_insertedSections, sections);
  // section() needs ascending order, as each insertion it passes shifts the result that later ones
  // are compared with.
  std::sort(_insertedSections.begin(), _insertedSections.end());
}

void IndexPathUpdateMap::reloadSections(const std::vector<long>& sections) { append(_reloadedSections, sections); }

void IndexPathUpdateMap::deleteRows(const std::vector<IndexPath>& rows) { append(_deletedRows, rows); }

void IndexPathUpdateMap::insertRows(const std::vector<IndexPath>& rows) { append(_insertedRows, rows); }

void IndexPathUpdateMap::reloadRows(const std::vector<IndexPath>& rows) { append(_reloadedRows, rows); }

void IndexPathUpdateMap::moveRow(const IndexPath& from, const IndexPath& to) { _moves.emplace_back(from, to); }

std::optional<long> IndexPathUpdateMap::section(long oldSection) const {
  if (contains(_deletedSections, oldSection) || contains(_reloadedSections, oldSection)) return std::nullopt;
  long section = oldSection - static_cast<long>(std::count_if(_deletedSections.begin(), _deletedSections.end(),
                                                              [oldSection](long s) { return s < oldSection; }));
  // With 1 deleted and 0 and 2 inserted, old section 3 becomes 2, then 3, then 4.
  for (long inserted : _insertedSections) {
    if (inserted <= section) ++section;
  }
  return section;
}

std::optional<IndexPath> IndexPathUpdateMap::row(const IndexPath& oldRow) const {
  // Moves come first and their target is returned as it is, since it is already a place after the
  // updates.
  for (const auto& [from, to] : _moves) {
    if (from == oldRow) return to;
  }
  if (contains(_deletedRows, oldRow) || contains(_reloadedRows, oldRow)) return std::nullopt;
  auto newSection = section(oldRow.section);
  if (!newSection) return std::nullopt;
  long row = oldRow.row;
  for (const auto& deleted : _deletedRows) {
    if (deleted.section == oldRow.section && deleted.row < oldRow.row) --row;
  }
  for (const auto& [from, to] : _moves) {
    if (from.section == oldRow.section && from.row < oldRow.row) --row;
  }
  std::vector<long> arrivals;
  for (const auto& inserted : _insertedRows) {
    if (inserted.section == *newSection) arrivals.push_back(inserted.row);
  }
  for (const auto& [from, to] : _moves) {
    if (to.section == *newSection) arrivals.push_back(to.row);
  }
  // Order matters: for row 1 and arrivals 2 and 1, taking 2 first would skip it and end at 2
  // rather than 3.
  std::sort(arrivals.begin(), arrivals.end());
  for (long arrival : arrivals) {
    if (arrival <= row) ++row;
  }
  return IndexPath::forRow(row, *newSection);
}

}  // namespace ui
