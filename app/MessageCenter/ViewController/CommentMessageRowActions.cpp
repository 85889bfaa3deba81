// The reply bar and the row actions of the comment messages screen:
// answering a reply, deleting the user's own comments and replies, reporting
// those of others.
#include <algorithm>

#include "app/General/User/UserManager.h"
#include "app/MessageCenter/Model/MessageCommentModel.h"
#include "app/MessageCenter/Model/MessageCommentReplyModel.h"
#include "app/MessageCenter/ViewController/CommentMessageViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/CommentKit/CommentPlugInTabBarView.h"
#include "app/Shared/CommentKit/KPComments/CommentInputBarHost.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetError.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

using foundation::Value;

namespace {

// Written into a delete alert's userInfo and compared again in sendDelete, to know which list and
// table the row came from.
constexpr const char* kActionRepliesList = "replies";
constexpr const char* kActionMyCommentsList = "myComments";
const Value kActionZero("0");

// A user id of "0" counts as not logged in, since the number has to be above zero.
bool actionsLoggedIn() { return foundation::integerValue(Value(UserManager::userid())) > 0; }

}  // namespace

void CommentMessageViewController::createCommentBar() {
  // The bar is built once. The member is weak and the host view owns the bar, so a later call
  // finds it there and only hides it again.
  if (!_plugInTabBar.lock()) {
    auto bar = BaseView::getInstance<CommentPlugInTabBarView>();
    bar->setIsMessageCenter(true);
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    bar->setFrame({0, screen.height() - kReplyBarHeight, screen.width(), kReplyBarHeight});
    bar->setMaxLenth(120);
    bar->SetPlaceHolderText("");
    bar->SetMsgCenterParam();
    // The bar gets a weak reference to the screen, so the two do not keep each other alive.
    bar->setGoToCommentButtonBlock(
        foundation::guard(weak_from_this(), [this](const std::string& text) { postCommentText(text); }));
    bar->setAccessibilityIdentifier("commentMessage.replyBar");
    // The host view is chosen outside this class, which is why the destructor removes the bar by
    // hand.
    CommentInputBarHost::hostView(*this)->addSubview(bar);
    _plugInTabBar = bar;
  }
  // The bar stays hidden until startReply names someone to answer.
  if (auto bar = _plugInTabBar.lock()) bar->setHidden(true);
}

void CommentMessageViewController::hideReplyBar() {
  // Editing stops before the bar is hidden, so no keyboard stays up for a bar the user can't see.
  if (auto bar = _plugInTabBar.lock()) {
    bar->StopEdit();
    bar->setHidden(true);
  }
}

void CommentMessageViewController::startReply(const std::shared_ptr<MessageCommentModel>& model) {
  auto bar = _plugInTabBar.lock();
  if (!bar || !model) return;
  // postCommentText reads its target from here when the user sends, so the model has to be kept as
  // long as the bar may be in use.
  _replyCommentModel = model;
  bar->setHidden(false);
  // For a user named abc the placeholder reads "你对abc说".
  bar->SetPlaceHolderText("你对" + model->userName + "说");
  if (auto field = bar->plugInTextField()) field->becomeFirstResponder();
}

MHXfrFailureBlock CommentMessageViewController::sideFailureToast() {
  // Shared by posting, deleting and reporting: a failed request only shows its error text and
  // leaves lists and reply bar as they are.
  return foundation::guard(weak_from_this(),
                           [this](const net::NetError& error) { showMessage(error.description()); });
}

void CommentMessageViewController::postCommentText(const std::string& text) {
  // The checks run before anything is sent. Being offline or sending blank text tells the user
  // why; a missing reply target ends quietly.
  if (isOffline()) {
    showMessage(kOfflineText);
    return;
  }
  if (isBlankString(text)) {
    showMessage(kBlankReplyText);
    return;
  }
  if (!_replyCommentModel) return;
  auto answered = foundation::guard(weak_from_this(), [this](Value& reply) {
    // With any other code the bar stays open and its target stays set, so the user can send again.
    if (!MHXfrReply::isCodeZero(reply)) return;
    hideReplyBar();
    showMessage(foundation::stringValue(reply, "msg"));
  });
  const Value userid(UserManager::userid());
  const Value cid(_replyCommentModel->commentid);
  // The reply field is the same one fetchThread sends to look up the thread's main comment.
  const Value mid(_replyCommentModel->reply);
  if (!_isComic) {
    NVXfrNetworkAPI::writeReplyByUserid(userid, cid, Value(text), kActionZero, mid, kActionZero, kActionZero, answered,
                                        sideFailureToast(), false);
    return;
  }
  // The comic request goes out only with a positive user id and also carries the device id kept in
  // the defaults; the novel request takes no device id.
  if (!actionsLoggedIn()) return;
  const std::string device = foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID");
  MHXfrNetworkAPI::writeReplybyUserid(userid, cid, Value(text), kActionZero, mid, Value(device), kActionZero, kActionZero, answered,
                                      sideFailureToast(), false);
}

// --- Delete and report ---

