/*
 * Shows one comment of a plaza work with its replies and lets the user answer, praise, delete or
 * report. Loading sends two requests, one for the comment and one for the first replies, and
 * either may finish first; _commentFailed and _firstRepliesFailed decide between the page, the
 * failure page and a failure note under the comment. Table, header and input bar are built once,
 * when the comment arrives, while the replies live in _dataArr, which the table reads through the
 * data source methods. _startid and _endid mark the ends of the loaded stretch, from which earlier
 * and later pages are asked for. Alerts carry their purpose in a tag, and clickedButtonAtIndex
 * turns the tag into the request.
 */
#include "app/NVWorksDetail/ViewController/NVCommentDetailViewController.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/FilterListMgr.h"
#include "app/General/Utility/FilterRes.h"
#include "app/General/Views/FL_Button.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/NVWorksDetail/FullScreen/FullScreenViewController.h"
#include "app/NVWorksDetail/Model/NVCommentDetailModel.h"
#include "app/NVWorksDetail/Model/WorkFloorModel.h"
#include "app/NVWorksDetail/View/NVCommetHeaderView.h"
#include "app/NVWorksDetail/View/WorkCommentTableViewCell.h"
#include "app/NVWorksDetail/ViewController/NVWorksDetailViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/CommentKit/CommentPlugInTabBarView.h"
#include "app/Shared/CommentKit/KPComments/CommentInputBarHost.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/net/NetError.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

using foundation::Value;

// weak_from_this and self() need an object owned by a shared_ptr, so a page has to be made here
// and not on the stack.
std::shared_ptr<NVCommentDetailViewController> NVCommentDetailViewController::create() {
  return std::shared_ptr<NVCommentDetailViewController>(new NVCommentDetailViewController());
}

// createBar hangs the bar on the view CommentInputBarHost picks, so the page takes it off by
// itself when it goes.
NVCommentDetailViewController::~NVCommentDetailViewController() {
  if (_plugInTabBar) _plugInTabBar->removeFromSuperview();
}

// The page as its own type; the table and the alerts get their data source and delegate pointers
// from it by a further cast.
std::shared_ptr<NVCommentDetailViewController> NVCommentDetailViewController::self() {
  return std::static_pointer_cast<NVCommentDetailViewController>(sharedController());
}

// Joins the parts as they are, with no slash added after the base and no escaping:
// "Plaza/PlazaComment" and "plaza_get_comment" give the base plus
// "app/?c=Plaza/PlazaComment&a=plaza_get_comment".
std::string NVCommentDetailViewController::requestURL(const std::string& controller, const std::string& action) const {
  return MHXfrSettings::shared().comicBase() + "app/?c=" + controller + "&a=" + action;
}

bool NVCommentDetailViewController::networkIsDown() const { return UIViewControllerKP_helper::getNetWorkStaus() == 0; }

void NVCommentDetailViewController::toast(const std::string& text) { UIViewControllerKP_helper::showMessage(*this, text); }

// Tests nothing, despite its name: it opens the login page. Callers have already found a guest and
// return right after it, so the action has to be tapped again after login.
void NVCommentDetailViewController::isLogin() {
  auto navigation = navigationController();
  auto login = AppScreens::shared().login();
  if (navigation && login) navigation->pushViewController(login, true);
}

// The user id must be set before the two requests, since both send it. Neither waits for the
// other, so their handlers must work in either order.
void NVCommentDetailViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  // "0" stands for a guest throughout the page; the praise, reply and right button handlers test
  // for it.
  _userid = isBlankString(UserManager::userid()) ? "0" : UserManager::userid();
  setATitleView(kTitle);
  _dataArr.clear();
  getCommentRequest();
  getFirstReplies();
}

// From the message center the list opens at the reply _cid with type "2", so there may be earlier
// replies above it. Otherwise it starts at "0" with type "1", the beginning of the list.
void NVCommentDetailViewController::getFirstReplies() {
  if (_isFromMessageCenter) {
    getCommentReplyRequest(false, _cid, "2", true);
  } else {
    getCommentReplyRequest(false, "0", "1", true);
  }
}

// --- Failures ---

void NVCommentDetailViewController::showFailure(const std::string& serverMessage) {
  // One retry serves both requests; askAgain picks by the flags which of them to repeat, so the
  // flag must be set before this is called.
  ReplyStates::showFailure(*this, serverMessage, foundation::guard(weak_from_this(), [this] { askAgain(); }));
}

// What failed is asked for again: the comment, the first replies, or both.
void NVCommentDetailViewController::askAgain() {
  if (_commentFailed) getCommentRequest();
  if (_firstRepliesFailed) getFirstReplies();
}

// One good answer must not hide the failure of the other request, so the content comes back when
// both flags are clear.
void NVCommentDetailViewController::showContentIfWhole() {
  if (!_commentFailed && !_firstRepliesFailed) ReplyStates::showContent(*this);
}

