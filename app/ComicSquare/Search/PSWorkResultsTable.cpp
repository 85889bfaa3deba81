#include "app/ComicSquare/Search/PSWorkResultsTable.h"

#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "app/Shared/Plaza/PlazaNavigation.h"
#include "app/Shared/Plaza/View/PlazaTableCell.h"
#include "app/Shared/Plaza/View/PlazaTableCellFrame.h"
#include "platform/ui/RefreshFooter.h"

namespace {

constexpr const char* kWorkResultsIdentifier = "resultsCellWork";

}  // namespace

std::shared_ptr<PSWorkResultsTable> PSWorkResultsTable::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<PSWorkResultsTable> table(new PSWorkResultsTable(frame));
  table->registerCell(kWorkResultsIdentifier, [](const std::string& identifier) -> std::shared_ptr<ui::TableViewCell> {
    auto cell = PlazaTableCell::create(ui::TableViewCellStyle::defaultStyle, identifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
    return cell;
  });
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  auto self = std::static_pointer_cast<PSWorkResultsTable>(table->shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  return table;
}

PSWorkResultsTable::PSWorkResultsTable(const ui::Rect& frame) : ui::TableView(frame, ui::TableViewStyle::plain) {}

long PSWorkResultsTable::numberOfRowsInSection(ui::TableView&, long) {
  const long count = static_cast<long>(_dataArray.size());
  if (count > kRowsBeforeFooter) {
    if (auto footer = refreshFooter()) footer->setHidden(false);
  }
  return count;
}

std::shared_ptr<ui::TableViewCell> PSWorkResultsTable::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<PlazaTableCell>(tableView.dequeueReusableCell(kWorkResultsIdentifier, indexPath));
  cell->setMyNewCellFrame(_dataArray[static_cast<std::size_t>(indexPath.row)]);
  cell->setAccessibilityIdentifier("plazaWorkResultRow" + std::to_string(indexPath.row));
  return cell;
}

double PSWorkResultsTable::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _dataArray.size() || !_dataArray[row]) return kEmptyRowHeight;
  return _dataArray[row]->cellHeightF;
}

double PSWorkResultsTable::heightForHeaderInSection(ui::TableView&, long) { return 0; }

void PSWorkResultsTable::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _dataArray.size() || !_dataArray[row] || !_dataArray[row]->workModel()) return;
  AppScreens::WorkDetailOpening opening;
  opening.worksID = _dataArray[row]->workModel()->ID;
  PlazaNavigation::openWorkDetail(PlazaNavigation::owningScreen(*this), opening);
}
