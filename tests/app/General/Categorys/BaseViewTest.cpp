/*
 * Checks how a BaseView loads its subviews, watches the key paths it declares and passes changes
 * on to updateUIForKeypath. CountBar records what the base class asks of it, so the tests can
 * compare loads and updates. A change made on the main thread is delivered at once, while one from
 * another thread waits until drain() runs the main loop.
 */
#include "app/General/Categorys/BaseView.h"

#include <gtest/gtest.h>

#include <thread>

#include "testing/MainLoopFixture.h"

namespace {

class CountBar : public BaseView {
 public:
  void setCount(int count) {
    _count = count;
    didChangeValueForKey("count");
  }
  void setTitle(std::string title) {
    _title = std::move(title);
    didChangeValueForKey("title");
  }

  int loads = 0;
  std::vector<std::string> updates;

 protected:
  void loadSubViews() override { ++loads; }
  // A "title" notification adds nothing to updates, because "count" is the only path declared
  // here.
  std::vector<std::string> observableKeypaths() const override { return {"count"}; }
  void updateUIForKeypath(const std::string& keyPath) override { updates.push_back(keyPath); }

 private:
  int _count = 0;
  std::string _title;
};

class BaseViewTest : public MainLoopFixture {};

TEST_F(BaseViewTest, GetInstanceLoadsSubviewsOnceObserved) {
  auto bar = BaseView::getInstance<CountBar>();
  EXPECT_EQ(bar->loads, 1);
  EXPECT_TRUE(bar->initBaseViewCompletion());
  EXPECT_TRUE(bar->isObserving("count"));

  bar->setCount(3);
  bar->setTitle("ignored");
  EXPECT_EQ(bar->updates, std::vector<std::string>{"count"});

  bar->unregisterFromKVO();
  bar->setCount(4);
  EXPECT_EQ(bar->updates.size(), 1u);
}

TEST_F(BaseViewTest, ChangesFromAnotherThreadUpdateOnTheMainThread) {
  auto bar = BaseView::getInstance<CountBar>();
  std::thread([bar] { bar->setCount(5); }).join();
  EXPECT_TRUE(bar->updates.empty());
  drain();
  EXPECT_EQ(bar->updates, std::vector<std::string>{"count"});

  // A view gone before the turn gets nothing.
  std::thread([bar] { bar->setCount(6); }).join();
  // The joined thread has dropped its copy of bar, so this pointer expires only if the queued
  // update does not keep the view alive.
  std::weak_ptr<CountBar> weak = bar;
  bar.reset();
  drain();
  EXPECT_TRUE(weak.expired());
}

}  // namespace