void CommentMessageViewController::deleteOrReportReply(const std::shared_ptr<MessageCommentModel>& model, long row) {
  // Leads to one of three ends: the login screen when nobody is logged in, the delete question for
  // the user's own reply, or the list of report reasons for someone else's.
  if (!model) return;
  if (!actionsLoggedIn()) {
    push(AppScreens::shared().login());
    return;
  }
  auto self = std::static_pointer_cast<CommentMessageViewController>(sharedController());
  if (_userid == model->user_id) {
    auto alert = ui::AlertView::create("提示", "是否删除该评论？", std::weak_ptr<ui::AlertViewDelegate>(self), "取消",
                                       {"删除"});
    alert->setTag(kDeleteAlertTag);
    // The answer comes back later through the delegate with nothing but the alert, so the alert
    // itself carries what sendDelete needs.
    alert->userInfo() = Value{{"commentid", model->commentid},
                              {"userid", model->user_id},
                              {"indexPathRow", std::to_string(row)},
                              {"list", kActionRepliesList}};
    showAlert(alert);
    return;
  }
  // The order of these reasons matters: sendReport derives the type it sends from the button's
  // position.
  auto alert = ui::AlertView::create("举报原因选择", "", std::weak_ptr<ui::AlertViewDelegate>(self), "取消",
                                     {"色情", "灌水", "广告", "其他"});
  alert->setTag(kReportAlertTag);
  alert->userInfo() = Value{{"commentid", model->commentid}};
  showAlert(alert);
}

void CommentMessageViewController::deleteMyComment(const std::shared_ptr<MessageCommentReplyModel>& model, long row) {
  if (!model) return;
  // This list holds the user's own comments, so there is no choice between deleting and reporting
  // as in deleteOrReportReply.
  auto self = std::static_pointer_cast<CommentMessageViewController>(sharedController());
  auto alert =
      ui::AlertView::create("提示", "是否删除该评论？", std::weak_ptr<ui::AlertViewDelegate>(self), "取消", {"删除"});
  alert->setTag(kDeleteAlertTag);
  alert->userInfo() = Value{{"commentid", model->commentID},
                            {"userid", model->replyUserid},
                            {"indexPathRow", std::to_string(row)},
                            {"list", kActionMyCommentsList}};
  showAlert(alert);
}

void CommentMessageViewController::showAlert(const std::shared_ptr<ui::AlertView>& alert) {
  _alert = alert;
  alert->show();
  // Watching starts once the alert is shown; clickedButtonAtIndex ends it again whichever button
  // was pressed.
  _tapBehind.watch(alert);
}

void CommentMessageViewController::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  _tapBehind.remove();
  const Value info = alert.userInfo();
  // Index 0 is the cancel button and matches neither branch, so cancelling sends nothing. The tag
  // tells the two kinds of alert apart, as both report to this method.
  if (alert.tag() == kDeleteAlertTag && index == 1) {
    sendDelete(info);
  } else if (alert.tag() == kReportAlertTag && index >= 1 && index <= 4) {
    sendReport(info, index);
  }
}

void CommentMessageViewController::sendDelete(const Value& info) {
  _confirmedRow = foundation::stringValue(info, "indexPathRow");
  const std::string commentID = foundation::stringValue(info, "commentid");
  // Settled before the request, because the callback needs to know the list after the alert is
  // gone.
  const bool fromReplies = foundation::stringValue(info, "list") == kActionRepliesList;
  auto done = foundation::guard(weak_from_this(), [this, commentID, fromReplies](Value& reply) {
    if (!MHXfrReply::isCodeZero(reply)) return;
    // The key must be present as well as zero. An answer without it is announced as a deleted
    // reply, not as a deleted comment.
    const bool commentDeleted = foundation::integerValue(foundation::dictValue(reply, "data"), "reply") == 0 &&
                                foundation::hasKey(foundation::dictValue(reply, "data"), "reply");
    showMessage(commentDeleted ? kCommentDeletedText : kReplyDeletedText);
    // The row goes by its comment id from the list its alert came from, so a
    // list that changed meanwhile loses no other row.
    if (fromReplies) {
      std::erase_if(_messageCommentArr, [&](const auto& model) { return model->commentid == commentID; });
      commentTabelView()->reloadData();
    } else {
      std::erase_if(_abouteMeCommentArr, [&](const auto& model) { return model->commentID == commentID; });
      abountMeTableView()->reloadData();
    }
  });
  // An alert without a userid still sends the request, with an empty value in its place.
  const Value userid = info.contains("userid") ? info.at("userid") : Value();
  const Value commentid(commentID);
  if (_isComic) {
    MHXfrNetworkAPI::delCommentByUserid(userid, commentid, kActionZero, kActionZero, "", done, sideFailureToast(), false);
  } else {
    NVXfrNetworkAPI::delCommentByUserid(userid, commentid, kActionZero, kActionZero, done, sideFailureToast(), false);
  }
}

void CommentMessageViewController::sendReport(const Value& info, long index) {
  // Takes off the cancel button's place: the first reason, index 1, is sent as "0" and the fourth,
  // index 4, as "3".
  const Value type(std::to_string(index - 1));
  const Value commentid(foundation::stringValue(info, "commentid"));
  const Value userid(UserManager::userid());
  auto done = foundation::guard(weak_from_this(), [this](Value& reply) {
    if (MHXfrReply::isCodeZero(reply)) showMessage(kReportedText);
  });
  if (_isComic) {
    MHXfrNetworkAPI::reportCommentByUserid(userid, type, commentid, kActionZero, kActionZero, "", done, sideFailureToast(), false);
  } else {
    NVXfrNetworkAPI::reportCommentByUserid(userid, type, commentid, kActionZero, kActionZero, done, sideFailureToast(),
                                           false);
  }
}
