/*
 * Shows the contribution rank as a table of two sections, the user's own row and the paged list,
 * and loads it page by page. Pulling down asks for the first page and replaces everything; the
 * footer asks for the page after _endid and appends it. Both replies write the same list and
 * _endid, so a generation number, raised by each first-page request, lets late replies be
 * recognised and dropped. The table's answers are computed from _isNoMyRank and
 * _contributionListArr, so those are updated before each reload.
 */
#include "app/Circle/CircleManage/ContributionViewController.h"

#include "app/Circle/CircleHome/CircleListFooter.h"
#include "app/Circle/CircleManage/ContributionTableViewCell.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/net/NetError.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace {

using foundation::Value;

// Nearly zero but not zero: used for both footers and for a header that has nothing to show.
constexpr double kContributionNoHeight = 0.01;

// The own row: a dictionary that is not marked "_invalid_".
bool isContributionOwnRow(const Value& selfRank) { return selfRank.is_object() && !selfRank.contains("_invalid_"); }

}  // namespace

std::shared_ptr<ContributionViewController> ContributionViewController::create() {
  return std::shared_ptr<ContributionViewController>(new ContributionViewController());
}

void ContributionViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
  setATitleView("贡献排行");
  // When the screen opens offline, neither the table nor its refresh controls are created.
  // Otherwise the order below matters: the refresh controls are attached to the table, and the
  // reply to the request uses both.
  if (refusesWhenOffline()) return;
  createTableView();
  setUpRefresh();
  getContributionRankRequest();
}

bool ContributionViewController::refusesWhenOffline() {
  if (UIViewControllerKP_helper::getNetWorkStaus() != 0) return false;
  UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
  return true;
}

void ContributionViewController::createTableView() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  _tableView = ui::TableView::create({0, 0, screen.width(), screen.height() - 64}, ui::TableViewStyle::grouped);
  _tableView->setAccessibilityIdentifier("contributionList");
  _tableView->setRowHeight(ContributionTableViewCell::kRowHeight);
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  auto self = std::static_pointer_cast<ContributionViewController>(sharedController());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_tableView);
}

void ContributionViewController::setUpRefresh() {
  // Header and footer belong to the table, which this screen holds, so their actions are tied to a
  // weak pointer and do not keep the screen alive.
  _tableView->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { refreshHeader(); })));
  _tableView->setRefreshFooter(ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { refreshFooter(); })));
}

void ContributionViewController::endHeader() {
  if (auto header = _tableView->refreshHeader()) header->endRefreshing();
}

void ContributionViewController::endFooter(bool noMoreData) {
  CircleListFooter::end(_tableView.get(), noMoreData);
}

void ContributionViewController::refreshHeader() {
  // No request goes out in this case, so no reply would end the header's refreshing; it has to be
  // ended here.
  if (refusesWhenOffline()) return endHeader();
  getContributionRankRequest();
}

void ContributionViewController::refreshFooter() {
  if (refusesWhenOffline()) return endFooter(false);
  // _endid is where the last accepted page ended. It changes only with a successful reply, so
  // after a failure the next pull asks for the same page again.
  loadMoreContributionRankRequestByEndid(_endid);
}

void ContributionViewController::getContributionRankRequest() {
  // Raising the number makes every list request still under way outdated. If a page is being
  // loaded under generation 3 and the user refreshes, the list moves to 4 and the old page is not
  // appended to the new list.
  const std::uint64_t generation = ++_listGeneration;
  MHXfrNetworkAPI::getContributionRankByUseridMapType(
      Value(UserManager::userid()), Value("2"), Value("0"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, generation](Value& reply) {
                          foundation::debugLog("贡献排行----> " + reply.dump());
                          // Done before the checks, so that the header also stops for an outdated
                          // reply or an error code.
                          endHeader();
                          if (generation != _listGeneration || !MHXfrReply::isCodeZero(reply)) return;
                          const Value& data = foundation::dictValue(reply, "data");
                          // The old rows are cleared only once a good reply is there; a failed
                          // refresh leaves the list and its paging position as they were.
                          _contributionListArr.clear();
                          _endid = foundation::stringValue(data, "end");
                          _cdn = foundation::stringValue(data, "cdn");
                          for (const Value& row : foundation::arrayValue(data, "all_rank")) {
                            _contributionListArr.push_back(row);
                          }
                          const Value* selfRank = foundation::find(data, "self_rank");
                          // The own row is missing when "self_rank" is absent, is not a dictionary
                          // or carries the mark. _myListDic then keeps its former value, which is
                          // not shown, because section 0 has no rows.
                          _isNoMyRank = !selfRank || !isContributionOwnRow(*selfRank);
                          if (!_isNoMyRank) _myListDic = *selfRank;
                          _tableView->reloadData();
                          // A first page that is the last one ends paging too.
                          if (MHXfrReply::isLastPage(_endid)) {
                            endFooter(true);
                          } else if (auto footer = _tableView->refreshFooter()) {
                            // An earlier list may have ended with the footer in its "no more data"
                            // state; without this reset the new list could not be paged.
                            footer->resetNoMoreData();
                          }
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { endHeader(); }), false);
}

