/*
 * Pages through the notices, using the end value of each reply as the start of the next request.
 * All requests leave through requestPage; a usable reply goes to applyPage, which replaces or
 * extends the rows, and a refusal or network error goes to pageFailed. _nextPage and _ifLoadMore
 * hold back repeated requests for a further page, which can come from scrolling or from the
 * footer. The pull controls are installed only once a page has been applied. A tap remembers its
 * row, and viewWillAppear uses that to mark the notice as read.
 */
#include "app/MessageCenter/ViewController/NotificationViewController.h"

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/MessageCenter/Model/NotificationWholeUserFrameModel.h"
#include "app/MessageCenter/Model/NotificationWholeUserModel.h"
#include "app/MessageCenter/View/MessageViews.h"
#include "app/MessageCenter/View/NotificationWholeUserCell.h"
#include "app/Routes/AppRoute.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/net/NetError.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

std::shared_ptr<NotificationViewController> NotificationViewController::create() {
  return std::shared_ptr<NotificationViewController>(new NotificationViewController());
}

void NotificationViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView(kTitle);
  _ifLoadMore = true;
  view()->setBackgroundColor(MessageViews::color("f6f6f6"));
  _dataArray.clear();
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  auto table = ui::TableView::create({0, 0, screen.width(), screen.height() - 64}, ui::TableViewStyle::plain);
  table->setBackgroundColor(graphics::Color::clear());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  table->setAccessibilityIdentifier("notice.list");
  auto self = std::static_pointer_cast<NotificationViewController>(sharedController());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(table);
  // The member is weak and the view hierarchy owns the table, so the methods that use it lock it
  // first and return when it is gone.
  _tableView = table;
  getData();
}

// The user id is read again for each first page, and the pages that follow reuse it.
void NotificationViewController::getData() {
  _userid = UserManager::userid();
  requestPage("0", PageKind::first);
}

// Asks for the page after the stored end. _nextPage is consulted with that start first, and when
// it declines no request is sent.
void NotificationViewController::loadReplyMoreData() {
  const std::string start = foundation::stringValue(_end);
  if (!_nextPage.ask(start)) return;
  requestPage(start, PageKind::next);
}

void NotificationViewController::requestPage(const std::string& start, PageKind kind) {
  // Only a first page can ask for the spinner, and then the choice depends on whether rows are
  // already shown. Both callbacks report the end of a next page to _nextPage, so a failure settles
  // it just as a reply does.
  MHXfrNetworkAPI::getSystemNoticeByUserid(
      Value(_userid), Value(start), Value("0"), Value("notificationVC"),
      MHXfrSettings::shared().comicBase() + "app/?c=SystemNotice&a=get_system_notice",
      foundation::guard(weak_from_this(),
                        [this, kind](Value& reply) {
                          // Reported before the rows are applied, so a request started during the
                          // reload finds the earlier page already settled.
                          if (kind == PageKind::next) _nextPage.came();
                          applyPage(reply, kind);
                        }),
      foundation::guard(weak_from_this(),
                        [this, kind](const net::NetError&) {
                          if (kind == PageKind::next) _nextPage.came();
                          pageFailed({}, kind);
                        }),
      kind == PageKind::first && ReplyStates::waitsUnderSpinner(!_dataArray.empty(), _tableView.lock().get()));
}

// The reply is checked before anything changes, so a refused refresh leaves the shown rows and
// _end untouched. Old rows are cleared only when a good first page is at hand.
void NotificationViewController::applyPage(const Value& reply, PageKind kind) {
  // A refused page, or one without its list, did not come.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
    pageFailed(MHXfrReply::message(reply), kind);
    return;
  }
  auto table = tableView();
  if (!table) return;
  UIViewControllerKP_helper::removeErrorImage(*this);
  if (auto header = table->refreshHeader()) header->endRefreshing();
  if (auto footer = table->refreshFooter()) RefreshFooterRetry::clearShownFailure(*footer);
  const Value& data = reply.at("data");
  _cdnStr = foundation::stringValue(data, "cdn");
  const Value& list = data.at("data");
  // Arms the prefetch again, which willDisplayCell switched off when it asked for this page.
  _ifLoadMore = true;
  // _end moves only to a non-zero value. If it holds 57 and a page comes with end 0, it stays 57,
  // while isLastPage below still judges the 0 as received.
  const Value end = foundation::hasKey(data, "end") ? data.at("end") : Value();
  if (foundation::integerValue(end) != 0) _end = end;
  // The page that ends the list shows its rows too.
  if (kind == PageKind::first) _dataArray.clear();
  for (const Value& item : list) {
    _dataArray.push_back(NotificationWholeUserFrameModel::create(NotificationWholeUserModel::modelWithDic(item)));
  }
  table->reloadData();
  // Has to run before the footer is fetched: it creates the footer on the first applied page, and
  // the lines below use it without a null check.
  installRefreshControls();
  auto footer = table->refreshFooter();
  if (!MHXfrReply::isLastPage(end)) {
    // A refresh can bring back a page that is not the last after the end was already shown, so the
    // footer is reopened before its refreshing state ends.
    RefreshFooterEnd::reopen(*footer);
    footer->endRefreshing();
    return;
  }
  _ifLoadMore = false;
  RefreshFooterEnd::showEnd(*footer, !_dataArray.empty());
  UIViewControllerKP_helper::showMessage(*this, kNoMoreText);
}

