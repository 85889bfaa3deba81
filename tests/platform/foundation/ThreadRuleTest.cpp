// What belongs to the main run loop (timers, I/O watches, observers) is made,
// used and released on its thread. A worker that breaks the rule aborts at
// once with the call named; a worker's last hold on such objects goes back to
// the main thread through MainThread::release, as every block of the global
// queues does when it is done.
#include "platform/foundation/MainThread.h"

#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/ObserverList.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::IoWatch;
using foundation::MainThread;
using foundation::ObserverList;
using foundation::RunLoop;
using foundation::Subscription;
using foundation::Timer;

void onWorker(const std::function<void()>& work) { std::thread(work).join(); }

// What a worker does with what the main thread made, and the call that must
// abort naming itself.
struct OffMainCase {
  const char* name;
  std::function<void()> breakTheRule;
  const char* call;
};

std::ostream& operator<<(std::ostream& out, const OffMainCase& c) { return out << c.name; }

const std::vector<OffMainCase>& offMainCases() {
  static const std::vector<OffMainCase> cases{
      {"TimerMadeOnAWorker", [] { onWorker([] { Timer::once(1, [] {}).detach(); }); }, "RunLoop::scheduleTimer"},
      {"TimerDroppedOnAWorker",
       [] {
         auto timer = std::make_unique<Timer>(Timer::once(5, [] {}));
         onWorker([&] { timer.reset(); });
       },
       "Timer::~Timer"},
      {"TimerArmedOnAWorker",
       [] {
         Timer timer = Timer::rearmable([] {});
         onWorker([&] { timer.setFireDate(3); });
       },
       "RunLoop::unscheduleTimer"},
      {"WatchMadeOnAWorker",
       [] {
         const int fd = ::eventfd(0, EFD_CLOEXEC);
         onWorker([fd] { IoWatch::watch(fd, IoWatch::Readable, [](int) {}).cancel(); });
       },
       "RunLoop::addWatch"},
      {"WatchDroppedOnAWorker",
       [] {
         const int fd = ::eventfd(0, EFD_CLOEXEC);
         auto watch = std::make_unique<IoWatch>(IoWatch::watch(fd, IoWatch::Readable, [](int) {}));
         onWorker([&] { watch.reset(); });
       },
       "IoWatch::~IoWatch"},
      {"LoopTurnedOnAWorker", [] { onWorker([] { RunLoop::main().runOnce(); }); }, "RunLoop::runOnce"},
      {"ObserverJoiningOnAWorker",
       [] {
         ObserverList<int> list;
         onWorker([&] { Subscription joined = list.add([](int) {}); });
       },
       "ObserverList::add"},
      {"ObserverCancelledOnAWorker",
       [] {
         ObserverList<int> list;
         auto joined = std::make_unique<Subscription>(list.add([](int) {}));
         onWorker([&] { joined.reset(); });
       },
       "ObserverList::cancel"},
      {"ObservableSetOnAWorker",
       [] {
         foundation::Observable<int> progress;
         Subscription watching = progress.observe([](const int&, const int&) {});
         onWorker([&] { progress.set(50); });
       },
       "ObserverList::notify"},
      {"NotificationPostedOnAWorker",
       [] {
         Subscription watching = foundation::NotificationCenter::defaultCenter().addObserver(
             "done", [](const foundation::Notification&) {});
         onWorker([] { foundation::NotificationCenter::defaultCenter().post("done"); });
       },
       "NotificationCenter::post"},
  };
  return cases;
}

class ThreadRuleDeathTest : public MainLoopFixture, public ::testing::WithParamInterface<OffMainCase> {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(ThreadRuleDeathTest, AbortsNamingTheCall) {
  const OffMainCase& rule = GetParam();
  EXPECT_DEATH(
      {
        RunLoop::resetMain(std::make_shared<foundation::ManualClock>());
        rule.breakTheRule();
      },
      std::string("thread rule broken: ") + rule.call);
}

INSTANTIATE_TEST_SUITE_P(OffTheMainThread, ThreadRuleDeathTest, ::testing::ValuesIn(offMainCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Records the thread it dies on.
struct Holder {
  explicit Holder(std::atomic<int>& offMain) : offMain(offMain) {}
  ~Holder() {
    if (!RunLoop::isMainThread()) ++offMain;
  }
  std::atomic<int>& offMain;
  Timer timer;
  Subscription subscription;
};

class ThreadRuleTest : public MainLoopFixture {};

TEST_F(ThreadRuleTest, ReleaseHandsAWorkersLastHoldToTheMainThread) {
  std::atomic<int> offMain{0};
  auto holder = std::make_shared<Holder>(offMain);
  holder->timer = Timer::once(5, [] {});
  std::weak_ptr<Holder> watched = holder;

  onWorker([held = std::move(holder)]() mutable { MainThread::release(std::move(held)); });
  EXPECT_FALSE(watched.expired()) << "let go of on the worker";

  drain();
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(offMain, 0);

  // On the main thread it goes at once.
  auto here = std::make_shared<int>(1);
  std::weak_ptr<int> hereWatched = here;
  MainThread::release(std::move(here));
  EXPECT_TRUE(hereWatched.expired());
}

// The stress that found the crash: blocks on the thread pool hold the last
// reference to objects owning timers and observers while the main loop adds
// and removes timers of its own. Each such object dies on the main thread;
// a block let go of on a worker would abort with the check.
TEST_F(ThreadRuleTest, BlocksHoldingTheLastReferenceToTimersAndObserversLetGoOnTheMainThread) {
  foundation::dispatch::setGlobalExecutorForTesting(std::make_shared<foundation::dispatch::ThreadPool>(4));
  ObserverList<int> observed;
  std::atomic<int> offMain{0};
  std::atomic<int> ran{0};
  std::vector<std::weak_ptr<Holder>> watched;
  std::vector<Timer> churn;
  constexpr int kRounds = 2000;
  for (int i = 0; i < kRounds; ++i) {
    auto holder = std::make_shared<Holder>(offMain);
    holder->timer = Timer::repeating(0.5 + i % 7, [] {});
    holder->subscription = observed.add([](int) {});
    watched.push_back(holder);
    foundation::dispatch::global().async([holder = std::move(holder), &ran] { ++ran; });
    // The main loop's own timers come and go meanwhile.
    churn.push_back(Timer::once(1 + i % 5, [] {}));
    if (churn.size() > 16) churn.erase(churn.begin());
    if (i % 64 == 0) loop().drain();
  }
  ASSERT_TRUE(runUntil([&] {
    return ran == kRounds && foundation::dispatch::globalExecutor()->blocksInFlight() == 0;
  }));
  drain();

  for (const auto& holder : watched) EXPECT_TRUE(holder.expired());
  EXPECT_EQ(offMain, 0);
  EXPECT_EQ(observed.size(), 0u);
}

}  // namespace
