/*
 * Runs a comment thread: it asks for pages of replies, builds models from them, waits for their
 * text layout and then fills the table. _start and _end mark the loaded range: the first page sets
 * both, a later page moves _end and an earlier one moves _start. _replyCommentID is the target of
 * the next reply; opening and taps set it, and writeComment() reads it. An accepted send or a
 * deleted reply ends in toRequest(), which replaces the list with the first page. beginOpening()
 * has to come before any reply, since it sets the target and makes the bar.
 */
#include "app/Comments/KPComments/CommentReplyScreenBase.h"

#include "app/Comments/KPComments/CommentReplyPage.h"
#include "app/Comments/KPComments/CommentReplyTableView.h"
#include "app/Comments/KPComments/CommentThreadReplyTable.h"
#include "app/Comments/KPComments/KPCommentsDetailModel.h"
#include "app/Comments/TMComments/TMCommentsDetailHeader.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/FilterListMgr.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/CommentKit/CommentPlugInTabBarView.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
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

constexpr const char* kReplyScreenNoMoreText = "没有更多消息了";

// Code 0 with an empty list for "data": the comment has no replies.
bool isEmptyAnswer(const Value& reply) {
  // toRequest() accepts this form besides hasData(), so a comment without replies shows an empty
  // table and not a failure. Earlier and later pages make no such exception.
  const Value* data = foundation::find(reply, "data");
  return MHXfrReply::isCodeZero(reply) && data && data->is_array() && data->empty();
}

// An id that reads as 0 counts as logged out, in line with the "0" getUserid() gives without an
// id. Delete and report ask this; postCommentText() asks for the user model instead.
bool replyScreenIsLoggedOut() { return foundation::intValue(Value(UserManager::userid())) == 0; }

}  // namespace

CommentReplyScreenBase::~CommentReplyScreenBase() {
  // Covers a screen that goes while an alert is still up; in the usual case
  // willDismissWithButtonIndex() has ended the watch already.
  _prompt.removeTapBehind();
}

// Status 0 stands for no network. Opening and posting check it first and stop with a toast.
bool CommentReplyScreenBase::isOffline() const { return UIViewControllerKP_helper::getNetWorkStaus() == 0; }

std::string CommentReplyScreenBase::getUserid() {
  const std::string userid = UserManager::userid();
  return userid.empty() ? std::string("0") : userid;
}

// --- Opening and appearing ---

bool CommentReplyScreenBase::beginOpening() {
  if (isOffline()) {
    UIViewControllerKP_helper::showMessage(*this, kOfflineText);
    return false;
  }
  // Stays up for the first page: toRequest() takes it down once the replies have come.
  ui::StatusHUD::show();
  _isCommentLogin = 0;
  // Until the user taps a reply, whatever is typed answers the main comment.
  _replyCommentID = mainID();
  createCommentBar();
  return true;
}

void CommentReplyScreenBase::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // Undoes the hide in viewWillDisappear(). Before beginOpening() there is no bar and nothing
  // happens.
  if (auto bar = _inputBar.bar()) bar->setHidden(false);
  // The user id first, so a reply sent by the hand-off goes out as the new user.
  _userid = getUserid();
  // The flag falls back to 0 whether or not a user model is there, so the bar's text goes out at
  // most once per login and a later appearance does not send it again.
  if (_isCommentLogin == 2) {
    if (UserManager::sharedManager().userModel()) {
      _isCommentLogin = 1;
      if (auto bar = _inputBar.bar()) writeComment(bar->GetCommentStr());
    }
    _isCommentLogin = 0;
  }
}

void CommentReplyScreenBase::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  // The bar sits on a host view outside this screen, so it would stay visible over the next screen
  // if it were not hidden here.
  _inputBar.hide();
}

// --- Views ---

std::string CommentReplyScreenBase::openingPrompt() const {
  // The writer's name replaces %@: for a writer called Ann the prompt reads "  对 Ann 说：".
  return foundation::StringFormat::format("  对 %@ 说：", {mainUserName()});
}

std::string CommentReplyScreenBase::mainCommentPrompt() const {
  return foundation::StringFormat::format("  你对 %@ 说：", {mainUserName()});
}

