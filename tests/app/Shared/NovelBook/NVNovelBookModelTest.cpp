// The novel book tree: volumes and chapters from a flat chapter list, their
// order, the downloaded state, lookups and the neighbours of a chapter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Shared/NovelBook/NVNovelBookModel.h"
#include "app/Shared/NovelBook/NVNovelChapterModel.h"
#include "app/Shared/NovelBook/NVNovelVolumeModel.h"
#include "platform/foundation/Sandbox.h"
#include "testing/TemporarySandbox.h"

namespace {

using foundation::Value;

Value record(const std::string& sid, const std::string& spage, const std::string& cid, const std::string& page,
             const std::string& name = "") {
  return Value{{"bookid", "5001"}, {"sid", sid},   {"sname", "卷" + sid},           {"spage", spage}, {"cid", cid},
               {"name", name.empty() ? "章" + cid : name}, {"page", page}, {"size", "1200"}, {"urlzip", cid + ".zip"}};
}

std::vector<std::string> chapterIds(const std::vector<std::shared_ptr<NVNovelChapterModel>>& chapters) {
  std::vector<std::string> ids;
  for (const auto& chapter : chapters) ids.push_back(chapter->chapterID);
  return ids;
}

std::vector<std::string> volumeIds(const NVNovelBookModel& book) {
  std::vector<std::string> ids;
  for (const auto& volume : book.volumes) ids.push_back(volume->volumeID);
  return ids;
}

class NVNovelBookModelTest : public ::testing::Test {
 protected:
  testsupport::TemporarySandbox _sandbox;
};

TEST_F(NVNovelBookModelTest, AnEmptyListGivesABookWithoutVolumesOrNeighbours) {
  for (const Value& list : {Value::array(), Value(), Value::object()}) {
    auto book = NVNovelBookModel::getInstanceWithDicArray(list);
    EXPECT_TRUE(book->bookID.empty());
    EXPECT_TRUE(book->volumes.empty());
    EXPECT_TRUE(book->allChapters().empty());
    EXPECT_EQ(book->selectChapterBeforeChapter("1"), nullptr);
    EXPECT_EQ(book->selectChapterAfterChapter("1"), nullptr);
  }
}

TEST_F(NVNovelBookModelTest, RecordsBecomeVolumesAndChaptersInIntegerOrder) {
  struct Case {
    const char* name;
    Value records;
    std::vector<std::string> volumes;
    std::vector<std::string> chapters;
  };
  const Case cases[] = {
      {"alternating volumes",
       Value::array({record("2", "2", "21", "1"), record("1", "1", "11", "1"), record("2", "2", "22", "2"),
                     record("1", "1", "12", "2")}),
       {"1", "2"},
       {"11", "12", "21", "22"}},
      {"volumes 3, 1, 2",
       Value::array({record("c", "3", "31", "1"), record("a", "1", "11", "1"), record("b", "2", "21", "1")}),
       {"a", "b", "c"},
       {"11", "21", "31"}},
      {"pages by integer, not text",
       Value::array({record("1", "1", "x10", "10"), record("1", "1", "x2", "2"), record("1", "1", "x1", "1")}),
       {"1"},
       {"x1", "x2", "x10"}},
      {"a page that is no number counts as 0",
       Value::array({record("1", "1", "a", "3"), record("1", "1", "b", "abc")}),
       {"1"},
       {"b", "a"}},
  };
  for (const Case& c : cases) {
    auto book = NVNovelBookModel::getInstanceWithDicArray(c.records);
    EXPECT_EQ(book->bookID, "5001") << c.name;
    EXPECT_EQ(volumeIds(*book), c.volumes) << c.name;
    EXPECT_EQ(chapterIds(book->allChapters()), c.chapters) << c.name;
  }
}

TEST_F(NVNovelBookModelTest, RecordsFillTheVolumeAndChapterFields) {
  auto book = NVNovelBookModel::getInstanceWithDicArray(Value::array({record("7", "4", "71", "9", "开端")}));
  ASSERT_EQ(book->volumes.size(), 1u);
  const auto& volume = book->volumes[0];
  EXPECT_EQ(volume->volumeName, "卷7");
  EXPECT_EQ(volume->volumePageIndex, "4");
  EXPECT_EQ(volume->state, 0u);
  ASSERT_EQ(volume->chapters.size(), 1u);
  const auto& chapter = volume->chapters[0];
  EXPECT_EQ(chapter->chapterName, "开端");
  EXPECT_EQ(chapter->chapterPageIndex, "9");
  EXPECT_EQ(chapter->chapterSize, "1200");
  EXPECT_EQ(chapter->volumeID, "7");
  EXPECT_EQ(chapter->urlZip, "71.zip");
  EXPECT_EQ(chapter->state, 0u);
}

TEST_F(NVNovelBookModelTest, TheFirstRecordOfAChapterInAVolumeWins) {
  auto book = NVNovelBookModel::getInstanceWithDicArray(Value::array(
      {record("1", "1", "5", "1", "first"), record("1", "1", "5", "2", "second"), record("2", "2", "5", "1", "other")}));
  ASSERT_EQ(book->volumes.size(), 2u);
  ASSERT_EQ(book->volumes[0]->chapters.size(), 1u);
  EXPECT_EQ(book->volumes[0]->chapters[0]->chapterName, "first");
  EXPECT_EQ(book->selectChapter("5")->chapterName, "first") << "the earlier volume's chapter";
  EXPECT_EQ(book->selectVolumeByChapterID("5")->volumeID, "1");
}

TEST_F(NVNovelBookModelTest, AChapterWhoseTextIsKeptStartsDownloaded) {
  const auto folder =
      foundation::Sandbox::documentsDirectory() / "NVNovel" / "bookID_5001" / "Volumes" / "1" / "chapters" / "12";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "1.json") << "[]";
  auto book = NVNovelBookModel::getInstanceWithDicArray(
      Value::array({record("1", "1", "11", "1"), record("1", "1", "12", "2")}));
  EXPECT_EQ(book->selectChapter("11")->state, 0u);
  EXPECT_EQ(book->selectChapter("12")->state, 4u);
}