// An empty serverMessage means the network failed and no server words exist. A first load that
// fails with no rows marks the replies as failed; a failure with rows on screen, or of a later
// page, leaves the flag alone and keeps the rows.
void NVCommentDetailViewController::repliesFailed(const std::string& serverMessage, bool isFirst) {
  if (isFirst && _dataArr.empty()) {
    _firstRepliesFailed = true;
    // Kept because the comment may still be on its way: applyComment shows these words under it
    // once the table exists.
    _repliesFailureWords = serverMessage;
    // Under a comment that came the replies say so in their place; with
    // none the page fails.
    if (_commentDetailTableView && !_commentFailed) {
      showRepliesFailure();
      return;
    }
    showFailure(serverMessage);
    return;
  }
  // Without a table there is no list end to write on, so the words appear as a passing message.
  if (!_commentDetailTableView) {
    UIViewControllerKP_helper::showMessage(*this, ReplyStates::failureWords(serverMessage));
    return;
  }
  // The rows stay; the list's end offers the page again.
  ReplyStates::showListFailure(*this, *_commentDetailTableView, true, false, serverMessage, nullptr);
}

// Needs the table, which both callers make sure of. The retry repeats the replies alone, since the
// comment is already there.
void NVCommentDetailViewController::showRepliesFailure() {
  ReplyStates::showListEndFailure(*_commentDetailTableView, _repliesFailureWords,
                                  foundation::guard(weak_from_this(), [this] { getFirstReplies(); }));
}

// A page that arrived makes an earlier failure note at the list's end untrue. Before the comment
// has come there is no table and so nothing to clear.
void NVCommentDetailViewController::repliesCame() {
  if (auto footer = _commentDetailTableView ? _commentDetailTableView->refreshFooter() : nullptr) {
    RefreshFooterRetry::clearShownFailure(*footer);
  }
}

// The id is read again because the user may have logged in on a page pushed from here; without
// this the page would go on treating them as a guest.
void NVCommentDetailViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  _userid = isBlankString(UserManager::userid()) ? "0" : UserManager::userid();
  if (_plugInTabBar) _plugInTabBar->setHidden(false);
}

// The bar sits on a host view and not in this page's table, so it is hidden by hand when another
// page comes up, and the keyboard is put away with it. viewWillAppear shows it again.
void NVCommentDetailViewController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  if (_plugInTabBar) {
    _plugInTabBar->setHidden(true);
    if (auto field = _plugInTabBar->plugInTextField(); field && field->isFirstResponder()) field->resignFirstResponder();
  }
}

// --- The comment ---

void NVCommentDetailViewController::getCommentRequest() {
  // The callbacks go through guard with a weak pointer, so a waiting request does not own the
  // page. The last argument depends on whether the comment is already on screen.
  MHXfrNetworkAPI::plazaGetCommentUserByUserid(
      Value(_userid), Value(_works_id), Value(_commentid), Value("1"), Value("0"), Value("0"), Value("0"), Value("0"),
      Value("0"), requestURL("Plaza/PlazaComment", "plaza_get_comment"),
      foundation::guard(weak_from_this(), [this](Value& reply) { applyComment(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { commentFailed({}); }),
      ReplyStates::waitsUnderSpinner(_commtView != nullptr));
}

// Reached from a network error with empty words and from a refused reply with the server's. The
// flag comes first because askAgain reads it.
void NVCommentDetailViewController::commentFailed(const std::string& serverMessage) {
  _commentFailed = true;
  showFailure(serverMessage);
}

// Builds the page from the first good reply. If the replies failed earlier, the failure page gives
// way to the comment and their failure moves to the list's end; if they came earlier, their rows
// already wait in _dataArr and the new table shows them.
void NVCommentDetailViewController::applyComment(const Value& reply) {
  // A comment that is gone, or a reply without one, is a failure in the
  // server's words: the page has nothing to show.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList) ||
      foundation::arrayValue(foundation::dictValue(reply, "data"), "data").empty()) {
    commentFailed(MHXfrReply::message(reply));
    return;
  }
  _commentFailed = false;
  showContentIfWhole();
  // The views are built once. A later answer clears the failure flag but adds no second table,
  // header or bar.
  if (_commtView) return;
  // The replies failed first: the comment shows, the replies say so under it.
  if (_firstRepliesFailed) ReplyStates::showContent(*this);
  const Value& data = foundation::dictValue(reply, "data");
  _isPraised = foundation::stringValue(data, "praised");
  _commentModel = NVCommentDetailModel::initWithDataDic(data);
  // A copy of the count that praiseRequest raises by one, so the header can be updated without
  // loading the comment again.
  _support = _commentModel->hSupport;
  // The order matters from here: the button reads _commentModel, the header is set into the table,
  // and showRepliesFailure writes on the table's footer.
  createNavRightButton();
  createTable();
  createHeader();
  createBar();
  if (_firstRepliesFailed) showRepliesFailure();
  // Must follow createHeader, which makes the praise button. The mark comes from this visit's
  // praise or from the server's "praised".
  if (_isAddPraise || _isPraised == "1") _commtView->praiseFLButton()->setSelected(true);
}

// Chooses one of three roles and stores it in the button's tag, which rightBtnClick reads later.
// From the message center it leads to the work, even for the user's own comment. Otherwise delete
// is offered when the comment is the user's or its hUser_type is "1", and report in the remaining
// cases.
void NVCommentDetailViewController::createNavRightButton() {
  _rightButton = ui::Button::create({10, 0, _isFromMessageCenter ? 60.0 : 40.0, 21});
  _rightButton->titleLabel()->setFont(graphics::Font::systemFont(14));
  if (_isFromMessageCenter) {
    _rightButton->setAccessibilityIdentifier("commentSeeWorkButton");
    _rightButton->setTitle("查看作品");
    _rightButton->setTitleColor(UIColorUtilitys::changeColorToRGB("6c6b6b"));
    _rightButton->setTag(kSeeWorkTag);
  } else if (_commentModel->hUserid == _userid || _commentModel->hUser_type == "1") {
    _rightButton->setAccessibilityIdentifier("commentDeleteButton");
    _rightButton->setImage(graphics::Image::named("nvwork_delete_07"));
    _rightButton->setImageEdgeInsets({0, 7.5, 0, 7.5});
    _rightButton->setTag(kDeleteTag);
  } else {
    _rightButton->setAccessibilityIdentifier("commentReportButton");
    _rightButton->setTitle("举报");
    _rightButton->setTitleColor(UIColorUtilitys::changeColorToRGB("cecece"));
    _rightButton->setTag(kReportTag);
  }
  _rightButton->addTarget(ui::ControlEvents::touchUpInside,
                          foundation::guard(weak_from_this(), [this](ui::Control&) { rightBtnClick(); }));
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(_rightButton));
}

