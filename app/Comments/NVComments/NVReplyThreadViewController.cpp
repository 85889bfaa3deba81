/*
 * Loads the replies of one comment thread page by page and sends replies, reports and deletes for
 * it. Each accepted page takes the same path: the request's handler checks the reply, parsePage
 * turns it into records and layouts, SelectFaceString prepares the layouts, and only its callback
 * changes the list and the paging positions. _start and _end mark the two edges of the rows shown.
 * _replyCommentID is the target of the next reply; a tap on the main comment or on a row sets it
 * before writeComment reads it. A sent reply or a deleted one ends in toRequest, which replaces
 * the whole list.
 */
#include "app/Comments/NVComments/NVReplyThreadViewController.h"

#include <algorithm>

#include "app/Comments/KPComments/CommentReplyPage.h"
#include "app/Comments/KPComments/CommentReplyTableView.h"
#include "app/Comments/KPComments/CommentThreadReplyTable.h"
#include "app/Comments/KPComments/KPCommentsDetailModel.h"
#include "app/Comments/TMComments/TMCommentsDetailHeader.h"
#include "app/General/Categorys/OfflineToastFailure.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/General/Utility/FilterListMgr.h"
#include "app/General/Utility/FilterRes.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/CommentKit/CommentPlugInTabBarView.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/net/NetError.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

using foundation::Value;

namespace {

// A paging position as the server sent it, in its text form.
std::string nvThreadPosition(const Value& data, std::string_view key) {
  const Value* position = foundation::find(data, key);
  // A missing key and a null value both come back as an empty string, so callers have no pointer
  // to test.
  return position == nullptr || position->is_null() ? std::string() : foundation::stringValue(*position);
}

// Compares by number, not by text. The report and delete entries also use it on the user id, where
// 0 sends the user to the login screen.
bool nvThreadPositionIsZero(const std::string& position) { return foundation::integerValue(Value(position)) == 0; }

}  // namespace

NVReplyThreadViewController::~NVReplyThreadViewController() {
  // Covers a screen destroyed while a prompt is still up; a prompt that closes in the usual way is
  // handled in willDismissWithButtonIndex.
  _prompt.removeTapBehind();
}

std::shared_ptr<NVReplyThreadViewController> NVReplyThreadViewController::self() {
  // The cast has no runtime check; it holds because the shared pointer is to this same object.
  return std::static_pointer_cast<NVReplyThreadViewController>(sharedController());
}

bool NVReplyThreadViewController::networkIsDown() const { return UIViewControllerKP_helper::getNetWorkStaus() == 0; }

// --- Opening ---

bool NVReplyThreadViewController::openScreen() {
  // The title is set before the network test, so an offline screen has it too.
  setATitleView("评论详情");
  if (networkIsDown()) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return false;
  }
  // Goes up only on the online path. It comes down when the list header is built or in loadFailed,
  // so an opening has to reach one of the two.
  ui::StatusHUD::show();
  return true;
}

void NVReplyThreadViewController::createCommentBar() {
  // Until the main comment is known the bar keeps its own prompt.
  _inputBar.show(*this, openingPlaceholder(),
                 foundation::guard(weak_from_this(), [this](const std::string& text) { postCommentText(text); }));
}

// Calling this builds the list if there is none. Code that must not create one, such as the
// failure and stop methods, uses replyList() and tests for null.
std::shared_ptr<CommentReplyTableView> NVReplyThreadViewController::commentReplyTV() {
  if (_commentReplyTV) return _commentReplyTV;
  auto list = CommentThreadReplyTable::make("nvReplyList");
  auto footer = ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { getMoreReplyData(); }));
  list->setRefreshFooter(footer);
  list->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { getPreReplyData(); })));
  // The footer stays hidden until the first page has set _end, as there is no later position to
  // ask from before that.
  footer->setFooterHidden(true);

  list->avatarViewDidClick = foundation::guard(weak_from_this(), [this](const std::string& userID) {
    auto home = AppScreens::shared().personalHomePage(userID);
    if (auto navigation = navigationController()) navigation->pushViewController(home, true);
  });
  list->deleteBlock = foundation::guard(weak_from_this(), [this](const std::string& id) { deleteComment(id); });
  list->reportBlock = foundation::guard(weak_from_this(), [this](const std::string& id) { reportComment(id); });
  list->replyReply =
      foundation::guard(weak_from_this(), [this](const std::string& id) { changeTextFiledTipsByReplyComment(id); });
  // Stored before the header is built, so a subclass's headerModel() that asks for the list gets
  // this one instead of starting a second build.
  _commentReplyTV = list;
  createTableHeaderView(*list);
  return list;
}

