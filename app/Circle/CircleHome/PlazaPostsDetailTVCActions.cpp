// The post page's actions on the post and its comments: the writer deletes
// (after the confirmation card), others report with a reason, moderators
// open the post or comment sheet. Results reach the other circle screens
// through notifications.
#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "app/Circle/CircleHome/PlazaPostsDetailCommentModel.h"
#include "app/Circle/CircleHome/PlazaPostsDetailTVC.h"
#include "app/Circle/CircleManage/CircleManageAlertViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Dispatch.h"
#include "platform/net/NetError.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

using foundation::Value;

// The role picks the path: an _is_administer that parses to 1 or more opens the moderator sheet
// and returns before the login check. Others must pass LoginHook first; then button tag 1 leads to
// deleting the writer's own post and another tag to reporting it.
void PlazaPostsDetailTVC::deleteOrReportButtonClick() {
  if (std::atoll(_is_administer.c_str()) >= 1) {
    // is_notice is raised to at least 0 before the cast, since a negative number such as -1 would
    // turn into a huge unsigned long. The sheet's answers come back through the circlePostSheet...
    // delegate methods below.
    _postSheet = CirclePostSheetViewController::showPostCommentSheetWithUserid(
        foundation::stringValue(_workInfoDic, "userid"),
        static_cast<unsigned long>(std::max<long long>(0, foundation::integerValue(_workInfoDic, "is_notice"))),
        foundation::stringValue(_workInfoDic, "thid"), foundation::stringValue(_workInfoDic, "id"));
    _postSheet->delegate = std::static_pointer_cast<CirclePostSheetDelegate>(self());
    _postSheet->show();
    return;
  }
  if (!UIViewControllerKP_helper::LoginHook(*this)) return;
  if (_deleteOrReportButton->tag() == 1) {
    // Nothing is deleted here: deleteOwnPost runs only from the card's confirm callback, and the
    // second, empty callback leaves the page unchanged. The lambda captures a bare this, so it
    // goes through guard with weak_from_this() in case the page is gone by then.
    CircleManageAlertViewController::showCircleManageAlertViewOn(
        self(), CircleManageAlertViewController::kDeletePost, "", "", "",
        foundation::guard(weak_from_this(), [this] { deleteOwnPost(); }), [] {});
  } else {
    report(_worksID, false);
  }
}

// Only a zero code counts as deleted. Another code or a network error leaves the page open and
// shows no message, so the writer can simply try again.
void PlazaPostsDetailTVC::deleteOwnPost() {
  // Unix seconds followed by a literal d: 1700000000 is sent as "1700000000d".
  const std::string time = std::to_string(static_cast<long long>(std::time(nullptr))) + "d";
  MHXfrNetworkAPI::plazaDeleteWorksByUserid(
      Value(UserManager::userid()), Value(_worksID), Value(time), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          toast("删除成功");
                          postDeleted(_worksID, false);
                        }),
      [](const net::NetError&) {}, false);
}

// Tells the other screens first, then leaves the page. With popLater false the page pops at once;
// with true it stays for kDeletedPopDelay. Both deletion paths, the writer's and the moderators',
// end here.
void PlazaPostsDetailTVC::postDeleted(const std::string& postId, bool popLater) {
  // Observers and the pop may drop the last outside reference to this page, so a local strong one
  // keeps it alive until the method returns. It also serves as the notification's sender.
  auto protector = self();
  foundation::NotificationCenter::defaultCenter().post(kPostDeletedNotification, protector,
                                                       Value{{"commentID", postId}});
  if (!popLater) {
    if (auto navigation = navigationController()) navigation->popViewController(true);
    return;
  }
  // Only a weak reference crosses the delay, so the timer doesn't keep a closed page alive. If the
  // page has been freed by then, nothing is popped.
  std::weak_ptr<ui::ViewController> weakPage = protector;
  foundation::dispatch::after(kDeletedPopDelay, [weakPage] {
    auto page = weakPage.lock();
    if (!page) return;
    if (auto navigation = page->navigationController()) navigation->popViewController(true);
  });
}

