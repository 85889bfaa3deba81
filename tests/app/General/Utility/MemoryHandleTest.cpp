/*
 * Checks a keyed store in memory that holds at most fifty entries and evicts by the order of
 * writes. The fixture gives each test its own cache, and fill writes KPBD0 upwards, so the number
 * in a key tells its age. dataKeyArr lists the keys from the oldest write to the newest, which
 * shows both what was dropped and where a rewritten key ended up.
 */
#include "app/General/Utility/MemoryHandle.h"

#include <gtest/gtest.h>

#include <string>

using foundation::Value;

namespace {

MemoryHandle::Data entry(int number) { return std::make_shared<Value>(Value{{"n", number}}); }

class MemoryHandleTest : public ::testing::Test {
 protected:
  void fill(int count) {
    for (int i = 0; i < count; ++i) cache.writeDataToMemoryWithKey("KPBD" + std::to_string(i), entry(i));
  }
  MemoryHandle cache;
};

TEST_F(MemoryHandleTest, AFiftyFirstWriteDropsTheOldestWrite) {
  fill(50);
  cache.writeDataToMemoryWithKey("KPBD50", entry(50));
  EXPECT_EQ(cache.loadDataFromMemoryByKey("KPBD0"), nullptr);
  EXPECT_EQ(cache.dataKeyArr().size(), 50u);
  EXPECT_EQ(cache.dataKeyArr().front(), "KPBD1");
  EXPECT_EQ(cache.dataKeyArr().back(), "KPBD50");
}

// Eviction looks at the count alone and comes before the key is stored. With fifty held, writing
// KPBD1 first drops KPBD0, then moves KPBD1 to the back without adding an entry, which leaves 49.
TEST_F(MemoryHandleTest, RewritingAHeldKeyAtTheLimitStillEvicts) {
  fill(50);
  cache.writeDataToMemoryWithKey("KPBD1", entry(100));
  EXPECT_EQ(cache.dataKeyArr().size(), 49u);
  EXPECT_EQ(cache.loadDataFromMemoryByKey("KPBD0"), nullptr);
  EXPECT_EQ(cache.dataKeyArr().back(), "KPBD1");
  EXPECT_EQ((*cache.loadDataFromMemoryByKey("KPBD1"))["n"], 100);

  // The oldest key written again is evicted, then stored as the newest.
  cache.deleteAllData();
  fill(50);
  // Here the evicted key is the written one, so 50 - 1 + 1 gives 50 again.
  cache.writeDataToMemoryWithKey("KPBD0", entry(100));
  EXPECT_EQ(cache.dataKeyArr().size(), 50u);
  EXPECT_EQ(cache.dataKeyArr().front(), "KPBD1");
  EXPECT_EQ(cache.dataKeyArr().back(), "KPBD0");
  EXPECT_EQ((*cache.loadDataFromMemoryByKey("KPBD0"))["n"], 100);
}

TEST_F(MemoryHandleTest, ReadingDoesNotProtectAKey) {
  fill(50);
  // Reads do not refresh the age of a key, so KPBD0 is still the first to go.
  for (int i = 0; i < 10; ++i) EXPECT_NE(cache.loadDataFromMemoryByKey("KPBD0"), nullptr);
  cache.writeDataToMemoryWithKey("new", entry(1));
  EXPECT_EQ(cache.loadDataFromMemoryByKey("KPBD0"), nullptr);
}

TEST_F(MemoryHandleTest, KeepsTheObjectItselfAndEmpties) {
  const auto page = entry(1);
  cache.writeDataToMemoryWithKey("NVBD9", page);
  (*page)["time"] = "1500000000";
  // The pointers are equal, so a change made to the page after the write is visible through the
  // cache.
  EXPECT_EQ(cache.loadDataFromMemoryByKey("NVBD9"), page);
  EXPECT_EQ((*cache.loadDataFromMemoryByKey("NVBD9"))["time"], "1500000000");

  // Writing null is ignored: no key is added and the count stays at one.
  cache.writeDataToMemoryWithKey("null", nullptr);
  EXPECT_EQ(cache.dataKeyArr().size(), 1u);

  cache.deleteAllData();
  EXPECT_EQ(cache.loadDataFromMemoryByKey("NVBD9"), nullptr);
  EXPECT_TRUE(cache.dataKeyArr().empty());
  EXPECT_EQ(&MemoryHandle::defaultHandle(), &MemoryHandle::defaultHandle());
}

}  // namespace
