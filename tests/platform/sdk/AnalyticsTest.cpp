/*
 * Checks that the shared Analytics object records calls in order, hands the same records to a sink
 * and logs them without the app key. The object outlives a single test, so the fixture resets it
 * before and after each one, while a log capture gathers the lines written in between.
 */
#include "platform/sdk/Analytics.h"

#include <gtest/gtest.h>

#include "platform/foundation/DebugLog.h"

using foundation::Value;
using sdk::Analytics;

namespace {

class AnalyticsTest : public ::testing::Test {
 protected:
  AnalyticsTest() { Analytics::resetForTesting(); }
  ~AnalyticsTest() override { Analytics::resetForTesting(); }
  // Built before the constructor body runs, so the capture is already open during the first reset.
  // The count of 4 lines below relies on that reset logging nothing.
  foundation::DebugLog::Capture _log;
};

TEST_F(AnalyticsTest, RecordsEveryCallInOrderAndLogsIt) {
  Analytics& analytics = Analytics::shared();
  std::vector<Analytics::Record> seen;
  analytics.setSink([&](const Analytics::Record& record) { seen.push_back(record); });

  analytics.beginLogPageView("BookDetailViewController");
  analytics.event("event_share");
  analytics.event("event_cartoon_home_pv", {{"漫画首页", "漫画首页"}}, 1);
  analytics.endLogPageView("BookDetailViewController");

  // A call without attributes is recorded with a default Value and a count of 0.
  const std::vector<Analytics::Record> expected = {
      {Analytics::Kind::beginPageView, "BookDetailViewController", Value(), 0},
      {Analytics::Kind::event, "event_share", Value(), 0},
      {Analytics::Kind::eventWithAttributes, "event_cartoon_home_pv", {{"漫画首页", "漫画首页"}}, 1},
      {Analytics::Kind::endPageView, "BookDetailViewController", Value(), 0},
  };
  EXPECT_EQ(analytics.records(), expected);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(analytics.events("event_share").size(), 1u);
  // Two records carry this name, but both are page views, and events() looks only at events.
  EXPECT_TRUE(analytics.events("BookDetailViewController").empty());
  ASSERT_EQ(_log.lines().size(), 4u);
  EXPECT_NE(_log.lines()[2].find("event_cartoon_home_pv"), std::string::npos);

  analytics.clearRecords();
  EXPECT_TRUE(analytics.records().empty());
}

TEST_F(AnalyticsTest, StartsWithTheKeyAndChannelAndNeverLogsTheKey) {
  Analytics& analytics = Analytics::shared();
  analytics.event("before_start");
  EXPECT_FALSE(analytics.isStarted());

  analytics.start("analytics-key-1", "App Store");
  EXPECT_TRUE(analytics.isStarted());
  EXPECT_EQ(analytics.appKey(), "analytics-key-1");
  EXPECT_EQ(analytics.channel(), "App Store");
  EXPECT_EQ(analytics.events("before_start").size(), 1u);  // kept, as the library queues them
  for (const std::string& line : _log.lines()) EXPECT_EQ(line.find("analytics-key-1"), std::string::npos) << line;

  // The reference taken earlier is still used after the reset, so the shared object must stay in
  // place.
  Analytics::resetForTesting();
  EXPECT_FALSE(analytics.isStarted());
  EXPECT_TRUE(analytics.records().empty());
}

}  // namespace