void NVCommentDetailViewController::createTable() {
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  // Leaves room for the 64 points at the top and for the bar, reckoned as 88/720 of the width,
  // plus 5. On a 375 by 667 screen that is 667 - 64 - 45.8 - 5, about 552 points.
  _commentDetailTableView =
      ui::TableView::create({0, 0, screen.width, screen.height - 64 - screen.width * 88 / 720 - 5});
  _commentDetailTableView->setAccessibilityIdentifier("commentReplyTable");
  _commentDetailTableView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f6f6f6"));
  _commentDetailTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _commentDetailTableView->setShowsVerticalScrollIndicator(false);
  auto me = self();
  _commentDetailTableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(std::static_pointer_cast<ui::TableViewDataSource>(me)));
  _commentDetailTableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(std::static_pointer_cast<ui::TableViewDelegate>(me)));
  // Under the failure of the replies when they failed before the comment came.
  view()->insertSubview(_commentDetailTableView, 0);
  // Both branches ask for type "1" from _endid and differ in how the page is read:
  // applyMoreReplies also takes an empty list as the end, while applyReplyPage goes by the "end"
  // value. _endid is read at the pull, not when the footer is made.
  _commentDetailTableView->setRefreshFooter(ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] {
    if (_isFromMessageCenter) {
      getMoreReplyDataByStart(_endid);
    } else {
      getCommentReplyRequest(false, _endid, "1", false);
    }
  })));
}

// The model has to be set before the height is read, because the height is where bigView ends once
// it holds the comment. The table must exist already, as the finished container becomes its
// header.
void NVCommentDetailViewController::createHeader() {
  const double w = ui::Screen::mainScreen().bounds().width();
  _commtView = NVCommetHeaderView::create();
  _commtView->setModel(_commentModel);
  const double h = _commtView->bigView()->frame().maxY();
  _commtView->setFrame({9, 9, w - 18, h});
  // The three blocks pass taps in the header on to this page: the avatar opens the home page, a
  // picture the viewer, and the praise button sends the request.
  _commtView->tapCommentAvatarBlock = foundation::guard(weak_from_this(), [this](const std::string& userid) {
    auto home = AppScreens::shared().personalHomePage(userid);
    if (auto navigation = navigationController(); navigation && home) navigation->pushViewController(home, true);
  });
  _commtView->tapCommentImageBlock = foundation::guard(weak_from_this(), [this](long index) { pushViewer(index); });
  _commtView->praiseButtonBlock = foundation::guard(weak_from_this(), [this](FL_Button& button) { praiseRequest(button); });
  // The header sits 9 points in from the left, right and top. The container is 9 taller than the
  // content, which its top margin uses up.
  auto container = ui::View::create({0, 0, w, h + 9});
  container->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f6f6f6"));
  container->addSubview(_commtView);
  _commentDetailTableView->setTableHeaderView(container);
}