void CommentReplyScreenBase::createCommentBar() {
  // The opening prompt counts only when the bar is made. Later prompts are set on the bar by the
  // two changeTextFiledTips methods.
  _inputBar.show(*this, openingPrompt(),
                 foundation::guard(weak_from_this(), [this](const std::string& text) { postCommentText(text); }));
}

std::shared_ptr<CommentReplyTableView> CommentReplyScreenBase::commentReplyTV() {
  if (_commentReplyTV) return _commentReplyTV;
  auto table = CommentThreadReplyTable::make("replyTable");
  // Stored before createTableHeaderView() runs, because that method returns early while
  // _commentReplyTV is null.
  _commentReplyTV = table;
  // Pulling down loads the page before _start, pulling up the page after _end. Both callbacks are
  // bound to a weak reference, so the table, which this screen owns, does not own the screen in
  // return.
  table->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { getPreReplyData(); })));
  table->setRefreshFooter(ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { getMoreReplyData(); })));

  table->avatarViewDidClick = foundation::guard(weak_from_this(), [this](const std::string& userID) {
    auto page = AppScreens::shared().personalHomePage(userID);
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
  });
  table->deleteBlock = foundation::guard(weak_from_this(), [this](const std::string& id) { deleteComment(id); });
  table->reportBlock = foundation::guard(weak_from_this(), [this](const std::string& id) { reportComment(id); });
  table->replyReply =
      foundation::guard(weak_from_this(), [this](const std::string& id) { changeTextFiledTipsByReplyComment(id); });

  createTableHeaderView();
  return table;
}

void CommentReplyScreenBase::createTableHeaderView() {
  // Comes before the table check, so the HUD goes even when there is no table to put a header on.
  ui::StatusHUD::dismiss();
  if (!_commentReplyTV) return;
  // Each call builds a new header and puts it on the table in place of the old one.
  auto header = TMCommentsDetailHeader::initWithFrame({}, TMCommentsDetailHeader::kStyleComic);
  const std::shared_ptr<TMCommentModel> model = headerModel();
  // Without a model the header gets the height of an empty text at the view's width, so the table
  // still has a header to tap.
  const double height = model ? TMCommentsDetailHeader::heightForCellMainStr(model->mainCommentStr(), model->maxWidth())
                              : TMCommentsDetailHeader::heightForCellMainStr("", view()->bounds().width());
  header->setFrame({0, 0, view()->bounds().width(), height});
  _commentReplyTV->setTableHeaderView(header);
  if (model) header->setDataModel(model);
  header->setDeleteBlock(foundation::guard(weak_from_this(), [this](const std::string& id) { deleteComment(id); }));
  header->setReportBlock(foundation::guard(weak_from_this(), [this](const std::string& id) { reportComment(id); }));
  // The id handed over is ignored: a tap on the header's comment button makes the main comment the
  // target, whose id comes from mainID().
  header->setCommentBlock(
      foundation::guard(weak_from_this(), [this](const std::string&) { changeTextFiledTipsTextByMainComment(); }));
  header->setPraiseBlock(
      foundation::guard(weak_from_this(), [this](const std::string& praised, const std::string& support) {
        if (_is_praiseBlock) _is_praiseBlock(praised, support);
      }));
  // A weak reference is enough, since the table holds the header; tableHeader() gives null once it
  // has been replaced and released.
  _tableHeader = header;
}

// --- Pages of replies ---

void CommentReplyScreenBase::buildReplyModels(const Value& items, std::function<void(Models)> ready) {
  Value entries;
  // entries and models come from the same items in the same order; entries go to the layout step
  // while the models wait in its callback.
  Models models = CommentReplyPage::models(items, mainUserName(), entries);
  SelectFaceString::asynAdvanceFacingCacheObject(
      entries, foundation::guard(weak_from_this(), [models = std::move(models), ready = std::move(ready)]() mutable {
        ready(std::move(models));
      }));
}

void CommentReplyScreenBase::stopBarEditing() {
  if (auto bar = _inputBar.bar()) bar->StopEdit();
}