void NVReplyThreadViewController::createTableHeaderView(CommentReplyTableView& list) {
  ui::StatusHUD::dismiss();
  const auto model = headerModel();
  auto header = TMCommentsDetailHeader::initWithFrame({}, TMCommentsDetailHeader::kStyleNovel);
  // Without a model the header gets height 0 and no data, but it is still attached and its blocks
  // are still set.
  const double height = model ? TMCommentsDetailHeader::heightForCellMainStr(model->mainCommentStr(), model->maxWidth())
                              : 0;
  header->setFrame({0, 0, view()->bounds().width(), height});
  list.setTableHeaderView(header);
  if (model) header->setDataModel(model);
  header->setDeleteBlock(foundation::guard(weak_from_this(), [this](const std::string& id) { deleteComment(id); }));
  header->setReportBlock(foundation::guard(weak_from_this(), [this](const std::string& id) { reportComment(id); }));
  // The id passed in is dropped: a tap here means the main comment, whose id comes from
  // threadID().
  header->setCommentBlock(
      foundation::guard(weak_from_this(), [this](const std::string&) { changeTextFiledTipsTextByMainComment(); }));
  header->setPraiseBlock(
      foundation::guard(weak_from_this(), [this](const std::string& isPraise, const std::string& support) {
        // Calling an empty std::function throws, hence the test; rfBackBlock is tested in the same
        // way.
        if (is_praiseBlock) is_praiseBlock(isPraise, support);
      }));
  // _header is a weak pointer, so mainHeader() gives null once nothing else holds the header.
  _header = header;
}

void NVReplyThreadViewController::addListToView() {
  auto list = commentReplyTV();
  // Each accepted first page comes through here, including reloads after a send or a delete; the
  // test keeps the list from being added twice.
  if (list->superview() != view()) view()->addSubview(list);
}

void NVReplyThreadViewController::replaceRecords(Records records) { commentReplyTV()->setDataArray(std::move(records)); }

// --- Lifecycle ---

void NVReplyThreadViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  prepareToAppear();
  // Read again on each appearance, so after a return from the login screen writeComment sends the
  // id of the new user.
  _userid = UserManager::userid();
  // Shows the bar again after viewWillDisappear hid it for another screen.
  if (auto bar = plugInTabBar()) bar->setHidden(false);
}

void NVReplyThreadViewController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  // The bar lies over the window and not inside this view, so it would stay on top of the next
  // screen.
  _inputBar.hide();
}

// --- Replies ---

NVReplyThreadViewController::Records NVReplyThreadViewController::parsePage(const Value& items,
                                                                            Value& layouts) const {
  // layouts is an output: it receives what SelectFaceString has to prepare before these records go
  // into the list.
  return CommentReplyPage::models(items, threadUserName(), layouts);
}

// Asks from the subclass's opening position, not from _start, so a reload goes back to the opening
// page however far the user has paged. Network errors reach loadFailed without a message, refused
// replies with the server's own.
void NVReplyThreadViewController::toRequest() {
  NVXfrNetworkAPI::getCommentReplyById(
      Value(threadID()), Value("0"), Value(firstPageStart()), Value(firstPageType()), Value("0"), Value("0"),
      foundation::guard(weak_from_this(), [this](Value& reply) { handleFirstPage(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { loadFailed(); }), false);
}

void NVReplyThreadViewController::loadFailed(const std::string& serverMessage, std::function<void()> retry) {
  // The HUD of the opening waits for the list; without a list it would stay.
  ui::StatusHUD::dismiss();
  if (auto bar = plugInTabBar()) bar->StopEdit();
  // Replies shown stay after a failed refresh; with none the failure shows.
  if (_commentReplyTV && !_commentReplyTV->dataArray().empty()) {
    // Ends the refresh but leaves the header visible, so the user can pull again.
    stopHeader(false);
    UIViewControllerKP_helper::showMessage(*this, ReplyStates::failureWords(serverMessage));
    return;
  }
  // The lambda holds a plain this; the guard in the next statement ties it, or a retry passed in
  // by a subclass, to the life of the screen.
  if (!retry) retry = [this] { toRequest(); };
  ReplyStates::showFailure(*this, serverMessage, foundation::guard(weak_from_this(), std::move(retry)));
}

void NVReplyThreadViewController::handleFirstPage(const Value& reply) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
    loadFailed(MHXfrReply::message(reply));
    return;
  }
  ReplyStates::showContent(*this);
  const Value* data = foundation::find(reply, "data");
  if (data && data->is_object()) {
    Value layouts;
    Records records = parsePage(foundation::arrayValue(*data, "data"), layouts);
    // Comes before the layouts are prepared. Building the list also dismisses the HUD, so the main
    // comment can show while the replies are still in work.
    addListToView();
    const std::string start = nvThreadPosition(*data, "start");
    const std::string end = nvThreadPosition(*data, "end");
    // Records and both positions are stored in one callback, so _start and _end keep describing
    // the rows in the list. The lambda is mutable because a captured value is const otherwise, and
    // the move would turn into a copy.
    SelectFaceString::asynAdvanceFacingCacheObject(
        layouts, foundation::guard(weak_from_this(), [this, records = std::move(records), start, end]() mutable {
          replaceRecords(std::move(records));
          _end = end;
          _start = start;
          repliesPlaced();
          commentReplyTV()->reloadData();
          // A first page may open below the top: earlier pages can be asked again.
          if (auto header = commentReplyTV()->refreshHeader()) header->setHidden(false);
          if (auto footer = commentReplyTV()->refreshFooter()) {
            // A first page that ends at 0 is the last one.
            if (nvThreadPositionIsZero(end)) {
              RefreshFooterEnd::showEnd(*footer, !commentReplyTV()->dataArray().empty());
            } else {
              RefreshFooterEnd::reopen(*footer);
            }
          }
        }));
  } else {
    addListToView();
    replaceRecords({});
    repliesPlaced();
    commentReplyTV()->reloadData();
  }
  if (auto bar = plugInTabBar()) bar->StopEdit();
}

