// The comic download queue, book and chapter against the stand-in servers:
// downloads with their states and rows, one book at a time, pausing, cut
// connections, the network rules, removal and the rebuild after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "testing/LocalServer.h"
#include "tests/app/Download/DownloadTestSupport.h"

namespace downloadtest {
namespace {

using foundation::Value;

class KPComicDownloadQueueTest : public DownloadFixture {
 protected:
  std::string rowState(const std::string& bookID, const std::string& chapterID) {
    for (const auto& row : DataBase::sharedDataBase().selectDownLoadStateWithBid(bookID)) {
      if (foundation::stringValue(row, "cid") == chapterID) return foundation::stringValue(row, "state");
    }
    return "(none)";
  }
  // Pages moved into the book's chapter folders: a page's file gets its name
  // only once it arrived whole.
  // The numbers of the chapter's pages that have no file yet.
  std::vector<int> missingPages(const std::string& bookID, const devserver::FixtureChapter& fixture) {
    const auto folder = KPComicDownloader::chapterFolder(bookID, fixture.id);
    std::vector<int> numbers;
    for (int number = 1; number <= fixture.pageCount; ++number) {
      const auto name = std::to_string(number) + "&" + fixture.id + std::to_string(100 + number) + ".png";
      if (!folder || !std::filesystem::exists(*folder / name)) numbers.push_back(number);
    }
    return numbers;
  }

