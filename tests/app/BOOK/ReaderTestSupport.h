// The paged reader driven as a user drives it, against the stand-in servers
// in this process: a fresh sandbox, main loop on a manual clock, page image
// downloader and database, Wi-Fi, nobody logged in, and the app's window
// showing a navigation stack with a plain screen to open the reader from.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BOOK/KPBookReadingBrowser.h"
#include "app/BOOK/KPBookReadingBrowserCell.h"
#include "app/BOOK/KPBookReadingViewController.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/Shared/ComicBook/KPBookReadingImageDownloader.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "app/Shell/AppDelegate.h"
#include "app/ThirdPart/DataBase.h"
#include "app/ThirdPart/UVDataBase.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/AppStandInServers.h"
#include "testing/MainLoopFixture.h"
#include "testing/RepliesInFlight.h"
#include "testing/TemporarySandbox.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/FixtureData.h"

namespace readertest {

using foundation::Value;

inline void resetReaderState() {
  DataBase::sharedDataBase().closeDataBase();
  // Unique-visitor reports are remembered per sandbox.
  UVDataBase::sharedUVDataBase().closeDataBase();
  KPBookReadingImageDownloader::resetForTesting();
  // A downloader of its own per test: one made in an earlier test answers on that test's loop.
  net::ImageViewLoader::setSharedImageDownloader(nullptr);
  UserManager::resetForTesting();
  APPSetManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
  foundation::UserDefaults::resetStandardUserDefaults();
}

class ReaderFixture : public MainLoopFixture {
 protected:
  ReaderFixture() {
    foundation::DebugLog::setSilenced(true);
    resetReaderState();
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  }
  ~ReaderFixture() override {
    if (_server) _server->context().setSetting("picture.stall", "");
    _reader.reset();
    _window.reset();
    _navigation.reset();
    _appDelegate.reset();
    _server.reset();
    resetReaderState();
    foundation::DebugLog::setSilenced(false);
  }

  void SetUp() override {
    _server = apptest::startStandInServers();
    ASSERT_TRUE(_server);
    _appDelegate = AppDelegate::create();
    ui::Application::shared()->setDelegate(_appDelegate);
    _home = ui::ViewController::create();
    _navigation = ui::NavigationController::create(_home);
    _window = ui::testing::makeWindow(_navigation);
    _appDelegate->setWindow(_window);
    APPSetManager::sharedAPPSetManager().loadAppSet();
  }

  // The book's chapters as a detail page hands them over.
  Value chapterEntry(const devserver::FixtureChapter& chapter) const {
    return Value{{"cid", chapter.id},
                 {"page", std::to_string(chapter.number)},
                 {"name", chapter.name},
                 {"lock_type", std::to_string(chapter.lockType)}};
  }
  std::vector<Value> chaptersOf(const std::string& bookID) const {
    std::vector<Value> list;
    for (const auto& chapter : book(bookID).chapters) list.push_back(chapterEntry(chapter));
    return list;
  }
  const devserver::FixtureBook& book(const std::string& bookID) const { return *_server->fixtures().comic(bookID); }
  const devserver::FixtureChapter& chapter(const std::string& chapterID) const {
    return *_server->fixtures().chapter(chapterID);
  }

  // Opens the paged reader on a chapter, as the detail page does.
  std::shared_ptr<KPBookReadingViewController> open(const std::string& bookID, const std::string& chapterID,
                                                    bool withList = true) {
    _reader = KPBookReadingViewController::create();
    _reader->setBookID(bookID);
    _reader->setBookTitle(book(bookID).title);
    _reader->setCurrentChapterID(chapterID);
    if (withList) _reader->setDataSource(chaptersOf(bookID));
    _reader->setCoverUrl(_server->imageBase() + "cover/" + bookID + ".jpg");
    _reader->setUpdateTime("1700000000");
    _navigation->pushViewController(_reader, true);
    settle();
    return _reader;
  }
  void settle() { advance(ui::NavigationController::kTransitionDuration + 0.01); }
  bool waitFor(const std::function<bool()>& predicate) { return runUntil(predicate); }
  // The same, and every reply the app asked for has reached it: the stand-in
  // counts a call before its reply lands.
  bool waitForEveryReply(const std::function<bool()>& predicate) {
    return runUntilSettled(predicate, [this] { return _repliesInFlight.none(); });
  }

  std::shared_ptr<KPBookReadingBrowser> browser() const { return _reader->browserVC(); }
  std::shared_ptr<ui::CollectionView> pageList() const { return browser()->collectionView(); }
  std::string shownChapter() const { return browser()->getCurrentChapterID(); }
  unsigned long shownPage() const { return browser()->getCurrentChapterPageInfo().location; }
  // The cell of the page on screen shows its picture.
  bool pageShown(unsigned long page) {
    auto list = pageList();
    if (!list) return false;
    auto cell = std::dynamic_pointer_cast<KPBookReadingBrowserCell>(
        list->cellForItemAtIndexPath(ui::IndexPath::forItem(static_cast<long>(page), 0)));
    return cell && cell->getCurrentImage() && !cell->getCurrentImage()->isEmpty() && !cell->hasLoadingPanel();
  }
  // Waits until the chapter's page is on screen with its picture, then lets
  // the loading view finish fading out.
  bool waitForPage(const std::string& chapterID, unsigned long page) {
    const bool shown =
        waitFor([&] { return browser() && shownChapter() == chapterID && shownPage() == page && pageShown(page); });
    advance(KPBookReadingBrowser::kLoadingFadeDuration + 0.05);
    return shown;
  }
  std::string titleLabelText() const {
    auto label = _reader->chapterTitleLabel();
    return label ? label->text() : std::string();
  }
  // Picture paths the image server was asked for, in order.
  std::vector<std::string> pictureCalls() const {
    std::vector<std::string> paths;
    for (const auto& call : _server->calls()) {
      if (call.role == devserver::ServerRole::image) paths.push_back(call.path);
    }
    return paths;
  }
  std::size_t chapterCalls(const std::string& chapterID) const {
    std::size_t count = 0;
    for (const auto& call : _server->calls("get_chapter")) count += call.parameter("cid") == chapterID ? 1 : 0;
    return count;
  }
  // A tap at a point of the reader; the single tap waits for a double tap to fail.
  void tapReaderAt(foundation::Point point) {
    ui::testing::tapAt(_window, point);
    advance(ui::TapGestureRecognizer::kTapInterval + 0.01);
  }
  // Drags the page list past its end (or start) and lets go.
  void pullPast(bool forward) {
    auto list = pageList();
    const bool sideways = list->isPagingEnabled();
    const double distance = forward ? 260 : -260;
    auto finger = ui::testing::beginDrag(list, sideways ? foundation::Point{distance, 0} : foundation::Point{0, distance});
    ui::testing::release(finger, list);
  }

  static void logIn(const std::string& userid) { apptest::logIn(userid); }

  testsupport::TemporarySandbox _sandbox;
  apptest::RepliesInFlight _repliesInFlight;
  ui::testing::UIStateReset _uiReset;
  std::unique_ptr<devserver::DevServer> _server;
  std::shared_ptr<AppDelegate> _appDelegate;
  std::shared_ptr<ui::ViewController> _home;
  std::shared_ptr<ui::NavigationController> _navigation;
  std::shared_ptr<ui::Window> _window;
  std::shared_ptr<KPBookReadingViewController> _reader;
};

}  // namespace readertest