void ContributionViewController::loadMoreContributionRankRequestByEndid(const std::string& endid) {
  // Reads the number without raising it: loading more continues the current list, and only a
  // refresh outdates it.
  const std::uint64_t generation = _listGeneration;
  MHXfrNetworkAPI::getContributionRankByUseridMapType(
      Value(UserManager::userid()), Value("2"), Value(endid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, generation](Value& reply) {
                          foundation::debugLog("贡献排行加载更多---> " + reply.dump());
                          // An outdated reply ends the footer without touching the list or _endid.
                          // Passing false keeps paging open for another try.
                          if (generation != _listGeneration || !MHXfrReply::isCodeZero(reply)) return endFooter(false);
                          const Value& data = foundation::dictValue(reply, "data");
                          _endid = foundation::stringValue(data, "end");
                          for (const Value& row : foundation::arrayValue(data, "all_rank")) {
                            _contributionListArr.push_back(row);
                          }
                          _tableView->reloadData();
                          const bool last = MHXfrReply::isLastPage(_endid);
                          // The toast comes only here, when the user has asked for more; a first
                          // page that is also the last one closes the footer silently.
                          if (last) UIViewControllerKP_helper::showMessage(*this, kNoMoreText);
                          endFooter(last);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { endFooter(false); }), false);
}

long ContributionViewController::numberOfSectionsInTableView(ui::TableView&) { return 2; }

long ContributionViewController::numberOfRowsInSection(ui::TableView&, long section) {
  // Section 0 exists even without an own row and is then empty, so the rank is section 1 in both
  // cases.
  if (section == 0) return _isNoMyRank ? 0 : 1;
  return static_cast<long>(_contributionListArr.size());
}

std::shared_ptr<ui::TableViewCell> ContributionViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                    const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<ContributionTableViewCell>(
      tableView.dequeueReusableCell(ContributionTableViewCell::kReuseIdentifier));
  if (!cell) {
    cell = ContributionTableViewCell::initWithStyle(ui::TableViewCellStyle::defaultStyle,
                                                    ContributionTableViewCell::kReuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  }
  // The row is held by the table and the table by this screen, so a strong pointer in the block
  // would close a cycle. The block is set on reused rows as well as new ones.
  const std::weak_ptr<ContributionViewController> weak =
      std::static_pointer_cast<ContributionViewController>(sharedController());
  cell->setTapCommentAvatarBlock([weak](const std::string& userid) {
    if (auto page = weak.lock()) page->openPersonalHomePage(userid);
  });
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (indexPath.section == 0) {
    cell->refreshUIByisShowZibbPiaoCha(true, _myListDic);
  } else if (row < _contributionListArr.size()) {
    // The bounds check keeps a row index beyond the current list from reading past its end.
    cell->refreshUIByisShowZibbPiaoCha(false, _contributionListArr[row]);
  }
  return cell;
}

void ContributionViewController::openPersonalHomePage(const std::string& userid) {
  auto home = AppScreens::shared().personalHomePage(userid);
  auto navigation = navigationController();
  // Nothing is opened unless there is both a screen to show and a navigation controller to push it
  // on.
  if (home && navigation) navigation->pushViewController(home, true);
}

double ContributionViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return ContributionTableViewCell::kRowHeight;
}

double ContributionViewController::heightForHeaderInSection(ui::TableView&, long section) {
  if (section == 0 || _contributionListArr.empty()) return kContributionNoHeight;
  // The 10 extra points are the grey band that viewForHeaderInSection() draws under the own row:
  // 34 + 10 = 44. The two methods test the same conditions and have to change together.
  return _isNoMyRank ? 34 : 44;
}

std::shared_ptr<ui::View> ContributionViewController::viewForHeaderInSection(ui::TableView&, long section) {
  if (section == 0 || _contributionListArr.empty()) return nullptr;
  const double width = ui::Screen::mainScreen().bounds().width();
  auto header = ui::View::create({0, 0, width, 44});
  header->setBackgroundColor(graphics::Color::whiteColor());
  // The title moves down by the height of the band, from 12 to 22, so its distance from the white
  // area's top stays 12.
  auto title = ui::Label::create({12, _isNoMyRank ? 12.0 : 22.0, 200, 10});
  title->setText("本周排行");
  title->setFont(graphics::Font::systemFont(14));
  title->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  header->addSubview(title);
  // The band separates the own row from the rank, so it is left out when there is no own row above
  // it.
  if (!_isNoMyRank) {
    auto band = ui::View::create({0, 0, width, 10});
    band->setBackgroundColor(UIColorUtilitys::changeColorToRGB("eeeeee"));
    header->addSubview(band);
  }
  return header;
}

double ContributionViewController::heightForFooterInSection(ui::TableView&, long) { return kContributionNoHeight; }
