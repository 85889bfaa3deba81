/*
 * Runs a comment list, author zone or all comments, over one array of raw dictionaries,
 * _storeCommentArray. The opener's rows show first; further pages go through requestPage, which
 * passes the reply to handleFirstPage or handleNextPage, and _end holds where the next page
 * starts. A reload empties the array and then calls toRequestComments, in that order, since the
 * start sent is the array's size. A row's operation button arrives in routerEventWithName, and the
 * alert shown there answers in clickedButtonAtIndex.
 */
#include "app/Comments/KPComments/JKCommentsController.h"

#include <limits>

#include "app/Comments/KPComments/AuthorCommentReplyViewController.h"
#include "app/Comments/KPComments/CommentDeleteReport.h"
#include "app/Comments/KPComments/CommentInputBarDock.h"
#include "app/Comments/KPComments/CommentListRefreshControls.h"
#include "app/Comments/KPComments/CommentReplyViewController.h"
#include "app/Comments/KPComments/CommentsCell.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/CommentKit/CommentPlugInTabBarView.h"
#include "app/Shared/CommentKit/CustemFaceLabel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

using foundation::Value;

namespace {

constexpr const char* kJKCommentsOfflineText = "网络连接失败，请检查网络设置";
constexpr const char* kJKCommentsNoMoreText = "没有更多消息了";

ui::Rect jkCommentsScreenBounds() { return ui::Screen::mainScreen().bounds(); }

// The height of a comment text at a width, percent-decoded as sent ("+" kept).
double jkCommentsTextHeight(const std::string& content, double width) {
  // "100%25" is measured as "100%", while "a+b" keeps its plus. Text that cannot be decoded is
  // measured as it came.
  const std::string text = foundation::text::percentDecode(content).value_or(content);
  return CustemFaceLabel::GetLabelSize(text, {width, std::numeric_limits<float>::max()},
                                       graphics::Font::systemFont(14))
      .height;
}

}  // namespace

std::shared_ptr<JKCommentsController> JKCommentsController::create() {
  return std::shared_ptr<JKCommentsController>(new JKCommentsController());
}

JKCommentsController::~JKCommentsController() {
  // An alert may still be up when the controller goes, so the tap-behind watch is ended here too.
  removeTapBehindRecognizer();
  // The bar goes with its screen rather than staying hidden on the tab bar's view.
  if (auto bar = _plugInTabBar.lock()) bar->removeFromSuperview();
}

bool JKCommentsController::isOffline() const { return UIViewControllerKP_helper::getNetWorkStaus() == 0; }

void JKCommentsController::readUserid() {
  // "0" stands for nobody logged in, so the number test in routerEventWithName and the delete and
  // report calls get a digit, not an empty string. Read again on each appearance, as the login can
  // change while another screen is on top.
  _userid = UserManager::userid();
  if (_userid.empty()) _userid = "0";
}

// --- Opening ---

void JKCommentsController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  _isCommentLogin = 0;
  _ifLoadMore = true;
  readUserid();

  // The opener's rows and its _firstEnd belong together: the next page is asked for from _firstEnd
  // and has to continue where these rows stop.
  if (_commentsArr.is_array()) {
    for (const Value& comment : _commentsArr) _storeCommentArray.push_back(comment);
  }
  _end = _firstEnd;
  refreshTableView();
  setATitleView("全部评论");

  // The author zone gets no input bar. The member holds the bar only weakly, so it must be docked
  // before the local pointer goes out of scope, and every later use has to lock it and cope with
  // null.
  if (!_plugInTabBar.lock() && _type != kAuthorZoneType) {
    auto bar = BaseView::getInstance<CommentPlugInTabBarView>();
    auto post = foundation::guard(weak_from_this(), [this](const std::string& text) { postCommentText(text); });
    CommentInputBarDock::dock(*this, bar, kInputBarHeight, std::move(post));
    _plugInTabBar = bar;
  }
  if (_type == kAuthorZoneType) setATitleView("作者专区");

  CommentListRefreshControls::add(*commentsTableView(),
                                  foundation::guard(weak_from_this(), [this] { loadReplyLatestData(); }),
                                  foundation::guard(weak_from_this(), [this] { loadReplyMoreData(); }));
}

