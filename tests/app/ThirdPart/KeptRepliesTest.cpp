/*
 * Exercises a bounded store of parsed replies that is looked up by URL and row together. A reply
 * goes in through keep with the number of bytes it was parsed from, and find gives it back or
 * null. Reading an entry counts as use and decides which one goes when the store is full. The
 * handed-out pointers outlive removal from the store.
 */
#include "app/ThirdPart/KeptReplies.h"

#include <gtest/gtest.h>

#include <string>

using foundation::Value;

namespace {

std::string urlOf(std::size_t index) { return "http://127.0.0.1/app/?bid=" + std::to_string(index); }

TEST(KeptRepliesTest, AnswersOnlyForTheRowTheReplyCameFrom) {
  KeptReplies kept;
  const KeptReplies::Row row{7, 11};
  EXPECT_EQ(kept.find(urlOf(1), row), nullptr);
  const auto reply = kept.keep(urlOf(1), row, 11, Value({{"code", 0}}));
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(*reply, Value({{"code", 0}}));
  // Compares pointers: find gives back the very object that keep returned.
  EXPECT_EQ(kept.find(urlOf(1), row), reply);

  // Each differs from row in one field, so both fields have to match.
  const KeptReplies::Row others[] = {{8, 11}, {7, 12}};
  for (const KeptReplies::Row& other : others) EXPECT_EQ(kept.find(urlOf(1), other), nullptr);
  EXPECT_EQ(kept.find(urlOf(2), row), nullptr);

  kept.forget(urlOf(1));
  EXPECT_EQ(kept.find(urlOf(1), row), nullptr);
  // What was handed out stays valid.
  EXPECT_EQ(*reply, Value({{"code", 0}}));
}

TEST(KeptRepliesTest, DropsTheReplyReadLeastRecently) {
  KeptReplies kept;
  const KeptReplies::Row row{1, 2};
  for (std::size_t index = 0; index < KeptReplies::kCount; ++index) kept.keep(urlOf(index), row, 2, Value(index));
  // This read makes entry 0 the most recently used, so entry 1 is the one dropped below.
  ASSERT_NE(kept.find(urlOf(0), row), nullptr);
  kept.keep(urlOf(KeptReplies::kCount), row, 2, Value("new"));
  EXPECT_EQ(kept.count(), KeptReplies::kCount);
  EXPECT_NE(kept.find(urlOf(0), row), nullptr);
  EXPECT_EQ(kept.find(urlOf(1), row), nullptr);
  EXPECT_NE(kept.find(urlOf(KeptReplies::kCount), row), nullptr);

  kept.forgetAll();
  EXPECT_EQ(kept.count(), 0U);
}

TEST(KeptRepliesTest, KeepsNoReplyParsedFromTooManyBytes) {
  KeptReplies kept;
  const KeptReplies::Row row{1, 2};
  // The limit is inclusive: exactly kMaxBytes is still kept.
  kept.keep(urlOf(1), row, KeptReplies::kMaxBytes, Value("fits"));
  EXPECT_NE(kept.find(urlOf(1), row), nullptr);
  // A bigger reply for the same URL replaces nothing with itself.
  const auto big = kept.keep(urlOf(1), row, KeptReplies::kMaxBytes + 1, Value("big"));
  EXPECT_EQ(*big, Value("big"));
  // The oversized reply also removed "fits", so find can't answer with the reply it superseded.
  EXPECT_EQ(kept.find(urlOf(1), row), nullptr);
  EXPECT_EQ(kept.count(), 0U);
}

}  // namespace