  int writtenPages(const std::string& bookID) {
    int pages = 0;
    for (const auto& fixture : comic(bookID).chapters) {
      const auto folder = KPComicDownloader::chapterFolder(bookID, fixture.id);
      if (!folder) continue;
      std::error_code error;
      for (auto it = std::filesystem::directory_iterator(*folder, error);
           !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        ++pages;
      }
    }
    return pages;
  }
};

TEST_F(KPComicDownloadQueueTest, ChosenChaptersDownloadOneAfterAnotherIntoCompleteFiles) {
  auto delegate = std::make_shared<RecordingDelegate>();
  std::vector<std::string> barragePages;
  queue().setPageBarrageFetcher([&](const std::string& imageID, const std::string& page, const std::string&,
                                    const std::string&) { barragePages.push_back(page + "&" + imageID); });
  auto book = choose("1001", {2, 1});
  book->setComicDelegate(delegate);

  ASSERT_TRUE(waitFor([&] { return book->state() == KPDownloadStateFinished; }));
  EXPECT_DOUBLE_EQ(book->progress(), 1.0);
  EXPECT_EQ(book->finishedChpaterIDs(), (std::vector<std::string>{"1001001", "1001002"}));
  for (const char* chapterID : {"1001001", "1001002"}) {
    EXPECT_TRUE(chapterFilesComplete("1001", chapterID));
    EXPECT_EQ(rowState("1001", chapterID), "YES");
    const auto model = book->selectChapterModel(chapterID);
    EXPECT_GT(model->size(), 0);
    EXPECT_NE(model->size(), KPComicDownloadBook::kEstimatedChapterSize);
  }
  EXPECT_EQ(foundation::stringValue(DataBase::sharedDataBase().selectdataWithDownLoadWithBid("1001"), "state"), "YES");
  EXPECT_TRUE(book->isExistThumbFile());
  EXPECT_EQ(barragePages.size(), static_cast<std::size_t>(chapter("1001001").pageCount + chapter("1001002").pageCount));
  EXPECT_TRUE(std::find(delegate->events.begin(), delegate->events.end(), "chapter 1001002 2<-1") !=
              delegate->events.end());
  EXPECT_TRUE(std::find(delegate->events.begin(), delegate->events.end(), "chapter 1001002 4<-2") !=
              delegate->events.end());
  EXPECT_GT(delegate->progressCalls, 0);
  // A downloaded chapter reads back page by page.
  const auto pages = KPComicDownloader::selectDownLoadPicStateWithBid("1001", "1001001");
  ASSERT_TRUE(pages);
  EXPECT_EQ(pages->size(), static_cast<std::size_t>(chapter("1001001").pageCount));
}

TEST_F(KPComicDownloadQueueTest, AFinishedChapterFetchesTheBarrageOfEachPage) {
  auto book = choose("1001", {1});
  ASSERT_TRUE(waitFor([&] { return book->state() == KPDownloadStateFinished; }));
  ASSERT_TRUE(waitFor([&] {
    return _server->calls("get_danmu.php").size() == static_cast<std::size_t>(chapter("1001001").pageCount);
  }));
}

TEST_F(KPComicDownloadQueueTest, OneBookDownloadsAtATime) {
  auto first = choose("1001", {1, 2});
  auto second = choose("1002", {1});
  EXPECT_EQ(first->state(), KPDownloadStateDownloading);
  EXPECT_EQ(second->state(), KPDownloadStateWaiting);
  // More chapters for the waiting book do not start it early.
  choose("1002", {2});
  EXPECT_EQ(second->state(), KPDownloadStateWaiting);

  bool bothAtOnce = false;
  ASSERT_TRUE(waitFor([&] {
    bothAtOnce = bothAtOnce || (first->state() == KPDownloadStateDownloading &&
                                second->state() == KPDownloadStateDownloading);
    return second->state() == KPDownloadStateFinished;
  }));
  EXPECT_FALSE(bothAtOnce);
  EXPECT_EQ(first->state(), KPDownloadStateFinished);
  EXPECT_TRUE(chapterFilesComplete("1002", "1002002"));
}

TEST_F(KPComicDownloadQueueTest, PausingAChapterStopsOnlyItsOwnTransfersAndKeepsWhatArrived) {
  _server->context().setSetting("download.slow", "5");
  auto book = choose("1001", {1});
  ASSERT_TRUE(waitFor([&] { return book->progress() > 0.05; }));
  book->stopChapter({"1001001"});
  EXPECT_EQ(book->selectChapterModel("1001001")->state(), KPDownloadStatePauseRequested);
  EXPECT_EQ(book->state(), KPDownloadStatePauseRequested);
  EXPECT_TRUE(book->downloadChapters().empty());

  // Another book runs on the same engine undisturbed.
  auto other = choose("1002", {1});
  EXPECT_EQ(other->state(), KPDownloadStateDownloading);
  _server->context().setSetting("download.slow", "");
  ASSERT_TRUE(waitFor([&] { return other->state() == KPDownloadStateFinished; }));

  // Started again, the chapter goes on from its partial pages.
  book->startChapter({"1001001"});
  ASSERT_TRUE(waitFor([&] { return book->state() == KPDownloadStateFinished; }));
  EXPECT_TRUE(chapterFilesComplete("1001", "1001001"));
  EXPECT_EQ(rowState("1001", "1001001"), "YES");
}

TEST_F(KPComicDownloadQueueTest, ACutConnectionEndsTheChapterAndTheRetryResumesToIdenticalFiles) {
  const std::string cutPage = devserver::FixturePictures::pagePath("1001001", 2);
  _server->context().setSetting("download.cut", cutPage);
  auto book = choose("1001", {1});
  ASSERT_TRUE(waitFor([&] { return book->state() == KPDownloadStateStopped; }));
  const auto model = book->selectChapterModel("1001001");
  EXPECT_EQ(model->state(), KPDownloadStateStopped);
  EXPECT_EQ(rowState("1001", "1001001"), "NO");
  drain();
  EXPECT_FALSE(model->pageResumeData().empty());

  _server->context().setSetting("download.cut", "");
  book->startChapter({"1001001"});
  ASSERT_TRUE(waitFor([&] { return book->state() == KPDownloadStateFinished; }));
  EXPECT_TRUE(chapterFilesComplete("1001", "1001001"));
  // The cut page went on with a range request.
  bool resumed = false;
  for (const auto& call : _server->calls()) resumed = resumed || call.path == cutPage;
  EXPECT_TRUE(resumed);
  EXPECT_TRUE(model->pageResumeData().empty());
}

TEST_F(KPComicDownloadQueueTest, AFailedOrEmptyPageListEndsTheChapterAndTheBookGoesOn) {
  _server->context().setSetting("get_chapter.code", "5");
  auto book = choose("1001", {1, 2});
  ASSERT_TRUE(waitFor([&] { return book->state() == KPDownloadStateStopped; }));
  EXPECT_EQ(book->selectChapterModel("1001001")->state(), KPDownloadStateStopped);
  EXPECT_EQ(book->selectChapterModel("1001002")->state(), KPDownloadStateStopped);
  _server->context().setSetting("get_chapter.code", "");

  // A locked chapter answers its sale card: no pages, so it fails too.
  auto locked = choose("1003", {static_cast<int>(comic("1003").chapters.size())});
  ASSERT_TRUE(waitFor([&] { return locked->state() == KPDownloadStateStopped; }));
}

TEST_F(KPComicDownloadQueueTest, APageListWithABadPageNameEndsTheChapterBeforeAnyFileOrTransfer) {
  testsupport::LocalServer api;
  api.route("/app/").reply(testsupport::ScriptedReply::html(
      R"({"code":0,"msg":"","data":{"cid":"1001001","data":[)"
      R"({"id":"1001101","page":"1","image":"p/1.jpg"},{"id":"1001102","page":"../2","image":"p/2.jpg"}]}})"));
  MHXfrSettings::shared().setComicBase(api.url("/"));
  queue().setImageBaseURLString(api.url("/"));

  auto book = choose("1001", {1});
  ASSERT_TRUE(waitFor([&] { return book->state() == KPDownloadStateStopped; }));
  EXPECT_EQ(book->selectChapterModel("1001001")->state(), KPDownloadStateStopped);
  EXPECT_EQ(rowState("1001", "1001001"), "NO");
  EXPECT_FALSE(std::filesystem::exists(*KPComicDownloader::chapterFolder("1001", "1001001")));
  EXPECT_TRUE(api.requests("/p/1.jpg").empty());
}

TEST_F(KPComicDownloadQueueTest, NetworkRules) {
  auto finished = choose("1001", {1});
  ASSERT_TRUE(waitFor([&] { return finished->state() == KPDownloadStateFinished; }));

  struct Case {
    net::Reachability::Status status;
    bool remind;
    std::optional<bool> answer;  // to the mobile-data question
    unsigned expected;
  };
  const Case cases[] = {
      {net::Reachability::NotReachable, true, std::nullopt, KPDownloadStateStopped},
      {net::Reachability::ViaWWAN, false, std::nullopt, KPDownloadStateStopped},
      {net::Reachability::ViaWWAN, true, false, KPDownloadStateStopped},
      {net::Reachability::ViaWWAN, true, true, KPDownloadStateDownloading},
      {net::Reachability::ViaWiFi, true, std::nullopt, KPDownloadStateDownloading},
  };
  for (const auto& test : cases) {
    net::Reachability::shared()->setOverrideStatus(test.status);
    APPSetManager::sharedAPPSetManager().setAppMobileNetWorkDownloadRemind(test.remind);
    int asked = 0;
    queue().setMobileDataQuestion([&](std::function<void(bool)> answer) {
      ++asked;
      answer(test.answer.value_or(false));
    });
    auto book = choose("1002", {1});
    EXPECT_EQ(book->state(), test.expected) << test.status << " " << test.remind;
    EXPECT_EQ(asked, test.answer ? 1 : 0) << test.status << " " << test.remind;
    // Finished books stay finished.
    EXPECT_EQ(finished->state(), KPDownloadStateFinished);
    book->stopAllChapter();
    drain();
  }

  // "全部开始" obeys the same rule.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWWAN);
  APPSetManager::sharedAPPSetManager().setAppMobileNetWorkDownloadRemind(false);
  auto book = queue().selectBook("1002");
  queue().addBookToReadyDownloadDontShowAnyMsg(book);
  EXPECT_EQ(book->state(), KPDownloadStateStopped);
}

TEST_F(KPComicDownloadQueueTest, RemovingBooksAndChaptersTakesTheirFilesAndRows) {
  auto first = choose("1001", {1, 2});
  ASSERT_TRUE(waitFor([&] { return first->state() == KPDownloadStateFinished; }));
  DataBase::sharedDataBase().addDanmuWithBookID("1001", "1001001", "1001001101", "u", "[]");

  first->removeChapterModel({"1001002"});
  EXPECT_FALSE(std::filesystem::exists(*KPComicDownloader::chapterFolder("1001", "1001002")));
  EXPECT_EQ(rowState("1001", "1001002"), "(none)");

  // The downloading book goes and the next one starts at once.
  _server->context().setSetting("download.slow", "5");
  auto running = choose("1002", {1});
  auto waiting = choose("1004", {1});
  ASSERT_EQ(running->state(), KPDownloadStateDownloading);
  queue().removeBooks({running});
  EXPECT_EQ(queue().selectBook("1002"), nullptr);
  EXPECT_EQ(waiting->state(), KPDownloadStateDownloading);
  EXPECT_FALSE(std::filesystem::exists(*KPComicDownloader::bookFolder("1002")));
  _server->context().setSetting("download.slow", "");

  // The last chapter of a book removed: the book leaves with its rows, files and barrage.
  first->removeChapterModel({"1001001"});
  EXPECT_EQ(queue().selectBook("1001"), nullptr);
  EXPECT_TRUE(DataBase::sharedDataBase().selectdataWithDownLoadWithBid("1001").empty());
  EXPECT_FALSE(std::filesystem::exists(*KPComicDownloader::bookFolder("1001")));
  EXPECT_FALSE(DataBase::sharedDataBase().selectResponseByPicID("1001001101"));
}

TEST_F(KPComicDownloadQueueTest, TheQueueIsRebuiltAfterARestartWithUnfinishedItemsIdle) {
  auto finished = choose("1001", {1});
  ASSERT_TRUE(waitFor([&] { return finished->state() == KPDownloadStateFinished; }));
  _server->context().setSetting("download.slow", "5");
  auto unfinished = choose("1002", {3, 1});
  ASSERT_TRUE(waitFor([&] { return unfinished->progress() > 0.01; }));
  // Files of a book the queue no longer knows, and a stray cover.
  const auto root = foundation::Sandbox::documentsDirectory() / "comic";
  std::filesystem::create_directories(root / "9999" / "9999001");
  std::ofstream(root / "thumb.png") << "x";
  DataBase::sharedDataBase().addDownLoadStateWithBid("9999", "9999001", "YES", "", "1", "", "1", "x", "0", "0");

  restartApp();
  _server->context().setSetting("download.slow", "");
  queue().loadSQDBData();
  ASSERT_EQ(queue().books().size(), 2u);
  const auto rebuiltFinished = queue().selectBook("1001");
  const auto rebuiltUnfinished = queue().selectBook("1002");
  EXPECT_EQ(rebuiltFinished->state(), KPDownloadStateFinished);
  EXPECT_EQ(rebuiltFinished->selectChapterModel("1001001")->state(), KPDownloadStateFinished);
  EXPECT_DOUBLE_EQ(rebuiltFinished->selectChapterModel("1001001")->progress(), 1.0);
  EXPECT_EQ(rebuiltUnfinished->state(), KPDownloadStateIdle);
  EXPECT_EQ(rebuiltUnfinished->chapterModels().size(), 2u);
  for (const auto& model : rebuiltUnfinished->chapterModels()) EXPECT_EQ(model->state(), KPDownloadStateIdle);
  EXPECT_EQ(rebuiltUnfinished->chapterModels().front()->chapterID(), "1002001");

  drain();  // the clean-up runs in the background
  EXPECT_FALSE(std::filesystem::exists(root / "9999"));
  EXPECT_TRUE(std::filesystem::exists(root / "thumb.png"));
  EXPECT_TRUE(std::filesystem::exists(root / "1001" / "1001001"));
  EXPECT_FALSE(DataBase::sharedDataBase().existChpater("9999001", "9999"));
  // Nothing started by itself; a second reload does nothing.
  EXPECT_TRUE(rebuiltUnfinished->downloadChapters().empty());
  queue().loadSQDBData();
  EXPECT_EQ(queue().books().size(), 2u);

  // The user starts it again and it completes.
  rebuiltUnfinished->startAllChapter();
  ASSERT_TRUE(waitFor([&] { return rebuiltUnfinished->state() == KPDownloadStateFinished; }));
  EXPECT_TRUE(chapterFilesComplete("1002", "1002001"));
  EXPECT_TRUE(chapterFilesComplete("1002", "1002003"));
}

TEST_F(KPComicDownloadQueueTest, ChosenChaptersKeepOneModelEachInChapterOrder) {
  auto book = KPComicDownloadBook::getInstanceWithBookID("1001", "t", 0);
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  queue().addBook({book});
  auto rows = std::vector<std::shared_ptr<KPComicDownloadPickerRow>>{
      std::make_shared<TestPickerRow>("1001012", 5000), std::make_shared<TestPickerRow>("1001003", 0),
      std::make_shared<TestPickerRow>("1001100", 7)};
  book->addChapterModelsWithDownLoadListCellModel(rows);
  std::vector<std::string> ids;
  for (const auto& model : book->chapterModels()) ids.push_back(model->chapterID());
  EXPECT_EQ(ids, (std::vector<std::string>{"1001003", "1001012", "1001100"}));
  EXPECT_EQ(book->selectChapterModel("1001003")->size(), KPComicDownloadBook::kEstimatedChapterSize);
  EXPECT_EQ(book->selectChapterModel("1001012")->size(), 5000);
  for (const auto& row : rows) EXPECT_TRUE(std::static_pointer_cast<TestPickerRow>(row)->_handedOver);

  // Choosing them again adds no model and no row.
  book->addChapterModelsWithDownLoadListCellModel({std::make_shared<TestPickerRow>("1001003")});
  EXPECT_EQ(book->chapterModels().size(), 3u);
  EXPECT_EQ(DataBase::sharedDataBase().selectDownLoadStateWithBid("1001").size(), 3u);
  EXPECT_EQ(book->allSizeInState(KPDownloadStateStopped), "2.0M");
  // An id that is not a number is never taken.
  book->addChapterModelsWithDownLoadListCellModel({std::make_shared<TestPickerRow>("../x")});
  EXPECT_EQ(book->chapterModels().size(), 3u);
}

TEST_F(KPComicDownloadQueueTest, BookStatesFollowTheirChapters) {
  auto rowsOf = [](std::vector<std::pair<std::string, std::string>> chapters) {
    Value rows = Value::array();
    for (const auto& [cid, state] : chapters) {
      rows.push_back({{"cid", cid}, {"state", state}, {"name", "n"}, {"totoalSize", "100"}, {"lock_type", "3"}});
    }
    return rows;
  };
  struct Case {
    std::vector<std::pair<std::string, std::string>> rows;
    unsigned expected;
    double progress;
  };
  const Case cases[] = {
      {{{"1001001", "YES"}, {"1001002", "YES"}}, KPDownloadStateFinished, 1.0},
      // A chapter rebuilt unfinished waits for the user: the book stops.
      {{{"1001001", "YES"}, {"1001002", "NO"}}, KPDownloadStateStopped, 0.0},
      {{}, KPDownloadStateFinished, 1.0},
  };
  for (const auto& test : cases) {
    auto book = KPComicDownloadBook::getInstanceWithBookID("1001", "t", 0);
    book->addChpaterModelsWithSerializationData(rowsOf(test.rows));
    EXPECT_FALSE(book->startBookTask());
    EXPECT_EQ(book->state(), test.expected);
    EXPECT_DOUBLE_EQ(book->progress(), test.progress);
    EXPECT_TRUE(book->downloadChapters().empty());
    for (const auto& model : book->chapterModels()) {
      EXPECT_EQ(model->lockStatus(), 3u);
      EXPECT_EQ(model->state() == KPDownloadStateFinished, model->progress() == 1.0);
    }
    DataBase::sharedDataBase().deleteDownLoadStateWithBid("1001", "1001001");
    DataBase::sharedDataBase().deleteDownLoadStateWithBid("1001", "1001002");
  }

  // Stopping a downloading book stops its running and waiting chapters.
  _server->context().setSetting("download.slow", "5");
  auto book = choose("1002", {1, 2});
  ASSERT_EQ(book->selectChapterModel("1002001")->state(), KPDownloadStateDownloading);
  book->setState(KPDownloadStateStopped);
  EXPECT_EQ(book->selectChapterModel("1002001")->state(), KPDownloadStateStopped);
  EXPECT_EQ(book->selectChapterModel("1002002")->state(), KPDownloadStateStopped);
  EXPECT_TRUE(book->downloadChapters().empty());
}

// The start-up sweep of books no longer queued is decided when the queue
// loads: a book chosen before its background part ran keeps its chapter rows
// and its pages, while the folder of a book that left the queue goes.
TEST_F(KPComicDownloadQueueTest, ABookChosenRightAfterTheStartKeepsItsChaptersThroughTheSweep) {
  const auto root = foundation::Sandbox::documentsDirectory() / "comic";
  std::filesystem::create_directories(root / "1009" / "1009001");
  std::ofstream(root / "1009" / "1009001" / "1&1009101.png") << "left behind";

  queue().loadSQDBData();
  auto book = choose("1001", {1});
  ASSERT_TRUE(waitFor([&] { return book->state() == KPDownloadStateFinished; }));
  drain();
  EXPECT_EQ(DataBase::sharedDataBase().selectDownLoadStateWithBid("1001").size(), 1u);
  EXPECT_TRUE(chapterFilesComplete("1001", "1001001"));
  EXPECT_FALSE(std::filesystem::exists(root / "1009"));
  EXPECT_FALSE(std::filesystem::exists(root / ".removed-1009"));
}

// The download is stopped at random points (the process ends there), then the
// app starts again: every chapter marked finished has all its pages complete,
// and nothing finished before is lost.
TEST_F(KPComicDownloadQueueTest, StoppingAtRandomPointsNeverLeavesAFinishedChapterIncomplete) {
  std::mt19937 random(20261214);
  const std::vector<int> numbers{1, 2, 3, 4, 5, 6};
  const auto& chapters = comic("1001").chapters;
  // One page of the last chapter is held back by the server while the app
  // runs, so every stop falls before the book is done; the stop comes after a
  // counted number of pages were written, whatever the speed of the machine.
  const auto& lastChapter = chapters[numbers.size() - 1];
  int pagesBeforeTheLast = 0;
  for (std::size_t index = 0; index + 1 < numbers.size(); ++index) pagesBeforeTheLast += chapters[index].pageCount;
  std::set<std::string> finishedBefore;
  int stoppedHalfWay = 0;
  for (int round = 0; round < 12; ++round) {
    // A page a former round already wrote is never asked for again, so only
    // a missing one can hold the book back.
    const auto missing = missingPages("1001", lastChapter);
    ASSERT_FALSE(missing.empty()) << "round " << round;
    const int heldPage = missing[random() % missing.size()];
    _server->context().setSetting("picture.stall", devserver::FixturePictures::pagePath(lastChapter.id, heldPage));
    const int stopAfter = static_cast<int>(random() % static_cast<unsigned>(pagesBeforeTheLast + 1));
    queue().loadSQDBData();
    auto book = choose("1001", numbers);
    book->startAllChapter();
    ASSERT_TRUE(waitFor([&] { return writtenPages("1001") >= stopAfter; })) << "round " << round;
    // Nothing of the stopped app lives on to finish its transfers.
    book.reset();
    restartApp();
    _server->context().setSetting("picture.stall", "");

    queue().loadSQDBData();
    drain();
    const auto rebuilt = queue().selectBook("1001");
    ASSERT_TRUE(rebuilt);
    const Value finishedRows = DataBase::sharedDataBase().selectDownLoadStateEqualYES("1001");
    for (const auto& [chapterID, value] : finishedRows.items()) {
      (void)value;
      ASSERT_TRUE(chapterFilesComplete("1001", chapterID)) << "round " << round;
      finishedBefore.erase(chapterID);
    }
    EXPECT_TRUE(finishedBefore.empty()) << "a finished chapter was lost in round " << round;
    for (const auto& id : rebuilt->finishedChpaterIDs()) finishedBefore.insert(id);
    if (!rebuilt->allChapterIsInState(KPDownloadStateFinished)) ++stoppedHalfWay;
    // Every other round starts from nothing again, so that stops fall everywhere.
    if (round % 2 == 1) {
      queue().removeBooks({rebuilt});
      finishedBefore.clear();
    }
    restartApp();
  }
  EXPECT_EQ(stoppedHalfWay, 12);
  queue().loadSQDBData();
  auto book = choose("1001", numbers);
  ASSERT_TRUE(waitFor([&] { return book->state() == KPDownloadStateFinished; }));
  for (const auto& fixture : chapters) EXPECT_TRUE(chapterFilesComplete("1001", fixture.id));
}

}  // namespace
}  // namespace downloadtest