void CommentReplyScreenBase::toRequest() {
  // By default this is start "0" and type "1", but a subclass may open the thread at another
  // place. Compare the other requests: later pages send _end with type "1", earlier pages _start
  // with type "0".
  const auto [start, type] = firstPageStartAndType();
  MHXfrNetworkAPI::getCommentReplyByUserid(
      Value("0"), Value(mainID()), Value(start), Value(type), Value("0"), Value("0"), std::string(),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList) &&
                              !isEmptyAnswer(reply)) {
                            firstPageFailed(MHXfrReply::message(reply));
                            return;
                          }
                          ui::StatusHUD::dismiss();
                          // An earlier try may have left the failure state from firstPageFailed(),
                          // so the content state is set again before the table goes in.
                          ReplyStates::showContent(*this);
                          const Value page = foundation::dictValue(reply, "data");
                          buildReplyModels(foundation::arrayValue(page, "data"), [this, page](Models models) {
                            // Must come before setDataArray(), which moves the models away and
                            // would leave the hook an empty list.
                            firstPageWillShow(models);
                            auto table = commentReplyTV();
                            view()->addSubview(table);
                            table->setDataArray(std::move(models));
                            // Both marks are replaced together with the list, so after a reload
                            // paging starts again from this page in both directions.
                            _end = foundation::stringValue(page, "end");
                            _start = foundation::stringValue(page, "start");
                            table->reloadData();
                            // Reads _end and the table's list, so it has to follow the lines that
                            // set them.
                            showEndOrMore();
                          });
                          // Stands outside the ready callback, so typing ends without depending on
                          // the text layout.
                          stopBarEditing();
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { firstPageFailed({}); }), false);
}

void CommentReplyScreenBase::firstPageFailed(const std::string& serverMessage) {
  // Replies shown stay under the words; with none the failure shows.
  if (_commentReplyTV && !_commentReplyTV->dataArray().empty()) {
    ui::StatusHUD::dismiss();
    if (auto header = _commentReplyTV->refreshHeader()) header->endRefreshing();
    UIViewControllerKP_helper::showMessage(*this, ReplyStates::failureWords(serverMessage));
    return;
  }
  stopBarEditing();
  ReplyStates::showFailure(*this, serverMessage, foundation::guard(weak_from_this(), [this] {
                             // toRequest() takes the HUD down but never puts it up, so the retry
                             // has to show it first.
                             ui::StatusHUD::show();
                             toRequest();
                           }));
}

void CommentReplyScreenBase::getMoreReplyData() {
  auto table = commentReplyTV();
  auto footer = table->refreshFooter();
  // A page that ended at 0 was the last: asking from 0 would fetch the first page again.
  if (MHXfrReply::isLastPage(_end)) {
    UIViewControllerKP_helper::showMessage(*this, kReplyScreenNoMoreText);
    if (footer) RefreshFooterEnd::showEnd(*footer, !table->dataArray().empty());
    return;
  }
  // Asks for what follows the loaded range: if the last page ended at "40", the request carries
  // start "40" and type "1".
  MHXfrNetworkAPI::getCommentReplyByUserid(
      Value("0"), Value(mainID()), Value(_end), Value("1"), Value("0"), Value("0"), std::string(),
      foundation::guard(weak_from_this(),
                        [this, table](Value& reply) {
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            laterPageFailed(MHXfrReply::message(reply));
                            return;
                          }
                          // A retry after laterPageFailed() may have brought this page, so the
                          // failure shown at the list's end is cleared before the footer takes its
                          // next state.
                          if (auto footer = table->refreshFooter()) RefreshFooterRetry::clearShownFailure(*footer);
                          const Value page = foundation::dictValue(reply, "data");
                          const Value& items = foundation::arrayValue(page, "data");
                          // An empty page closes the list at once and leaves _end as it was; there
                          // is nothing to lay out or append.
                          if (!items.empty()) {
                            buildReplyModels(items, [this, table, page](Models models) {
                              // A reference to the table's own array, so the insert changes what
                              // the table shows after reloadData(); no setDataArray() is needed.
                              auto& list = table->dataArray();
                              list.insert(list.end(), models.begin(), models.end());
                              table->reloadData();
                              if (auto footer = table->refreshFooter()) footer->endRefreshing();
                              // Moves only after the replies are in the list, so a page that fails
                              // leaves the mark alone and the next pull asks for the same page
                              // again. showEndOrMore() then reads the new value.
                              _end = foundation::stringValue(page, "end");
                              showEndOrMore();
                            });
                            return;
                          }
                          UIViewControllerKP_helper::showMessage(*this, kReplyScreenNoMoreText);
                          if (auto footer = table->refreshFooter()) {
                            RefreshFooterEnd::showEnd(*footer, !table->dataArray().empty());
                          }
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { laterPageFailed({}); }), false);
}

