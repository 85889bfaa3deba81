/*
 * Loads the list of rank boards, draws one card for each and opens the matching screen on a tap.
 * viewDidLoad creates the table and then sends the request; boardsArrived stores the boards and
 * the picture host together and reloads the table. The raw reply values serve as row data, so
 * drawing and tapping both read names and ids from _dataArray by row. The board id picks the
 * slogan as well as the screen that opens.
 */
#include "app/Ranking/Rank/KPRankHomeController.h"

#include <map>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Ranking/Rank/KPQianliRankController.h"
#include "app/Ranking/Rank/KPRankViewController.h"
#include "app/Ranking/Rank/RankBoardCard.h"
#include "app/Ranking/Rank/KPTuhaoRankController.h"
#include "app/Ranking/RankingRows.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

using foundation::Value;

namespace {

// A board's id as an integer; -1 when it has none.
long rankHomeBoardId(const Value& board) {
  // With -1 a board gets no slogan and falls through to the rank pager in screenForBoard.
  return board.is_object() && board.contains("rank_id") ? static_cast<long>(foundation::integerValue(board["rank_id"]))
                                                         : -1;
}

}  // namespace

std::shared_ptr<KPRankHomeController> KPRankHomeController::create() {
  return std::shared_ptr<KPRankHomeController>(new KPRankHomeController());
}

std::string KPRankHomeController::slogan(long rank_id) {
  static const std::map<long, std::string> kSlogans{
      {0, "最火最热尽在这里，无数大触等着你(ー`´ー)"},
      {1, "大触的成神之路！！说不定能捕捉一只野生大触哦(´・ω・`)"},
      {4, "吾有三百虎贲，率之可扫天下。谁人可战？ヽ(｀⌒´メ)ノ"},
      {5, "如果不充值，怎么可能变强？！欧皇都是假象！！(╯>д<)╯"},
      {6, "我要用点击量来证明谁才是站在顶端的王(o^▽^o)┛"},
      {31, "你的少女心还在吗？快进来补充补充吧ヽ(✿ﾟ▽ﾟ)ノ"},
      {32, "装逼如风，常伴吾身！快来学装逼吧!(´ｰ∀ｰ`)"},
      {33, "愚昧的地球人啊！！只有同性才是真爱!(..•˘_˘•..)"},
  };
  // Looked up with find because the map is const and an unknown id must give an empty text, not a
  // new entry.
  const auto found = kSlogans.find(rank_id);
  return found == kSlogans.end() ? "" : found->second;
}

void KPRankHomeController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f6f6f6"));
  _dataArray.clear();
  // Called for its effect: it creates the table and adds it to the view. This has to come before
  // the request, since boardsArrived uses _tableView without a null check.
  tableView();
  downloadData();
}

std::shared_ptr<ui::TableView> KPRankHomeController::tableView() {
  // Later calls return the same table, so it is added to the view and wired up just once.
  if (_tableView) return _tableView;
  const double width = RankingRows::screenWidth();
  _tableView = ui::TableView::create({0, 0, width, RankingRows::screenHeight() - 113}, ui::TableViewStyle::plain);
  _tableView->setAccessibilityIdentifier("rankHomeTable");
  _tableView->setBackgroundColor(view()->backgroundColor());
  _tableView->setBounces(true);
  _tableView->setShowsVerticalScrollIndicator(false);
  // Picks up a value set before the table existed; setScrollViewToTop passes later changes on
  // itself.
  _tableView->setScrollsToTop(_scrollViewToTop);
  _tableView->setSeparatorColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  auto self = std::static_pointer_cast<KPRankHomeController>(sharedController());
  // The table gets weak references because the controller owns it; strong ones would form a cycle
  // and neither would be freed.
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_tableView);
  return _tableView;
}

void KPRankHomeController::setScrollViewToTop(bool toTop) {
  _scrollViewToTop = toTop;
  if (_tableView) _tableView->setScrollsToTop(toTop);
}