void NVReplyThreadViewController::getMoreReplyData() {
  // An "end" of 0 means the last page came: asking from 0 would add the
  // first page again.
  if (nvThreadPositionIsZero(_end)) {
    UIViewControllerKP_helper::showMessage(*this, kNoMoreText);
    stopFooter(true);
    return;
  }
  // Type "1" asks for the page after _end. With _end at "40" the request starts from 40; if the
  // reply carries "60", the next pull asks from 60, and a "0" closes the footer.
  NVXfrNetworkAPI::getCommentReplyById(
      Value(threadID()), Value("0"), Value(_end), Value("1"), Value("0"), Value("0"),
      foundation::guard(weak_from_this(), [this](Value& reply) { handleLaterPage(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { laterPageFailed({}); }), false);
}

void NVReplyThreadViewController::laterPageFailed(const std::string& serverMessage) {
  UIViewControllerKP_helper::showMessage(*this, ReplyStates::failureWords(serverMessage));
  // Uses replyList() so that a failure does not build a list. _end is unchanged, so a retry asks
  // for the same page.
  if (auto list = replyList()) ReplyStates::showPageFailure(*list, serverMessage);
}

void NVReplyThreadViewController::handleLaterPage(const Value& reply) {
  // The code below dereferences data without a null test and relies on this check.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
    laterPageFailed(MHXfrReply::message(reply));
    return;
  }
  const Value* data = foundation::find(reply, "data");
  if (auto list = replyList(); list && list->refreshFooter()) RefreshFooterRetry::clearShownFailure(*list->refreshFooter());
  Value layouts;
  Records records = parsePage(foundation::arrayValue(*data, "data"), layouts);
  const std::string end = nvThreadPosition(*data, "end");
  SelectFaceString::asynAdvanceFacingCacheObject(
      layouts, foundation::guard(weak_from_this(), [this, records = std::move(records), end] {
        auto list = commentReplyTV();
        // Rows are appended just as they come, without a search for duplicates; the positions are
        // what keeps pages apart.
        list->dataArray().insert(list->dataArray().end(), records.begin(), records.end());
        list->reloadData();
        // Moved only after the rows are in the list, so that the next request continues from the
        // last row shown.
        _end = end;
        stopFooter(nvThreadPositionIsZero(end));
      }));
}

void NVReplyThreadViewController::getPreReplyData() {
  // Type "0" asks for the page before _start. A network error only ends the refresh: the rows and
  // _start stay as they are, so the same pull can be repeated.
  NVXfrNetworkAPI::getCommentReplyById(
      Value(threadID()), Value("0"), Value(_start), Value("0"), Value("0"), Value("0"),
      foundation::guard(weak_from_this(), [this](Value& reply) { handleEarlierPage(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { stopHeader(false); }), false);
}

void NVReplyThreadViewController::handleEarlierPage(const Value& reply) {
  stopHeader(false);
  // A refused reply stops here, with the rows and _start untouched.
  if (!MHXfrReply::isCodeZero(reply)) return;
  const Value* data = foundation::find(reply, "data");
  // In this direction too it is "end" that tells: 0, or no data object, means the top is reached.
  // The header is then hidden, which stops further pulls until a first page shows it again.
  if (!data || !data->is_object() || nvThreadPositionIsZero(nvThreadPosition(*data, "end"))) {
    UIViewControllerKP_helper::showMessage(*this, kTopText);
    stopHeader(true);
    return;
  }
  UIViewControllerKP_helper::showMessage(*this, kEarlierLoadedText);
  Value layouts;
  Records records = parsePage(foundation::arrayValue(*data, "data"), layouts);
  const std::string start = nvThreadPosition(*data, "start");
  SelectFaceString::asynAdvanceFacingCacheObject(
      layouts, foundation::guard(weak_from_this(), [this, records = std::move(records), start]() mutable {
        // Only _start moves, since the bottom edge of the list has not changed.
        _start = start;
        auto list = commentReplyTV();
        // The shown rows go behind the new ones: a page [a, b] before shown rows [c, d] gives [a,
        // b, c, d], which then replaces the list's array.
        records.insert(records.end(), list->dataArray().begin(), list->dataArray().end());
        replaceRecords(std::move(records));
        repliesPlaced();
        list->reloadData();
        stopHeader(false);
      }));
}

void NVReplyThreadViewController::stopFooter(bool noMore) {
  auto list = replyList();
  auto footer = list ? list->refreshFooter() : nullptr;
  // With no list or no footer this does nothing, so callers need no test of their own. stopHeader
  // follows the same rule.
  if (!footer) return;
  if (!noMore) {
    footer->endRefreshing();
    return;
  }
  RefreshFooterEnd::showEnd(*footer, !list->dataArray().empty());
}

void NVReplyThreadViewController::stopHeader(bool hide) {
  auto list = replyList();
  auto header = list ? list->refreshHeader() : nullptr;
  if (!header) return;
  // Ended before hiding, so that the header is idle when a first page shows it again.
  header->endRefreshing();
  if (hide) header->setHidden(true);
}

// --- Answering ---

void NVReplyThreadViewController::changeTextFiledTipsTextByMainComment() {
  _replyCommentID = threadID();
  if (auto bar = plugInTabBar()) bar->SetPlaceHolderText(mainCommentPlaceholder());
}

void NVReplyThreadViewController::changeTextFiledTipsByReplyComment(const std::string& replyID) {
  auto list = replyList();
  if (!list) return;
  const auto& records = list->dataArray();
  const auto found =
      std::find_if(records.begin(), records.end(), [&](const auto& record) { return record->ID == replyID; });
  // An id that is no longer in the list leaves both the prompt and the previous target as they
  // were.
  if (found == records.end()) return;
  if (auto bar = plugInTabBar()) {
    // A username of "abc" gives "  你对 abc 说：".
    bar->SetPlaceHolderText(foundation::StringFormat::format("  你对 %@ 说：", {(*found)->username}));
  }
  // Set even when there is no bar, because writeComment reads this field and not the prompt text.
  _replyCommentID = (*found)->ID;
}

void NVReplyThreadViewController::postCommentText(const std::string& text) {
  // The order decides what the user sees: offline gives the toast even for empty text, and empty
  // text is dropped before the login screen can open.
  if (networkIsDown()) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  if (text.empty()) return;
  if (UserManager::sharedManager().userModel()) {
    writeComment(text);
  } else {
    // Nothing is queued for after the login; the text has to be sent again from the bar.
    pushLogin();
  }
}

void NVReplyThreadViewController::writeComment(const std::string& text) {
  // Nothing to answer until the main comment is known.
  if (threadID().empty() || _replyCommentID.empty()) return;
  const auto filtered = FilterListMgr::shareInstance().GetFilterStrAndRes(text);
  // Without a filter result the text goes out as typed.
  const std::string content = filtered ? filtered->ResStr : text;
  // Target and thread are sent separately. Answering reply 7 in thread 3 sends 7 as the target and
  // 3 as the thread; answering the main comment sends 3 in both places.
  NVXfrNetworkAPI::writeReplyByUserid(
      Value(_userid), Value(_replyCommentID), Value(content), Value("0"), Value(threadID()), Value("0"), Value("0"),
      foundation::guard(weak_from_this(), [this](Value& reply) { handleWriteReply(reply); }),
      OfflineToastFailure::on(*this),
      false);
}

void NVReplyThreadViewController::handleWriteReply(const Value& reply) {
  // Runs before the code is tested, so the server's message is shown for refused replies as well.
  showReplyMessage(reply);
  if (MHXfrReply::isCodeZero(reply)) {
    if (auto bar = plugInTabBar()) bar->StopEdit();
    if (rfBackBlock) rfBackBlock();
    // Must come before toRequest, which asks the subclass for the opening position; a subclass can
    // still change it here.
    replySent();
    toRequest();
  }
  AppScreens::shared().askForPraiseAfterComment(sharedController());
}

void NVReplyThreadViewController::showReplyMessage(const Value& reply) {
  const std::string message = foundation::stringValue(reply, "msg");
  if (message.empty()) return;
  // The toast comes 0.5 seconds later; the guard covers a screen that has been closed in the
  // meantime.
  foundation::dispatch::after(kMessageDelay, foundation::guard(weak_from_this(), [this, message] {
                                UIViewControllerKP_helper::showMessage(*this, message);
                              }));
}

void NVReplyThreadViewController::pushLogin() {
  if (auto navigation = navigationController()) {
    navigation->pushViewController(AppScreens::shared().login(), true);
  }
}

// --- Report and delete ---

void NVReplyThreadViewController::reportComment(const std::string& commentID) {
  if (nvThreadPositionIsZero(UserManager::userid())) {
    pushLogin();
    return;
  }
  // The comment id travels with the prompt and comes back through _prompt.answer, so this class
  // keeps no field for the comment being reported or deleted.
  _prompt.showReport(self(), Value{{"commentid", commentID}});
}

void NVReplyThreadViewController::deleteComment(const std::string& commentID) {
  if (nvThreadPositionIsZero(UserManager::userid())) {
    pushLogin();
    return;
  }
  _prompt.showDelete(self(), Value{{"commentid", commentID}});
}

void NVReplyThreadViewController::willDismissWithButtonIndex(ui::AlertView&, long) {
  // The recogniser goes with the prompt, however it closes.
  _prompt.removeTapBehind();
}

void NVReplyThreadViewController::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  _prompt.answer(
      alert, index, [this](const std::string& commentID) { deleteCommentWithCommentID(commentID); },
      [this](const std::string& commentID, const std::string& type) {
        reportCommentWithCommentIDAndReportType(commentID, type);
      });
}

void NVReplyThreadViewController::reportCommentWithCommentIDAndReportType(const std::string& commentID,
                                                                          const std::string& type) {
  ui::StatusHUD::show();
  NVXfrNetworkAPI::reportCommentByUserid(
      Value(UserManager::userid()), Value(type), Value(commentID), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          ui::StatusHUD::dismiss();
                          if (MHXfrReply::isCodeZero(reply)) {
                            UIViewControllerKP_helper::showMessage(*this, "举报成功，我们会尽快核实");
                          }
                        }),
      [](const net::NetError&) { ui::StatusHUD::dismiss(); }, false);
}

