/*
 * Checks how server values turn into plaza models and display text, without a screen or a server.
 * The inputs are written by hand, either as a Value given to a model or as plain arguments to a
 * static helper, so the tests share no state. The last test works on real files in a temporary
 * sandbox, which has to be set up before a folder path is asked for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ComicSquare/PlazaSearchSubController.h"
#include "app/ComicSquare/Search/SearchModel.h"
#include "app/Shared/Plaza/Model/PlazaCount.h"
#include "app/Shared/Plaza/Model/PlazaDetailModel.h"
#include "app/Shared/Plaza/Model/PlazaImageServers.h"
#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "app/Shared/Plaza/Model/PlazaModelTheme.h"
#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"
#include "app/Shared/Plaza/Model/PlazaWorkDetailModel.h"
#include "app/Shared/Plaza/Model/SquareModel.h"
#include "app/Shared/SendQueue/PlazaQueuedPictures.h"
#include "platform/foundation/Sandbox.h"
#include "testing/TemporarySandbox.h"

namespace {

using foundation::Value;

TEST(PlazaModelsTest, WorksKeepTheirCountsAsNumbersAndShowThemCapped) {
  // The id comes as a number and is kept as text, while praise comes as text and is kept as a
  // number.
  auto work = PlazaModelTheme::create(
      Value{{"id", 42}, {"praise", "1000"}, {"share_count", 999}, {"comment_num", "12"}, {"unknown", "x"}});
  EXPECT_EQ(work->ID, "42");
  EXPECT_EQ(work->praise, 1000);
  // The cap begins at 1000, so 999 below still shows as itself.
  EXPECT_EQ(work->praiseText(), "999+");
  EXPECT_EQ(work->shareText(), "999");
  EXPECT_TRUE(work->hasCommentNum);

  auto star = PlazaModelDashen::create(Value{{"userid", "7"}, {"praise", "1500 likes"}, {"work_pic", {{{"page", "1"}}, 3}}});
  EXPECT_EQ(star->dashenid, "7");
  // The leading number of "1500 likes" is read as 1500 and then capped.
  EXPECT_EQ(star->praiseText(), "999+");
  EXPECT_EQ(star->work_pic.size(), 1u) << "only object entries are pictures";

  EXPECT_EQ(PlazaModelThemeList::create(Value{{"work_num", "5000"}})->work_num, "5000") << "theme lists never cap";
  EXPECT_EQ(SquareModel::create(Value{{"description", "x"}, {"id", 3}})->Description, "x");
  EXPECT_EQ(SearchModel::create(Value{{"id", "12"}, {"match", "abc"}, {"time", "1"}})->content, "abc");
}

TEST(PlazaModelsTest, CountsAboveTenThousandShowInTenThousands) {
  // Above 9999 the count is divided by 10000: 12345 gives 1.2345, shown as 1.2, and 99998 gives
  // 9.9998, shown as 10.0. The cases from 99999 up have no decimal, and text without a number
  // comes back unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"9999", "9999"}, {"10000", "1.0万"}, {"12345", "1.2万"}, {"99998", "10.0万"},
      {"99999", "10万"}, {"150000", "15万"},  {"abc", "abc"},     {"", ""},
      {"9999.5", "1.0万"},  // above 9999 though its whole part is not
  };
  for (const auto& [given, shown] : cases) EXPECT_EQ(PlazaCount::commentText(given), shown) << given;
}

TEST(PlazaModelsTest, AWorkTakesThePictureBaseOfTheFirstServerWithItsNumber) {
  // Server numbers match whether they come as text or as a number; 2 occurs twice and the earlier
  // entry wins.
  const Value servers = Value::array({Value{{"src_id", "1"}, {"cdn", "http://a/"}}, Value{{"src_id", 2}, {"cdn", "http://b/"}},
                                      Value{{"src_id", "2"}, {"cdn", "http://c/"}}});
  EXPECT_EQ(PlazaImageServers::cdnForServer(servers, "2"), "http://b/");
  EXPECT_EQ(PlazaImageServers::cdnForServer(servers, "3"), std::nullopt);
}

TEST(PlazaModelsTest, ASameThemeBlockKeepsItsEntriesInOrder) {
  auto block = PlazaWorkDetailModel::initWithDic(
      Value{{"cdn", "http://x/"}, {"same_theme", {{{"id", "1"}}, {{"id", "2"}}, "bad", {{"id", "3"}}}}});
  // The string "bad" is skipped, so index 2 holds the entry after it.
  ASSERT_EQ(block->modelArr.size(), 3u);
  EXPECT_EQ(block->modelArr[2]->wID, "3");
}

TEST(PlazaModelsTest, SearchTypesStoreTheirWordsUnderTheirOwnHistoryTypes) {
  // Most types move up by one and 7 takes 4, so a search type must not be used as a history type
  // directly.
  EXPECT_EQ(PlazaSearchSubController::historyType(3), "3");
  EXPECT_EQ(PlazaSearchSubController::historyType(4), "5");
  EXPECT_EQ(PlazaSearchSubController::historyType(5), "6");
  EXPECT_EQ(PlazaSearchSubController::historyType(6), "7");
  EXPECT_EQ(PlazaSearchSubController::historyType(7), "4");
  EXPECT_EQ(PlazaSearchSubController::historyType(2), std::nullopt);
}

TEST(PlazaModelsTest, AQueuedWorkReadsOnlyItsNumberedPicturesInsideItsFolder) {
  testsupport::TemporarySandbox sandbox;
  const auto folder = foundation::Sandbox::documentsDirectory() / "test" / "1700000000";
  std::filesystem::create_directories(folder);
  // Sorted as text, pic_10 would come before pic_2; the expected order is by number.
  for (const char* name : {"pic_10.png", "pic_2.png", "pic_0.png", "notes.txt", "pic_x.png"}) {
    std::ofstream(folder / name) << "x";
  }
  const auto pictures = PlazaQueuedPictures::pictures("test/1700000000");
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0].filename(), "pic_0.png");
  EXPECT_EQ(pictures[1].filename(), "pic_2.png");
  EXPECT_EQ(pictures[2].filename(), "pic_10.png");

  // A path must lead to a folder below test: "test/.." starts there but ends in the documents
  // directory.
  for (const char* outside : {"", "test", "test/..", "test/../Library", "../test/x", "/etc"}) {
    EXPECT_EQ(PlazaQueuedPictures::folder(outside), std::nullopt) << outside;
  }
  PlazaQueuedPictures::removeFolder("test/..");
  EXPECT_TRUE(std::filesystem::exists(folder));
  PlazaQueuedPictures::removeFolder("test/1700000000");
  EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
