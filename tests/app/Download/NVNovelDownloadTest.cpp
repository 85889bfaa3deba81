// The novel download manager, book, volume and chapter: the novel folder and
// its info files, the chapter archives (good and hostile ones) and the
// scheduling of a book's chapters.
#include <gtest/gtest.h>

#include "app/Shared/Download/NVNovelDownloadBook.h"
#include "app/Shared/Download/NVNovelDownloadBookDelegate.h"
#include "app/Shared/Download/NVNovelDownloadChapter.h"
#include "app/Shared/Download/NVNovelDownloadVolume.h"
#include "app/Shared/NovelBook/NVNovelBookModel.h"
#include "app/Shared/NovelBook/NVNovelChapterModel.h"
#include "app/Shared/NovelBook/NVNovelVolumeModel.h"
#include "app/Shared/NovelReading/BookMark.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "platform/foundation/PropertyList.h"
#include "tests/app/Download/DownloadTestSupport.h"

namespace downloadtest {
namespace {

using foundation::Value;

// Keeps each state change as one line of text, chapter id first, then the new state and the old
// one: "5001002 1<-0" is a chapter going from untouched to waiting.
class RecordingNovelDelegate : public NVNovelDownloadBookDelegate {
 public:
  void chapterStateHasChanged(const std::shared_ptr<NVNovelDownloadChapter>& chapter, unsigned state,
                              unsigned oldState) override {
    events.push_back(chapter->chapterID + " " + std::to_string(state) + "<-" + std::to_string(oldState));
  }
  std::vector<std::string> events;
};

class NVNovelDownloadTest : public DownloadFixture {
 protected:
  // This body runs before the base fixture's teardown, so the database is closed while the
  // fixture's own members still exist.
  ~NVNovelDownloadTest() override { NVDataBase::dataBase().closeDataBase(); }

  // The novel's chapter list as the detail page hands it over: two volumes;
  // urlzip overrides by chapter number.
  Value chapterList(const std::string& bookID, const std::map<int, std::string>& archives = {}) const {
    Value list = Value::array();
    // The id has to name a novel in the server's fixtures, because the result is dereferenced at
    // once.
    const auto& novel = *_server->fixtures().novel(bookID);
    for (const auto& chapter : novel.chapters) {
      // Chapters 1 to 5 go to volume 71 and those from 6 on to volume 72, so 5001005 and 5001006
      // are neighbours in different volumes.
      const bool second = chapter.number > 5;
      const auto custom = archives.find(chapter.number);
      list.push_back({{"bookid", bookID},
                      {"sid", second ? "72" : "71"},
                      {"sname", second ? "下卷" : "上卷"},
                      {"spage", second ? "2" : "1"},
                      {"cid", chapter.id},
                      {"name", chapter.name},
                      {"page", std::to_string(chapter.number)},
                      {"size", "2048"},
                      {"urlzip", custom != archives.end() ? custom->second : bookID + "/" + chapter.id + ".zip"}});
    }
    return list;
  }

  std::shared_ptr<NVNovelDownloadBook> novelBook(const std::string& bookID, const Value& list) {
    auto book = NVNovelDownloadBook::create();
    book->bookID = bookID;
    book->cdn = _server->novelBase() + "/chapterzip/";
    // The tree and the delegate are in place before the book joins the manager, so the recorder
    // sees the very first state change.
    book->bookModel = NVNovelBookModel::getInstanceWithDicArray(list);
    book->setDelegate(_delegate);
    NVNovelDownloader::shareInstance().addBook({book});
    return book;
  }

  std::filesystem::path chapterFolder(const std::string& bookID, const std::string& volumeID,
                                      const std::string& chapterID) const {
    // Spells the folder layout out by hand instead of asking the manager, so a changed layout on
    // disk makes the tests fail.
    return foundation::Sandbox::documentsDirectory() / "NVNovel" / ("bookID_" + bookID) / "Volumes" / volumeID /
           "chapters" / chapterID;
  }