// Finds the row by its exact id string and does nothing if the comment has left the list
// meanwhile. The moderator check comes before the ownership check, so moderators get the sheet
// even on their own comments.
void PlazaPostsDetailTVC::commentAction(const std::string& commentID) {
  std::shared_ptr<PlazaPostsDetailCommentModel> row;
  for (const auto& model : _dataArr) {
    if (model->commentID == commentID) {
      row = model;
      break;
    }
  }
  if (!row) return;
  if (std::atoll(_is_administer.c_str()) >= 1) {
    _commentSheet = CircleCommentSheetViewController::showCircleCommentSheetWithUserid(row->userid, commentID);
    _commentSheet->delegate = std::static_pointer_cast<CircleCommentSheetDelegate>(self());
    _commentSheet->show();
    return;
  }
  if (row->userid == UserManager::userid()) {
    // The callback copies the id and not a row index, because rows may be added, replaced or
    // removed while the card is open.
    CircleManageAlertViewController::showCircleManageAlertViewOn(
        self(), CircleManageAlertViewController::kDeleteComment, "", "", "",
        foundation::guard(weak_from_this(), [this, commentID] { deleteOwnComment(commentID); }), [] {});
    return;
  }
  // No login check is needed before this call, as report sends a user without a valid id to the
  // login page itself.
  report(row->commentID, true);
}

// Unlike deleting the post, this keeps the page open: on a zero code the comment's row goes and
// the other screens are notified. Other codes and network errors change nothing.
void PlazaPostsDetailTVC::deleteOwnComment(const std::string& commentID) {
  MHXfrNetworkAPI::plazaCommentDeleteByUserid(
      Value(UserManager::userid()), Value(commentID), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, commentID](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          // The work id is read from the reply's data, not from _worksID, so
                          // observers receive the post the server names.
                          foundation::NotificationCenter::defaultCenter().post(
                              kDeleteCommentNotification,
                              Value{{"workId", foundation::stringValue(foundation::dictValue(reply, "data"), "work_id")}});
                          toast("删除成功");
                          // Capturing by reference works because removeFirstRow uses the predicate
                          // only during this call and doesn't store it.
                          removeFirstRow([&](const PlazaPostsDetailCommentModel& row) { return row.commentID == commentID; });
                        }),
      [](const net::NetError&) {}, false);
}

// Only opens the reason list; the request is sent by clickedButtonAtIndex. An empty or non-numeric
// userid parses to 0 and so counts as not logged in.
void PlazaPostsDetailTVC::report(const std::string& targetID, bool isComment) {
  if (std::atoll(UserManager::userid().c_str()) < 1) {
    pushLogin();
    return;
  }
  // The order of the reasons is part of the request: clickedButtonAtIndex sends the button index
  // minus one, so index 1 goes out as "0" and index 4 as "3". Reordering or inserting titles
  // changes what the server receives.
  _reportAlert = ui::AlertView::create("举报原因选择", "", std::static_pointer_cast<ui::AlertViewDelegate>(self()),
                                       "取消", {"色情", "广告", "灌水", "其他"});
  _reportAlert->setTag(0);
  // The delegate call brings only the alert and an index, so the target must be stored before the
  // alert shows. A target_type of "1" marks a comment, "0" the post.
  _reportTarget = Value{{"target_type", isComment ? "1" : "0"}, {"target_id", targetID}};
  _reportAlert->show();
}

// Handles only the report alert, which carries tag 0, and ignores cancel as well as index 0 or
// below, so the index minus one never becomes negative. A refusal shows the server's msg, while a
// network error stays silent.
void PlazaPostsDetailTVC::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  if (alert.tag() != 0 || index <= 0 || index == alert.cancelButtonIndex()) return;
  MHXfrNetworkAPI::plazaReportByUserid(
      Value(UserManager::userid()), Value(foundation::stringValue(_reportTarget, "target_type")),
      Value(foundation::stringValue(_reportTarget, "target_id")), Value(std::to_string(index - 1)), Value("0"),
      Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          toast(MHXfrReply::isCodeZero(reply) ? "举报成功，我们会尽快核实"
                                                              : foundation::stringValue(reply, "msg"));
                        }),
      [](const net::NetError&) {}, false);
}