TEST_F(NVNovelBookModelTest, NeighboursCrossVolumeBorders) {
  auto book = NVNovelBookModel::getInstanceWithDicArray(Value::array(
      {record("2", "2", "21", "1"), record("1", "1", "11", "1"), record("1", "1", "12", "2")}));
  EXPECT_EQ(book->selectChapterAfterChapter("12")->chapterID, "21");
  EXPECT_EQ(book->selectChapterBeforeChapter("21")->chapterID, "12");
  EXPECT_EQ(book->selectChapterAfterChapter("11")->chapterID, "12");
  EXPECT_EQ(book->selectChapterBeforeChapter("11"), nullptr);
  EXPECT_EQ(book->selectChapterAfterChapter("21"), nullptr);
  for (const char* unknown : {"99", ""}) {
    EXPECT_EQ(book->selectChapter(unknown), nullptr);
    EXPECT_EQ(book->selectVolumeByChapterID(unknown), nullptr);
    EXPECT_EQ(book->selectChapterBeforeChapter(unknown), nullptr);
    EXPECT_EQ(book->selectChapterAfterChapter(unknown), nullptr);
  }
  EXPECT_EQ(book->selectVolume("2")->selectChapter("21")->chapterName, "章21");
  EXPECT_EQ(book->selectVolume("2")->selectChapter("11"), nullptr);
}

TEST_F(NVNovelBookModelTest, TheInfoDictionaryGivesTheTreeItsArchiveBaseAndTitle) {
  const Value info{{"chapters", Value::array({record("1", "1", "11", "1")})}, {"cdn", "http://h/zip/5001"},
                   {"title", "星河"}};
  auto book = NVNovelBookModel::getInstanceWithNovelInfo(info);
  EXPECT_EQ(book->cdnUrl, "http://h/zip/5001");
  EXPECT_EQ(book->bookName, "星河");
  EXPECT_EQ(chapterIds(book->allChapters()), std::vector<std::string>{"11"});
}

}  // namespace
