/*
 * Gets hold of the main comment of a thread and then has its replies requested. load() decides
 * from the current state whether the comment must be fetched first, and the three fetch methods
 * all end in mainCommentArrived() or mainCommentFailed(). Success stores the model and moves on to
 * the replies; failure offers a retry that enters load() again. The remaining overrides answer the
 * base screen's questions about the comment and pass its events to the owner's blocks.
 */
#include "app/Comments/KPComments/CommentReplyViewController.h"

#include "app/General/User/UserManager.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/net/NetError.h"
#include "platform/ui/StatusHUD.h"

using foundation::Value;

namespace {

// The base is joined straight to "app/", so it has to bring its own trailing slash. A base of "B/"
// gives "B/app/?c=Comment&a=get_comment".
std::string commentReplyMainCommentURL() {
  return foundation::StringFormat::format("%@%@?c=%@&a=%@",
                                          {MHXfrSettings::shared().comicBase(), "app/", "Comment", "get_comment"});
}

}  // namespace

std::shared_ptr<CommentReplyViewController> CommentReplyViewController::create() {
  return std::shared_ptr<CommentReplyViewController>(new CommentReplyViewController());
}

std::string CommentReplyViewController::mainID() const { return _mainCommentModel ? _mainCommentModel->ID : ""; }

// Without a model this is the literal text "(null)", not an empty string as in mainID().
std::string CommentReplyViewController::mainUserName() const {
  return _mainCommentModel ? _mainCommentModel->username : "(null)";
}

void CommentReplyViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("评论详情");
  // A false result ends the opening here, with the title set but nothing requested.
  if (!beginOpening()) return;
  load();
}

// Serves the first opening and the retry alike. It keeps no record of what failed: it looks at the
// model and ids afresh and so picks the right step again.
void CommentReplyViewController::load() {
  if (_mainCommentModel) {
    // Models from the comment lists carry "support"; those made from messages do not.
    if (isBlankString(_mainCommentModel->support)) getCommentMain();
    else toRequest();
  } else if (!_bookID.empty() && !_mainCommentID.empty()) {
    if (_ifComicOrFiction) loadMainCommentByBookID(_bookID);
    else loadMainComicComment();
  } else {
    foundation::DebugLog::write(__FILE__, __LINE__, "参数不完整");
  }
}

void CommentReplyViewController::viewDidDisappear(bool animated) {
  CommentReplyScreenBase::viewDidDisappear(animated);
  SelectFaceString::clearAllCache();
}

// Needs a model, whose book and comment ids it sends; load() checks this before calling.
void CommentReplyViewController::getCommentMain() {
  MHXfrNetworkAPI::getCommentByUserid(
      Value(UserManager::userid()), Value(_mainCommentModel->bookid), Value("0"), Value("1"),
      Value(_mainCommentModel->ID), Value("0"), Value("0"), Value("0"), commentReplyMainCommentURL(),
      foundation::guard(weak_from_this(), [this](Value& reply) { mainCommentArrived(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { mainCommentFailed({}); }), false);
}

// Used when there is no model yet, so the comment id comes from the one the opener set.
void CommentReplyViewController::loadMainCommentByBookID(const std::string& bookID) {
  MHXfrNetworkAPI::getCommentByUserid(
      Value(UserManager::userid()), Value(bookID), Value("0"), Value("1"), Value(_mainCommentID), Value("0"),
      Value("0"), Value("0"), commentReplyMainCommentURL(),
      foundation::guard(weak_from_this(), [this](Value& reply) { mainCommentArrived(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { mainCommentFailed({}); }), false);
}

void CommentReplyViewController::loadMainComicComment() {
  MHXfrNetworkAPI::getCommentComicByUserid(
      Value(UserManager::userid()), Value(_bookID), Value("0"), Value("1"), Value(_mainCommentID), Value("0"),
      Value("0"), Value("0"), std::string(),
      foundation::guard(weak_from_this(), [this](Value& reply) { mainCommentArrived(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { mainCommentFailed({}); }), false);
}

void CommentReplyViewController::mainCommentArrived(const Value& reply) {
  foundation::DebugLog::write(__FILE__, __LINE__, reply.dump());
  // The list sits two levels deep, as in {"data": {"data": [comment]}}, and a reply without that
  // shape is treated as a failure carrying the server's message.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
    mainCommentFailed(MHXfrReply::message(reply));
    return;
  }
  const Value& items = foundation::arrayValue(foundation::dictValue(reply, "data"), "data");
  if (items.empty()) return;
  // The model is stored before the next two calls because mainID() and mainUserName() read it.
  // Going straight to toRequest() instead of load() also means a fetched comment with a blank
  // "support" is not fetched again.
  _mainCommentModel = TMCommentModel::initWithDic(items[0]);
  toRequest();
  changeTextFiledTipsTextByMainComment();
}

// The message is empty after a network error, since no server text exists then.
void CommentReplyViewController::mainCommentFailed(const std::string& serverMessage) {
  ReplyStates::showFailure(*this, serverMessage, foundation::guard(weak_from_this(), [this] {
                             ui::StatusHUD::show();
                             load();
                           }));
}

void CommentReplyViewController::replySent() {
  // Passes the flag on exactly as the opener set it; the receiver decides what it means.
  if (_isNeedReloadDetailVCBlock) _isNeedReloadDetailVCBlock(_isNeedReloadDetailVC);
}

void CommentReplyViewController::deleteAgreed(const std::string& commentID) {
  if (!_deleteCommentIDBlock) return;
  _deleteCommentIDBlock(commentID);
  foundation::DebugLog::write(__FILE__, __LINE__, commentID);
}
