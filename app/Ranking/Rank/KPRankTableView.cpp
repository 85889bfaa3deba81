/*
 * Turns the loaded rank models into rows and a tapped row into a pushed screen. The row kind flags
 * choose the model list, the cell class and the tap target, and the row count, height, cell and
 * tap methods must agree on that choice. The page fills the arrays from outside, so each access by
 * row is checked against the current size. Counting the rows also reveals the pull-up footer.
 */
#include "app/Ranking/Rank/KPRankTableView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewViewController.h"
#include "app/Ranking/Rank/KPRankCell.h"
#include "app/Ranking/Rank/KPRankModel.h"
#include "app/Ranking/Rank/KPTuhaoRankCell.h"
#include "app/Ranking/Rank/KPZhanliRankCell.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/BookLists/KPTuhaoRankModel.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"

namespace {

// Rows count from zero and places from one, so row 0 gives "1", which also completes picture names
// such as "icon_rank_1".
std::string rankPlace(long row) { return std::to_string(row + 1); }

// Places 1 to 3 show a medal picture, later places their number in grey.
void fillRankPlaceButton(ui::Button& button, long row, bool asBackground) {
  // Picture and title are both set on every call because cells are reused: a button that showed a
  // medal at row 0 gets a null picture and the title "12" when it comes back at row 11.
  const bool medal = row < 3;
  auto picture = medal ? graphics::Image::named("icon_rank_" + rankPlace(row)) : nullptr;
  if (asBackground) {
    button.setBackgroundImage(picture);
  } else {
    button.setImage(picture);
  }
  button.setTitle(medal ? "" : rankPlace(row));
  button.setTitleColor(UIColorUtilitys::changeColorToRGB("4e4e4e"));
}

}  // namespace

std::shared_ptr<KPRankTableView> KPRankTableView::create(const ui::Rect& frame, ui::TableViewStyle style) {
  std::shared_ptr<KPRankTableView> table(new KPRankTableView(frame, style));
  // The table passes itself as a shared pointer, which does not exist until the constructor has
  // returned, so this cannot move into the constructor.
  table->setDataSource(table);
  table->setDelegate(table);
  return table;
}

KPRankTableView::KPRankTableView(const ui::Rect& frame, ui::TableViewStyle style) : ui::TableView(frame, style) {
  setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  setShowsVerticalScrollIndicator(false);
}

// Only the coin-spending kind counts _tuhaoArray; the contribution and label kinds share
// _dataArray.
long KPRankTableView::itemCount() const {
  return static_cast<long>(_isTuhaoRank ? _tuhaoArray.size() : _dataArray.size());
}

void KPRankTableView::showFooter() {
  if (auto footer = refreshFooter()) footer->setFooterHidden(false);
}

long KPRankTableView::numberOfRowsInSection(ui::TableView& /*tableView*/, long /*section*/) {
  const long count = itemCount();
  if (_isYiZhouRenQi) {
    // With 51 models this returns 50 and leaves the footer as it is; with exactly 50 it goes on to
    // show the footer and returns 50.
    if (count > kOneWeekLimit) return kOneWeekLimit;
    showFooter();
    return count;
  }
  // The footer shows under any row: its state says whether more follow.
  if (count > 0) showFooter();
  return count;
}

double KPRankTableView::heightForRowAtIndexPath(ui::TableView& /*tableView*/, const ui::IndexPath& /*indexPath*/) {
  return _isTuhaoRank ? KPTuhaoRankCell::rowHeight() : KPRankCell::rowHeight();
}

std::shared_ptr<ui::TableViewCell> KPRankTableView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                          const ui::IndexPath& indexPath) {
  const long row = indexPath.row;
  const auto index = static_cast<std::size_t>(row);
  if (_isTuhaoRank) {
    // All row kinds share one reuse identifier, so the cast gives null for an empty queue as well
    // as for a cell of another class, and a new cell is made in both cases.
    auto cell = std::dynamic_pointer_cast<KPTuhaoRankCell>(tableView.dequeueReusableCell(kReuseIdentifier));
    if (!cell) cell = KPTuhaoRankCell::create(kReuseIdentifier);
    // A row beyond the array gets no new model, so a reused cell keeps its former one, though the
    // place below is still updated.
    if (index < _tuhaoArray.size()) cell->setModel(_tuhaoArray[index]);
    // The ring view lies over the portrait, so its background must be clear for the portrait to
    // show through.
    cell->avatarView()->setBackgroundColor(graphics::Color::clear());
    fillRankPlaceButton(*cell->indexBtn(), row, false);
    cell->avatarView()->setHidden(row >= 3);
    cell->avatarView()->setImage(row < 3 ? graphics::Image::named("icon_quan_" + rankPlace(row)) : nullptr);
    return cell;
  }
  if (_isZhanliRank) {
    auto cell = std::dynamic_pointer_cast<KPZhanliRankCell>(tableView.dequeueReusableCell(kReuseIdentifier));
    if (!cell) cell = KPZhanliRankCell::create(kReuseIdentifier);
    if (index < _dataArray.size()) cell->setRankModel(_dataArray[index]);
    fillRankPlaceButton(*cell->indexBtn(), row, true);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<KPRankCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = KPRankCell::create(kReuseIdentifier);
  cell->setIsDianJiRankCell(_isDianJiRank);
  if (index < _dataArray.size()) cell->setRankModel(_dataArray[index]);
  cell->indexLabel()->setText(rankPlace(row));
  cell->indexLabel()->setTextColor(UIColorUtilitys::changeColorToRGB(row == 0 ? "fa5451" : "cbcbcb"));
  return cell;
}

void KPRankTableView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  auto holder = UIViewViewController::getVC(*this);
  auto navigation = holder ? holder->navigationController() : nullptr;
  // Without a navigation controller there is nowhere to push, so the tap only clears the
  // selection.
  if (!navigation) return;
  const auto index = static_cast<std::size_t>(indexPath.row);
  std::shared_ptr<ui::ViewController> screen;
  if (_isTuhaoRank) {
    if (index >= _tuhaoArray.size()) return;
    screen = AppScreens::shared().personalHomePage(_tuhaoArray[index]->userid);
  } else {
    if (index >= _dataArray.size()) return;
    // The entry is dereferenced without a null check, so the arrays must hold no null models.
    const KPRankModel& item = *_dataArray[index];
    screen = AppScreens::shared().comicDetailPage({item.view_type != "0", item.bookid, item.basicInfoDic()});
  }
  if (screen) navigation->pushViewController(screen, true);
}
