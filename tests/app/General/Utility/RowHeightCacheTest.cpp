/*
 * Checks a cache that keeps one height per row id, valid for the content and width it was measured
 * with. The caller hands over the measuring as a callable, which runs when the kept height does
 * not match. CountingMeasure counts these runs, so a test can tell a kept height from a new one
 * even where both values are equal.
 */
#include "app/General/Utility/RowHeightCache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Measures a height from the content's length and the width, counting calls.
struct CountingMeasure {
  int calls = 0;
  double operator()(const std::string& content, double width) {
    ++calls;
    // Heights are easy to work out by hand: "four" at width 100 gives 4 * 100 / 100 = 4.
    return static_cast<double>(content.size()) * 100 / width;
  }
};

TEST(RowHeightCache, ARowIsMeasuredOnceWhileItsContentAndWidthStay) {
  RowHeightCache kept;
  CountingMeasure measure;
  const auto ask = [&](const std::string& id, const std::string& content, double width) {
    return kept.height(id, content, width, [&] { return measure(content, width); });
  };
  EXPECT_DOUBLE_EQ(ask("1", "four", 100), 4);
  EXPECT_DOUBLE_EQ(ask("2", "eight ch", 100), 8);
  for (int again = 0; again < 5; ++again) {
    EXPECT_DOUBLE_EQ(ask("1", "four", 100), 4);
    EXPECT_DOUBLE_EQ(ask("2", "eight ch", 100), 8);
  }
  EXPECT_EQ(measure.calls, 2);
  EXPECT_EQ(kept.keptCount(), 2u);
}

TEST(RowHeightCache, ANewContentOrWidthIsMeasuredAgain) {
  struct Change {
    const char* what;
    std::string content;
    double width;
    double height;
  };
  // The expected heights follow from the measure: 9 * 100 / 100 = 9, 4 * 100 / 50 = 8 and 9 * 100
  // / 200 = 4.5.
  const Change changes[] = {
      {"the content edited", "four more", 100, 9},
      {"the width on rotation", "four", 50, 8},
      {"both", "four more", 200, 4.5},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    RowHeightCache kept;
    CountingMeasure measure;
    const auto ask = [&](const std::string& content, double width) {
      return kept.height("1", content, width, [&] { return measure(content, width); });
    };
    ASSERT_DOUBLE_EQ(ask("four", 100), 4);
    EXPECT_DOUBLE_EQ(ask(change.content, change.width), change.height);
    EXPECT_EQ(measure.calls, 2);
    // The new height is kept in turn, and the old one is not served back.
    EXPECT_DOUBLE_EQ(ask(change.content, change.width), change.height);
    EXPECT_EQ(measure.calls, 2);
    // A row keeps just its latest height, so going back to the first content and width costs a
    // third measurement.
    EXPECT_DOUBLE_EQ(ask("four", 100), 4);
    EXPECT_EQ(measure.calls, 3);
  }
}

TEST(RowHeightCache, ClearForgetsEveryRow) {
  RowHeightCache kept;
  CountingMeasure measure;
  kept.height("1", "four", 100, [&] { return measure("four", 100); });
  kept.clear();
  EXPECT_EQ(kept.keptCount(), 0u);
  // The same id, content and width are asked again, so the second call to the measure can only
  // come from the clear.
  kept.height("1", "four", 100, [&] { return measure("four", 100); });
  EXPECT_EQ(measure.calls, 2);
}

}  // namespace