// One bar per page; a second call leaves the first, with the text in it, alone.
void NVCommentDetailViewController::createBar() {
  if (_plugInTabBar) return;
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  _plugInTabBar = BaseView::getInstance<CommentPlugInTabBarView>();
  _plugInTabBar->setAccessibilityIdentifier("commentReplyBar");
  _plugInTabBar->setFrame({0, screen.height - 51, screen.width, 51});
  // "XXX" takes the place of a blank name. Tapping a reply later swaps in that user's name.
  _plugInTabBar->SetPlaceHolderText(" 你对 " + (isBlankString(_replyUserName) ? std::string("XXX") : _replyUserName) + " 说: ");
  _plugInTabBar->SetPlazzaParam();
  _plugInTabBar->setGoToCommentButtonBlock(
      foundation::guard(weak_from_this(), [this](const std::string& text) { postCommentText(text); }));
  CommentInputBarHost::hostView(*this)->addSubview(_plugInTabBar);
}

// The count comes from the picture models and the addresses from hpicUrlArr, so index is expected
// to mean the same picture in both.
void NVCommentDetailViewController::pushViewer(long index) {
  auto viewer = FullScreenViewController::create();
  viewer->setVcTitle(_commentModel->hUsername);
  viewer->setImageCount(static_cast<long>(_commentModel->hCommentPicArr.size()));
  viewer->setBigPicArray(_commentModel->hpicUrlArr);
  viewer->setPicModelArr(_commentModel->hCommentPicArr);
  viewer->setCurrentIndex(index);
  viewer->setWorks_id(_works_id);
  if (auto navigation = navigationController()) navigation->pushViewController(viewer, true);
}

// --- Replies ---

void NVCommentDetailViewController::getCommentReplyRequest(bool isSend, const std::string& start,
                                                           const std::string& type, bool isFirst) {
  // isSend replaces the rows when the page arrives, and isFirst marks an opening load, whose
  // failure may take the whole page. Both travel in the callbacks, because the answer itself does
  // not say which request it belongs to.
  MHXfrNetworkAPI::plazaGetCommentReplyById(
      Value(_commentid), Value(_userid), Value(start), Value(type), Value("0"), Value("0"),
      requestURL("Plaza/PlazaComment", "plaza_get_comment_reply"),
      foundation::guard(weak_from_this(),
                        [this, isSend, isFirst](Value& reply) { applyReplyPage(reply, isSend, isFirst); }),
      foundation::guard(weak_from_this(), [this, isFirst](const net::NetError&) { repliesFailed({}, isFirst); }),
      isFirst && ReplyStates::waitsUnderSpinner(!_dataArr.empty()));
}

// Handles the opening page, later pages of a normal list, and the reload after a reply was sent.
// It may run before the comment has arrived, so each use of the table or its footer is tested.
void NVCommentDetailViewController::applyReplyPage(const Value& reply, bool isSend, bool isFirst) {
  auto footer = _commentDetailTableView ? _commentDetailTableView->refreshFooter() : nullptr;
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
    repliesFailed(MHXfrReply::message(reply), isFirst);
    return;
  }
  // A good first page clears the failure flag before showContentIfWhole looks at it, and also
  // removes a failure shown at the list's end.
  if (isFirst) {
    _firstRepliesFailed = false;
    showContentIfWhole();
    if (_commentDetailTableView) ReplyStates::showListEndContent(*_commentDetailTableView);
  }
  repliesCame();
  const Value& data = foundation::dictValue(reply, "data");
  const Value* list = foundation::find(data, "data");
  // A missing "end" becomes an empty value here, so it is looked up before it is read.
  const Value end = foundation::find(data, "end") ? data["end"] : Value();
  // The old rows go now and not when the request is sent, so a failed reload after posting leaves
  // the list as it was.
  if (isSend) _dataArr.clear();
  // The start marks the top of the stretch, from which getPreReplyDataByStart asks for earlier
  // replies.
  if (list && list->is_array()) _startid = foundation::stringValue(data, "start");
  // The page that ends the list shows its replies too.
  if (list && list->is_array()) {
    for (const Value& object : *list) _dataArr.push_back(WorkCommentModel::initWithDataDic(object));
  }
  // Reload before the footer is changed, so the end mark is set against the rows now shown.
  if (_commentDetailTableView) _commentDetailTableView->reloadData();
  // No list, or an "end" that marks the last page, closes the list, and _endid keeps its old
  // value. The user is told so unless this is the opening load.
  if (!list || !list->is_array() || MHXfrReply::isLastPage(end)) {
    endFooter(true);
    if (!isFirst) toast(kNoMoreText);
    return;
  }
  // Where the next pull begins. The footer is reopened because an earlier page may have closed it,
  // for example when a reload after posting starts the list anew.
  _endid = foundation::stringValue(end);
  if (footer) {
    RefreshFooterEnd::reopen(*footer);
    footer->endRefreshing();
  }
}

