/*
 * Checks which analytics events go out for page views and for unique visitors. A page view is sent
 * each time, while a unique visitor is sent only if its attribute pair is not yet stored for the
 * current day. The stored times live in a shared database, so the tests move a fake clock and
 * reopen the database to cross midnight or a restart. The fixture closes that database and clears
 * the sent records around each test, since leftovers would change the counts.
 */
#include "app/General/Utility/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include "app/ThirdPart/UVDataBase.h"
#include "platform/foundation/Dates.h"
#include "platform/foundation/DebugLog.h"
#include "platform/sdk/Analytics.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

using foundation::Dates;
using foundation::Value;
using sdk::Analytics;

namespace {

class AnalyticsEventsTest : public MainLoopFixture {
 protected:
  AnalyticsEventsTest() {
    // The zone has to be set before the components become a time, as it decides what 22:00 means
    // and where the day turns.
    Dates::setDeviceTimeZone("Asia/Shanghai");
    UVDataBase::sharedUVDataBase().closeDataBase();
    Analytics::shared().clearRecords();
    clock().setNow(Dates::timeFromComponents({2017, 7, 14, 22, 0, 0, 0}));
  }
  // This body runs before the members are destroyed, so the database is closed while the sandbox
  // still exists.
  ~AnalyticsEventsTest() override {
    UVDataBase::sharedUVDataBase().closeDataBase();
    Analytics::shared().clearRecords();
    Dates::resetDeviceTimeZone();
  }

  static std::size_t sent(const std::string& eventID) { return Analytics::shared().events(eventID).size(); }
  // Looks up by attribute pair alone, with no event id, and gives an empty object for a pair that
  // was not stored.
  static Value stored(const std::string& key, const std::string& value) {
    return UVDataBase::sharedUVDataBase().selectUVFromTheEventID(key, value);
  }

  testsupport::TemporarySandbox _sandbox;
  foundation::DebugLog::Capture _log;
  const Value home = {{"漫画首页", "漫画首页"}};
};

TEST_F(AnalyticsEventsTest, PlainAndPageViewEvents) {
  AnalyticsEvents::kp_eventWithEventID("event_share");
  AnalyticsEvents::kp_eventPV("event_cartoon_home_pv", home);
  AnalyticsEvents::kp_eventPV("event_cartoon_home_pv", home);
  const auto records = Analytics::shared().records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], (Analytics::Record{Analytics::Kind::event, "event_share", Value(), 0}));
  EXPECT_EQ(records[1], (Analytics::Record{Analytics::Kind::eventWithAttributes, "event_cartoon_home_pv", home, 1}));
  EXPECT_EQ(records[2], records[1]);
}

TEST_F(AnalyticsEventsTest, UniqueVisitorsOncePerPairAndDay) {
  AnalyticsEvents::kp_eventUV("event_cartoon_home_uv", home);
  EXPECT_EQ(sent("event_cartoon_home_uv"), 1u);
  // The time is kept as whole seconds in decimal text, so the fraction of `now()` is cut off
  // before comparing.
  EXPECT_EQ(stored("漫画首页", "漫画首页")["time"], std::to_string(static_cast<long>(now())));

  advance(3600);  // 23:00, the same day
  AnalyticsEvents::kp_eventUV("event_cartoon_home_uv", home);
  // Another id with the same pair is the same visitor.
  AnalyticsEvents::kp_eventUV("event_other_uv", home);
  EXPECT_EQ(sent("event_cartoon_home_uv"), 1u);
  EXPECT_EQ(sent("event_other_uv"), 0u);

  // The same id with another value counts on its own.
  AnalyticsEvents::kp_eventUV("event_cartoon_home_uv", {{"漫画首页", "推荐"}});
  EXPECT_EQ(sent("event_cartoon_home_uv"), 2u);

  advance(3600 + 60);  // 00:01 the next day
  AnalyticsEvents::kp_eventUV("event_cartoon_home_uv", home);
  EXPECT_EQ(sent("event_cartoon_home_uv"), 3u);
  EXPECT_EQ(stored("漫画首页", "漫画首页")["time"], std::to_string(static_cast<long>(now())));
}

TEST_F(AnalyticsEventsTest, TheDayIsRememberedAcrossARestart) {
  AnalyticsEvents::kp_eventUV("event_cartoon_home_uv", home);
  // Closing makes the next call depend on what was written to disk. Ten minutes later it is 22:10,
  // still the same day.
  UVDataBase::sharedUVDataBase().closeDataBase();
  advance(600);
  AnalyticsEvents::kp_eventUV("event_cartoon_home_uv", home);
  EXPECT_EQ(sent("event_cartoon_home_uv"), 1u);
}

TEST_F(AnalyticsEventsTest, AStoredTimeFromALaterDayCountsAsAnotherDay) {
  AnalyticsEvents::kp_eventUV("event_cartoon_home_uv", home);
  clock().setNow(now() - 3 * 86400);  // the device clock set back
  AnalyticsEvents::kp_eventUV("event_cartoon_home_uv", home);
  // What counts is that the days differ, not that the new one is later: 14 July is stored, the
  // clock says 11 July, so the event is sent and the stored time moves back.
  EXPECT_EQ(sent("event_cartoon_home_uv"), 2u);
  EXPECT_EQ(stored("漫画首页", "漫画首页")["time"], std::to_string(static_cast<long>(now())));
}

TEST_F(AnalyticsEventsTest, OnlyOnePairMakesAUniqueVisitor) {
  const Value twoPairs = {{"a", "1"}, {"b", "2"}};
  // None of these holds exactly one pair: an empty object, two pairs, null and a string.
  for (const Value& attributes : {Value::object(), twoPairs, Value(), Value("text")}) {
    AnalyticsEvents::kp_eventUV("event_uv", attributes);
  }
  EXPECT_EQ(sent("event_uv"), 0u);
  EXPECT_EQ(stored("a", "1"), Value::object());

  AnalyticsEvents::kp_eventPV("event_pv", "event_uv", twoPairs);
  EXPECT_EQ(sent("event_pv"), 1u);
  EXPECT_EQ(sent("event_uv"), 0u);

  AnalyticsEvents::kp_eventPV("event_pv", "event_uv", home);
  AnalyticsEvents::kp_eventPV("event_pv", "event_uv", home);
  EXPECT_EQ(sent("event_pv"), 3u);
  EXPECT_EQ(sent("event_uv"), 1u);
  const auto records = Analytics::shared().records();
  // The last two calls send page view, unique visitor, page view. The visitor is second from the
  // end, so within one call the page view goes first.
  EXPECT_EQ(records[records.size() - 2].name, "event_uv");
}

}  // namespace
