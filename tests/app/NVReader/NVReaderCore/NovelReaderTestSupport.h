// The novel reader against the stand-in servers in this process: a fresh
// sandbox, database and defaults, the app window with a navigation stack,
// Wi-Fi, and the novel's chapter list as the server gives it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/General/User/UserManager.h"
#include "app/General/Views/ViewsTestSupport.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "testing/AppStandInServers.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/FixtureData.h"

namespace novelreadertest {

// Clears what the reader's parts keep for the whole process. Setting the reachability override to
// nullopt also removes the Wi-Fi status that the fixture sets.
inline void resetNovelReaderState() {
  NVNovelDownloader::resetShareInstance();
  NVDataBase::dataBase().closeDataBase();
  UserManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
  foundation::UserDefaults::resetStandardUserDefaults();
}

// The base for the novel reader's tests. Shared state is cleared in the constructor and
// destructor, while the servers run from SetUp() until the end of the destructor's work.
class NovelReaderFixture : public AppWindowFixture {
 protected:
  NovelReaderFixture() {
    foundation::DebugLog::setSilenced(true);
    resetNovelReaderState();
    // This has to follow the reset, which would otherwise remove the override again.
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  }
  ~NovelReaderFixture() override {
    // The shared objects are reset while the server still exists; only then is the server taken
    // down.
    resetNovelReaderState();
    _server.reset();
    foundation::DebugLog::setSilenced(false);
  }
  void SetUp() override {
    _server = apptest::startStandInServers();
    // A fatal assertion needs a function it can return from, so the servers are started here and
    // not in the constructor.
    ASSERT_TRUE(_server);
  }

  // The novel's chapter list as the chapter-list reply carries it.
  foundation::Value bookDictionary(const std::string& bookID) {
    foundation::Value reply;
    bool done = false;
    // Both callbacks set done, so a failed request ends the wait as well; reply then stays null.
    // They hold references to locals, which is why the function waits for one of them before it
    // returns.
    NVXfrNetworkAPI::getChapterListByUserid(
        foundation::Value("0"), foundation::Value(bookID), foundation::Value("0"), foundation::Value("0"),
        [&](foundation::Value& data) {
          reply = data;
          done = true;
        },
        [&](const auto&) { done = true; }, false);
    EXPECT_TRUE(runUntil([&] { return done; }));
    // The reply nests two "data" entries: the outer one is the book, the inner one its chapter
    // array. The array is moved to "chapters", where tests can change single entries before
    // building the book model.
    foundation::Value book = foundation::dictValue(reply, "data");
    book["chapters"] = foundation::arrayValue(book, "data");
    book.erase("data");
    return book;
  }

  // The pointer isn't checked, so bookID must be one of the fixture novels, and SetUp() must have
  // run.
  const devserver::FixtureBook& novel(const std::string& bookID) const { return *_server->fixtures().novel(bookID); }

  // The archive requests the server saw, as chapter ids in order.
  std::vector<std::string> archiveRequests() const {
    std::vector<std::string> chapters;
    for (const auto& call : _server->calls()) {
      const auto at = call.path.find("chapterzip/");
      if (at == std::string::npos) continue;
      // The 11 skips "chapterzip/". If the rest is "5001/77.zip", for example, the slash is at 4,
      // and 11 - 4 - 1 - 4 = 2 characters are kept: "77". The last 4 stands for the ending ".zip".
      const std::string rest = call.path.substr(at + 11);
      const auto slash = rest.find('/');
      chapters.push_back(rest.substr(slash + 1, rest.size() - slash - 1 - 4));
    }
    return chapters;
  }

  // Runs the main loop until the predicate holds. Callers should assert the result, as a false
  // means the condition never came true in time.
  bool waitFor(const std::function<bool()>& predicate) { return runUntil(predicate); }

  std::unique_ptr<devserver::DevServer> _server;
};

}  // namespace novelreadertest