// Closes the list for good or just stops the spinner for the next pull. showEnd is also told
// whether there are rows above it.
void NVCommentDetailViewController::endFooter(bool listEnded) {
  auto footer = _commentDetailTableView ? _commentDetailTableView->refreshFooter() : nullptr;
  if (!footer) return;
  if (listEnded) {
    RefreshFooterEnd::showEnd(*footer, !_dataArr.empty());
  } else {
    footer->endRefreshing();
  }
}

// A later page of a list opened at a message's reply. A page that brings no
// replies, or says "end" 0, is the end of the list.
void NVCommentDetailViewController::getMoreReplyDataByStart(const std::string& start) {
  // Type "1" goes onward from start. A failure counts as one of a later page, so the rows stay.
  MHXfrNetworkAPI::plazaGetCommentReplyById(
      Value(_commentid), Value(_userid), Value(start), Value("1"), Value("0"), Value("0"),
      requestURL("Plaza/PlazaComment", "plaza_get_comment_reply"),
      foundation::guard(weak_from_this(), [this](Value& reply) { applyMoreReplies(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { repliesFailed({}, false); }), false);
}

// Appends below the rows shown. The failure note is cleared after the reply proved usable, since a
// refused page would need it again.
void NVCommentDetailViewController::applyMoreReplies(const Value& reply) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
    repliesFailed(MHXfrReply::message(reply), false);
    return;
  }
  repliesCame();
  const Value& data = foundation::dictValue(reply, "data");
  const Value* list = foundation::find(data, "data");
  // The page that ends the list shows its replies too.
  if (list && list->is_array()) {
    for (const Value& object : *list) _dataArr.push_back(WorkCommentModel::initWithDataDic(object));
  }
  if (_commentDetailTableView) _commentDetailTableView->reloadData();
  if (!list || !list->is_array() || list->empty() || MHXfrReply::isLastPage(data["end"])) {
    endFooter(true);
    toast(kNoMoreText);
    return;
  }
  // Moved on when more is to come; the next pull then starts where this page stopped.
  _endid = foundation::stringValue(data, "end");
  endFooter(false);
}

// An earlier page, above the replies shown.
void NVCommentDetailViewController::getPreReplyDataByStart(const std::string& start) {
  // Type "0" goes upward from start. A failure is a toast and leaves the footer alone, because the
  // footer speaks for the other end of the list.
  MHXfrNetworkAPI::plazaGetCommentReplyById(
      Value(_commentid), Value(_userid), Value(start), Value("0"), Value("0"), Value("0"),
      requestURL("Plaza/PlazaComment", "plaza_get_comment_reply"),
      foundation::guard(weak_from_this(), [this](Value& reply) { applyPreReplies(reply); }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) { toast(ReplyStates::failureWords({})); }),
      false);
}

void NVCommentDetailViewController::applyPreReplies(const Value& reply) {
  // The "查看顶部" row stays to ask again.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
    toast(ReplyStates::failureWords(MHXfrReply::message(reply)));
    return;
  }
  const Value& data = foundation::dictValue(reply, "data");
  const Value* list = foundation::find(data, "data");
  // An empty page means the top is reached. The flag makes showsSeeTop false, and the reload is
  // what takes the row off the screen.
  if (list->empty()) {
    _isSeeTop = true;
    toast("已经到顶啦");
    if (_commentDetailTableView) _commentDetailTableView->reloadData();
    return;
  }
  toast("加载数据成功");
  // The top moves up to this page's start; with the old value the next tap would fetch the same
  // replies again.
  _startid = foundation::stringValue(data, "start");
  std::vector<std::shared_ptr<WorkCommentModel>> earlier;
  for (const Value& object : *list) earlier.push_back(WorkCommentModel::initWithDataDic(object));
  // The page is gathered first and put in front as one block to keep its order: with r4, r5 shown
  // and r2, r3 arriving, the list becomes r2, r3, r4, r5. Inserting one by one at the front would
  // turn r2 and r3 round.
  _dataArr.insert(_dataArr.begin(), earlier.begin(), earlier.end());
  if (_commentDetailTableView) _commentDetailTableView->reloadData();
}

// Earlier replies can exist just when the list was opened at a message's reply, so the row needs
// the message center, _isNeedRefresh and a top not yet reached. Height and view both ask here and
// so cannot disagree.
bool NVCommentDetailViewController::showsSeeTop() const { return _isFromMessageCenter && _isNeedRefresh && !_isSeeTop; }

double NVCommentDetailViewController::heightForHeaderInSection(ui::TableView&, long) {
  return showsSeeTop() ? kSeeTopHeight : 0.01;
}