void CommentReplyScreenBase::showEndOrMore() {
  auto footer = _commentReplyTV ? _commentReplyTV->refreshFooter() : nullptr;
  if (!footer) return;
  // With _end at "0" the footer shows the end of the list, and is told whether there are replies
  // above it.
  if (MHXfrReply::isLastPage(_end)) {
    RefreshFooterEnd::showEnd(*footer, !_commentReplyTV->dataArray().empty());
  } else {
    // Needed after a reload too: an earlier list may have closed the footer, and the new one can
    // have more pages.
    RefreshFooterEnd::reopen(*footer);
  }
}

void CommentReplyScreenBase::getPreReplyData() {
  auto table = commentReplyTV();
  // The mirror of getMoreReplyData(): type "0" from _start asks for the replies before the loaded
  // range.
  MHXfrNetworkAPI::getCommentReplyByUserid(
      Value("0"), Value(mainID()), Value(_start), Value("0"), Value("0"), Value("0"), std::string(),
      foundation::guard(weak_from_this(),
                        [this, table](Value& reply) {
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            earlierPageFailed(MHXfrReply::message(reply));
                            return;
                          }
                          const Value page = foundation::dictValue(reply, "data");
                          // Here an "end" of 0 means that the top is reached. The list and _start
                          // stay as they are.
                          if (foundation::intValue(page, "end") == 0) {
                            UIViewControllerKP_helper::showMessage(*this, "已经到顶啦");
                            if (auto header = table->refreshHeader()) {
                              header->endRefreshing();
                              // Hidden for good: a hidden header no longer hears pulls.
                              header->setHidden(true);
                            }
                            return;
                          }
                          UIViewControllerKP_helper::showMessage(*this, "加载数据成功");
                          buildReplyModels(foundation::arrayValue(page, "data"), [this, table, page](Models models) {
                            // Only _start moves; the later end of the range is unchanged, so _end
                            // and the footer are left alone.
                            _start = foundation::stringValue(page, "start");
                            Models merged = std::move(models);
                            const Models& current = table->dataArray();
                            // Earlier replies go in front: a page of A, B merged with a table
                            // holding C, D gives A, B, C, D.
                            merged.insert(merged.end(), current.begin(), current.end());
                            // The hook sees the full list while it is still here; the next line
                            // moves it into the table.
                            earlierPageMerged(merged);
                            table->setDataArray(std::move(merged));
                            table->reloadData();
                            if (auto header = table->refreshHeader()) header->endRefreshing();
                          });
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { earlierPageFailed({}); }), false);
}

void CommentReplyScreenBase::laterPageFailed(const std::string& serverMessage) {
  UIViewControllerKP_helper::showMessage(*this, ReplyStates::failureWords(serverMessage));
  // Besides the toast the list's end shows the failure. _end has not moved, so another try asks
  // for the same page.
  if (_commentReplyTV) ReplyStates::showPageFailure(*_commentReplyTV, serverMessage);
}

void CommentReplyScreenBase::earlierPageFailed(const std::string& serverMessage) {
  UIViewControllerKP_helper::showMessage(*this, ReplyStates::failureWords(serverMessage));
  if (_commentReplyTV) {
    // The toast alone would leave the pull-down header refreshing, so it is ended here as well.
    if (auto header = _commentReplyTV->refreshHeader()) header->endRefreshing();
  }
}

// --- Replying ---

void CommentReplyScreenBase::changeTextFiledTipsTextByMainComment() {
  // Target and prompt change together, so the bar names the person who will be answered. This also
  // takes back an earlier choice of a reply.
  _replyCommentID = mainID();
  if (auto bar = _inputBar.bar()) bar->SetPlaceHolderText(mainCommentPrompt());
}

