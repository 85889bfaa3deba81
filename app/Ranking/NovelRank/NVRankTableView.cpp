/*
 * Shows rank rows and opens the tapped novel, acting as its own data source and delegate. The page
 * sets the two flags and fills _dataArray, then calls reloadData; the row count, cells and taps
 * are all answered from that array. Both kinds of row share one reuse identifier, so a dequeued
 * cell's type is checked before use. Places are worked out from the row index, not read from the
 * model.
 */
#include "app/Ranking/NovelRank/NVRankTableView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewViewController.h"
#include "app/Ranking/NovelRank/NVRankCell.h"
#include "app/Ranking/NovelRank/NVZhanliRankCell.h"
#include "app/Shared/BookLists/NVDetailOpening.h"
#include "app/Shared/BookLists/NVRankModel.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"

using foundation::Value;

std::shared_ptr<NVRankTableView> NVRankTableView::create(const ui::Rect& frame, ui::TableViewStyle style) {
  std::shared_ptr<NVRankTableView> table(new NVRankTableView(frame, style));
  // The table can be passed as a shared pointer only once one owns it, so this is done here and
  // not in the constructor.
  table->setDataSource(table);
  table->setDelegate(table);
  return table;
}

NVRankTableView::NVRankTableView(const ui::Rect& frame, ui::TableViewStyle style) : ui::TableView(frame, style) {
  setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
}

// Besides counting, this unhides the footer, so a reload is enough to bring it up.
long NVRankTableView::numberOfRowsInSection(ui::TableView& /*tableView*/, long /*section*/) {
  const auto count = static_cast<long>(_dataArray.size());
  auto footer = refreshFooter();
  if (_isYiZhouRenQi) {
    // Caps what is shown, not what is stored: 70 loaded books give 50 rows, 30 give 30. Over the
    // cap the footer's visibility is left as it is.
    if (count > 50) return 50;
    if (footer) footer->setFooterHidden(false);
    return count;
  }
  // The footer shows under any row: its state says whether more follow.
  if (count > 0 && footer) footer->setFooterHidden(false);
  return count;
}

// The contribution rows use this height too.
double NVRankTableView::heightForRowAtIndexPath(ui::TableView& /*tableView*/, const ui::IndexPath& /*indexPath*/) {
  return NVRankCell::rowHeight();
}

std::shared_ptr<ui::TableViewCell> NVRankTableView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                          const ui::IndexPath& indexPath) {
  const long row = indexPath.row;
  const auto index = static_cast<std::size_t>(row);
  const std::string place = std::to_string(row + 1);
  if (_isZhanliRank) {
    auto cell = std::dynamic_pointer_cast<NVZhanliRankCell>(tableView.dequeueReusableCell(kReuseIdentifier));
    if (!cell) cell = NVZhanliRankCell::create(kReuseIdentifier);
    // A row beyond the data still gets a cell, only without a new model, so the array is not read
    // out of range.
    if (index < _dataArray.size()) cell->setRanModel(_dataArray[index]);
    auto& button = *cell->indexBtn();
    // Rows 0 to 2 get the pictures icon_rank_1 to icon_rank_3 and no text; row 3 gets the text "4"
    // and no picture. Both are set every time, so a reused cell does not keep an old medal.
    button.setBackgroundImage(row < 3 ? graphics::Image::named("icon_rank_" + place) : nullptr);
    button.setTitle(row < 3 ? "" : place);
    button.setTitleColor(UIColorUtilitys::changeColorToRGB("4e4e4e"));
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<NVRankCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  // The cast to NVRankCell can also succeed for a contribution cell, so that kind is ruled out
  // explicitly and a plain cell made instead.
  if (!cell || std::dynamic_pointer_cast<NVZhanliRankCell>(cell)) cell = NVRankCell::create(kReuseIdentifier);
  if (index < _dataArray.size()) cell->setRanModel(_dataArray[index]);
  cell->indexLabel()->setText(place);
  // Set for each row, since a cell reused from the first place would otherwise stay red.
  cell->indexLabel()->setTextColor(UIColorUtilitys::changeColorToRGB(row == 0 ? "fa5451" : "cbcbcb"));
  return cell;
}

void NVRankTableView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Done before the range check, so the highlight goes away even when nothing opens.
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto index = static_cast<std::size_t>(indexPath.row);
  if (index >= _dataArray.size()) return;
  const NVRankModel& item = *_dataArray[index];
  // Gives the detail page values it can show at once. The cover passed on is thumb_big, while the
  // row itself shows thumb.
  const Value info{{"author", item.author},       {"bookid", item.bookid},
                   {"description", item.descriptionStr}, {"gx_type", item.gx_type},
                   {"status_bz", item.status_bz}, {"thumb_big", item.thumb_big},
                   {"title", item.title},         {"update_chapter_name", item.update_chapter_name},
                   {"updatetime", item.updatetime}, {"views", item.views}};
  NVDetailOpening::pushDetail(item.bookid, info, UIViewViewController::getVC(*this));
}
