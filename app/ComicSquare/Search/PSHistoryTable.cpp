/*
 * Shows stored search words as rows and reports a tapped word through a callback. The table is its
 * own data source and delegate, so the rows come straight from the array its owner sets. The owner
 * reloads the table after changing that array.
 */
#include "app/ComicSquare/Search/PSHistoryTable.h"

#include "app/ComicSquare/Search/SearchCell.h"
#include "app/ComicSquare/Search/SearchModel.h"
#include "platform/ui/Label.h"

namespace {

constexpr const char* kHistoryIdentifier = "history";

}  // namespace

// The wiring happens here and not in the constructor because shared_from_this needs a shared_ptr
// that already owns the table.
std::shared_ptr<PSHistoryTable> PSHistoryTable::create(const ui::Rect& frame) {
  std::shared_ptr<PSHistoryTable> table(new PSHistoryTable(frame));
  table->registerClass<SearchCell>(kHistoryIdentifier);
  auto self = std::static_pointer_cast<PSHistoryTable>(table->shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  return table;
}

PSHistoryTable::PSHistoryTable(const ui::Rect& frame) : ui::TableView(frame, ui::TableViewStyle::plain) {}

long PSHistoryTable::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(_historyArray.size()); }

std::shared_ptr<ui::TableViewCell> PSHistoryTable::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                         const ui::IndexPath& indexPath) {
  // The cast holds because SearchCell is the class registered under this identifier.
  auto cell = std::static_pointer_cast<SearchCell>(tableView.dequeueReusableCell(kHistoryIdentifier, indexPath));
  cell->contentLabel()->setText(_historyArray[static_cast<std::size_t>(indexPath.row)]->content);
  cell->setCellType(false);
  cell->setAccessibilityIdentifier("plazaHistoryRow" + std::to_string(indexPath.row));
  return cell;
}

double PSHistoryTable::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return SearchCell::kRowHeight; }

void PSHistoryTable::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row past the end of the current array, or a table without a callback, ignores the tap.
  if (_searchBlock && row < _historyArray.size()) _searchBlock(_historyArray[row]->content);
}
