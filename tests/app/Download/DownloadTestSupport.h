// The download classes against the stand-in servers in this process: a fresh
// sandbox and database, a main loop on a manual clock, Wi-Fi, nobody logged
// in, new shared download queues, and a picker row for choosing chapters.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/General/User/UserManager.h"
#include "app/Shared/Download/KPComicChapterModel.h"
#include "app/Shared/Download/KPComicDownloadBook.h"
#include "app/Shared/Download/KPComicDownloadChapter.h"
#include "app/Shared/Download/KPComicDownloadPickerRow.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "testing/AppStandInServers.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"

namespace downloadtest {

// A chosen chapter of a picker.
class TestPickerRow : public KPComicDownloadPickerRow {
 public:
  TestPickerRow(std::string chapterID, std::int64_t size = 0) : _chapterID(std::move(chapterID)), _size(size) {}
  // Rows start out chosen; a test clears the flag to have a row that was not picked.
  bool isChosenForDownload() const override { return _chosen; }
  // Leaves a trace for the test to check that the book has taken this row.
  void markHandedToBook() override { _handedOver = true; }
  std::string downloadChapterID() const override { return _chapterID; }
  std::string downloadChapterTitle() const override { return "第" + _chapterID + "话"; }
  unsigned downloadLockStatus() const override { return 0; }
  // The same size is given for every quality, so tests need not care which one is set.
  std::int64_t downloadSizeForQuality(unsigned) const override { return _size; }
  // Kept so that a test can compare the model handed to the row with the one in the book.
  void setDownloadModel(std::shared_ptr<KPComicChapterModel> model) override { _model = std::move(model); }

