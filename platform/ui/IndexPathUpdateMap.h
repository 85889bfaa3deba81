// Where the rows (or items) of a list are after a batch of updates, as
// table and collection views apply them: deletions and reloads name rows as
// they were before, insertions as they are after, and a move takes a row
// from an old place to a new one. Rows that stay shift past the deleted and
// inserted ones.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace ui {

class IndexPathUpdateMap {
 public:
  void deleteSections(const std::vector<long>& sections);
  void insertSections(const std::vector<long>& sections);
  void reloadSections(const std::vector<long>& sections);
  void deleteRows(const std::vector<IndexPath>& rows);
  void insertRows(const std::vector<IndexPath>& rows);
  void reloadRows(const std::vector<IndexPath>& rows);
  void moveRow(const IndexPath& from, const IndexPath& to);

  // The new index of an old section; nullopt when it was deleted or reloaded.
  std::optional<long> section(long oldSection) const;
  // The new place of an old row; nullopt when it was deleted or reloaded
  // (or its section was).
  std::optional<IndexPath> row(const IndexPath& oldRow) const;

 private:
  std::vector<long> _deletedSections;
  std::vector<long> _insertedSections;
  std::vector<long> _reloadedSections;
  std::vector<IndexPath> _deletedRows;
  std::vector<IndexPath> _insertedRows;
  std::vector<IndexPath> _reloadedRows;
  std::vector<std::pair<IndexPath, IndexPath>> _moves;
};

}  // namespace ui
