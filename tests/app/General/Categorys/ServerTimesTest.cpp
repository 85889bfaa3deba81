// A time the server gives reads the same on every screen, whatever the
// device's zone: every text made of a time in app/ is made by NSDateUility
// in China time, but for the few texts of the device's own clock or of a
// stored zone, and each formatter of a server time shows China time with the
// device in New York.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/BOOK/BookDetail/VerticalComic/RewardRollingView.h"
#include "app/Circle/CircleManage/SmallMasterTableViewCell.h"
#include "app/Circle/CircleManage/ViewControllers/CircleReportCardCell.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/MessageCenter/View/NotificationWholeUserCell.h"
#include "app/My/CenterList/ViewController/TradingRecordModel.h"
#include "app/My/TokenBillListTableViewCell.h"
#include "app/NVWorksDetail/Model/WorkFloorFrameModel.h"
#include "app/Ranking/RankingRows.h"
#include "app/Rewards/AwardListCell.h"
#include "app/Shared/BookDetail/BookDetailLayout.h"
#include "app/Shared/BookLists/NVListCell.h"
#include "app/Shared/Plaza/View/PlazaTableCell.h"
#include "platform/foundation/Dates.h"
#include "testing/MainLoopFixture.h"

namespace {

namespace fs = std::filesystem;
using foundation::Dates;
using foundation::Value;

// Five steps up from this source file: Categorys, General, app, tests, then the root. The count
// must change if the file moves to another depth, and the path the compiler recorded must still
// lead to the sources when the test runs.
fs::path projectRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path().parent_path(); }

// What turns a time into text or reads one from text.
const char* const kTimeTextCalls[] = {"Dates::format(", "Dates::parse(", "strftime(", "localtime", "gmtime",
                                      "put_time(", "get_time("};

// The files that make time texts of their own, and why none is a server time.
const std::map<std::string, std::string> kOwnClockFiles = {
    {"app/XFR/MHXfrNetworkItem.cpp", "an upload's file name from the device clock"},
    {"app/My/UserSet/UserSetViewController.cpp", "an upload's file name from the device clock"},
    {"app/Circle/PhotoPost/ObjectStorageUploader.cpp", "the device zone's offset in an upload's signature"},
    {"app/NVReader/NVReaderCore/View/NVCustomStateBar.cpp", "the reader's clock"},
    {"app/Shared/NovelReading/BookMark.cpp", "a bookmark's stored time, written with its zone"},
    {"app/nvDetail/ShuqianCell.cpp", "a bookmark's stored time, read with its zone"},
};

// Searches the sources under app/ as plain text for calls that format or read times. A hit outside
// NSDateUility is either in a listed file, which is noted as seen, or a stray to report. The list
// is then checked the other way round, so it cannot keep entries that have no such call any more.
TEST(ServerTimesTest, OnlyNSDateUilityMakesTimeTexts) {
  const fs::path root = projectRoot();
  // Stops the test when the root is wrong, before the search below could walk some other folder
  // and find nothing to report.
  ASSERT_TRUE(fs::exists(root / "app/General/Categorys/NSDateUility.cpp")) << root;
  std::string strays;
  std::set<std::string> ownClockSeen;
  for (const auto& entry : fs::recursive_directory_iterator(root / "app")) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    const std::string relative = entry.path().lexically_relative(root).generic_string();
    // The dot at the end limits the exemption to NSDateUility's own header and source; a longer
    // file name with the same beginning is still searched.
    if (relative.starts_with("app/General/Categorys/NSDateUility.")) continue;
    std::ifstream file(entry.path());
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
      const auto comment = line.find("//");
      // A call that is only mentioned after "//" does not count. Without a comment find gives
      // npos, and substr then keeps the whole line.
      const std::string code = line.substr(0, comment);
      for (const char* call : kTimeTextCalls) {
        if (code.find(call) == std::string::npos) continue;
        if (kOwnClockFiles.contains(relative)) {
          // The set holds a file once however many hits it has, and the check after the walk needs
          // no more than that.
          ownClockSeen.insert(relative);
        } else {
          // Strays are collected with path, line number and text, so a single failure shows them
          // together. A line that matches two of the calls is listed twice.
          strays += "\n  " + relative + ":" + std::to_string(number) + ": " + line;
        }
      }
    }
  }
  EXPECT_TRUE(strays.empty()) << "time texts made outside NSDateUility (server times go through serverTimeString):"
                              << strays;
  // A listed file that was removed, or has lost its last time call, fails here with the reason it
  // was listed.
  for (const auto& [file, why] : kOwnClockFiles) {
    EXPECT_TRUE(ownClockSeen.contains(file)) << file << " no longer makes " << why << "; drop it from the list";
  }
}