  bool _chosen = true;
  bool _handedOver = false;
  std::string _chapterID;
  std::int64_t _size;
  std::shared_ptr<KPComicChapterModel> _model;
};

// Every delegate call, as text: "book 1001 2<-0", "chapter 1001001 4<-2", "added 1001".
class RecordingDelegate : public KPComicdownloaderDelegate {
 public:
  void componentStateHasChanged(const std::shared_ptr<KPComicdownloadComponet>& component, unsigned state,
                                unsigned oldState) override {
    // The new state stands before the arrow and the old one after it.
    events.push_back(describe(component) + " " + std::to_string(state) + "<-" + std::to_string(oldState));
  }
  // Progress calls are only counted: their number depends on how the data arrives, and as events
  // they would make the recorded list unpredictable.
  void componentProgressHasChanged(const std::shared_ptr<KPComicdownloadComponet>&, double) override { ++progressCalls; }
  void downloaderBooksChanged(const std::shared_ptr<KPComicDownloadBook>& book) override {
    // "books" marks a change in the list of books, as against "book" for a change in one book's
    // state.
    events.push_back("books " + book->bookID());
  }
  // Books and chapters arrive through the same base type, so the casts decide which one it is;
  // anything else becomes "?".
  static std::string describe(const std::shared_ptr<KPComicdownloadComponet>& component) {
    if (auto book = std::dynamic_pointer_cast<KPComicDownloadBook>(component)) return "book " + book->bookID();
    if (auto chapter = std::dynamic_pointer_cast<KPComicDownloadChapter>(component)) {
      return "chapter " + chapter->chapterModel()->chapterID();
    }
    return "?";
  }
  std::vector<std::string> events;
  int progressCalls = 0;
};

// Runs before and after each test, because these objects are shared by the whole process and would
// carry one test's state into the next. It also removes the network override, so a test's network
// state has to be set after this call.
inline void resetDownloadState() {
  KPComicDownloader::resetShareInstance();
  NVNovelDownloader::resetShareInstance();
  DataBase::sharedDataBase().closeDataBase();
  UserManager::resetForTesting();
  APPSetManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
  foundation::UserDefaults::resetStandardUserDefaults();
}

// The file's bytes in one read; "" when it cannot be read.
inline std::string readWholeFile(const std::filesystem::path& path) {
  // Opened at the end, so that tellg gives the size at once.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  // An empty file gives "" as well, so callers cannot tell it from one that failed to open.
  if (size <= 0) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  in.read(bytes.data(), size);
  // Cuts the string to what was really read if the file turned out shorter than its measured size.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// The constructor clears the shared state, SetUp starts the servers and points the queue at them,
// and the destructor undoes both. Tests choose chapters with choose(), wait with waitFor() and
// compare the stored files with chapterFilesComplete().
class DownloadFixture : public MainLoopFixture {
 protected:
  DownloadFixture() {
    foundation::DebugLog::setSilenced(true);
    resetDownloadState();
    // Must follow the reset, which would otherwise clear this override again.
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  }
  ~DownloadFixture() override {
    // The server is missing when starting it failed in SetUp.
    if (_server) {
      _server->context().setSetting("download.cut", "");
      _server->context().setSetting("download.slow", "");
    }
    // The queues go while the server is still running; only then is the server stopped.
    resetDownloadState();
    _server.reset();
    foundation::DebugLog::setSilenced(false);
  }

  void SetUp() override {
    _server = apptest::startStandInServers();
    // A failure here keeps the test body from running, so tests may use the server without
    // checking it.
    ASSERT_TRUE(_server);
    queue().setImageBaseURLString(_server->imageBase());
    APPSetManager::sharedAPPSetManager().loadAppSet();
  }

  // Asks for the shared queue each time, since restartApp replaces it; do not keep the reference
  // across a restart.
  static KPComicDownloader& queue() { return KPComicDownloader::shareInstance(); }

  // The process ends and starts again: the queue and the database go, the files stay.
  void restartApp() {
    KPComicDownloader::resetShareInstance();
    DataBase::sharedDataBase().closeDataBase();
    // Lets work that was already posted to the main loop run before the new queue is set up.
    drain();
    queue().setImageBaseURLString(_server->imageBase());
  }

  // A book of the queue (added when new) with the chapters chosen as a paged picker does.
  std::shared_ptr<KPComicDownloadBook> choose(const std::string& bookID, const std::vector<int>& numbers) {
    auto book = queue().selectBook(bookID);
    if (!book) {
      book = KPComicDownloadBook::getInstanceWithBookID(bookID, comic(bookID).title, 0);
      book->setThumbURLString(_server->imageBase() + devserver::FixturePictures::coverPath(bookID));
      queue().addBook({book});
    }
    std::vector<std::shared_ptr<KPComicDownloadPickerRow>> rows;
    // Chapter numbers start at 1, so number 1 is chapters[0]. They are not checked: each must lie
    // between 1 and the book's chapter count.
    for (int number : numbers) rows.push_back(std::make_shared<TestPickerRow>(comic(bookID).chapters[number - 1].id));
    book->addChapterModelsWithDownLoadListCellModel(rows);
    return book;
  }

  // The id must exist in the fixture data, because the result is dereferenced unchecked.
  const devserver::FixtureBook& comic(const std::string& bookID) const { return *_server->fixtures().comic(bookID); }
  const devserver::FixtureChapter& chapter(const std::string& chapterID) const {
    return *_server->fixtures().chapter(chapterID);
  }

  // The server's picture of a chapter page.
  std::string serverPage(const std::string& chapterID, int number) {
    return _server->context().pictures().picture(devserver::FixturePictures::pagePath(chapterID, number))->bytes;
  }

  // Every page of the chapter lies in its folder with the server's bytes, and nothing else does.
  ::testing::AssertionResult chapterFilesComplete(const std::string& bookID, const std::string& chapterID) {
    const auto folder = *KPComicDownloader::chapterFolder(bookID, chapterID);
    const auto& fixture = chapter(chapterID);
    std::size_t files = 0;
    // With an error code a missing folder counts as zero files and is reported as a failure,
    // instead of throwing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      (void)entry;
      ++files;
    }
    // The right count together with a match for each expected name below also proves that no extra
    // file lies in the folder.
    if (files != static_cast<std::size_t>(fixture.pageCount)) {
      return ::testing::AssertionFailure() << chapterID << " holds " << files << " files, not " << fixture.pageCount;
    }
    for (int number = 1; number <= fixture.pageCount; ++number) {
      // Page 3 of chapter 1001001, for example, is stored as 3&1001001103.png: the page number,
      // then the chapter id followed by 100 + number.
      const auto path = folder / (std::to_string(number) + "&" + chapterID + std::to_string(100 + number) + ".png");
      const std::string stored = readWholeFile(path);
      const std::string served = serverPage(chapterID, number);
      if (stored != served) {
        return ::testing::AssertionFailure() << path << " differs from the server's page (" << stored.size()
                                             << " bytes, not " << served.size() << ")";
      }
    }
    return ::testing::AssertionSuccess();
  }

  bool waitFor(const std::function<bool()>& predicate) { return runUntil(predicate); }

  // As a member it is built before the constructor's body and removed after the destructor's, so
  // both resets run inside the sandbox.
  testsupport::TemporarySandbox _sandbox;
  std::unique_ptr<devserver::DevServer> _server;
};

}  // namespace downloadtest
