#include "app/Shared/Messages/MessageCenter.h"

#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/net/NetError.h"

using foundation::Value;

namespace {

std::shared_ptr<MessageCenter>& messageCenterSlot() {
  static std::shared_ptr<MessageCenter> shared;
  return shared;
}

std::string centerComicURL(const char* controller, const char* action) {
  return MHXfrSettings::shared().comicBase() + "app/?c=" + controller + "&a=" + action;
}

std::string centerNovelURL(const char* controller, const char* action) {
  return MHXfrSettings::shared().novelBase() + "/app/?c=" + controller + "&a=" + action;
}

const Value kCenterZero("0");

}  // namespace

MessageCenter& MessageCenter::sharedMessageCenter() {
  auto& slot = messageCenterSlot();
  if (!slot) slot.reset(new MessageCenter());
  return *slot;
}

void MessageCenter::resetForTesting() { messageCenterSlot().reset(); }

MessageCenter::MessageCenter() {
  for (Counter* counter : {&_systemNoticeNum, &_plazaCommentNum, &_comicCommentNum, &_novelCommentNum,
                           &_comicCommentPraisedNum, &_fictionCommentPraisedNum}) {
    _ownCounters.push_back(counter->observe([this](std::int64_t, std::int64_t) { totalNotiNum(); }));
  }
}

void MessageCenter::totalNotiNum() {
  _totalNewNotiNum.set(_systemNoticeNum.get() + _comicCommentNum.get() + _comicCommentPraisedNum.get() +
                       _fictionCommentPraisedNum.get() + _novelCommentNum.get());
}

// --- Polling ---

void MessageCenter::loopRequest() {
  if (!_timer.isValid()) {
    _timer = foundation::Timer::repeating(kPollInterval,
                                          foundation::guard(weak_from_this(), [this] { startLoopRequest(); }));
  }
  _timer.fireNow();
}

void MessageCenter::cancelLoopRequest() {
  if (_timer.isValid()) _timer.park();
  ++_generation;
  _systemNoticeNum.set(0);
  _plazaCommentNum.set(0);
  _comicCommentNum.set(0);
  _novelCommentNum.set(0);
  _totalNewNotiNum.set(0);
  _comicCommentPraisedNum.set(0);
  _fictionCommentPraisedNum.set(0);
}

bool MessageCenter::isPolling() const {
  return _timer.isValid() && _timer.fireDate() < foundation::Timer::kDistantFuture;
}

void MessageCenter::startLoopRequest() {
  requestNoticeNumber();
  requestPlazaCommentNumber();
  requestComicCommentNumber();
  requestNovelCommentNumber();
  latestComicCommentPraisedNumber();
  latestFictionCommentPraisedNumber();
}

MHXfrSuccessBlock MessageCenter::applyNewNum(Counter& counter, Failed failed) {
  return foundation::guard(weak_from_this(), [this, &counter, failed = std::move(failed),
                                              generation = _generation](Value& reply) {
    if (generation != _generation) return;
    const auto count = MHXfrReply::hasData(reply, MHXfrReply::DataShape::object)
                           ? MHXfrReply::number(reply["data"], "new_num")
                           : std::nullopt;
    if (!count) {
      if (failed) failed(MHXfrReply::message(reply));
      return;
    }
    counter.set(*count);
  });
}

MHXfrFailureBlock MessageCenter::transferFailed(Failed failed) {
  return foundation::guard(weak_from_this(), [this, failed = std::move(failed), generation = _generation](
                                                 const net::NetError& error) {
    foundation::debugLog("error" + error.description());
    if (generation == _generation && failed) failed({});
  });
}

void MessageCenter::requestNoticeNumber(Failed failed) {
  MHXfrNetworkAPI::getSystemNoticeNewStateByUserid(
      Value(UserManager::userid()), kCenterZero, kCenterZero, centerComicURL("SystemNotice", "get_system_notice_new_state"),
      applyNewNum(_systemNoticeNum, failed), transferFailed(failed), false);
}

void MessageCenter::requestPlazaCommentNumber(Failed failed) {
  MHXfrNetworkAPI::getCircleCommentNewStateByUserid(Value(UserManager::userid()), kCenterZero, kCenterZero, "",
                                                    applyNewNum(_plazaCommentNum, failed), transferFailed(failed), false);
}

void MessageCenter::requestComicCommentNumber(Failed failed) {
  MHXfrNetworkAPI::getCommentNewStateByUserid(Value(UserManager::userid()), kCenterZero, kCenterZero,
                                              centerComicURL("Comment", "get_comment_new_state"),
                                              applyNewNum(_comicCommentNum, failed), transferFailed(failed), false);
}

void MessageCenter::requestNovelCommentNumber(Failed failed) {
  NVXfrNetworkAPI::getCommentNewStateByUserid(Value(UserManager::userid()), kCenterZero, kCenterZero,
                                              applyNewNum(_novelCommentNum, failed), transferFailed(failed), false);
}

void MessageCenter::latestComicCommentPraisedNumber(Failed failed) {
  MHXfrNetworkAPI::getPraisedCountAboutComicByUserid(Value(UserManager::userid()), kCenterZero, kCenterZero,
                                                     centerComicURL("Comment", "get_comment_prais_new_state"),
                                                     applyNewNum(_comicCommentPraisedNum, failed), transferFailed(failed),
                                                     false);
}

void MessageCenter::latestFictionCommentPraisedNumber(Failed failed) {
  MHXfrNetworkAPI::getPraisedCountAboutFictionByUserid(Value(UserManager::userid()), kCenterZero, kCenterZero,
                                                       centerNovelURL("BookComment", "get_comment_prais_new_state"),
                                                       applyNewNum(_fictionCommentPraisedNum, failed),
                                                       transferFailed(failed), false);
}