// Serves both kinds of failure: applyPage passes the server's message, and a network error passes
// an empty one, for which kFailedText stands in while rows are shown. The rows themselves are not
// changed.
void NotificationViewController::pageFailed(const std::string& serverMessage, PageKind kind) {
  auto table = tableView();
  if (!table) return;
  if (auto header = table->refreshHeader()) header->endRefreshing();
  // Notices shown stay: a later page offers the retry at the list's end,
  // a refresh says it failed. With none the picture says why and asks again.
  if (!_dataArray.empty()) {
    UIViewControllerKP_helper::showMessage(*this, serverMessage.empty() ? std::string(kFailedText) : serverMessage);
    if (kind == PageKind::next) {
      // No prefetch asks again by itself: the footer does, when tapped.
      _ifLoadMore = false;
      if (auto footer = table->refreshFooter()) RefreshFooterRetry::showFailure(*footer, serverMessage);
    }
    return;
  }
  UIViewControllerKP_helper::isRequestError(*this, serverMessage);
}

void NotificationViewController::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  getData();
}

// Called for each applied page but acts once. The footer's presence stands for both controls, so
// they must go on being set together.
void NotificationViewController::installRefreshControls() {
  auto table = tableView();
  if (!table || table->refreshFooter()) return;
  table->setRefreshFooter(ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { loadReplyMoreData(); })));
  table->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { getData(); })));
}

void NotificationViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  auto table = tableView();
  // Until a row has been tapped there is no index path, and the first appearance ends here.
  if (!table || !_indexPathRow) return;
  if (auto cell = std::dynamic_pointer_cast<NotificationWholeUserCell>(table->cellForRowAtIndexPath(*_indexPathRow))) {
    if (cell->frameModel() && cell->frameModel()->model()) cell->frameModel()->model()->read_state = "1";
  }
  table->reloadData();
}

long NotificationViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_dataArray.size());
}

double NotificationViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  return row < _dataArray.size() ? _dataArray[row]->cellHeight : 0;
}

std::shared_ptr<ui::TableViewCell> NotificationViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<NotificationWholeUserCell>(
      tableView.dequeueReusableCell(NotificationWholeUserCell::kReuseIdentifier));
  if (!cell) cell = NotificationWholeUserCell::create();
  cell->setBackgroundColor(graphics::Color::clear());
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _dataArray.size()) return cell;
  cell->setFrameModel(_dataArray[row]);
  cell->setAccessibilityIdentifier("notice.row." + std::to_string(row));
  // The thumb is joined to the cdn prefix of the latest applied page, also for rows that came with
  // earlier pages.
  net::ImageViewLoader::setImageWithURL(cell->smallIV(), _cdnStr + _dataArray[row]->model()->thumb);
  return cell;
}

// Asks for the next page a little before the end. With 20 rows it fires when row 13 is displayed,
// which leaves six rows below it. At least 8 rows are needed, so a shorter list relies on the
// footer.
void NotificationViewController::willDisplayCell(ui::TableView&, ui::TableViewCell&, const ui::IndexPath& indexPath) {
  const auto count = static_cast<long>(_dataArray.size());
  if (_ifLoadMore && count >= kPrefetchDistance + 1 && indexPath.row == count - kPrefetchDistance) {
    // Switched off before asking, so scrolling over the same row again sends nothing until
    // applyPage arms it.
    _ifLoadMore = false;
    loadReplyMoreData();
  }
}

void NotificationViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _dataArray.size()) return;
  // Remembered before the route is examined, so the row is kept even when the tap opens nothing.
  _indexPathRow = indexPath;
  const NotificationWholeUserModel& notice = *_dataArray[row]->model();
  // A web address opens only when it is http(s); the page itself keeps its
  // bridge to the pages it allows.
  const AppRoute route = AppRoute::forDataType(Value(notice.data_type), Value(notice.data_value));
  // A notice without a usable route ignores the tap silently, whereas a route with no screen to
  // show for it tells the user so.
  if (!route) return;
  auto screen = AppScreens::shared().makeScreen(route);
  auto navigation = navigationController();
  if (!screen) {
    AppScreens::showScreenNotAvailable(route);
    return;
  }
  if (navigation) navigation->pushViewController(screen, true);
}