void NVReplyThreadViewController::deleteCommentWithCommentID(const std::string& commentID) {
  ui::StatusHUD::show();
  NVXfrNetworkAPI::delCommentByUserid(
      Value(UserManager::userid()), Value(commentID), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this, commentID](Value& reply) { handleDeleteReply(commentID, reply); }),
      [](const net::NetError&) { ui::StatusHUD::dismiss(); }, false);
}

void NVReplyThreadViewController::handleDeleteReply(const std::string& commentID, const Value& reply) {
  ui::StatusHUD::dismiss();
  if (!MHXfrReply::isCodeZero(reply)) return;
  // Keeps the screen alive to the end of this method: the callbacks and the pop below may release
  // the last other reference. It is also the fallback for the toast.
  auto protector = sharedController();
  // Runs for a deleted main comment and a deleted reply alike, before the two cases part.
  commentDeleted(commentID);
  // The "reply" number in the answer tells the cases apart: 0 closes the screen, while 5, for
  // example, keeps it open and reloads the replies.
  if (foundation::integerValue(foundation::dictValue(reply, "data"), "reply") == 0) {
    // The main comment is gone, and with it this screen: the toast shows on
    // the screen below.
    if (rfBackBlock) rfBackBlock();
    // Fetched before the pop, since a popped screen may no longer have a navigation controller.
    // After the pop its top screen is the one below.
    auto navigation = navigationController();
    if (navigation) navigation->popViewController(true);
    std::shared_ptr<ui::ViewController> below = navigation ? navigation->topViewController() : nullptr;
    UIViewControllerKP_helper::showMessage(below ? *below : *protector, "删除评论成功");
    return;
  }
  UIViewControllerKP_helper::showMessage(*this, "删除回复成功");
  if (rfBackBlock) rfBackBlock();
  // The deleted row is not taken out locally; the fresh first page replaces the list without it.
  toRequest();
}