// Builds the row afresh at each call: a white strip 9 points in from both sides with text and
// icon, and a clear button over it all.
std::shared_ptr<ui::View> NVCommentDetailViewController::viewForHeaderInSection(ui::TableView&, long) {
  if (!showsSeeTop()) return nullptr;
  const double w = ui::Screen::mainScreen().bounds().width();
  auto row = ui::View::create({0, 0, w, kSeeTopHeight});
  row->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f6f6f6"));
  auto white = ui::View::create({9, 0, w - 18, kSeeTopHeight});
  white->setBackgroundColor(graphics::Color::whiteColor());
  row->addSubview(white);
  const foundation::Size text =
      graphics::TextMeasure::boundingSize(kSeeTopText, graphics::Font::systemFont(14), {300, 3000});
  // The label is centred, then moved left by one text height to make room for the icon, a square
  // of that height 5 points after it. With w 375 and text 60 by 17 the label starts at (357 - 60)
  // / 2 - 17 = 131.5 and the icon at 196.5.
  auto label = ui::Label::create({(w - 18 - text.width) / 2 - text.height, 0, text.width, kSeeTopHeight});
  label->setText(kSeeTopText);
  label->setFont(graphics::Font::systemFont(14));
  label->setTextColor(UIColorUtilitys::changeColorToRGB("bbbbbb"));
  label->setNumberOfLines(0);
  white->addSubview(label);
  auto icon = ui::ImageView::create({label->frame().maxX() + 5, (kSeeTopHeight - text.height) / 2, text.height, text.height});
  icon->setImage(graphics::Image::named("toTop_03"));
  white->addSubview(icon);
  // Added last so that it lies above the strip and takes taps across the full width. _startid is
  // read at the tap, so it is the current top.
  auto button = ui::Button::create({0, 0, w, kSeeTopHeight});
  button->setAccessibilityIdentifier("commentSeeTopButton");
  button->addTarget(ui::ControlEvents::touchUpInside,
                    foundation::guard(weak_from_this(), [this](ui::Control&) { getPreReplyDataByStart(_startid); }));
  row->addSubview(button);
  return row;
}

long NVCommentDetailViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_dataArr.size());
}

// A reply may be deleted by its writer, and by the comment's author, who may remove any reply
// below it. This governs the button; the server still decides on the request.
bool NVCommentDetailViewController::mayDeleteReply(const WorkCommentModel& reply) const {
  return reply.rUserid == _userid || (_commentModel && _commentModel->hUserid == _userid);
}

std::shared_ptr<ui::TableViewCell> NVCommentDetailViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& indexPath) {
  // Cells are reused, so the model, the button's visibility and both blocks are set each time;
  // anything left out would still belong to the row the cell showed before.
  auto cell = std::dynamic_pointer_cast<WorkCommentTableViewCell>(
      tableView.dequeueReusableCell(WorkCommentTableViewCell::kReuseIdentifier));
  if (!cell) cell = WorkCommentTableViewCell::create();
  const auto& reply = _dataArr[static_cast<std::size_t>(indexPath.row)];
  cell->setDataModel(reply);
  cell->deleteButton()->setHidden(!mayDeleteReply(*reply));
  // The block keeps the reply's id and not its row, because rows shift when pages are put in front
  // or replies deleted.
  const std::string replyID = reply->rid;
  cell->commentDeleteButtonBlock = foundation::guard(weak_from_this(), [this, replyID](ui::Button&) {
    auto alert = ui::AlertView::create("提示", "删除后不可恢复，是否删除该回复",
                                       std::weak_ptr<ui::AlertViewDelegate>(std::static_pointer_cast<ui::AlertViewDelegate>(self())),
                                       std::string("取消"), {"删除"});
    alert->setTag(kDeleteReplyTag);
    // The id rides along in the alert, and clickedButtonAtIndex takes it out again under the same
    // key.
    alert->userInfo() = Value{{"commentid", replyID}};
    alert->show();
  });
  cell->avatarBlock = foundation::guard(weak_from_this(), [this](const std::string& userid) {
    auto home = AppScreens::shared().personalHomePage(userid);
    if (auto navigation = navigationController(); navigation && home) navigation->pushViewController(home, true);
  });
  return cell;
}

// Depends on the text and the model's maximum width alone, so no cell is needed to measure a row.
double NVCommentDetailViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto& reply = _dataArr[static_cast<std::size_t>(indexPath.row)];
  return WorkCommentTableViewCell::heightForCellMainStr(reply->mainCommentStr(), WorkCommentModel::maxWidth());
}

double NVCommentDetailViewController::heightForFooterInSection(ui::TableView&, long) { return 0.01; }

// Addresses the input hint to the tapped reply's writer. The hint is all that changes:
// replyCommentRequest sends the same _cid and _commentid whichever row was tapped.
void NVCommentDetailViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, false);
  if (!_plugInTabBar || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= _dataArr.size()) return;
  // Text already begun keeps its hint, so a stray tap does not change whom the draft seems to
  // speak to.
  if (isBlankString(_plugInTabBar->GetCommentStr())) {
    _plugInTabBar->SetPlaceHolderText(" 你对 " + _dataArr[static_cast<std::size_t>(indexPath.row)]->rUserName + " 说: ");
  }
}

