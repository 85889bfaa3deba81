/*
 * Pins down when observers of a single value and of a list are called and what they are told. Each
 * call gets the state before and after the edit, and the tests collect these pairs and compare the
 * whole sequence. Subscriptions end the calls when they are destroyed, also while a notification
 * is under way, and may themselves outlive the value they watch.
 */
#include "platform/foundation/Observable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using foundation::Observable;
using foundation::ObservableList;
using foundation::Subscription;

namespace {

using Change = std::pair<int, int>;

TEST(ObservableTest, NotifiesOldAndNewOnEverySetEvenWhenUnchanged) {
  Observable<int> count(0);
  std::vector<Change> changes;
  Subscription subscription = count.observe([&](const int& before, const int& after) {
    changes.emplace_back(before, after);
  });

  count.set(1);
  count.set(1);
  // Assignment is the same as set(), so it notifies too.
  count = 2;

  EXPECT_EQ(changes, (std::vector<Change>{{0, 1}, {1, 1}, {1, 2}}));
  EXPECT_EQ(count.get(), 2);
}

TEST(ObservableTest, EndedSubscriptionsAreNotCalled) {
  Observable<std::string> title;
  std::vector<std::string> seen;
  // Kept in an optional so that it can be ended halfway through while the second one stays.
  std::optional<Subscription> first = title.observe([&](const auto&, const auto& now) { seen.push_back("1:" + now); });
  Subscription second = title.observe([&](const auto&, const auto& now) { seen.push_back("2:" + now); });

  title.set("a");
  first.reset();
  title.set("b");

  EXPECT_EQ(seen, (std::vector<std::string>{"1:a", "2:a", "2:b"}));
}

TEST(ObservableTest, SubscriptionEndedByAnEarlierObserverMidNotificationIsSkipped) {
  Observable<int> value;
  std::optional<Subscription> victim;
  int victimCalls = 0;
  // Added first, so it runs first and ends the other subscription before its turn comes in the
  // same set().
  Subscription killer = value.observe([&](const int&, const int&) { victim.reset(); });
  victim = value.observe([&](const int&, const int&) { ++victimCalls; });

  value.set(5);

  EXPECT_EQ(victimCalls, 0);
}

TEST(ObservableTest, ObserverMaySetTheValueAgain) {
  Observable<int> volume(0);
  std::vector<Change> changes;
  // The nested set(10) calls this block again, but 10 is not above 10, so it stops there.
  Subscription clamp = volume.observe([&](const int&, const int& now) {
    if (now > 10) volume.set(10);
  });
  Subscription record = volume.observe([&](const int& before, const int& after) {
    changes.emplace_back(before, after);
  });

  // 0 becomes 15 and the clamp is told first. Its set(10) runs a full round of its own, recording
  // {15, 10}, and only then does the outer round go on to record {0, 15}. An observer that needs
  // the current value should therefore ask get(), since the last pair it hears may be an older
  // one.
  volume.set(15);

  EXPECT_EQ(volume.get(), 10);
  // The nested set reaches the second observer before the outer one does.
  EXPECT_EQ(changes, (std::vector<Change>{{15, 10}, {0, 15}}));
}

TEST(ObservableTest, SubscriptionMayOutliveTheObservable) {
  Subscription subscription;
  {
    Observable<int> shortLived;
    subscription = shortLived.observe([](const int&, const int&) {});
  }
  // Cancelling has to cope with the observable being gone already, and the token counts as ended
  // afterwards.
  subscription.cancel();
  EXPECT_FALSE(subscription.isActive());
}

TEST(ObservableListTest, EveryEditNotifiesWithTheWholeListBeforeAndAfter) {
  using Items = std::vector<std::string>;
  ObservableList<std::string> shelf(Items{"a"});
  std::vector<std::pair<Items, Items>> changes;
  Subscription subscription =
      shelf.observe([&](const Items& before, const Items& after) { changes.emplace_back(before, after); });

  shelf.append("b");
  shelf.insert(0, "z");
  // An index past the end is brought back to the end, so 99 on a list of three appends.
  shelf.insert(99, "end");
  EXPECT_TRUE(shelf.replace(1, "A"));
  EXPECT_TRUE(shelf.removeAt(0));
  EXPECT_FALSE(shelf.removeAt(10));  // no change, no notification
  EXPECT_FALSE(shelf.replace(10, "x"));
  shelf.set(Items{"q"});
  // As with a single value, setting equal contents still notifies, which gives the {"q"}, {"q"}
  // pair.
  shelf.set(Items{"q"});
  shelf.clear();

  // Ten calls lead to eight pairs, because the two with index 10 are refused and report false.
  // Each pair begins with the list the one before ended with.
  std::vector<std::pair<Items, Items>> expected{
      {{"a"}, {"a", "b"}},
      {{"a", "b"}, {"z", "a", "b"}},
      {{"z", "a", "b"}, {"z", "a", "b", "end"}},
      {{"z", "a", "b", "end"}, {"z", "A", "b", "end"}},
      {{"z", "A", "b", "end"}, {"A", "b", "end"}},
      {{"A", "b", "end"}, {"q"}},
      {{"q"}, {"q"}},
      {{"q"}, {}},
  };
  EXPECT_EQ(changes, expected);
  EXPECT_TRUE(shelf.empty());
  // Reading past the end gives an empty element instead of failing.
  EXPECT_EQ(shelf.at(3), "");
}

}  // namespace
