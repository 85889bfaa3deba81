/*
 * Shows a fixed list of rank boards as picture cards and opens the tapped one. A row number leads
 * through the board table to the title, id and keyword; the id selects the slogan, and the keyword
 * finds the picture among the loaded entries. Those entries also set the number of rows, so row
 * numbers beyond the board table are mapped to its last board.
 */
#include "app/Ranking/Rank/SimpleRankNewTableView.h"

#include <algorithm>
#include <array>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewViewController.h"
#include "app/Ranking/Rank/KPQianliRankController.h"
#include "app/Ranking/Rank/KPRankHomeController.h"
#include "app/Ranking/Rank/KPRankViewController.h"
#include "app/Ranking/Rank/RankBoardCard.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"

namespace {

struct SimpleRankBoard {
  const char* title;
  long rankId;
  const char* keyword;
};

// The order is the row order and must match _rank_ids, which the tap handler reads instead of
// rankId. The array's size is fixed, so a missing entry would leave a null title that cannot
// become a string.
constexpr std::array<SimpleRankBoard, SimpleRankNewTableView::kBoardCount> kSimpleRankBoards{{
    {"人气榜", 0, "renqi"},
    {"少年榜", 32, "shaonian"},
    {"少女榜", 31, "shaonv"},
    {"耽美榜", 33, "danmei"},
    {"潜力榜", 1, "qianli"},
}};

// Clamps the row to the table: row 7 gives the last board, and a negative row the first.
const SimpleRankBoard& simpleRankBoard(long row) {
  return kSimpleRankBoards[static_cast<std::size_t>(std::clamp(row, 0L, SimpleRankNewTableView::kBoardCount - 1))];
}

}  // namespace

SimpleRankNewTableView::SimpleRankNewTableView(const ui::Rect& frame, ui::TableViewStyle style)
    : ui::TableView(frame, style), _rank_ids{"0", "32", "31", "33", "1"} {}

std::shared_ptr<SimpleRankNewTableView> SimpleRankNewTableView::initWithFrame(const ui::Rect& frame,
                                                                              ui::TableViewStyle style) {
  std::shared_ptr<SimpleRankNewTableView> table(new SimpleRankNewTableView(frame, style));
  table->setAccessibilityIdentifier("simpleRankTable");
  table->setSeparatorColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  table->setDataSource(table);
  table->setDelegate(table);
  return table;
}

std::string SimpleRankNewTableView::titleForRow(long row) { return simpleRankBoard(row).title; }
long SimpleRankNewTableView::boardIdForRow(long row) { return simpleRankBoard(row).rankId; }
std::string SimpleRankNewTableView::keywordForRow(long row) { return simpleRankBoard(row).keyword; }

std::string SimpleRankNewTableView::pictureForRow(long row) const {
  const std::string keyword = keywordForRow(row);
  std::string picture;
  // The search does not stop at a match, so the last address containing the keyword wins. Without
  // a match the result stays empty. The keywords do not contain one another, so "shaonv" does not
  // pick up a "shaonian" picture.
  for (const foundation::Value& entry : _pic_urlArray) {
    const std::string address = foundation::stringValue(entry, "pic_url2");
    if (address.find(keyword) != std::string::npos) picture = address;
  }
  return picture;
}

std::shared_ptr<ui::ViewController> SimpleRankNewTableView::viewController() const {
  return UIViewViewController::getVC(*this);
}

long SimpleRankNewTableView::numberOfRowsInSection(ui::TableView& /*tableView*/, long /*section*/) {
  // Before pictures arrive all five boards are listed; afterwards the entries decide, so three
  // entries give three rows and seven repeat the last board in rows 5 and 6.
  return _pic_urlArray.empty() ? kBoardCount : static_cast<long>(_pic_urlArray.size());
}

double SimpleRankNewTableView::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& /*indexPath*/) {
  // Uses the same bounds height that the cell method passes to the card, which keeps card and row
  // in step.
  return RankBoardCard::rowHeight(tableView.bounds().height());
}

double SimpleRankNewTableView::heightForHeaderInSection(ui::TableView& /*tableView*/, long /*section*/) { return 0; }

std::shared_ptr<ui::TableViewCell> SimpleRankNewTableView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell("simpleRankCell");
  if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::defaultStyle, "simpleRankCell");
  cell->setBackgroundColor(graphics::Color::clear());
  cell->setSeparatorInset({0, 10, 0, 10});
  const long row = indexPath.row;
  // The card is rebuilt on every call, so a reused cell needs no clearing here, and the picture
  // must be loaded into the view just returned rather than an earlier one.
  auto picture = RankBoardCard::fill(*cell, tableView.bounds().height(), titleForRow(row),
                                     KPRankHomeController::slogan(boardIdForRow(row)));
  net::ImageViewLoader::setImageWithURL(picture, pictureForRow(row), graphics::Image::named("icon_cover_home01"));
  return cell;
}

void SimpleRankNewTableView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, false);
  std::shared_ptr<ui::ViewController> screen;
  // Rows past the fifth open the last board, as their titles say.
  if (indexPath.row >= kBoardCount - 1) {
    // The last board has its own controller instead of the three-tab pager, and its id is set
    // directly.
    auto potential = KPQianliRankController::create();
    potential->setRank_id("1");
    screen = potential;
  } else {
    auto pager = KPRankViewController::create();
    // Only rows 0 to 3 get here, so _rank_ids needs at least four entries; row 1 opens board "32".
    pager->setRank_id(_rank_ids[static_cast<std::size_t>(indexPath.row)]);
    screen = pager;
  }
  // The owner or its navigation controller may be absent, in which case the new screen is dropped.
  auto owner = viewController();
  if (auto navigation = owner ? owner->navigationController() : nullptr) navigation->pushViewController(screen, true);
}
