/*
 * Shows a comment with its replies, fetching the comment first when the opener did not supply
 * enough of it. loadThread() picks the path: a full record goes straight to the replies, a partial
 * one or a pair of ids goes through a main comment request. Those requests share
 * handleMainComment(), which stores the record and then asks for the replies. Their failures meet
 * in mainCommentFailed(), whose retry starts again at loadThread().
 */
#include "app/Comments/NVComments/NVCommentReplyViewController.h"

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/User/UserManager.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/net/NetError.h"

using foundation::Value;

std::shared_ptr<NVCommentReplyViewController> NVCommentReplyViewController::create() {
  return std::shared_ptr<NVCommentReplyViewController>(new NVCommentReplyViewController());
}

// Empty until a record is there, which is the case at first when the screen was opened with ids.
std::string NVCommentReplyViewController::threadID() const { return mainCommentModel ? mainCommentModel->ID : ""; }

std::string NVCommentReplyViewController::threadUserName() const {
  return mainCommentModel ? mainCommentModel->username : "";
}

std::string NVCommentReplyViewController::openingPlaceholder() const {
  if (!mainCommentModel) return "";
  return foundation::StringFormat::format("  对 %@ 说：", {mainCommentModel->username});
}

std::string NVCommentReplyViewController::mainCommentPlaceholder() const {
  return foundation::StringFormat::format("  你对 %@ 说：", {threadUserName()});
}

void NVCommentReplyViewController::viewDidLoad() {
  NVReplyThreadViewController::viewDidLoad();
  if (!openScreen()) return;
  _replyCommentID = threadID();
  createCommentBar();
  loadThread();
}

// Also the retry after a failure, so it chooses the path afresh from what is set at that moment.
void NVCommentReplyViewController::loadThread() {
  if (mainCommentModel) {
    // A record whose support is "12" goes on to its replies; a blank one is fetched again by its
    // own ids.
    if (FatherViewController::isBlankString(mainCommentModel->support)) {
      getCommentMain();
    } else {
      toRequest();
    }
  } else if (!bookID.empty() && !mainCommentID.empty()) {
    ifComicOrFiction ? loadMainComment() : loadMainComicComment();
  } else {
    foundation::DebugLog::write(__FILE__, __LINE__, "参数不完整");
  }
}

// Reads the book and comment ids from the record, so mainCommentModel must be set before the call.
void NVCommentReplyViewController::getCommentMain() {
  MHXfrNetworkAPI::getCommentComicByUserid(
      Value(UserManager::userid()), Value(mainCommentModel->bookid), Value("0"), Value("1"),
      Value(mainCommentModel->ID), Value("0"), Value("0"), Value("0"), std::string(),
      foundation::guard(weak_from_this(), [this](Value& reply) { handleMainComment(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { mainCommentFailed({}); }), false);
}

void NVCommentReplyViewController::loadMainComment() {
  MHXfrNetworkAPI::getCommentByUserid(
      Value(UserManager::userid()), Value(bookID), Value("0"), Value("1"), Value(mainCommentID), Value("0"),
      Value("0"), Value("0"), std::string(),
      foundation::guard(weak_from_this(), [this](Value& reply) { handleMainComment(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { mainCommentFailed({}); }), false);
}

void NVCommentReplyViewController::loadMainComicComment() {
  MHXfrNetworkAPI::getCommentComicByUserid(
      Value(UserManager::userid()), Value(bookID), Value("0"), Value("1"), Value(mainCommentID), Value("0"),
      Value("0"), Value("0"), std::string(),
      foundation::guard(weak_from_this(), [this](Value& reply) { handleMainComment(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { mainCommentFailed({}); }), false);
}

void NVCommentReplyViewController::mainCommentFailed(const std::string& serverMessage) {
  loadFailed(serverMessage, [this] { loadThread(); });
}

void NVCommentReplyViewController::handleMainComment(const Value& reply) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
    mainCommentFailed(MHXfrReply::message(reply));
    return;
  }
  const Value& items = foundation::arrayValue(reply.at("data"), "data");
  // A well-formed reply may still hold no comment. It counts as a failure without server words,
  // and items[0] below relies on this check.
  if (items.empty()) {
    mainCommentFailed({});
    return;
  }
  // The record has to be stored before toRequest(), since threadID() reads the id from it. Going
  // to toRequest() and not back to loadThread() also means that a fetched comment with a blank
  // support cannot start the same request over and over.
  mainCommentModel = TMCommentModel::initWithDic(items[0]);
  toRequest();
  changeTextFiledTipsTextByMainComment();
}

void NVCommentReplyViewController::replySent() {
  // Hands the flag on just as the opener set it; nothing here changes it.
  if (isNeedReloadDetailVCBlock) isNeedReloadDetailVCBlock(isNeedReloadDetailVC);
}

void NVCommentReplyViewController::commentDeleted(const std::string& commentID) {
  if (deleteCommentIDBlock) deleteCommentIDBlock(commentID);
}