std::shared_ptr<ui::TableView> JKCommentsController::commentsTableView() {
  // Made on first use, so methods can ask for the table at any time. A 667 high screen gives 563
  // after the 64 and 40 are taken off. Data source and delegate are weak because the controller
  // owns the table; strong ones would keep both alive for good.
  if (!_commentsTableView) {
    const ui::Rect screen = jkCommentsScreenBounds();
    _commentsTableView =
        ui::TableView::create({0, 0, screen.width(), screen.height() - 64 - 40}, ui::TableViewStyle::plain);
    _commentsTableView->setBackgroundColor(graphics::Color::whiteColor());
    _commentsTableView->setScrollsToTop(true);
    _commentsTableView->setShowsVerticalScrollIndicator(false);
    _commentsTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
    auto self = std::static_pointer_cast<JKCommentsController>(sharedController());
    _commentsTableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    _commentsTableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    _commentsTableView->setAccessibilityIdentifier("olderComments");
  }
  return _commentsTableView;
}

void JKCommentsController::refreshTableView() {
  auto table = commentsTableView();
  // Later calls find the table in place and only reload it.
  if (table->superview() != view()) view()->addSubview(table);
  table->reloadData();
}

void JKCommentsController::endInputEditing() {
  if (auto bar = _plugInTabBar.lock()) {
    if (auto field = bar->plugInTextField()) field->resignFirstResponder();
  }
}

void JKCommentsController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  if (auto bar = _plugInTabBar.lock()) bar->setHidden(false);
  if (_isCommentLogin == 2) {
    if (foundation::intValue(Value(UserManager::userid())) >= 1) {
      _isCommentLogin = 1;
      postCommentText(_cacheForCommentText);
    }
    _isCommentLogin = 0;
  }
  // Read before the reload, so that taps on the rows are judged by the user logged in now.
  readUserid();
  if (_commentsTableView) _commentsTableView->reloadData();
}

void JKCommentsController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  // The bar sits on the tab bar's view, not on this screen's, so it would stay visible over the
  // next screen if it were not hidden here.
  if (auto bar = _plugInTabBar.lock()) bar->setHidden(true);
  endInputEditing();
}

// --- Pages ---

std::string JKCommentsController::combineUrlString() const {
  // The author zone loads from the path its opener set in _urlString; the other kind has a fixed
  // one.
  if (_type == kAuthorZoneType) return MHXfrSettings::shared().comicBase() + _urlString;
  return MHXfrSettings::shared().comicBase() + "app/?c=Comment&a=get_comment";
}

void JKCommentsController::loadReplyLatestData() {
  // Emptied before the request, which makes the start "0". The table is not reloaded until the
  // reply, so in between it may still ask for rows that are gone; the row methods check the index
  // for that reason.
  _storeCommentArray.clear();
  toRequestComments();
}

void JKCommentsController::loadReplyMoreData() { toLoadMoreComments(); }

void JKCommentsController::toRequestComments() {
  // The number of rows held is the start: "0" after a clear, which is how the callers here use it.
  requestPage(foundation::StringFormat::format("%ld", {static_cast<long>(_storeCommentArray.size())}), false);
}

void JKCommentsController::toLoadMoreComments() {
  // The last page came already: it ends as an empty next page does.
  if (MHXfrReply::isLastPage(_end)) {
    auto footer = commentsTableView()->refreshFooter();
    if (footer) footer->endRefreshingWithNoMoreData();
    // Stops willDisplayCell from asking for further pages while scrolling.
    _ifLoadMore = false;
    UIViewControllerKP_helper::showMessage(*this, kJKCommentsNoMoreText);
    if (footer) {
      footer->endRefreshing();
      footer->setFooterHidden(true);
    }
    return;
  }
  requestPage(_end, true);
}

void JKCommentsController::requestPage(const std::string& start, bool nextPage) {
  // The first and the next page use the same call and differ only in the start value and in the
  // handler chosen by nextPage. The callback is guarded by a weak reference, so a pending request
  // does not keep the screen alive.
  MHXfrNetworkAPI::getCommentByUserid(
      Value(UserManager::userid()), Value(_bookId), Value(start), Value("0"), Value("0"), Value("0"), Value("0"),
      Value("0"), combineUrlString(),
      foundation::guard(weak_from_this(),
                        [this, nextPage](Value& reply) {
                          // A reply with another code is dropped before _end or the rows are
                          // touched.
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          if (nextPage) {
                            handleNextPage(reply);
                          } else {
                            handleFirstPage(reply);
                          }
                        }),
      [](const net::NetError&) {}, false);
}