void CommentReplyScreenBase::changeTextFiledTipsByReplyComment(const std::string& replyID) {
  if (!_commentReplyTV) return;
  // Looks the reply up among the loaded ones to get its writer's name. An id that is not in the
  // table changes neither prompt nor target.
  for (const auto& model : _commentReplyTV->dataArray()) {
    if (model->ID != replyID) continue;
    if (auto bar = _inputBar.bar()) {
      bar->SetPlaceHolderText(foundation::StringFormat::format("  你对 %@ 说：", {model->username}));
    }
    // Set even when the bar is gone, since writeComment() reads the target from here and not from
    // the bar.
    _replyCommentID = replyID;
    return;
  }
}

void CommentReplyScreenBase::pleaseToLogin() {
  if (auto navigation = navigationController()) {
    navigation->pushViewController(AppScreens::shared().login(), true);
  }
}

void CommentReplyScreenBase::postCommentText(const std::string& text) {
  if (isOffline()) {
    UIViewControllerKP_helper::showMessage(*this, kOfflineText);
    return;
  }
  // Checked before the login, so an empty text never opens the login screen.
  if (text.empty()) return;
  if (!UserManager::sharedManager().userModel()) {
    // The text is not stored here: it stays in the bar, and viewWillAppear() reads it from there
    // when the login screen has set the flag to 2.
    pleaseToLogin();
    return;
  }
  writeComment(text);
}

void CommentReplyScreenBase::writeComment(const std::string& text) {
  // The filtered text is what goes to the server; the bar's own text is not changed by this.
  const std::string filtered = FilterListMgr::shareInstance().GetFilterStrAndRes(text)->ResStr;
  // Sends both the comment answered and the thread's main comment. With main comment 100,
  // answering reply 105 sends 105 and 100, while answering the main comment sends 100 twice. The
  // user id is the one viewWillAppear() last read.
  MHXfrNetworkAPI::writeReplyByUserid(
      Value(_userid), Value(_replyCommentID), Value(filtered), Value("0"), Value(mainID()), Value("0"),
      Value("0"), Value("0"), std::string(),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // _rfBackBlock belongs to another owner and might drop the last
                          // reference to the screen; this keeps it alive until the callback
                          // returns.
                          auto protector = shared_from_this();
                          if (foundation::hasKey(reply, "msg")) {
                            const std::string message = foundation::stringValue(reply, "msg");
                            // The server's words are shown for accepted and refused sends alike,
                            // half a second later. The callback is guarded because the screen may
                            // be gone by then.
                            foundation::dispatch::after(0.5, foundation::guard(weak_from_this(), [this, message] {
                              UIViewControllerKP_helper::showMessage(*this, message);
                            }));
                          }
                          if (MHXfrReply::isCodeZero(reply)) {
                            stopBarEditing();
                            // The owner hears first, then the subclass, and the reload comes last,
                            // so both act while the old list is still in the table.
                            if (_rfBackBlock) _rfBackBlock();
                            replySent();
                            toRequest();
                          }
                          AppScreens::shared().askForPraiseAfterComment(sharedController());
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { replySendFailed(); }), false);
}

void CommentReplyScreenBase::replySendFailed() {
  stopBarEditing();
  UIViewControllerKP_helper::showMessage(*this, "评论失败");
}

// --- Delete and report ---

void CommentReplyScreenBase::reportComment(const std::string& commentID) {
  if (replyScreenIsLoggedOut()) {
    pleaseToLogin();
    return;
  }
  // The comment id travels with the prompt and returns through clickedButtonAtIndex(), where the
  // report request starts. Nothing is sent yet.
  _prompt.showReport(std::static_pointer_cast<CommentReplyScreenBase>(sharedController()),
                     Value{{"commentid", commentID}});
}

void CommentReplyScreenBase::deleteComment(const std::string& commentID) {
  if (replyScreenIsLoggedOut()) {
    // The delete is not remembered across the login: afterwards the user has to ask for it again.
    pleaseToLogin();
    return;
  }
  _prompt.showDelete(std::static_pointer_cast<CommentReplyScreenBase>(sharedController()),
                     Value{{"commentid", commentID}});
}

