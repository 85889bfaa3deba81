// The paged comic detail page: what the comment block's taps open, the
// delete and report prompts and their answers, and a tap outside a prompt.
// Deleting and reporting need a logged-in user; logged out, the login screen
// opens instead of a prompt.
#include <string>

#include "app/BOOK/BookDetail/BookDetailViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/CommentKit/KPComments/CommentModel.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

using foundation::Value;

namespace {

// The user id is read as a number and has to be 1 or more, so "0" counts as logged out. It is read
// afresh at the tap, before a prompt is put up.
bool commentActionsLoggedIn() { return foundation::intValue(Value(UserManager::userid())) >= 1; }

}  // namespace

void BookDetailViewController::goToMoreComments() {
  AppScreens::ComicCommentsOpening opening;
  opening.bookID = bookId();
  opening.commentsArr = _commentsArr;
  opening.firstEnd = _commentEnd;
  opening.novelInfoPlistDic = _novelInfoPlistDic;
  opening.shareImage = coverImage();
  // Runs when a comment has been posted, and puts it on this page without fetching the list again.
  // The lambda holds a bare this, so it relies on guard and the weak pointer for the page's
  // lifetime.
  opening.backToDetail = foundation::guard(weak_from_this(), [this](const Value& posted) {
    auto model = std::make_shared<CommentModel>();
    model->bookid = foundation::stringValue(posted, "bid");
    model->content = foundation::stringValue(posted, "content");
    model->head = foundation::stringValue(posted, "head");
    model->userid = foundation::stringValue(posted, "userid");
    model->creat_at = foundation::stringValue(posted, "time");
    model->username = foundation::stringValue(posted, "username");
    model->ID = foundation::stringValue(posted, "id");
    model->reply_count = "0";
    model->floor_id = "1";
    model->user_lv_title = foundation::dictValue(posted, "user_lv_title");
    model->user_title = foundation::dictValue(posted, "user_title");
    // The models in _commentsArray and the raw entries in _commentsArr are kept in step: the rows
    // are drawn from the models, while commentBlockContent looks at the raw entries. Both inserts
    // go to the front, which makes the new comment the first row.
    _commentsArray.insert(_commentsArray.begin(), model);

    // The raw entry needs the key names of a listed comment, so "bid" becomes "bookid" and "time"
    // becomes "creat_at". Fields that are absent or null are left out rather than stored as null.
    Value item{{"floor_id", "1"}, {"reply_count", "0"}, {"top_index", "0"}};
    const std::pair<const char*, const char*> copied[] = {{"bookid", "bid"},
                                                          {"content", "content"},
                                                          {"creat_at", "time"},
                                                          {"head", "head"},
                                                          {"id", "id"},
                                                          {"userid", "userid"},
                                                          {"username", "username"},
                                                          {"user_lv_title", "user_lv_title"},
                                                          {"user_title", "user_title"}};
    for (const auto& [key, source] : copied) {
      if (const Value* value = foundation::find(posted, source); value && !value->is_null()) item[key] = *value;
    }
    // An insert at begin() needs an array, so whatever else is held here is replaced by an empty
    // one first.
    if (!_commentsArr->is_array()) *_commentsArr = Value::array();
    _commentsArr->insert(_commentsArr->begin(), item);
    // The order matters: the first call gives the block its new height, and the second reads that
    // height to move the sections underneath.
    layoutCommentView();
    reloadFrameBelowComments();
  });
  _isFromAuthorView = false;
  pushScreen(AppScreens::shared().comicComments(opening));
}

void BookDetailViewController::goToMoreAuthorComments() {
  AppScreens::AuthorCommentsOpening opening;
  opening.bookChapterArray = _bookChapterArray;
  opening.novelInfoPlistDic = _novelInfoPlistDic;
  opening.shareImage = coverImage();
  opening.bookID = bookId();
  opening.commentsArr = _authorCommentsArr;
  opening.firstEnd = _authorEnd;
  _isFromAuthorView = true;
  pushScreen(AppScreens::shared().authorComments(opening));
}

void BookDetailViewController::goToCommentReplyVC(const Value& comment) {
  // Handed to the reply screen as its way back. With true the comments section is refreshed; with
  // false the page stays as it is.
  auto reloadDetail = foundation::guard(weak_from_this(), [this](bool reload) {
    if (reload) refCommentSctionWithReloadCommentsView(true);
  });
  _isFromAuthorView = false;
  pushScreen(AppScreens::shared().commentReplies({bookId(), comment, reloadDetail}));
}

// The callers' lambdas hold a bare this and are not guarded themselves; the guard around answer in
// here does that for them. answer also gets replies with a failing code and has to check the code
// itself. On a network error it is not called.
void BookDetailViewController::requestOneComment(const std::string& commentid,
                                                 std::function<void(const Value& reply)> answer) {
  MHXfrNetworkAPI::getCommentByUserid(
      Value(UserManager::userid()), Value(bookId()), Value("0"), Value("1"), Value(commentid), Value("0"), Value("0"),
      Value("0"), MHXfrSettings::shared().comicBase() + "app/?c=Comment&a=get_comment",
      foundation::guard(weak_from_this(), [answer = std::move(answer)](Value& reply) { answer(reply); }),
      [](const net::NetError&) {}, false);
}