void JKCommentsController::handleFirstPage(const Value& reply) {
  const Value data = foundation::dictValue(reply, "data");
  _end = foundation::stringValue(data, "end");
  const Value* list = foundation::find(data, "data");
  auto table = commentsTableView();
  // Replaces the rows instead of appending. An empty list leaves the array alone, which the
  // callers have already cleared, so the reload below then shows an empty table.
  if (list && list->is_array() && !list->empty()) _storeCommentArray.assign(list->begin(), list->end());
  if (list && list->is_array()) {
    refreshTableView();
    if (auto header = table->refreshHeader()) header->endRefreshing();
    if (auto footer = table->refreshFooter()) footer->endRefreshing();
    return;
  }
  // Reached only when "data" is missing or not an array; an empty array counts as a normal reply
  // above.
  UIViewControllerKP_helper::showMessage(*this, kJKCommentsNoMoreText);
  if (auto footer = table->refreshFooter()) {
    footer->endRefreshing();
    footer->setFooterHidden(true);
  }
}

void JKCommentsController::handleNextPage(const Value& reply) {
  const Value data = foundation::dictValue(reply, "data");
  _end = foundation::stringValue(data, "end");
  // Switches the scroll trigger in willDisplayCell back on, which turned it off when it asked for
  // this page. An empty page turns it off again below.
  _ifLoadMore = true;
  auto table = commentsTableView();
  auto header = table->refreshHeader();
  // With a pull-down refresh still running, the old rows go first and the page stands alone
  // instead of being appended to them.
  if (header && header->isRefreshing()) _storeCommentArray.clear();
  const Value* list = foundation::find(data, "data");
  if (list && list->is_array()) _storeCommentArray.insert(_storeCommentArray.end(), list->begin(), list->end());
  if (list && list->is_array() && !list->empty()) {
    refreshTableView();
    if (header) header->endRefreshing();
    if (auto footer = table->refreshFooter()) footer->endRefreshing();
    return;
  }
  // No rows came, so paging ends: the scroll trigger goes off and the footer is hidden.
  auto footer = table->refreshFooter();
  if (footer) footer->endRefreshingWithNoMoreData();
  _ifLoadMore = false;
  UIViewControllerKP_helper::showMessage(*this, kJKCommentsNoMoreText);
  if (footer) {
    footer->endRefreshing();
    footer->setFooterHidden(true);
  }
}

// --- Rows ---

long JKCommentsController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_storeCommentArray.size());
}

std::shared_ptr<ui::TableViewCell> JKCommentsController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  if (ui::StatusHUD::isVisible()) ui::StatusHUD::dismiss();
  auto cell = std::dynamic_pointer_cast<CommentsCell>(tableView.dequeueReusableCell("commentscell"));
  if (!cell) cell = CommentsCell::initWithStyle(ui::TableViewCellStyle::defaultStyle, "commentscell");
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row beyond the array, possible between a clear and the next reload, leaves the cell as it
  // is.
  if (row < _storeCommentArray.size()) cell->layoutWithDictionary(_storeCommentArray[row], _type);
  return cell;
}

double JKCommentsController::calculateCellHeight(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The same gap between clear and reload gives a height of 0 here instead of reading past the
  // end.
  if (_storeCommentArray.empty() || row >= _storeCommentArray.size()) return 0;
  const Value& comment = _storeCommentArray[row];
  const double width = jkCommentsScreenBounds().width();
  const std::string content = foundation::stringValue(comment, "content");
  const Value answered = foundation::dictValue(comment, "reply_data");
  // The key alone decides: an answer with empty text still counts as an answer and gets the taller
  // row. That is why the description below uses a different separator byte with and without an
  // answer; otherwise the two cases would read the same but need different heights.
  const bool withAnswer = _type == kAuthorZoneType && foundation::hasKey(answered, "content");
  const std::string answer = withAnswer ? foundation::stringValue(answered, "content") : std::string();
  // The row is described by the list's kind, its text and its answer's.
  const std::string described = std::to_string(_type) + (withAnswer ? "\x1f" : "\x1e") + content + "\x1f" + answer;
  // The comment's id, the description and the width are handed over with a lambda that does the
  // measuring. Anything new that affects the height must go into the description too, or two
  // different rows could not be told apart.
  return _rowHeights.height(foundation::stringValue(comment, "id"), described, width, [&]() -> double {
    if (_type == kAuthorZoneType) {
      // With text and answer each 17 high, the row is 17 + 60 + 50 + 17 = 144; without an answer
      // it is 17 + 70 = 87. For all comments the same text gives 17 + 60 + 35 = 112. The text
      // widths, 284 and 280 on a 375 wide screen, decide where lines wrap and so belong to these
      // sums.
      if (withAnswer) {
        return jkCommentsTextHeight(content, width - 91) + 60 + 50 + jkCommentsTextHeight(answer, width - 95);
      }
      return jkCommentsTextHeight(content, width - 91) + 70;
    }
    if (_type == kAllCommentsType) return jkCommentsTextHeight(content, width - 95) + 60 + 35;
    return 0;
  });
}

