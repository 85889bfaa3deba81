// A preparation runs every piece of work it gathered exactly once, on the
// calling thread and, when there is enough of it, on painting workers too,
// and is done with all of it when run() returns.
#include "platform/graphics/PicturePreparation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

graphics::ScaledImageCache::Key keyNumber(std::size_t number) {
  graphics::ScaledImageCache::Key key;
  key.boxX = static_cast<double>(number);
  return key;
}

constexpr std::size_t kHelperShare = graphics::PicturePreparation::kPixelsPerHelper;

TEST(PicturePreparationTest, EveryBatchRunsEachPieceOnceBeforeRunReturns) {
  // Batches smaller and larger than the workers, small and large enough to
  // wake them, one after another, so the workers are woken for some while
  // some may still be finishing the last.
  struct Batch {
    std::size_t count;
    std::size_t pixelsEach;
  };
  const std::vector<Batch> batches = {{0, kHelperShare}, {1, kHelperShare}, {2, kHelperShare}, {3, 10},
                                      {7, kHelperShare}, {8, kHelperShare}, {40, kHelperShare / 8},
                                      {2, 0},            {300, kHelperShare}, {1, 0},       {5, kHelperShare}};
  for (const Batch& batch : batches) {
    SCOPED_TRACE(testing::Message() << batch.count << " pieces of " << batch.pixelsEach);
    auto runs = std::make_shared<std::vector<std::atomic<int>>>(batch.count);
    graphics::PicturePreparation preparation;
    for (std::size_t index = 0; index < batch.count; ++index) {
      preparation.add(keyNumber(index), batch.pixelsEach, [runs, index] { ++(*runs)[index]; });
    }
    EXPECT_EQ(preparation.count(), batch.count);
    EXPECT_EQ(preparation.pixels(), batch.count * batch.pixelsEach);
    preparation.run();
    for (std::size_t index = 0; index < batch.count; ++index) EXPECT_EQ((*runs)[index].load(), 1) << index;
  }
}

TEST(PicturePreparationTest, HelpersAreWokenOnlyForEnoughWork) {
  struct Case {
    std::size_t pixels, pieces, workers, helpers;
  };
  const std::vector<Case> cases = {
      {0, 0, 7, 0},                          // nothing to do
      {100 * kHelperShare, 1, 7, 0},         // one piece: the drawing thread's own
      {kHelperShare - 1, 9, 7, 0},           // a screen of covers: less than a share
      {kHelperShare, 9, 7, 1},               // one share
      {3 * kHelperShare + 1, 9, 7, 3},       // a share each, rounded down
      {100 * kHelperShare, 9, 7, 7},         // no more than the workers
      {100 * kHelperShare, 3, 7, 2},         // no more than the pieces besides one
      {100 * kHelperShare, 9, 0, 0},         // no workers on one core
  };
  for (const Case& test : cases) {
    EXPECT_EQ(graphics::PicturePreparation::helpersFor(test.pixels, test.pieces, test.workers), test.helpers)
        << test.pixels << " pixels, " << test.pieces << " pieces, " << test.workers << " workers";
  }
  EXPECT_LE(graphics::PicturePreparation::workerCount(), 7u);
  EXPECT_LT(graphics::PicturePreparation::workerCount(), std::max(1u, std::thread::hardware_concurrency()));
}

TEST(PicturePreparationTest, LittleWorkIsAllDoneOnTheCallingThread) {
  auto threads = std::make_shared<std::set<std::thread::id>>();
  auto mutex = std::make_shared<std::mutex>();
  graphics::PicturePreparation preparation;
  for (std::size_t index = 0; index < 9; ++index) {
    preparation.add(keyNumber(index), kHelperShare / 10, [=] {
      std::lock_guard lock(*mutex);
      threads->insert(std::this_thread::get_id());
    });
  }
  preparation.run();
  EXPECT_EQ(*threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(PicturePreparationTest, WorkForOneKeyIsAddedOnce) {
  int runs = 0;
  graphics::PicturePreparation preparation;
  preparation.add(keyNumber(1), 10, [&] { ++runs; });
  preparation.add(keyNumber(1), 10, [&] { ++runs; });
  EXPECT_EQ(preparation.count(), 1u);
  EXPECT_EQ(preparation.pixels(), 10u);
  preparation.run();
  EXPECT_EQ(runs, 1);
}

TEST(PicturePreparationTest, GathersOnItsThreadUntilRun) {
  EXPECT_EQ(graphics::PicturePreparation::gathering(), nullptr);
  {
    graphics::PicturePreparation outer;
    EXPECT_EQ(graphics::PicturePreparation::gathering(), &outer);
    graphics::PicturePreparation* elsewhere = &outer;
    std::thread([&] { elsewhere = graphics::PicturePreparation::gathering(); }).join();
    EXPECT_EQ(elsewhere, nullptr);
    {
      graphics::PicturePreparation inner;
      EXPECT_EQ(graphics::PicturePreparation::gathering(), &inner);
      inner.run();
      EXPECT_EQ(graphics::PicturePreparation::gathering(), &outer);
    }
    EXPECT_EQ(graphics::PicturePreparation::gathering(), &outer);
  }
  EXPECT_EQ(graphics::PicturePreparation::gathering(), nullptr);
}

TEST(PicturePreparationTest, WorkRunsOnSeveralThreadsWhenThereIsEnough) {
  if (graphics::PicturePreparation::workerCount() == 0) GTEST_SKIP() << "one core: no workers";
  // Each piece waits until a piece on another thread has started, so the
  // batch only finishes when the workers take part.
  auto threads = std::make_shared<std::set<std::thread::id>>();
  auto mutex = std::make_shared<std::mutex>();
  auto started = std::make_shared<std::atomic<int>>(0);
  graphics::PicturePreparation preparation;
  for (std::size_t index = 0; index < 2; ++index) {
    preparation.add(keyNumber(index), kHelperShare, [=] {
      {
        std::lock_guard lock(*mutex);
        threads->insert(std::this_thread::get_id());
      }
      ++*started;
      while (started->load() < 2) std::this_thread::yield();
    });
  }
  preparation.run();
  EXPECT_EQ(threads->size(), 2u);
}

}  // namespace