// Shared end of pinning and unpinning, which differ only in the tip. On success the post is
// requested again instead of changing the pin state locally, and the other screens are notified
// without a payload.
void PlazaPostsDetailTVC::pinChanged(const Value& reply, const std::string& tip) {
  if (!MHXfrReply::isCodeZero(reply)) {
    toast(foundation::stringValue(reply, "msg"));
    return;
  }
  toast(tip);
  requestPostDetailData();
  foundation::NotificationCenter::defaultCenter().post(kSetAnnouncementNotification);
}

void PlazaPostsDetailTVC::circlePostSheetSetAnnouncementWithReturnData(const Value& reply) {
  pinChanged(reply, "设置置顶成功");
}

void PlazaPostsDetailTVC::circlePostSheetUnsetAnnouncementWithReturnData(const Value& reply) {
  pinChanged(reply, "取消置顶成功");
}

// Shared end of the sheet's three delete choices. Code zero shows the tip and pops after a delay;
// code 50 shows the server's msg but also treats the post as gone and pops at once; another code
// only shows msg and keeps the page.
void PlazaPostsDetailTVC::refreshDeletePostWithReturnData(const Value& reply, const std::string& postId,
                                                          const std::string& tip) {
  const long long code = foundation::integerValue(reply, "code");
  if (MHXfrReply::isCodeZero(reply)) {
    toast(tip);
    postDeleted(postId, true);
  } else if (code == 50) {
    UIViewControllerKP_helper::showMessage(*this, foundation::stringValue(reply, "msg"), 1);
    postDeleted(postId, false);
  } else {
    toast(foundation::stringValue(reply, "msg"));
  }
}

void PlazaPostsDetailTVC::circlePostSheetChooseDeleteAndProhibit_15DayWithReturnData(const Value& reply,
                                                                                    const std::string& postId) {
  refreshDeletePostWithReturnData(reply, postId, "删除并禁言15天成功");
}

void PlazaPostsDetailTVC::circlePostSheetChooseDeleteAndProhibit_1DayWithReturnData(const Value& reply,
                                                                                   const std::string& postId) {
  refreshDeletePostWithReturnData(reply, postId, "删除并禁言1天成功");
}

void PlazaPostsDetailTVC::circlePostSheetChooseDeleteWithReturnData(const Value& reply, const std::string& postId) {
  refreshDeletePostWithReturnData(reply, postId, "删除成功");
}

// Code zero notifies, shows the tip and removes the row. Code 50 also removes the row, but shows
// the server's msg and posts no notification. Other codes leave the list untouched.
void PlazaPostsDetailTVC::refreshDeleteCommentWithReturnData(const Value& reply, const std::string& commentID,
                                                             const std::string& tip) {
  const long long code = foundation::integerValue(reply, "code");
  const long long id = std::atoll(commentID.c_str());
  // Ids are compared as numbers here, so "0123" matches "123"; deleteOwnComment compares the
  // strings exactly.
  auto sameID = [id](const PlazaPostsDetailCommentModel& row) { return std::atoll(row.commentID.c_str()) == id; };
  if (MHXfrReply::isCodeZero(reply)) {
    foundation::NotificationCenter::defaultCenter().post(
        kDeleteCommentNotification,
        Value{{"workId", foundation::stringValue(foundation::dictValue(reply, "data"), "work_id")}});
    toast(tip);
    removeFirstRow(sameID);
  } else if (code == 50) {
    toast(foundation::stringValue(reply, "msg"));
    removeFirstRow(sameID);
  } else {
    toast(foundation::stringValue(reply, "msg"));
  }
}

void PlazaPostsDetailTVC::circleCommentSheetChooseDeleteAndProhibit_15DayWithReturnData(
    const Value& reply, const std::string& commentID) {
  refreshDeleteCommentWithReturnData(reply, commentID, "删除并禁言15天成功");
}

void PlazaPostsDetailTVC::circleCommentSheetChooseDeleteAndProhibit_1DayWithReturnData(
    const Value& reply, const std::string& commentID) {
  refreshDeleteCommentWithReturnData(reply, commentID, "删除并禁言1天成功");
}

void PlazaPostsDetailTVC::circleCommentSheetChooseDeleteWithReturnData(const Value& reply,
                                                                       const std::string& commentID) {
  refreshDeleteCommentWithReturnData(reply, commentID, "删除成功");
}