class ServerTimesShownTest : public MainLoopFixture {
 protected:
  // New York is on the previous day at the tested time, so a formatter that used the device zone
  // would differ in both day and hour: 17:13 on the 14th instead of 06:13 on the 15th.
  ServerTimesShownTest() { Dates::setDeviceTimeZone("America/New_York"); }
  ~ServerTimesShownTest() override { Dates::resetDeviceTimeZone(); }
};

// 1700000000 is 2023-11-15 06:13:20 in China, 2023-11-14 17:13:20 in New
// York; it is seen a day later.
TEST_F(ServerTimesShownTest, EveryFormatterShowsChinaTime) {
  constexpr std::int64_t kTime = 1700000000;
  const std::string seconds = std::to_string(kTime);
  // Exactly 86400 seconds later it is 06:13:20 on the 16th in China. The comment time and the date
  // text therefore both read as yesterday, and for the date text this is the greatest age that
  // still does.
  clock().setNow(static_cast<double>(kTime + 86400));
  // The ranking and reward formatters take the present time as an argument and do not depend on
  // the clock set above. Ten days on, they show a date, which depends on the zone, and not an age,
  // which would be the same in every zone.
  const std::int64_t tenDaysOn = kTime + 10 * 86400;
  struct Case {
    const char* name;
    std::function<std::string()> text;
    const char* shown;
  };
  // The lambdas bring formatters with different argument types, such as text, whole numbers and
  // Value, into one table. They run only in the loop below, after the clock is set, and the locals
  // they capture by reference live until the test ends.
  const std::vector<Case> cases = {
      {"comment time", [&] { return NSDateUility::commentDateWithTimestamp(Value(seconds)); }, "昨天06:13"},
      {"comment detail", [&] { return NSDateUility::commentDetailDateWithTimestamp(Value(kTime)); }, "11-15 06:13"},
      {"date text", [&] { return NSDateUility::formateDate("2023-11-15 06:13:20", "yyyy-MM-dd HH:mm:ss").value_or(""); },
       "昨天 06:13"},
      {"full date", [&] { return NSDateUility::normalStringWithDate(kTime); }, "2023-11-15 06:13"},
      {"day", [&] { return NSDateUility::getDateStringWithOutHour(kTime); }, "2023-11-15"},
      {"comment header", [&] { return NSDateUility::compareDate(kTime); }, "2023-11-15 06:13"},
      {"plaza row", [&] { return PlazaTableCell::timeWithTimestamp(seconds); }, "2023-11-15 06:13"},
      {"novel list row", [&] { return NVListCell::timeWithStr(seconds); }, "11-15 06:13"},
      {"work floor", [&] { return WorkFloorFrameModel::timeWithStr(seconds); }, "2023-11-15 06:13"},
      {"circle master row", [&] { return SmallMasterTableViewCell::timeText(seconds); }, "11-15\n06:13"},
      {"circle report card", [&] { return CircleReportCardCell::timeText(seconds); }, "11-15\n06:13"},
      {"notification row", [&] { return NotificationWholeUserCell::timeText(seconds); }, "2023-11-15 06:13:20"},
      {"coin bill day", [&] { return TokenBillListTableViewCell::dateWithStr(seconds); }, "2023.11.15"},
      {"coin bill time", [&] { return TokenBillListTableViewCell::timeWithStr(seconds); }, "06:13"},
      {"trading month", [&] { return TradingRecordModel::monthKey(Value(seconds)); }, "2023-11"},
      {"ranking update", [&] { return RankingRows::updateAgeText(Value(seconds), tenDaysOn); }, "11-15 06:13"},
      {"book reward", [&] { return BookDetailLayout::rewardTimeText(kTime, tenDaysOn); }, "23-11-15"},
      {"reward list", [&] { return AwardListCell::elapsedText(seconds, static_cast<double>(tenDaysOn)); }, "23-11-15"},
      {"reward roller", [&] { return RewardRollingView::relativeTimeText(seconds, static_cast<double>(tenDaysOn)); },
       "23-11-15"},
  };
  // The name is printed with a failure, since several cases expect the same text and the value
  // alone would not tell which formatter is meant.
  for (const Case& c : cases) EXPECT_EQ(c.text(), c.shown) << c.name;
}

}  // namespace