void CommentReplyScreenBase::willDismissWithButtonIndex(ui::AlertView&, long) {
  // Any dismissal ends the tap-behind watch.
  _prompt.removeTapBehind();
}

void CommentReplyScreenBase::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex) {
  // The prompt works out from the alert and the button what was chosen, and hands back the comment
  // id it was shown with.
  _prompt.answer(
      alertView, buttonIndex, [this](const std::string& commentID) { deleteCommentWithCommentID(commentID); },
      [this](const std::string& commentID, const std::string& type) {
        reportCommentWithCommentIDAndReportType(commentID, type);
      });
}

void CommentReplyScreenBase::deleteCommentWithCommentID(const std::string& commentID) {
  ui::StatusHUD::show();
  MHXfrNetworkAPI::delCommentByUserid(
      Value(UserManager::userid()), Value(commentID), Value("0"), Value("0"), std::string(),
      foundation::guard(weak_from_this(),
                        [this, commentID](Value& reply) {
                          // The pop below can release the screen while this callback still uses
                          // it, so it is held until the end.
                          auto protector = shared_from_this();
                          ui::StatusHUD::dismiss();
                          // Only an agreed delete counts: a refusal keeps everything and says why.
                          if (!MHXfrReply::isCodeZero(reply)) {
                            const std::string message = foundation::stringValue(reply, "msg");
                            UIViewControllerKP_helper::showMessage(*this, message.empty() ? "删除失败" : message);
                            return;
                          }
                          // Runs before the pop or the reload, so a subclass can still use the
                          // table as it was before the delete.
                          deleteAgreed(commentID);
                          const Value* deleted = foundation::find(foundation::dictValue(reply, "data"), "reply");
                          // A "reply" of 0 means the main comment itself was deleted, so the
                          // screen has nothing left to show and closes. With 57, or with no or a
                          // null "reply", a single reply was deleted and the list reloads.
                          if (deleted && !deleted->is_null() && foundation::intValue(*deleted) == 0) {
                            if (_rfBackBlock) _rfBackBlock();
                            // The toast goes on the screen that comes back, so it outlasts the pop.
                            std::shared_ptr<ui::ViewController> shown = sharedController();
                            if (auto navigation = navigationController()) {
                              navigation->popViewController(true);
                              // Asked after the pop, so this is the screen underneath and not the
                              // one leaving.
                              if (auto below = navigation->topViewController()) shown = below;
                            }
                            UIViewControllerKP_helper::showMessage(*shown, "删除评论成功");
                            return;
                          }
                          UIViewControllerKP_helper::showMessage(*this, "删除回复成功");
                          // The owner is told before the reload, as after a sent reply.
                          if (_rfBackBlock) _rfBackBlock();
                          toRequest();
                        }),
      foundation::guard(weak_from_this(), [](const net::NetError&) { ui::StatusHUD::dismiss(); }), false);
}

void CommentReplyScreenBase::reportCommentWithCommentIDAndReportType(const std::string& commentID,
                                                                     const std::string& type) {
  ui::StatusHUD::show();
  // The type is the one picked in the report alert. A report changes nothing in the thread, so the
  // list is not reloaded and _rfBackBlock is not called.
  MHXfrNetworkAPI::reportCommentByUserid(
      Value(UserManager::userid()), Value(type), Value(commentID), Value("0"), Value("0"), std::string(),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          ui::StatusHUD::dismiss();
                          if (MHXfrReply::isCodeZero(reply)) {
                            UIViewControllerKP_helper::showMessage(*this, "举报成功，我们会尽快核实");
                          }
                        }),
      foundation::guard(weak_from_this(), [](const net::NetError&) { ui::StatusHUD::dismiss(); }), false);
}

void CommentReplyScreenBase::imageViewDidClick(ui::GestureRecognizer& recognizer) {
  auto tapped = recognizer.view();
  if (!tapped) return;
  // The user id comes from the tapped view itself, so whoever attaches the recognizer must put
  // "userid" into that view's userInfo.
  auto page = AppScreens::shared().personalHomePage(foundation::stringValue(tapped->userInfo(), "userid"));
  if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}