void NVCommentDetailViewController::scrollViewWillBeginDragging(ui::ScrollView&) { keyBoardDown(); }

// --- Writing, praise, delete, report ---

void NVCommentDetailViewController::keyBoardDown() {
  // Scrolling, a failed send and the praise answers end here, so the bar may not have been built
  // yet.
  if (!_plugInTabBar) return;
  auto field = _plugInTabBar->plugInTextField();
  // With the face panel chosen, the button is reset and the field takes the focus first, so that
  // the resign below has a focused field to act on.
  if (_plugInTabBar->faceButton()->isSelected()) {
    _plugInTabBar->faceButton()->setSelected(false);
    field->becomeFirstResponder();
  }
  if (field->isFirstResponder()) field->resignFirstResponder();
}

void NVCommentDetailViewController::keyboardHide() {
  if (_plugInTabBar) _plugInTabBar->StopEdit();
}

// The order of the tests sets what the user sees: offline gets a message, empty text is ignored, a
// guest goes to login, and blank text is refused. So a guest who typed spaces sees the login page
// and not the blank message.
void NVCommentDetailViewController::postCommentText(const std::string& text) {
  if (networkIsDown()) {
    toast(UIViewControllerKP_helper::kOfflineText);
    return;
  }
  if (text.empty()) return;
  // Checks both the stored user id and the page's copy; either one saying guest is enough to ask
  // for login.
  if (foundation::integerValue(Value(UserManager::userid())) <= 0 || _userid == "0") {
    isLogin();
    return;
  }
  if (isBlankString(text)) {
    keyboardHide();
    toast(CommentPlugInTabBarView::kBlankMessage);
    return;
  }
  replyCommentRequest(text);
}

// Sends the text after the word filter. The HUD is shown by hand, so both callbacks dismiss it
// before anything else.
void NVCommentDetailViewController::replyCommentRequest(const std::string& text) {
  ui::StatusHUD::show();
  const std::string content = FilterListMgr::shareInstance().GetFilterStrAndRes(text)->ResStr;
  MHXfrNetworkAPI::plazaWriteReplyByUserid(
      Value(_userid), Value(_cid), Value(content), Value("0"), Value(_commentid), Value("0"), Value("0"),
      requestURL("Plaza/PlazaComment", "plaza_write_reply"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          ui::StatusHUD::dismiss();
                          if (!MHXfrReply::isCodeZero(reply)) {
                            keyBoardDown();
                            UIViewControllerKP_helper::showCenterMessage(*this, foundation::stringValue(reply, "msg"), 1);
                            return;
                          }
                          toast("评论成功");
                          keyboardHide();
                          // Loads the list again from the start, so the rows, _startid and _endid
                          // are renewed together. isSend drops the old rows, which would otherwise
                          // appear twice; a list opened from the message center also restarts at
                          // "0".
                          getCommentReplyRequest(true, "0", "1", false);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          ui::StatusHUD::dismiss();
                          keyBoardDown();
                          toast("评论失败");
                        }),
      false);
}

