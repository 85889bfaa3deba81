#include "app/ComicSquare/Search/PSThemeResultsTable.h"

#include "app/ComicSquare/PlazaScreen.h"
#include "app/ComicSquare/PlazaThemeDetailController.h"
#include "app/ComicSquare/View/PlazaListCell.h"
#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"
#include "app/Shared/Plaza/PlazaNavigation.h"
#include "platform/ui/RefreshFooter.h"

namespace {

constexpr const char* kThemeResultsIdentifier = "resultsCellWork";

}  // namespace

std::shared_ptr<PSThemeResultsTable> PSThemeResultsTable::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<PSThemeResultsTable> table(new PSThemeResultsTable(frame));
  table->registerCell(kThemeResultsIdentifier, [](const std::string& identifier) -> std::shared_ptr<ui::TableViewCell> {
    auto cell = PlazaListCell::create(ui::TableViewCellStyle::defaultStyle, identifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
    return cell;
  });
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  auto self = std::static_pointer_cast<PSThemeResultsTable>(table->shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  return table;
}

PSThemeResultsTable::PSThemeResultsTable(const ui::Rect& frame) : ui::TableView(frame, ui::TableViewStyle::plain) {}

long PSThemeResultsTable::numberOfRowsInSection(ui::TableView&, long) {
  const long count = static_cast<long>(_dataArray.size());
  if (count > kRowsBeforeFooter) {
    if (auto footer = refreshFooter()) footer->setHidden(false);
  }
  return count;
}

std::shared_ptr<ui::TableViewCell> PSThemeResultsTable::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<PlazaListCell>(tableView.dequeueReusableCell(kThemeResultsIdentifier, indexPath));
  cell->setThemeListModel(_dataArray[static_cast<std::size_t>(indexPath.row)]);
  cell->setAccessibilityIdentifier("plazaThemeResultRow" + std::to_string(indexPath.row));
  return cell;
}

double PSThemeResultsTable::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return plazaScreenWidth() / 4.8;
}

double PSThemeResultsTable::heightForHeaderInSection(ui::TableView&, long) { return 0; }

void PSThemeResultsTable::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _dataArray.size() || !_dataArray[row]) return;
  auto page = PlazaThemeDetailController::create();
  page->setTheme_id(_dataArray[row]->ID);
  page->setTheme_name(_dataArray[row]->title);
  PlazaNavigation::push(PlazaNavigation::owningScreen(*this), page, true);
}
