/*
 * Checks that guard() ties a callable to an owner: calls go through while the owner lives, do
 * nothing once it is gone, and hold it alive while they run.
 */
#include "platform/foundation/Guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using foundation::guard;

namespace {

struct Screen {
  std::string title;
};

TEST(GuardTest, RunsWhileTheOwnerLivesAndNothingAfter) {
  auto screen = std::make_shared<Screen>();
  // The callback captures a raw pointer because a captured shared_ptr would keep the screen alive
  // and the reset below would destroy nothing.
  Screen* raw = screen.get();
  int calls = 0;
  std::function<void(const std::string&)> reply =
      guard(std::weak_ptr<Screen>(screen), [raw, &calls](const std::string& title) {
        ++calls;
        raw->title = title;  // would write into freed memory if it ran too late
      });

  reply("first");
  EXPECT_EQ(screen->title, "first");

  screen.reset();
  reply("second");
  EXPECT_EQ(calls, 1);
}

TEST(GuardTest, KeepsTheOwnerAliveUntilTheCallReturns) {
  auto screen = std::make_shared<Screen>();
  std::weak_ptr<Screen> weak = screen;
  bool aliveAtEnd = false;
  auto pop = guard(screen, [&] {
    // Only the guard's own strong reference is left from here until the body returns.
    screen.reset();  // the last outside reference goes
    aliveAtEnd = !weak.expired();
  });

  pop();

  EXPECT_TRUE(aliveAtEnd);
  EXPECT_TRUE(weak.expired());
}

TEST(GuardTest, WorksForMutableAndConstCallables) {
  auto owner = std::make_shared<int>(0);
  int total = 0;
  // The count lives inside the callable, so reaching 2 shows that both calls used the same stored
  // copy.
  auto counter = guard(owner, [count = 0, &total]() mutable { total = ++count; });
  counter();
  counter();
  EXPECT_EQ(total, 2);

  const auto constant = guard(owner, [&total](int add) { total += add; });
  constant(10);
  EXPECT_EQ(total, 12);
  EXPECT_TRUE(constant.ownerAlive());
}

}  // namespace
