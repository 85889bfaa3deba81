// A preparation runs every piece of work it gathered exactly once, some on
// the painting workers, and is done with all of it when run() returns.
#include "platform/graphics/PicturePreparation.h"

#include <gtest/gtest.h>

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

TEST(PicturePreparationTest, EveryBatchRunsEachPieceOnceBeforeRunReturns) {
  // Batches smaller and larger than the workers, one after another, so the
  // workers are woken for each while some may still be finishing the last.
  for (const std::size_t count : {0u, 1u, 2u, 3u, 7u, 8u, 40u, 2u, 300u, 1u, 5u}) {
    SCOPED_TRACE(count);
    auto runs = std::make_shared<std::vector<std::atomic<int>>>(count);
    graphics::PicturePreparation preparation;
    for (std::size_t index = 0; index < count; ++index) {
      preparation.add(keyNumber(index), [runs, index] { ++(*runs)[index]; });
    }
    EXPECT_EQ(preparation.count(), count);
    preparation.run();
    for (std::size_t index = 0; index < count; ++index) EXPECT_EQ((*runs)[index].load(), 1) << index;
  }
}

TEST(PicturePreparationTest, WorkForOneKeyIsAddedOnce) {
  int runs = 0;
  graphics::PicturePreparation preparation;
  preparation.add(keyNumber(1), [&] { ++runs; });
  preparation.add(keyNumber(1), [&] { ++runs; });
  EXPECT_EQ(preparation.count(), 1u);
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
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: no workers";
  // Each piece waits until a piece on another thread has started, so the
  // batch only finishes when the workers take part.
  auto threads = std::make_shared<std::set<std::thread::id>>();
  auto mutex = std::make_shared<std::mutex>();
  auto started = std::make_shared<std::atomic<int>>(0);
  graphics::PicturePreparation preparation;
  for (std::size_t index = 0; index < 2; ++index) {
    preparation.add(keyNumber(index), [=] {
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
