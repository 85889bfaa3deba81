/*
 * Checks a store of event and value pairs that lives in a database file and stamps each pair with
 * the time it was added. The tests add pairs through the shared instance, move the fixture's
 * clock, and select them back as objects of strings. A pair that isn't there selects as an empty
 * object. Since the instance is shared by the whole process, it is closed around each test.
 */
#include "app/ThirdPart/UVDataBase.h"

#include <gtest/gtest.h>

#include "platform/foundation/DebugLog.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

using foundation::Value;

namespace {

class UVDataBaseTest : public MainLoopFixture {
 protected:
  // Runs after _sandbox is built, so the next use of the store opens its file there.
  UVDataBaseTest() { UVDataBase::sharedUVDataBase().closeDataBase(); }
  // The body runs before the members are destroyed, so the database closes while _sandbox still
  // exists.
  ~UVDataBaseTest() override { UVDataBase::sharedUVDataBase().closeDataBase(); }

  UVDataBase& store() { return UVDataBase::sharedUVDataBase(); }

  testsupport::TemporarySandbox _sandbox;
  foundation::DebugLog::Capture _log;
};

TEST_F(UVDataBaseTest, KeepsEventsInDocumentsCaches) {
  store().addUVFromTheEventID("k", "v");
  EXPECT_TRUE(std::filesystem::exists(_sandbox.path("Documents/Caches/event.db")));
  EXPECT_EQ(UVDataBase::defaultPath(), _sandbox.path("Documents/Caches/event.db"));
}

TEST_F(UVDataBaseTest, StoresThePairWithTheTimeInWholeSeconds) {
  EXPECT_EQ(store().selectUVFromTheEventID("bookid", "12"), Value::object());
  // The fraction .6 rounds up: 1700000000.6 is stored as 1700000001.
  clock().setNow(1700000000.6);
  store().addUVFromTheEventID("bookid", "12");
  EXPECT_EQ(store().selectUVFromTheEventID("bookid", "12"),
            Value({{"eventID", "bookid"}, {"eventValue", "12"}, {"time", "1700000001"}}));
  EXPECT_EQ(store().selectUVFromTheEventID("bookid", "13"), Value::object());
}

TEST_F(UVDataBaseTest, AnswersTheLastOfSeveralAndDeletesThemAll) {
  // The quote in the value has to pass through adding, selecting and deleting unchanged.
  store().addUVFromTheEventID("漫画", "它's");
  clock().advance(86400);
  store().addUVFromTheEventID("漫画", "它's");
  store().addUVFromTheEventID("漫画", "other");
  EXPECT_EQ(store().selectUVFromTheEventID("漫画", "它's")["time"], "1700086400");

  store().delUVFromTheEventID("漫画", "它's");
  EXPECT_EQ(store().selectUVFromTheEventID("漫画", "它's"), Value::object());
  EXPECT_EQ(store().selectUVFromTheEventID("漫画", "other")["eventValue"], "other");
}

TEST_F(UVDataBaseTest, EventsSurviveARestart) {
  store().addUVFromTheEventID("k", "v");
  store().closeDataBase();
  // A separate object on the same path can only know the pair from the file.
  UVDataBase reopened(UVDataBase::defaultPath());
  EXPECT_EQ(reopened.selectUVFromTheEventID("k", "v")["time"], "1700000000");
}

}  // namespace
