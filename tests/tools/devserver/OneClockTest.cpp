// The stand-in servers keep one clock: things written one after another in
// different areas (a comic comment, a novel comment, a plaza floor) read in
// that order a minute apart, a plaza work's new comment is dated after the
// work, and the circle bans are dated by the same clock as the fixtures. On
// a clock of its own (the machine's, for a run of the app) the data is dated
// back from that clock's time at the start and what is written reads as
// written then.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "DevServerFixture.h"
#include "platform/foundation/Dates.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/RequestSignature.h"
#include "tools/devserver/ServerSecrets.h"
#include "tools/devserver/areas/CircleStore.h"

namespace {

using foundation::Value;

class OneClockTest : public DevServerFixture {
 protected:
  Answer comicPost(const std::string& controller, const std::string& action,
                   const httplib::MultipartFormDataItems& items) {
    return post("/rilo_app/app/?c=" + controller + "&a=" + action, items);
  }
  Answer signedPost(const std::string& controller, const std::string& action,
                    std::map<std::string, std::string> parameters) {
    parameters.emplace("ui", "0");
    parameters.emplace("ui_id", "0");
    const std::string sign =
        devserver::RequestSignature::compute(parameters, "", devserver::ServerSecrets().exchangeTable);
    httplib::MultipartFormDataItems items;
    for (const auto& [key, value] : parameters) items.push_back({key, value, "", ""});
    items.push_back({"sign", sign, "", ""});
    return comicPost(controller, action, items);
  }
  // The time a plaza work's floor gives, paging through its floors.
  std::int64_t floorTime(const std::string& workID, const std::string& floorID) {
    std::string start = "0";
    for (int page = 0; page < 100; ++page) {
      const Value data = get("/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_get_comment&bid=" + workID +
                             "&commentid=0&type=0&sort=0&userid=0&author=0&start=" + start)
                             .data();
      for (const Value& floor : foundation::arrayValue(data, "data")) {
        if (foundation::stringValue(floor, "id") == floorID) return foundation::integerValue(floor, "creat_at");
      }
      start = foundation::stringValue(data, "end");
      if (start.empty() || start == "0") break;
    }
    ADD_FAILURE() << "floor " << floorID << " is not listed";
    return 0;
  }
  static int year(std::int64_t time) { return foundation::Dates::components(static_cast<double>(time), "Asia/Shanghai").year; }
};

TEST_F(OneClockTest, WritesInDifferentAreasReadInTheOrderTheyWereWritten) {
  const Answer comic = comicPost("Comment", "write_comment",
                                 {{"userid", "105", "", ""}, {"bid", "1003", "", ""}, {"chapterid", "0", "", ""},
                                  {"content", "漫画评论", "", ""}});
  ASSERT_EQ(comic.code(), 0) << comic.body;
  const std::int64_t comicTime = foundation::integerValue(comic.data(), "creat_at");

  const Answer novel = post("/novel/app/?c=BookComment&a=write_comment",
                            {{"userid", "101", "", ""}, {"bid", "5002", "", ""}, {"content", "小说评论", "", ""}});
  ASSERT_EQ(novel.code(), 0) << novel.body;
  const std::int64_t novelTime = foundation::integerValue(novel.data(), "creat_at");

  const std::string workID = "1";
  const std::int64_t workTime = foundation::integerValue(
      get("/rilo_app/app/?c=Plaza/PlazaWork&a=get_plaza_work_info&userid=0&works_id=" + workID).data(), "time");
  const Answer floor = comicPost("Plaza/PlazaComment", "plaza_write_comment",
                                 {{"userid", "104", "", ""}, {"bid", workID, "", ""}, {"content", "广场评论", "", ""}});
  ASSERT_EQ(floor.code(), 0) << floor.body;
  const std::int64_t floorWritten = floorTime(workID, foundation::stringValue(floor.data(), "id"));

  EXPECT_GT(novelTime, comicTime);
  EXPECT_LE(novelTime - comicTime, 120);
  EXPECT_GT(floorWritten, novelTime);
  EXPECT_LE(floorWritten - novelTime, 120);
  EXPECT_GT(floorWritten, workTime);
  EXPECT_GE(comicTime, devserver::FixtureData::kReferenceTime);
}

TEST_F(OneClockTest, BansAreDatedByTheServersClock) {
  // Something written now gives the server's present.
  const Answer written = comicPost("Comment", "write_comment",
                                   {{"userid", "105", "", ""}, {"bid", "1003", "", ""}, {"chapterid", "0", "", ""},
                                    {"content", "现在", "", ""}});
  ASSERT_EQ(written.code(), 0) << written.body;
  const std::int64_t now = foundation::integerValue(written.data(), "creat_at");
  const Answer bans = signedPost("Plaza_2_9/PlazaHitRankings", "get_circle_silence_list",
                                 {{"userid", devserver::CircleStore::kMasterUser}, {"plazaid", "801"}, {"starttime", "0"}});
  ASSERT_EQ(bans.code(), 0) << bans.body;
  const Value& items = foundation::arrayValue(bans.data(), "data");
  ASSERT_FALSE(items.empty());
  for (const Value& ban : items) {
    const std::int64_t created = foundation::integerValue(ban, "prohibit_creattiem");
    EXPECT_LE(created, now) << foundation::stringValue(ban, "userid");
    EXPECT_EQ(year(created), year(devserver::FixtureData::kReferenceTime)) << foundation::stringValue(ban, "userid");
    // Still in force at the server's present.
    EXPECT_GT(foundation::integerValue(ban, "prohibittime"), now);
  }
}

// A clock that moves only when a test moves it.
struct SourceTime {
  static constexpr std::int64_t kStart = 1'900'000'000;
  std::atomic<std::int64_t> now{kStart};
};

class OneClockOnASourceTest : public OneClockTest {
 protected:
  devserver::ServerClock::Source clock() const override {
    return [time = _time] { return time->now.load(); };
  }
  std::int64_t writeComment(const std::string& content) {
    const Answer answer = comicPost("Comment", "write_comment",
                                    {{"userid", "105", "", ""}, {"bid", "1003", "", ""}, {"chapterid", "0", "", ""},
                                     {"content", content, "", ""}});
    EXPECT_EQ(answer.code(), 0) << answer.body;
    return foundation::integerValue(answer.data(), "creat_at");
  }

