// The downloaded pages of a chapter, their file names and the picture-quality
// suffix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <tuple>

#include "app/Shared/Download/KPComicDownloadChapter.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "app/Shared/Download/NSMutableStringKPComicImageQuality.h"
#include "app/ThirdPart/DataBase.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Sandbox.h"
#include "testing/TemporarySandbox.h"

namespace {

class KPComicDownloaderTest : public ::testing::Test {
 protected:
  KPComicDownloaderTest() { foundation::DebugLog::setSilenced(true); }
  ~KPComicDownloaderTest() override {
    DataBase::sharedDataBase().closeDataBase();
    foundation::DebugLog::setSilenced(false);
  }
  std::filesystem::path chapterFolder() const {
    return foundation::Sandbox::documentsDirectory() / "comic" / "1003" / "1003006";
  }
  void touch(const std::string& name) {
    std::filesystem::create_directories(chapterFolder());
    std::ofstream(chapterFolder() / name) << "png";
  }
  testsupport::TemporarySandbox sandbox;
};

TEST_F(KPComicDownloaderTest, PagesAreReadFromTheChapterFolderInPageOrder) {
  EXPECT_EQ(KPComicDownloader::selectDownLoadPicStateWithBid("1003", "1003006"), std::nullopt);
  std::filesystem::create_directories(chapterFolder());
  EXPECT_EQ(KPComicDownloader::selectDownLoadPicStateWithBid("1003", "1003006"), std::vector<BookDetailItem>{});

  for (const char* name : {"10&9001.png", "2.png", "1&9000.png", "notes.txt", "x.png"}) touch(name);
  const auto pages = KPComicDownloader::selectDownLoadPicStateWithBid("1003", "1003006");
  ASSERT_TRUE(pages);
  ASSERT_EQ(pages->size(), 3u);
  EXPECT_EQ((*pages)[0].page, "1");
  EXPECT_EQ((*pages)[0].picid, "9000");
  EXPECT_EQ((*pages)[1].page, "2");
  EXPECT_EQ((*pages)[1].picid, "");
  EXPECT_EQ((*pages)[2].page, "10");
  EXPECT_EQ((*pages)[2].cid, "1003006");
  EXPECT_EQ((*pages)[2].bookid, "1003");
}

TEST_F(KPComicDownloaderTest, OnePagePerNumberAndPartialFilesAreNoPages) {
  for (const char* name : {"3&77.png", "1&75.png", "2.png", "4&90.png", "4.png", ".download-1.part"}) touch(name);
  const auto pages = KPComicDownloader::selectDownLoadPicStateWithBid("1003", "1003006");
  ASSERT_TRUE(pages);
  std::vector<std::string> shown;
  for (const auto& page : *pages) shown.push_back(page.page + "&" + page.picid);
  EXPECT_EQ(shown, (std::vector<std::string>{"1&75", "2&", "3&77", "4&90"}));

  KPComicDownloader::deleteDownLoadPicWithBid("1003", "1003006");
  EXPECT_EQ(KPComicDownloader::selectDownLoadPicStateWithBid("1003", "1003006"), std::nullopt);
}

TEST_F(KPComicDownloaderTest, IdsThatLeaveTheComicFolderFindNothing) {
  touch("1.png");
  for (const auto& [bid, cid] : std::vector<std::pair<std::string, std::string>>{
           {"..", "1003006"}, {"1003/1003006", ""}, {"1003", "../1003"}, {"", "1003006"}}) {
    EXPECT_EQ(KPComicDownloader::selectDownLoadPicStateWithBid(bid, cid), std::nullopt) << bid << " " << cid;
  }
}

TEST_F(KPComicDownloaderTest, PagePathsAndTheRenameOfOldNames) {
  const auto withId = KPComicDownloadChapter::creatSandBoxPathURLWithPageIndex("3", "1003", "1003006", "9002");
  ASSERT_TRUE(withId);
  EXPECT_EQ(*withId, chapterFolder() / "3&9002.png");
  EXPECT_TRUE(std::filesystem::is_directory(chapterFolder()));
  EXPECT_EQ(*KPComicDownloadChapter::creatSandBoxPathURLWithPageIndex("3", "1003", "1003006", "0"),
            chapterFolder() / "3.png");
  EXPECT_EQ(KPComicDownloadChapter::creatSandBoxPathURLWithPageIndex("3", "..", "1003006", "1"), std::nullopt);

  touch("4.png");
  KPComicDownloadChapter::renamePageIndex("4", "1003", "1003006", "9003");
  EXPECT_FALSE(std::filesystem::exists(chapterFolder() / "4.png"));
  EXPECT_TRUE(std::filesystem::exists(chapterFolder() / "4&9003.png"));
}

// The page list names every page file from its name alone; the result is
// the name of the path made for one page at a time.
TEST_F(KPComicDownloaderTest, PageFileNamesMatchThePagePaths) {
  const std::tuple<const char*, const char*, std::optional<std::string>> cases[] = {
      {"3", "9002", "3&9002.png"}, {"12", "007", "12&007.png"}, {"3", "0", "3.png"},
      {"3", "", "3.png"},          {"3", "-5", "3.png"},        {"3", "x1", "3.png"},
      {"../3", "1", std::nullopt}, {"", "1", std::nullopt},     {"3a", "1", std::nullopt},
      {"3/4", "1", std::nullopt}};
  for (const auto& [page, imageID, expected] : cases) {
    EXPECT_EQ(KPComicDownloadChapter::pageFileName(page, imageID), expected) << page << " " << imageID;
    const auto path = KPComicDownloadChapter::creatSandBoxPathURLWithPageIndex(page, "1003", "1003006", imageID);
    ASSERT_EQ(path.has_value(), expected.has_value()) << page << " " << imageID;
    if (path) {
      EXPECT_EQ(*path, chapterFolder() / *expected);
    }
  }
}

TEST_F(KPComicDownloaderTest, QualitySuffixGoesBeforeTheExtension) {
  const std::tuple<const char*, long, const char*> cases[] = {
      {"a/b/123.jpg", 0, "a/b/123.jpg"}, {"a/b/123.jpg", 1, "a/b/123_n.jpg"},
      {"a/b/123.jpg", 2, "a/b/123_l.jpg"}, {"abc", 1, "abc"}};
  for (const auto& [url, quality, expected] : cases) {
    std::string text = url;
    EXPECT_EQ(NSMutableStringKPComicImageQuality::urlSwicthWithQuality(text, quality), expected);
    EXPECT_EQ(text, expected);
  }
}

}  // namespace