// Praise is given once: either the server said so when the comment was loaded, or _isAddPraise
// remembers it from this visit. The second matters because _isPraised is not changed by a
// successful praise.
void NVCommentDetailViewController::praiseRequest(FL_Button& button) {
  if (_userid == "0") {
    isLogin();
    return;
  }
  if (_isAddPraise || _isPraised == "1") {
    keyBoardDown();
    toast("你已经表达过你的喜欢了๑乛◡乛๑");
    return;
  }
  // Held weakly, because the button may be gone by the time the answer comes; then just the
  // marking is skipped.
  std::weak_ptr<ui::View> weakButton = button.sharedView();
  MHXfrNetworkAPI::plazaCommentPraiseByUserid(
      Value(_userid), Value(_commentid), Value(_works_id), Value("0"), Value("0"),
      requestURL("Plaza/PlazaComment", "plaza_comment_praise"),
      foundation::guard(weak_from_this(),
                        [this, weakButton](Value& reply) {
                          keyBoardDown();
                          if (!MHXfrReply::isCodeZero(reply)) {
                            toast("点赞失败~");
                            return;
                          }
                          toast("点赞成功~");
                          // Tells the page that opened this one to count the praise too, except
                          // when it was opened from the message center.
                          if (!_isFromMessageCenter && addPraiseDataBlock) addPraiseDataBlock();
                          _isAddPraise = true;
                          // Counted here and not fetched: 7 becomes 8 in the header without
                          // another request.
                          ++_support;
                          if (auto praised = std::static_pointer_cast<ui::Button>(weakButton.lock())) praised->setSelected(true);
                          if (_commtView) _commtView->setPraiseCount(_support);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { toast("点赞失败~"); }), false);
}

// Acts on the tag createNavRightButton chose. Guests are sent to login for all three roles,
// looking at the work included.
void NVCommentDetailViewController::rightBtnClick() {
  if (foundation::integerValue(Value(_userid)) == 0) {
    isLogin();
    return;
  }
  if (_rightButton->tag() == kSeeWorkTag) {
    auto work = NVWorksDetailViewController::create();
    work->setWorks_id(_works_id);
    if (auto navigation = navigationController()) navigation->pushViewController(work, true);
    return;
  }
  // The alerts answer through clickedButtonAtIndex, which tells them apart by tag, so each gets
  // its tag before it is shown.
  auto delegate = std::weak_ptr<ui::AlertViewDelegate>(std::static_pointer_cast<ui::AlertViewDelegate>(self()));
  if (_rightButton->tag() == kDeleteTag) {
    auto alert = ui::AlertView::create("提示", "删除后不可恢复，是否删除该评论", delegate, std::string("取消"), {"删除"});
    alert->setTag(kDeleteTag);
    alert->show();
  } else {
    auto alert = ui::AlertView::create("举报原因选择", "", delegate, std::string("取消"), {"色情", "灌水", "广告", "其他"});
    alert->setTag(kReportTag);
    alert->show();
  }
}

void NVCommentDetailViewController::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  if (networkIsDown()) {
    toast(UIViewControllerKP_helper::kOfflineText);
    return;
  }
  // Index 0 is the cancel button, so the real choices begin at 1.
  if (index == 0) return;
  switch (alert.tag()) {
    case kDeleteTag:
      deleteComment(_commentid, true);
      break;
    case kReportTag:
      // Shifts past the cancel button: "色情" at index 1 is sent as reason 0 and "其他" at index 4 as
      // 3. Reordering the titles would change what the server is told.
      reportWork(index - 1);
      break;
    case kDeleteReplyTag:
      deleteComment(foundation::stringValue(alert.userInfo(), "commentid"), false);
      break;
    default:
      break;
  }
}

// Deletes the comment itself or one of its replies by the same request; isComment decides what
// happens afterwards. Nothing is removed before the server agrees.
void NVCommentDetailViewController::deleteComment(const std::string& commentid, bool isComment) {
  // Shared by both ways of failing: the server's words if there are any, otherwise a standard text
  // for a comment or a reply.
  auto refused = [this, isComment](const std::string& message) {
    toast(!message.empty() ? message : (isComment ? "删除评论失败" : "删除回复失败"));
  };
  MHXfrNetworkAPI::plazaDelCommentByUserid(
      Value(_userid), Value(commentid), Value("0"), Value("0"), requestURL("Plaza/PlazaComment", "plaza_del_comment"),
      foundation::guard(weak_from_this(),
                        [this, commentid, isComment, refused](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) {
                            // The server decides; a refusal keeps the row.
                            refused(foundation::stringValue(reply, "msg"));
                            return;
                          }
                          if (isComment) {
                            toast("删除评论成功");
                            // The opener hears of it before the page is popped, as there is
                            // nothing left to show here.
                            if (deleteDataBlock) deleteDataBlock();
                            if (auto navigation = navigationController()) navigation->popViewController(true);
                            return;
                          }
                          toast("删除回复成功");
                          if (deleteReplyBlock) deleteReplyBlock(commentid);
                          // Looked up by id now, because the rows may have moved while the request
                          // was under way. If a reload has already dropped the reply, there is no
                          // row to remove.
                          auto it = std::find_if(_dataArr.begin(), _dataArr.end(),
                                                 [&](const auto& r) { return r->rid == commentid; });
                          if (it == _dataArr.end()) return;
                          const long row = static_cast<long>(it - _dataArr.begin());
                          // The reply must leave _dataArr before the table removes the row, since
                          // the table takes its row count from there and the two have to agree.
                          _dataArr.erase(it);
                          _commentDetailTableView->deleteRowsAtIndexPaths({ui::IndexPath::forRow(row, 0)},
                                                                          ui::TableViewRowAnimation::left);
                        }),
      foundation::guard(weak_from_this(), [refused](const net::NetError&) { refused(""); }), false);
}

// reason counts from 0 in the order of the alert's titles. The answer changes nothing on the page
// but the toast.
void NVCommentDetailViewController::reportWork(long reason) {
  MHXfrNetworkAPI::reportPlazaWorkByUserid(
      Value(_userid), Value(_works_id), Value(std::to_string(reason)), Value("0"), Value("0"),
      requestURL("Plaza/PlazaWork", "report_plaza_work"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          toast(MHXfrReply::isCodeZero(reply) ? "举报成功，我们会尽快核实" : "举报失败");
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { toast("举报失败"); }), true);
}