double JKCommentsController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  return calculateCellHeight(tableView, indexPath);
}

void JKCommentsController::willDisplayCell(ui::TableView&, ui::TableViewCell&, const ui::IndexPath& indexPath) {
  const long count = static_cast<long>(_storeCommentArray.size());
  // Asks for the next page a little before the end, and only with more than 20 rows: with 40 rows,
  // when row 33 is about to show. The exact match means one row triggers it, not each of the last
  // seven.
  if (!_ifLoadMore || count <= 20 || indexPath.row != count - 7) return;
  // Turned off before the request, so that scrolling back and forth over the same row does not ask
  // for the page twice.
  _ifLoadMore = false;
  toLoadMoreComments();
}

void JKCommentsController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  auto authorDetail = AuthorCommentReplyViewController::create();
  auto detail = CommentReplyViewController::create();
  // Coming back through this block reloads the list from its first page.
  detail->setRfBackBlock(foundation::guard(weak_from_this(), [this] {
    _storeCommentArray.clear();
    toRequestComments();
  }));
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _storeCommentArray.size()) return;
  // A copy, since the callback further down uses it after the reply, when the array may have been
  // cleared or replaced.
  const Value comment = _storeCommentArray[row];
  auto navigation = navigationController();
  if (_type != kAuthorZoneType) {
    detail->setMainCommentModel(TMCommentModel::initWithDic(comment));
    if (navigation) navigation->pushViewController(detail, true);
    return;
  }
  // In the author zone a comment with mes_id 0 opens directly with its own dictionary. Any other
  // row is an answer, and its "reply" field gives the id of the comment to fetch before the screen
  // opens.
  if (foundation::intValue(comment, "mes_id") == 0) {
    authorDetail->setCommentDic(comment);
    authorDetail->setStartID(foundation::stringValue(comment, "id"));
    if (navigation) navigation->pushViewController(authorDetail, true);
    return;
  }
  // An author's answer: the answered comment comes first.
  const std::string answered =
      foundation::StringFormat::format("%ld", {static_cast<long>(foundation::integerValue(comment, "reply"))});
  MHXfrNetworkAPI::getCommentByUserid(
      Value(UserManager::userid()), Value(_bookId), Value("0"), Value("1"), Value(answered), Value("0"), Value("0"),
      Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, authorDetail, comment](Value& reply) {
                          if (MHXfrReply::isCodeZero(reply)) {
                            const Value list = foundation::arrayValue(foundation::dictValue(reply, "data"), "data");
                            // The fetched comment becomes the one the screen shows, while the
                            // start id stays that of the tapped answer.
                            if (!list.empty()) authorDetail->setCommentDic(list[0]);
                          }
                          authorDetail->setStartID(foundation::stringValue(comment, "id"));
                          if (auto navigation = navigationController()) {
                            navigation->pushViewController(authorDetail, true);
                          }
                        }),
      [](const net::NetError&) {}, false);
}

// --- Delete and report ---

void JKCommentsController::routerEventWithName(const std::string& name, const Value& userInfo) {
  if (name != CommentsCell::kOperateEvent) return;
  // Deleting and reporting both need a login, so the login screen opens instead of an alert.
  if (foundation::intValue(Value(_userid)) == 0) {
    if (auto navigation = navigationController()) {
      navigation->pushViewController(AppScreens::shared().login(), true);
    }
    return;
  }
  const std::string type = foundation::stringValue(userInfo, "type");
  // The alert refers to the controller weakly, while the controller holds the alert in _alert; a
  // strong delegate would close the circle.
  auto self = std::weak_ptr<ui::AlertViewDelegate>(std::static_pointer_cast<JKCommentsController>(sharedController()));
  std::shared_ptr<ui::AlertView> alert;
  if (type == "jubao") {
    alert = CommentDeleteReport::reportAlert(self);
  } else if (type == "delete") {
    alert = CommentDeleteReport::deleteAlert(self);
  } else {
    return;
  }
  // The payload travels on the alert, and clickedButtonAtIndex reads the comment id from it. A row
  // index would not do, as the list can be reloaded while the alert is up.
  alert->userInfo() = userInfo;
  showAlert(alert);
}