void KPRankHomeController::downloadData() {
  // The callbacks are tied to a weak reference, so a pending request does not keep the page alive.
  MHXfrNetworkAPI::getLabelRankPicByUserid(
      Value(UserManager::userid()), Value("0"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(), [this](Value& reply) { boardsArrived(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { UIViewControllerKP_helper::isRequestError(*this); }),
      ReplyStates::waitsUnderSpinner(!_dataArray.empty()));
}

void KPRankHomeController::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  downloadData();
}

void KPRankHomeController::boardsArrived(const Value& reply) {
  // Boards that did not come are no empty page: the failure asks again.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
    // With boards already on the page a failed reload changes nothing: the old rows stay and no
    // error picture covers them.
    if (_dataArray.empty()) UIViewControllerKP_helper::isRequestError(*this, MHXfrReply::message(reply));
    return;
  }
  UIViewControllerKP_helper::removeErrorImage(*this);
  _dataArray.clear();
  // The host is kept beside the boards because the items carry only the path of their picture;
  // cellForRowAtIndexPath joins the two when it draws.
  _src_host = foundation::stringValue(foundation::dictValue(reply, "data"), "src_host");
  const Value items = RankingRows::replyItems(reply);
  if (items.empty()) return;
  for (const Value& item : items) _dataArray.push_back(item);
  _tableView->reloadData();
}

long KPRankHomeController::numberOfRowsInSection(ui::TableView& /*tableView*/, long /*section*/) {
  return static_cast<long>(_dataArray.size());
}

double KPRankHomeController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& /*indexPath*/) {
  // The height follows the table's own height, not the screen's. The cell is filled with the same
  // figure, so both must keep using the same bounds for the card to fit its row.
  return RankBoardCard::rowHeight(tableView.bounds().height());
}

double KPRankHomeController::heightForHeaderInSection(ui::TableView& /*tableView*/, long /*section*/) { return 0; }

std::shared_ptr<ui::TableViewCell> KPRankHomeController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell("rankHomeCell");
  if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::defaultStyle, "rankHomeCell");
  cell->setBackgroundColor(graphics::Color::whiteColor());
  cell->setSeparatorInset({0, 10, 0, 10});
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row beyond the stored boards gets a blank card and asks for no picture, instead of reading
  // past the end of the vector.
  if (row >= _dataArray.size()) {
    RankBoardCard::fill(*cell, tableView.bounds().height(), "", "");
    return cell;
  }
  const Value& board = _dataArray[row];
  // The card hands back its picture view, which is then loaded separately; the placeholder stands
  // in until the image arrives.
  auto picture = RankBoardCard::fill(*cell, tableView.bounds().height(), foundation::stringValue(board, "rank_name"),
                                     slogan(rankHomeBoardId(board)));
  UIImageViewWebImageClip::setImageWithURLStr(*picture, _src_host + foundation::stringValue(board, "pic_url2"),
                                              graphics::Image::named("icon_cover_home01"), 4, 0.5,
                                              UIColorUtilitys::changeColorToRGB("d5d4d7"), picture->frame().size);
  return cell;
}

std::shared_ptr<ui::ViewController> KPRankHomeController::screenForBoard(long rank_id) const {
  // Boards 5 and 1 have screens of their own, and any other id goes to the pager as text: 31 opens
  // it with "31", a board without an id with "-1".
  if (rank_id == 5) {
    auto screen = KPTuhaoRankController::create();
    screen->setIsFromComic(true);
    screen->setRank_id("5");
    return screen;
  }
  if (rank_id == 1) {
    auto screen = KPQianliRankController::create();
    // The id has to be set before the screen is pushed, because KPQianliRankController reads it in
    // viewDidLoad to choose its title and request.
    screen->setRank_id("1");
    return screen;
  }
  auto screen = KPRankViewController::create();
  screen->setRank_id(std::to_string(rank_id));
  return screen;
}

void KPRankHomeController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Done before the range check, so the highlight goes away even when the tap opens nothing.
  tableView.deselectRowAtIndexPath(indexPath, false);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _dataArray.size()) return;
  const Value& board = _dataArray[row];
  const std::string name = foundation::stringValue(board, "rank_name");
  // The place in the event counts from one: the first row with the name "A" is reported as
  // "漫画排行_模块_1_A".
  AnalyticsEvents::kp_eventPV("event_cartoon_rank_pv", "event_cartoon_rank_uv",
                              Value{{"漫画排行_模块", "漫画排行_模块_" + std::to_string(row + 1) + "_" + name}});
  AnalyticsEvents::kp_eventWithEventID("event_cartoon_rank_total");
  auto navigation = navigationController();
  // Both events are already sent at this point, so a tap is counted even if there is no navigation
  // controller to open the board.
  if (!navigation) return;
  navigation->pushViewController(screenForBoard(rankHomeBoardId(board)), true);
}