  // Every book made by novelBook reports to this one recorder, so the events of two books in a
  // test would share a single list.
  std::shared_ptr<RecordingNovelDelegate> _delegate = std::make_shared<RecordingNovelDelegate>();
};

TEST_F(NVNovelDownloadTest, ChosenChaptersDownloadOneAtATimeAndCountAsDownloaded) {
  auto book = novelBook("5001", chapterList("5001"));
  // The later chapter is named first, yet 5001002 runs (2) while 5001007 waits (1): the chapters
  // are taken in the tree's order and not in the order they were chosen.
  book->startChapters({"5001007", "5001002"});
  EXPECT_EQ(book->bookModel->selectChapter("5001002")->state, 2u);
  EXPECT_EQ(book->bookModel->selectChapter("5001007")->state, 1u);
  // The chapter that runs last is the one to wait for. State 4 means downloaded, so by then both
  // are through.
  ASSERT_TRUE(waitFor([&] { return book->bookModel->selectChapter("5001007")->state == 4; }));
  drain();

  for (const auto& [volume, chapter] : {std::pair{"71", "5001002"}, std::pair{"72", "5001007"}}) {
    EXPECT_TRUE(NVNovelDownloader::checkTheChapterHasBeenDownloaded("5001", volume, chapter));
    // The archive is deleted once it has been unpacked, and the pictures from it stay.
    EXPECT_FALSE(std::filesystem::exists(chapterFolder("5001", volume, chapter) / (std::string(chapter) + ".zip")));
    EXPECT_TRUE(std::filesystem::exists(chapterFolder("5001", volume, chapter) / "images" /
                                        (std::string(chapter) + "_1.jpg")));
  }
  // Some chapters only: the book ends at 5; its entities are gone.
  EXPECT_EQ(book->state(), 5u);
  EXPECT_TRUE(book->volumes().empty());
  EXPECT_EQ(_delegate->events.front(), "5001002 1<-0");
  EXPECT_NE(std::find(_delegate->events.begin(), _delegate->events.end(), "5001007 4<-2"), _delegate->events.end());

  // A new tree marks them downloaded; a reading entity finds the content.
  auto tree = NVNovelBookModel::getInstanceWithDicArray(chapterList("5001"));
  // This tree has never seen the download, so its states come from the files on disk: 4 for a
  // chapter found there, 0 for one that is not.
  EXPECT_EQ(tree->selectChapter("5001002")->state, 4u);
  EXPECT_EQ(tree->selectChapter("5001003")->state, 0u);
  // A reader's entity needs only the book id and the cdn. It is not added to the manager and takes
  // no part in the queue.
  auto reader = NVNovelDownloadBook::create();
  reader->bookID = "5001";
  reader->cdn = book->cdn;
  auto volume = NVNovelDownloader::configVolumeDownloadEntityWithVolumeModel(tree->selectVolume("71"), reader);
  auto chapter = NVNovelDownloader::configChapterDownloadEntityWithChapterModel(tree->selectChapter("5001002"), volume,
                                                                               reader);
  // Configuring the same chapter twice returns the entity already made, so a volume never holds a
  // chapter double.
  EXPECT_EQ(NVNovelDownloader::configChapterDownloadEntityWithChapterModel(tree->selectChapter("5001002"), volume,
                                                                          reader),
            chapter);
  // Even when flagged for the temporary cache, the entity finds the content that was properly
  // downloaded.
  chapter->setIsCacheData(true);
  ASSERT_TRUE(chapter->contentArray().is_array());
  EXPECT_EQ(foundation::intValue(chapter->contentArray()[0], "type"), 2);
  EXPECT_TRUE(chapter->jsonFileExist());
}

TEST_F(NVNovelDownloadTest, HostileOrEmptyArchivesFailAndLeaveNothingBehind) {
  // Each of the first six chapters gets an archive that must fail in its own way. The seventh is
  // not listed and keeps its normal archive.
  const std::map<int, std::string> archives{{1, "bad/empty-json.zip"}, {2, "bad/traversal.zip"},
                                            {3, "bad/link.zip"},       {4, "bad/oversized.zip"},
                                            {5, "bad/not-a-zip.zip"},  {6, "bad/missing.zip"}};
  auto book = novelBook("5002", chapterList("5002", archives));
  std::vector<std::string> ids;
  // Chapter numbers start at 1 and the vector at 0, hence the - 1 here and in the loop below.
  for (int number = 1; number <= 7; ++number) ids.push_back(_server->fixtures().novel("5002")->chapters[number - 1].id);
  book->startChapters(ids);
  // With failures and a success mixed, the queue is through when no chapter is waiting (1) or
  // running (2).
  ASSERT_TRUE(waitFor([&] { return !book->anyChapterIsInState(1) && !book->anyChapterIsInState(2); }));
  for (int number = 1; number <= 6; ++number) {
    // The volume is read from the model because chapter 6 already belongs to volume 72.
    const auto model = book->bookModel->selectChapter(ids[number - 1]);
    EXPECT_EQ(model->state, 5u) << archives.at(number);
    EXPECT_FALSE(NVNovelDownloader::checkTheChapterHasBeenDownloaded("5002", model->volumeID, model->chapterID));
    EXPECT_FALSE(std::filesystem::exists(chapterFolder("5002", model->volumeID, model->chapterID) / "1.json"));
  }
  // ids[6] is chapter 7, the good one. Six failures ahead of it must not hold up the rest of the
  // queue.
  EXPECT_EQ(book->bookModel->selectChapter(ids[6])->state, 4u);
  // Nothing escaped the chapter folders.
  EXPECT_FALSE(std::filesystem::exists(foundation::Sandbox::documentsDirectory() / "NVNovel" / "bookID_5002" /
                                       "Volumes" / "71" / "chapters" / "outside.txt"));
  EXPECT_EQ(book->state(), 5u);
}

TEST_F(NVNovelDownloadTest, TheReadingFetchReportsItsErrors) {
  // The tree goes to the entities directly and no book is queued, because a reading fetch runs
  // outside the download manager's schedule.
  const auto tree = NVNovelBookModel::getInstanceWithDicArray(
      chapterList("5003", {{1, "bad/empty-json.zip"}, {2, "bad/traversal.zip"}}));
  auto reader = NVNovelDownloadBook::create();
  reader->bookID = "5003";
  // The cdn has no slash at its end here, while novelBook gives it one. Both forms have to lead to
  // the same archive address.
  reader->cdn = _server->novelBase() + "/chapterzip";
  // Marks the files as read for the moment only, which sends them to the temporary folder.
  reader->setIsCacheData(true);
  auto volume = NVNovelDownloader::configVolumeDownloadEntityWithVolumeModel(tree->selectVolume("71"), reader);
  // An empty domain stands for a fetch that succeeds.
  struct Case {
    std::string chapterID;
    std::string domain;
    long code;
  };
  for (const Case& test : {Case{"5003001", "jsonIsEmpty", 2}, Case{"5003002", "unarchiveFalse", 1},
                           Case{"5003003", "", 0}}) {
    auto chapter =
        NVNovelDownloader::configChapterDownloadEntityWithChapterModel(tree->selectChapter(test.chapterID), volume, reader);
    // The outer optional tells whether the handler has been called and the inner one holds its
    // error. A single optional could not tell success from a handler that has not run yet.
    std::optional<std::optional<NVNovelDownloadError>> outcome;
    chapter->downloadZipWithcompletionHandler([&](const std::optional<NVNovelDownloadError>& error) { outcome = error; });
    // The state is 1 as soon as the fetch is asked for, before the main loop runs, and becomes 2
    // when the content is there.
    EXPECT_EQ(chapter->pagingState, 1u);
    ASSERT_TRUE(waitFor([&] { return outcome.has_value(); }));
    if (test.domain.empty()) {
      EXPECT_FALSE(*outcome);
      EXPECT_EQ(chapter->pagingState, 2u);
      EXPECT_TRUE(chapter->jsonFileExist());
      // Read into the temporary folder: not downloaded.
      EXPECT_FALSE(NVNovelDownloader::checkTheChapterHasBeenDownloaded("5003", "71", test.chapterID));
    } else {
      ASSERT_TRUE(*outcome);
      EXPECT_EQ((*outcome)->domain, test.domain);
      EXPECT_EQ((*outcome)->code, test.code);
      // A failed fetch must leave no content file, or the next opening would take the chapter for
      // readable.
      EXPECT_FALSE(chapter->jsonFileExist());
      EXPECT_TRUE(chapter->contentArray().is_null() || chapter->contentArray().empty());
    }
  }
}

TEST_F(NVNovelDownloadTest, StoppingABookStopsOnlyItsOwnTransfer) {
  // Slows the server so that both transfers are still under way when the first book is stopped.
  _server->context().setSetting("download.slow", "20");
  auto first = novelBook("5001", chapterList("5001"));
  auto second = novelBook("5002", chapterList("5002"));
  first->startChapters({"5001001"});
  second->startChapters({"5002001"});
  first->stopAllChapter();
  EXPECT_EQ(first->bookModel->selectChapter("5001001")->state, 3u);
  // Chapter 5001004 was never chosen, but stopping a book puts its idle chapters at 3 as well as
  // the running one.
  EXPECT_EQ(first->bookModel->selectChapter("5001004")->state, 3u);
  _server->context().setSetting("download.slow", "");
  // The second book was not started again, so reaching 4 shows that its transfer lived through the
  // other book's stop.
  ASSERT_TRUE(waitFor([&] { return second->bookModel->selectChapter("5002001")->state == 4; }));
  // Chosen again, the stopped chapter starts anew and completes.
  first->startChapters({"5001001"});
  ASSERT_TRUE(waitFor([&] { return first->bookModel->selectChapter("5001001")->state == 4; }));
}

TEST_F(NVNovelDownloadTest, InfoFilesAndTheFolderScan) {
  NVNovelDownloader::refreshNovelInfoPlist({{"bookid", "5001"}, {"title", "甲"}, {"cdn", "x"}}, "5001");
  // The second call is merged into the stored file: the title is replaced, and the cdn it does not
  // mention stays.
  NVNovelDownloader::refreshNovelInfoPlist({{"title", "乙"}}, "5001");
  auto info = NVNovelDownloader::selectCollectionDicByBookID("5001");
  ASSERT_TRUE(info);
  EXPECT_EQ(foundation::stringValue(*info, "title"), "乙");
  EXPECT_EQ(foundation::stringValue(*info, "cdn"), "x");
  // Only the end of the path is compared, because the sandbox root differs from run to run.
  EXPECT_TRUE(foundation::stringValue(*info, "thumbPath").ends_with("NVNovel/bookID_5001/thumb.png"));

  const auto root = foundation::Sandbox::documentsDirectory() / "NVNovel";
  NVNovelDownloader::refreshNovelInfoPlist({{"title", "无名"}}, "5002");  // names no book
  std::filesystem::create_directories(root / "bookID_5003" / "Volumes");  // no info file
  std::filesystem::create_directories(root / "bookID_5004");
  std::ofstream(root / "bookID_5004" / "NVNovelInfo.plist") << "damaged";  // cannot be read
  // An "id" is as good as a "bookid" for naming the book.
  NVNovelDownloader::refreshNovelInfoPlist({{"id", "5005"}}, "5005");
  // Ids that are not numbers never name a folder.
  NVNovelDownloader::refreshNovelInfoPlist({{"bookid", "x"}}, "../x");
  EXPECT_FALSE(std::filesystem::exists(root / "x"));

  // The scan also cleans up: it deletes the folder whose info names no book. The checks on the
  // folders therefore have to come after it.
  const auto collection = NVNovelDownloader::selectAllCollection();
  std::set<std::string> titlesOrIds;
  // Each entry that counts has just one of the two keys, so the joined text is "乙" for 5001 and
  // "5005" for the other.
  for (const auto& entry : collection) titlesOrIds.insert(foundation::stringValue(entry, "title") + foundation::stringValue(entry, "id"));
  EXPECT_EQ(titlesOrIds, (std::set<std::string>{"乙", "5005"}));
  EXPECT_FALSE(std::filesystem::exists(root / "bookID_5002"));
  // Folders with a missing or unreadable info file are left out of the list but not deleted, since
  // chapters may still lie in them.
  EXPECT_TRUE(std::filesystem::exists(root / "bookID_5003"));
  EXPECT_TRUE(std::filesystem::exists(root / "bookID_5004"));
}

TEST_F(NVNovelDownloadTest, CollectingMovesChaptersReadBeforeAndUncollectingRespectsOtherUsers) {
  // The temporary folder has the same inner layout as the permanent one, which lets a chapter move
  // across as it is.
  const auto temporary = foundation::Sandbox::temporaryDirectory() / "NVNovel" / "caches" / "bookID_5001" /
                         "Volumes" / "71" / "chapters" / "5001001";
  std::filesystem::create_directories(temporary);
  std::ofstream(temporary / "1.json") << R"([{"type":0,"value":"a"}])";
  NVNovelDownloader::addCollectionByBookID("5001", {{"bookid", "5001"}, {"thumb", _server->imageBase() + "cover/5001.jpg"}});
  drain();
  // The cover comes over the network after the call has returned, so its file has to be waited
  // for.
  ASSERT_TRUE(waitFor([] {
    return std::filesystem::exists(foundation::Sandbox::documentsDirectory() / "NVNovel/bookID_5001/thumb.png");
  }));
  EXPECT_TRUE(NVNovelDownloader::checkTheChapterHasBeenDownloaded("5001", "71", "5001001"));
  // The chapter is moved, not copied, so the temporary folder is gone.
  EXPECT_FALSE(std::filesystem::exists(temporary));

  // Logged in, another user's collection row keeps the folder.
  apptest::logIn("101");
  auto other = NVCaseModel::modelWithDict({{"bid", "5001"}, {"hit_time", "1"}, {"updatetime", "1"}});
  NVDataBase::dataBase().addNVDataWithBook(*other, "102");
  NVNovelDownloader::deleteCollectionByBookID("5001");
  EXPECT_TRUE(NVNovelDownloader::selectCollectionDicByBookID("5001"));
  UserManager::resetForTesting();
  // Nobody is logged in now, and the same call takes the collection away although the test never
  // removed user 102's row.
  NVNovelDownloader::deleteCollectionByBookID("5001");
  EXPECT_FALSE(NVNovelDownloader::selectCollectionDicByBookID("5001"));
}

TEST_F(NVNovelDownloadTest, ThemeFontSizeAndBookmarks) {
  auto& manager = NVNovelDownloader::shareInstance();
  EXPECT_EQ(manager.themeType(), 0u);
  EXPECT_EQ(manager.fontSize(), 17u);
  // A refused size returns an error and changes nothing, so 17 is both the starting size and the
  // smallest.
  EXPECT_EQ(manager.chaneFontsize(16)->localizedDescription, "字体已到最小");
  EXPECT_EQ(manager.fontSize(), 17u);
  // No error means the size was accepted. Together with the next call this fixes the upper end: 25
  // is allowed and 26 is not.
  EXPECT_FALSE(manager.chaneFontsize(25));
  EXPECT_EQ(manager.chaneFontsize(26)->localizedDescription, "字体已到最大");
  EXPECT_EQ(manager.fontSize(), 25u);
  manager.setThemeType(1);
  EXPECT_EQ(manager.themeType(), 1u);

  // The marks carry no volume, yet the lookups below pass volume 71 and still find them.
  for (const char* paragraph : {"4", "6"}) {
    BookMark mark;
    mark.bookID = "5001";
    mark.chapterID = "5001001";
    mark.originalParagraphIdx = paragraph;
    NVDataBase::dataBase().addBookMark(mark, "0");
  }
  const auto found = [](std::size_t location, std::size_t length) {
    auto mark = NVNovelDownloader::selectBookMarkByBookID("5001", "71", "5001001", location, length);
    return mark ? mark->originalParagraphIdx.value_or("") : std::string("none");
  };
  // With length 0 the mark before the place is taken: from 5 back to 4. With a length the mark has
  // to lie inside the range, so 5 with length 3 finds 6, and 7 with length 3 finds none although 6
  // is just before it. Nothing lies before 0.
  EXPECT_EQ(found(5, 0), "4");
  EXPECT_EQ(found(5, 3), "6");
  EXPECT_EQ(found(7, 3), "none");
  EXPECT_EQ(found(0, 0), "none");
}

TEST_F(NVNovelDownloadTest, EntityTreeOrderAndNeighbours) {
  auto tree = NVNovelBookModel::getInstanceWithDicArray(chapterList("5001"));
  auto book = NVNovelDownloadBook::create();
  book->bookID = "5001";
  // The chapters come in mixed order and from both volumes in turn, so the sorted result below is
  // the work of the entity tree.
  for (const char* id : {"5001007", "5001002", "5001006", "5001001"}) {
    auto model = tree->selectChapter(id);
    auto volume = NVNovelDownloader::configVolumeDownloadEntityWithVolumeModel(tree->selectVolume(model->volumeID), book);
    NVNovelDownloader::configChapterDownloadEntityWithChapterModel(model, volume, book);
  }
  std::vector<std::string> order;
  for (const auto& chapter : book->allChapters()) order.push_back(chapter->chapterID);
  EXPECT_EQ(order, (std::vector<std::string>{"5001001", "5001002", "5001006", "5001007"}));
  // Neighbours are sought among the book's entities and not in the full chapter list, so 5001003
  // is passed over and the step crosses into the next volume.
  EXPECT_EQ(book->selectChapterAfterChapter("5001002")->chapterID, "5001006");
  EXPECT_EQ(book->selectChapterBeforeChapter("5001001"), nullptr);
  EXPECT_EQ(book->selectChapterAfterChapter("5001007"), nullptr);
  // These are the only chapters of volume 72, and a volume left without chapters goes with them.
  book->removeChapters({book->selectChapter("5001006"), book->selectChapter("5001007")});
  EXPECT_EQ(book->volumes().size(), 1u);

  auto empty = NVNovelDownloadBook::create();
  empty->bookModel = NVNovelBookModel::getInstanceWithDicArray(Value::array());
  // With no chapter left to fetch, nothing starts and the book counts as finished, state 4,
  // instead of waiting for ever.
  EXPECT_FALSE(empty->startDownloadTask());
  EXPECT_EQ(empty->state(), 4u);
}

}  // namespace
}  // namespace downloadtest
