/*
 * Follows notifications from post to observer: who is called, in what order, on which thread and
 * at which turn of the main loop. An observer lives as long as its Subscription, so the tests keep
 * the tokens as locals and end some of them early, even in the middle of a delivery. Most blocks
 * come from log(), which writes into one shared list that is compared as a whole, so that a call
 * too many shows up as well as one missing. Posts made with postAsync wait until the test runs the
 * loop.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "testing/MainLoopFixture.h"

using foundation::Notification;
using foundation::NotificationCenter;
using foundation::Subscription;
using foundation::Value;

namespace {

class NotificationCenterTest : public MainLoopFixture {
 protected:
  // Looked up afresh on each use, not kept in a field, so that a test which resets the default
  // center gets the new one afterwards.
  NotificationCenter& center() { return NotificationCenter::defaultCenter(); }

  // An observer block that logs "<label>:<notification name>".
  NotificationCenter::Block log(std::string label) {
    // The label is copied, but the list is reached through this. The tokens are locals of the test
    // bodies and so end before the fixture and its list do.
    return [this, label](const Notification& n) { _log.push_back(label + ":" + n.name); };
  }

  std::vector<std::string> _log;
};

TEST_F(NotificationCenterTest, PostDeliversByNameInTheOrderObserversWereAdded) {
  Subscription first = center().addObserver("loginFinish", log("first"));
  Subscription other = center().addObserver("logout", log("other"));
  // An empty name hears every name. It still keeps its place in the order of adding, so it is
  // called between "first" and "second" below.
  Subscription all = center().addObserver("", log("all"));
  Subscription second = center().addObserver("loginFinish", log("second"));

  center().post("loginFinish");

  EXPECT_EQ(_log, (std::vector<std::string>{"first:loginFinish", "all:loginFinish", "second:loginFinish"}));
}

TEST_F(NotificationCenterTest, CarriesTheObjectAndUserInfo) {
  std::optional<Value> reply;
  Value info;
  Subscription subscription = center().addObserver("loginFinish", [&](const Notification& n) {
    // objectAs gives a pointer only when the object has the type asked for, and null otherwise, as
    // the std::string line shows.
    if (const Value* object = n.objectAs<Value>()) reply = *object;
    EXPECT_EQ(n.objectAs<std::string>(), nullptr);
    info = n.userInfo;
  });

  center().post("loginFinish", Value{{"code", 0}, {"uid", "42"}}, Value{{"from", "sheet"}});

  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ((*reply)["uid"], "42");
  EXPECT_EQ(info["from"], "sheet");
}

TEST_F(NotificationCenterTest, SenderFilterMatchesThePostingObject) {
  auto book = std::make_shared<int>(1);
  auto otherBook = std::make_shared<int>(2);
  Subscription fromBook = center().addObserver("bookChanged", book, log("book"));
  // A null sender means no filter, not a filter for posts without an object.
  Subscription fromAnyone = center().addObserver("bookChanged", nullptr, log("anyone"));

  center().post("bookChanged", otherBook);
  center().post("bookChanged", book);
  center().post("bookChanged", nullptr, Value{{"id", 3}});

  // Three posts make four entries. otherBook reaches only "anyone", book reaches both in the order
  // they were added, and the post without an object reaches only "anyone" again.
  EXPECT_EQ(_log, (std::vector<std::string>{"anyone:bookChanged", "book:bookChanged", "anyone:bookChanged",
                                            "anyone:bookChanged"}));
}

TEST_F(NotificationCenterTest, RawPointerSenderMatchesToo) {
  int owner = 0;
  // The sender is matched by address alone, so a plain int on the stack will do. The post from
  // this carries another address and is filtered out.
  Subscription subscription = center().addObserver("changed", &owner, log("owner"));
  center().post("changed", &owner);
  center().post("changed", this);
  EXPECT_EQ(_log, std::vector<std::string>{"owner:changed"});
}

TEST_F(NotificationCenterTest, AsyncPostIsDeliveredOnALaterTurnInPostingOrder) {
  Subscription subscription = center().addObserver("", log("seen"));

  center().postAsync("first");
  // A plain post calls its observers before it returns, so it overtakes the async one queued ahead
  // of it.
  center().post("immediate");
  center().postAsync("second", Value{{"n", 2}});
  EXPECT_EQ(_log, std::vector<std::string>{"seen:immediate"});

  // A single turn of the loop delivers both waiting posts, in the order they were made.
  loop().runOnce();

  EXPECT_EQ(_log, (std::vector<std::string>{"seen:immediate", "seen:first", "seen:second"}));
}

TEST_F(NotificationCenterTest, DestroyedTokenIsNeverCalled) {
  std::optional<Subscription> token = center().addObserver("refresh", log("gone"));
  Subscription kept = center().addObserver("refresh", log("kept"));
  // Emptying the optional destroys the token, and that alone ends the subscription.
  token.reset();

  center().post("refresh");
  center().postAsync("refresh");
  drain();

  EXPECT_EQ(_log, (std::vector<std::string>{"kept:refresh", "kept:refresh"}));
}

TEST_F(NotificationCenterTest, TokenDestroyedDuringDeliveryByAnotherObserverIsNotCalled) {
  // The optional is declared first so that the killer can refer to it, but filled last, so the
  // killer is called before the victim. The list of observers is already being walked when the
  // victim goes, and it must still be left out.
  std::optional<Subscription> victim;
  Subscription killer = center().addObserver("refresh", [&](const Notification&) {
    _log.push_back("killer");
    victim.reset();
  });
  victim = center().addObserver("refresh", log("victim"));

  center().post("refresh");
  center().post("refresh");

  EXPECT_EQ(_log, (std::vector<std::string>{"killer", "killer"}));
}

TEST_F(NotificationCenterTest, ObserverMayEndItsOwnSubscription) {
  auto payload = std::make_shared<std::string>("alive");
  std::optional<Subscription> self;
  // Destroying its own token must not destroy the block while it runs: payload is captured by copy
  // and read after the reset. self is captured by reference, which is why it is declared before it
  // is assigned.
  self = center().addObserver("once", [&, payload](const Notification&) {
    self.reset();
    _log.push_back(*payload);  // the block's captures outlive the reset
  });

  center().post("once");
  center().post("once");

  EXPECT_EQ(_log, std::vector<std::string>{"alive"});
}

TEST_F(NotificationCenterTest, ObserverAddedDuringDeliveryWaitsForTheNextPost) {
  std::optional<Subscription> late;
  Subscription adder = center().addObserver("tick", [&](const Notification&) {
    // The check adds the observer on the first post only. That post does not reach it and the
    // second one does, hence a single "late:tick".
    if (!late) late = center().addObserver("tick", log("late"));
  });

  center().post("tick");
  EXPECT_TRUE(_log.empty());
  center().post("tick");
  EXPECT_EQ(_log, std::vector<std::string>{"late:tick"});
}

// Observers belong to the main thread: another thread posts for later, and
// the observers hear it there (a plain post from it aborts: ThreadRuleTest).
TEST_F(NotificationCenterTest, AsyncPostFromAnotherThreadIsDeliveredOnTheMainThread) {
  std::optional<std::thread::id> deliveredOn;
  Subscription subscription =
      center().addObserver("done", [&](const Notification&) { deliveredOn = std::this_thread::get_id(); });

  std::thread poster([] { NotificationCenter::defaultCenter().postAsync("done"); });
  // Joining first makes sure the post is queued and the other thread is done before deliveredOn is
  // read. The value is still empty then, as nothing runs until the loop does.
  poster.join();
  EXPECT_FALSE(deliveredOn);
  drain();

  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

TEST_F(NotificationCenterTest, ResetForgetsObserversAndPendingAsyncPosts) {
  Subscription old = center().addObserver("", log("old"));
  center().postAsync("pending");

  NotificationCenter::resetDefaultForTesting();
  // center() now returns the new default center, so this observer is not registered beside the old
  // one. The log shows neither the old observer nor the post that was pending.
  Subscription fresh = center().addObserver("", log("fresh"));
  center().post("after reset");
  drain();

  EXPECT_EQ(_log, std::vector<std::string>{"fresh:after reset"});
  old.cancel();  // harmless once its center is gone
}

TEST_F(NotificationCenterTest, MakeTakesTheSenderFromTheObject) {
  auto sender = std::make_shared<std::string>("sender");
  Notification withSender = NotificationCenter::make("n", sender);
  Notification withValue = NotificationCenter::make("n", Value(3));

  // A shared pointer supplies its address as the sender. A Value is carried as the object but
  // leaves the sender null, so it cannot match an observer's sender filter.
  EXPECT_EQ(withSender.sender, sender.get());
  EXPECT_EQ(withValue.sender, nullptr);
  ASSERT_NE(withValue.objectAs<Value>(), nullptr);
  EXPECT_EQ(*withValue.objectAs<Value>(), 3);
}

}  // namespace
