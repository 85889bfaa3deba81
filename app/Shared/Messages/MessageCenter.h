// The unread counts of the message centre for the whole app: six counters
// and their total, polled every 60 seconds from "loginFinish" to "loginExit"
// (the tab root calls loopRequest and cancelLoopRequest), each observable
// with its old and new value.
//
// Every assignment of a counter notifies its observers, also when the value
// stays the same, and recomputes the total, whose observers hear every one of
// them. The total leaves the plaza count out. A reply is applied only when no
// stop came between its request and its answer: cancelLoopRequest starts a
// new generation and older replies are dropped. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Timer.h"

class MessageCenter : public std::enable_shared_from_this<MessageCenter> {
 public:
  using Counter = foundation::Observable<std::int64_t>;

  static constexpr double kPollInterval = 60.0;

  static MessageCenter& sharedMessageCenter();
  // Forgets the shared instance, its counters and its timer (tests).
  static void resetForTesting();

  Counter& systemNoticeNum() { return _systemNoticeNum; }
  Counter& comicCommentNum() { return _comicCommentNum; }
  Counter& novelCommentNum() { return _novelCommentNum; }
  Counter& plazaCommentNum() { return _plazaCommentNum; }
  Counter& comicCommentPraisedNum() { return _comicCommentPraisedNum; }
  Counter& fictionCommentPraisedNum() { return _fictionCommentPraisedNum; }
  Counter& totalNewNotiNum() { return _totalNewNotiNum; }

  // Starts polling, or resumes it; a round runs on the next turn of the run
  // loop and then every 60 seconds. One timer however often it is called.
  void loopRequest();
  // Parks the timer, drops the replies still on their way and sets every
  // counter to 0.
  void cancelLoopRequest();
  // Whether the timer runs (made and not parked).
  bool isPolling() const;

  // One round: the six count requests, in flight together.
  void startLoopRequest();
  // Each asks for one count. A reply without a count (refused, or no whole
  // "data"."new_num") leaves the counter as it was and tells failed the
  // server's words, empty when it gave none; so does a failed transfer.
  using Failed = std::function<void(const std::string& serverMessage)>;
  void requestNoticeNumber(Failed failed = {});
  void requestPlazaCommentNumber(Failed failed = {});
  void requestComicCommentNumber(Failed failed = {});
  void requestNovelCommentNumber(Failed failed = {});
  void latestComicCommentPraisedNumber(Failed failed = {});
  void latestFictionCommentPraisedNumber(Failed failed = {});
  // Sets the total from the five counters it sums.
  void totalNotiNum();

  MessageCenter(const MessageCenter&) = delete;
  MessageCenter& operator=(const MessageCenter&) = delete;

 private:
  MessageCenter();

  // The success block that sets counter from "data"."new_num" of a reply
  // with code 0, unless a stop came since it was made.
  MHXfrSuccessBlock applyNewNum(Counter& counter, Failed failed);
  MHXfrFailureBlock transferFailed(Failed failed);

  Counter _systemNoticeNum{0};
  Counter _comicCommentNum{0};
  Counter _novelCommentNum{0};
  Counter _plazaCommentNum{0};
  Counter _comicCommentPraisedNum{0};
  Counter _fictionCommentPraisedNum{0};
  Counter _totalNewNotiNum{0};
  foundation::Timer _timer;
  std::uint64_t _generation = 0;
  std::vector<foundation::Subscription> _ownCounters;
};