void JKCommentsController::showAlert(const std::shared_ptr<ui::AlertView>& alert) {
  _alert = alert;
  alert->show();
  _tapBehind.watch(alert);
}

void JKCommentsController::removeTapBehindRecognizer() { _tapBehind.remove(); }

void JKCommentsController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex) {
  // Any dismissal ends the tap-behind watch.
  removeTapBehindRecognizer();
  if (isOffline()) {
    UIViewControllerKP_helper::showMessage(*this, kJKCommentsOfflineText);
    return;
  }
  // Index 0 sends nothing. For the other buttons the tag tells the delete alert from the report
  // alert, and a report passes the button's index on.
  if (buttonIndex == 0) return;
  const std::string commentid = foundation::stringValue(alertView.userInfo(), "commentid");
  if (alertView.tag() == CommentDeleteReport::kDeleteAlertTag) {
    // The callback informs the opener through _refBlock and then loads the first page anew.
    CommentDeleteReport::sendDelete(*this, _userid, commentid, [this] {
      if (_refBlock) _refBlock();
      _storeCommentArray.clear();
      toRequestComments();
    });
    return;
  }
  if (alertView.tag() == CommentDeleteReport::kReportAlertTag) {
    CommentDeleteReport::sendReport(*this, _userid, buttonIndex, commentid);
  }
}

// --- Posting ---

void JKCommentsController::postCommentText(const std::string& text) {
  auto bar = _plugInTabBar.lock();
  // Asks UserManager directly instead of using _userid, which is only as fresh as the last
  // appearance. The checks run in order: login, empty text, network; the first that fails ends the
  // post.
  if (foundation::intValue(Value(UserManager::userid())) < 1) {
    // Keeps the typed text, which is cleared only after a successful post.
    if (bar) _cacheForCommentText = bar->GetCommentStr();
    if (auto navigation = navigationController()) {
      navigation->pushViewController(AppScreens::shared().login(), true);
    }
    return;
  }
  if (UIViewControllerKP_helper::isEmpty(text)) {
    UIViewControllerKP_helper::showCenterMessage(*this, "评论内容不能为空", 2);
    return;
  }
  if (isOffline()) {
    UIViewControllerKP_helper::showCenterMessage(*this, kJKCommentsOfflineText, 2);
    return;
  }
  MHXfrNetworkAPI::writeCommentByUserid(
      Value(UserManager::userid()), Value(_bookId), Value("0"), Value(text), Value("0"), Value("0"), Value("0"),
      Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, text](Value& reply) {
                          // The server's message is shown whatever the code; the steps below need
                          // code zero.
                          if (foundation::hasKey(reply, "msg")) {
                            UIViewControllerKP_helper::showMessage(*this, foundation::stringValue(reply, "msg"));
                          }
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          // The blocks called below belong to the opener and may drop this screen;
                          // the extra reference keeps the controller alive until the callback
                          // ends.
                          auto protector = shared_from_this();
                          if (auto bar = _plugInTabBar.lock()) bar->StopEdit();
                          _cacheForCommentText.clear();
                          UIViewControllerKP_helper::showMessage(*this, "评论成功");
                          Value posted = foundation::dictValue(reply, "data");
                          // Without an object in "data" an empty one is used, so the text can
                          // still be stored. For the text "hi", {"id": 5} becomes {"id": 5,
                          // "content": "hi"}, and a missing "data" becomes {"content": "hi"}.
                          if (!posted.is_object()) posted = Value::object();
                          posted["content"] = text;
                          if (_commentsVCBackToDetailBlock) _commentsVCBackToDetailBlock(posted);
                          if (_refBlock) _refBlock();
                          // The list is fetched again from the start instead of inserting the new
                          // comment by hand.
                          _storeCommentArray.clear();
                          toRequestComments();
                          AppScreens::shared().askForPraiseAfterComment(sharedController());
                        }),
      [](const net::NetError&) {}, false);
}
