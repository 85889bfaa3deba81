// The partial page files of failed, paused and removed comic chapters: a file
// stays only while something in this launch can still go on from it, and a
// restart finds none left over.
#include <gtest/gtest.h>

#include "app/Shell/Runner/AppSession.h"
#include "platform/foundation/Sandbox.h"
#include "tests/app/Download/DownloadTestSupport.h"

namespace downloadtest {
namespace {

class KPComicDownloadLeftoverFilesTest : public DownloadFixture {
 protected:
  // Partial download files in tmp/, running or resumable.
  static std::vector<std::string> partialFiles() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(foundation::Sandbox::temporaryDirectory(), error)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(foundation::Sandbox::kDownloadFilePrefix)) names.push_back(name);
    }
    return names;
  }

  // The first chapter of book 1001, with its second page cut half-way.
  std::shared_ptr<KPComicDownloadBook> chapterStoppedByACutPage() {
    _server->context().setSetting("download.cut", devserver::FixturePictures::pagePath("1001001", 2));
    auto book = choose("1001", {1});
    if (!waitFor([&] { return book->state() == KPDownloadStateStopped; })) return nullptr;
    drain();
    return book;
  }
};

TEST_F(KPComicDownloadLeftoverFilesTest, ARestartFindsNoPartialPageOfAFailedChapter) {
  auto book = chapterStoppedByACutPage();
  ASSERT_NE(book, nullptr);
  EXPECT_FALSE(partialFiles().empty()) << "the cut page, to go on from in this launch";
  // What a killed launch left: no one holds its resume data any more.
  const auto killed = foundation::Sandbox::temporaryDirectory() / "download-00000000000000ab.resume";
  std::ofstream(killed) << "half a page";

  // The process ends and starts again: nothing can resume those pages now.
  book.reset();
  restartApp();
  AppSession::removeLeftoverFiles();
  EXPECT_TRUE(partialFiles().empty());

  // The chapter downloads whole from the first byte after the restart.
  _server->context().setSetting("download.cut", "");
  queue().loadSQDBData();
  auto again = queue().selectBook("1001");
  ASSERT_NE(again, nullptr);
  again->startChapter({"1001001"});
  ASSERT_TRUE(waitFor([&] { return again->state() == KPDownloadStateFinished; }));
  EXPECT_TRUE(chapterFilesComplete("1001", "1001001"));
  EXPECT_TRUE(partialFiles().empty());
}

TEST_F(KPComicDownloadLeftoverFilesTest, RemovingAStoppedChapterTakesItsPartialPagesAlong) {
  auto book = chapterStoppedByACutPage();
  ASSERT_NE(book, nullptr);
  ASSERT_FALSE(partialFiles().empty());
  book->removeChapterModel({"1001001"});
  drain();
  EXPECT_TRUE(partialFiles().empty());
}

TEST_F(KPComicDownloadLeftoverFilesTest, AFinishedChapterKeepsNoPartialPage) {
  auto book = chapterStoppedByACutPage();
  ASSERT_NE(book, nullptr);
  _server->context().setSetting("download.cut", "");
  book->startChapter({"1001001"});
  ASSERT_TRUE(waitFor([&] { return book->state() == KPDownloadStateFinished; }));
  drain();
  EXPECT_TRUE(chapterFilesComplete("1001", "1001001"));
  EXPECT_TRUE(partialFiles().empty());
}

}  // namespace
}  // namespace downloadtest