void BookDetailViewController::openAuthorCommentReply(const Value& commentDic, const std::string& startID) {
  pushScreen(AppScreens::shared().authorCommentThread(commentDic, startID));
}

// An entry whose mes_id is 0 opens directly, with start id "0". Otherwise the comment named by its
// reply field is fetched and the thread opens on that one, starting at the entry's own id: id 57
// with reply 40 requests comment 40 and passes "57" as the start.
void BookDetailViewController::jumpToAuthorReply(const Value& entry) {
  _isFromAuthorView = true;
  if (_authorCommentsArr.empty()) return;
  if (foundation::intValue(entry, "mes_id") == 0) {
    openAuthorCommentReply(entry, "0");
    return;
  }
  const std::string startID = foundation::stringValue(entry, "id");
  const std::string answered = foundation::StringFormat::format("%ld", {foundation::integerValue(entry, "reply")});
  requestOneComment(answered, [this, startID](const Value& reply) {
    Value commentDic;
    // On a failing code commentDic stays a default Value, and the thread screen opens with that
    // and the same start id.
    if (MHXfrReply::isCodeZero(reply)) {
      commentDic = foundation::at(foundation::arrayValue(foundation::dictValue(reply, "data"), "data"), 0);
    }
    openAuthorCommentReply(commentDic, startID);
  });
}

// Unlike jumpToAuthorReply, the fetched comment serves as both the thread and its starting point,
// so the start id can be read only after the reply has arrived.
void BookDetailViewController::authorCommentViewWithClickUserViewWithCommentid(const std::string& replyID) {
  _isFromAuthorView = true;
  requestOneComment(replyID, [this](const Value& reply) {
    Value commentDic;
    if (MHXfrReply::isCodeZero(reply)) {
      commentDic = foundation::at(foundation::arrayValue(foundation::dictValue(reply, "data"), "data"), 0);
    }
    openAuthorCommentReply(commentDic, foundation::stringValue(commentDic, "id"));
  });
}

// The author tab has its own delete tag, because clickedButtonAtIndex uses the tag to tell which
// of the two sections the deleted entry belonged to.
void BookDetailViewController::authorCommentViewWithDeleteBtnWithCommentid(const std::string& commentid) {
  if (!commentActionsLoggedIn()) {
    pushScreen(AppScreens::shared().login());
    return;
  }
  showPrompt(kDeleteAuthorCommentAlertTag, commentid);
}

// Shares its tag with reports from the comments tab, since the answer to a report is handled the
// same way for both.
void BookDetailViewController::authorCommentViewWithReportBtnWithCommentid(const std::string& commentid) {
  if (!commentActionsLoggedIn()) {
    pushScreen(AppScreens::shared().login());
    return;
  }
  showPrompt(kReportAlertTag, commentid);
}

// Answers the prompts put up by showPrompt, which left the kind of prompt in the tag and the
// comment's id in the user info. The watch for outside taps ends first, whichever button was
// chosen.
void BookDetailViewController::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  _tapBehind.remove();
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, kNetworkFailureText);
    return;
  }
  // Button 0 is the cancel button; the others count from 1 in the order showPrompt lists them.
  if (index == 0) return;
  const std::string commentid = foundation::stringValue(alert.userInfo(), "commentid");
  const long tag = alert.tag();
  if (tag == kReportAlertTag) {
    // The reason is sent counted from 0, hence index - 1: the first reason, button 1, goes out as
    // "0" and the fourth, button 4, as "3".
    MHXfrNetworkAPI::reportCommentByUserid(
        Value(_userid), Value(foundation::StringFormat::format("%ld", {index - 1})), Value(commentid), Value("0"),
        Value("0"), "",
        foundation::guard(weak_from_this(),
                          [this](Value& reply) {
                            if (MHXfrReply::isCodeZero(reply)) {
                              UIViewControllerKP_helper::showMessage(*this, "举报成功，我们会尽快核实");
                            }
                          }),
        [](const net::NetError&) {}, false);
    return;
  }
  if (tag != kDeleteCommentAlertTag && tag != kDeleteAuthorCommentAlertTag) return;
  const bool authorEntry = tag == kDeleteAuthorCommentAlertTag;
  MHXfrNetworkAPI::delCommentByUserid(
      Value(_userid), Value(commentid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, authorEntry](Value& reply) {
                          // With a failing code the page is left untouched and no message appears.
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          UIViewControllerKP_helper::showMessage(*this, "删除评论成功");
                          // Both sections are told to refresh, but just one call gets true: the
                          // author section for an entry deleted there, the comments section
                          // otherwise.
                          refAuthorCommentSectionWithReloadCommentsView(authorEntry);
                          refCommentSctionWithReloadCommentsView(!authorEntry);
                        }),
      [](const net::NetError&) {}, false);
}