  std::shared_ptr<SourceTime> _time = std::make_shared<SourceTime>();
};

TEST_F(OneClockOnASourceTest, TheDataIsDatedBackFromTheStartAndWritesReadAsWrittenThen) {
  const devserver::FixtureData& data = server().fixtures();
  EXPECT_EQ(data.presentTime(), SourceTime::kStart);
  EXPECT_EQ(data.referenceTime(), SourceTime::kStart - devserver::FixtureData::kPresentAfterReference);
  // The data keeps its shape: the newest comic is updated at the reference time.
  EXPECT_EQ(data.comics().front().updateTime, data.referenceTime());
  const Answer bans = signedPost("Plaza_2_9/PlazaHitRankings", "get_circle_silence_list",
                                 {{"userid", devserver::CircleStore::kMasterUser}, {"plazaid", "801"}, {"starttime", "0"}});
  ASSERT_EQ(bans.code(), 0) << bans.body;
  for (const Value& ban : foundation::arrayValue(bans.data(), "data")) {
    EXPECT_LE(foundation::integerValue(ban, "prohibit_creattiem"), SourceTime::kStart);
    EXPECT_GT(foundation::integerValue(ban, "prohibittime"), SourceTime::kStart);
  }

  // An hour on, a comment reads as written then; another in the same second
  // reads a second later, and the clock does not run back under them.
  _time->now += 3600;
  EXPECT_EQ(writeComment("一"), SourceTime::kStart + 3600);
  EXPECT_EQ(writeComment("二"), SourceTime::kStart + 3601);
  EXPECT_EQ(server().context().clock().now(), SourceTime::kStart + 3601);
  _time->now += 60;
  EXPECT_EQ(writeComment("三"), SourceTime::kStart + 3660);
}

}  // namespace
