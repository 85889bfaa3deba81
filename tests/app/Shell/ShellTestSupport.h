// Shared set-up of the app shell tests: a manual main loop, a fresh sandbox
// and UI state, every shared object of the shell back to its start (the
// sensitive-word list emptied, so a test sees the start-up load it), the
// reachability fixed to Wi-Fi, and start-up requests answered by the test.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppServices/AppServices.h"
#include "app/AppServices/AppShellRequests.h"
#include "app/AppServices/AppShellSettings.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/FilterListMgr.h"
#include "app/General/Utility/KPSinaHelper.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/Messages/MessageCenter.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/Shared/SendQueue/TableManager.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "app/Shell/AppDelegate.h"
#include "app/Shell/MainViewController.h"
#include "app/ThirdPart/DataBase.h"
#include "app/ThirdPart/UVDataBase.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/AdConversion.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/MicroBlogSDK.h"
#include "platform/sdk/NotificationPermission.h"
#include "platform/sdk/PushService.h"
#include "platform/sdk/SocialLogin.h"
#include "platform/sdk/SocialShareService.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

// Start-up requests held until the test answers them.
class FakeShellRequests : public AppShellRequests {
 public:
  // One recorded request. Its two handlers are emptied once it is answered or failed, but the
  // entry stays in the list, so an empty handler marks a finished call.
  struct Call {
    std::string name;
    foundation::Value parameters;
    Reply reply;
    Failure failure;
  };

  // Told of every request as it is made (the test looks at the app then).
  std::function<void(const std::string& name)> onRequest;
  // In the order made, finished calls included; answer() and fail() search from the front, so the
  // oldest open call is served first.
  std::vector<Call> calls;
  // url -> bytes written by downloadFile; a missing url fails.
  std::map<std::string, std::string> files;
  // Every address asked for, also those that fail because files has no entry for them.
  std::vector<std::string> downloads;

  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const Call& call : calls) all.push_back(call.name);
    return all;
  }
  // Counts finished calls too, so it tells how often the app asked, not how many requests are
  // still waiting.
  int count(const std::string& name) const {
    int n = 0;
    for (const Call& call : calls) n += call.name == name ? 1 : 0;
    return n;
  }
  // Answers the oldest unanswered call of that name; false when none.
  bool answer(const std::string& name, const foundation::Value& reply) {
    for (Call& call : calls) {
      if (call.name != name || !call.reply) continue;
      // The handler is moved out and the entry cleared before it runs. A handler may make a new
      // request, which appends to calls and can move its storage, leaving the reference call
      // dangling; call must not be touched after the handler starts.
      Reply handler = std::move(call.reply);
      // A moved-from std::function has no guaranteed state, so it is set empty by hand. Clearing
      // the failure handler as well gives each request a single outcome.
      call.reply = nullptr;
      call.failure = nullptr;
      handler(reply);
      return true;
    }
    return false;
  }
  // The counterpart of answer(), but it looks at the failure handler: a request made without one
  // is passed over here and can still be answered.
  bool fail(const std::string& name) {
    for (Call& call : calls) {
      if (call.name != name || !call.failure) continue;
      Failure handler = std::move(call.failure);
      call.reply = nullptr;
      call.failure = nullptr;
      handler();
      return true;
    }
    return false;
  }

  // This and the overrides below store a short name, which is what tests pass to answer(), fail()
  // and count(). Nothing is replied until then.
  void lookUpStoreVersion(Reply reply, Failure failure) override {
    record("lookup", foundation::Value::object(), std::move(reply), std::move(failure));
  }
  void getMainGuide(const std::string& userid, const std::string& mid, Reply reply, Failure failure) override {
    record("guide", {{"userid", userid}, {"mid", mid}}, std::move(reply), std::move(failure));
  }
  void getSrcServer(Reply reply, Failure failure) override {
    record("src", foundation::Value::object(), std::move(reply), std::move(failure));
  }
  void getRemindConfig(const std::string& userid, Reply reply, Failure failure) override {
    record("remind", {{"userid", userid}}, std::move(reply), std::move(failure));
  }
  void getIosEvaluate(const std::string& userid, Reply reply, Failure failure) override {
    record("evaluate", {{"userid", userid}}, std::move(reply), std::move(failure));
  }
  void sureActivate(const std::string& convType, const std::string& muid, Reply reply, Failure failure) override {
    record("activate", {{"conv_type", convType}, {"muid", muid}}, std::move(reply), std::move(failure));
  }
  // Unlike the requests above, a download is finished before this returns, is not added to calls
  // and does not reach onRequest. An address without an entry in files writes nothing and reports
  // false.
  void downloadFile(const std::string& url, const std::filesystem::path& destination,
                    std::function<void(bool ok)> done) override {
    downloads.push_back(url);
    auto file = files.find(url);
    bool ok = file != files.end();
    if (ok) {
      // The target folder may not exist yet in a fresh sandbox.
      std::filesystem::create_directories(destination.parent_path());
      FILE* out = std::fopen(destination.c_str(), "wb");
      std::fwrite(file->second.data(), 1, file->second.size(), out);
      std::fclose(out);
    }
    if (done) done(ok);
  }

 private:
  // The call is stored before the hook runs, so the hook can already find it in calls and even
  // answer it. The name is copied rather than moved because the hook still needs it.
  void record(std::string name, foundation::Value parameters, Reply reply, Failure failure) {
    calls.push_back({name, std::move(parameters), std::move(reply), std::move(failure)});
    if (onRequest) onRequest(name);
  }
};

// The members are built before the constructor body and destroyed after the destructor body, so
// both runs of resetShell() have a live sandbox. Derived fixtures can adjust the fake or the
// screens in their constructors, as the reset is over by then.
class ShellTestFixture : public MainLoopFixture {
 protected:
  ShellTestFixture() {
    resetShell();
    AppShellRequests::setShared(requests);
    auto reachability = net::Reachability::shared();
    reachability->stopMonitoring();
    reachability->setOverrideStatus(net::Reachability::ViaWiFi);
  }

  // Undoes the set-up for whichever test runs next in this process, including one that does not
  // use this fixture. The reachability goes back to having no fixed status.
  ~ShellTestFixture() override {
    net::Reachability::shared()->stopMonitoring();
    net::Reachability::shared()->setOverrideStatus(std::nullopt);
    resetShell();
    AppShellRequests::setShared(nullptr);
  }

  // Run before and after each test, so a test neither inherits state nor leaves any behind. A new
  // shared object that the shell uses needs its reset added here.
  static void resetShell() {
    // Closed first, so that no database stays open on files of a sandbox that is about to go.
    closeDatabases();
    APPSetManager::resetForTesting();
    AppScreens::resetForTesting();
    AppServices::resetForTesting();
    AppShellSettings::resetToDefaults();
    MHXfrSettings::resetToDefaults();
    UserManager::resetForTesting();
    MyCollectInfoMgr::resetForTesting();
    MessageCenter::resetForTesting();
    sdk::PushService::resetForTesting();
    sdk::NotificationPermission::resetForTesting();
    sdk::AdConversion::resetForTesting();
    sdk::Analytics::resetForTesting();
    sdk::MicroBlogSDK::resetForTesting();
    sdk::SocialShareService::resetForTesting();
    sdk::SocialLogin::resetForTesting();
    KPSinaHelper::resetForTesting();
    // Replaces whatever downloader an earlier test used or put in place.
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
    FilterListMgr::shareInstance().loadFilterList("<sensitive/>");
  }

  // Whether the shipped sensitive-word list is loaded: it masks one of its words.
  static bool sensitiveWordListLoaded() {
    // Works as a probe because resetShell() loads a list with no words, under which this word is
    // not illegal; it turns true once a list holding the word is loaded.
    return FilterListMgr::shareInstance().GetFilterStrAndRes("网络赌博")->bIllegal;
  }

  static void closeDatabases() {
    DataBase::sharedDataBase().closeDataBase();
    NVDataBase::dataBase().closeDataBase();
    UVDataBase::sharedUVDataBase().closeDataBase();
    TableManager::close();
  }

  // Installs a new AppDelegate and launches the app.
  std::shared_ptr<AppDelegate> launch(const foundation::Value& options = foundation::Value::object()) {
    // Kept in the fixture because window() and root() read through it. Launching again in the same
    // test replaces it, and both then refer to the newer app.
    appDelegate = AppDelegate::create();
    ui::Application::shared()->setDelegate(appDelegate);
    ui::Application::shared()->launch(options);
    // Runs what the launch queued on the main loop, so the caller sees the app after its first
    // work rather than in the middle of it.
    drain();
    return appDelegate;
  }

  // Null until launch() has been called, and the same holds for root().
  std::shared_ptr<ui::Window> window() const { return appDelegate ? appDelegate->window() : nullptr; }
  std::shared_ptr<MainViewController> root() const {
    return appDelegate ? appDelegate->mainViewController() : nullptr;
  }
  // Lets the launch mascot go.
  void passSplash() { advance(3); }

  // Declared first so that it is destroyed last of these members: the delegate, the requests and
  // the log capture are gone before the sandbox is removed.
  testsupport::TemporarySandbox sandbox;
  ui::testing::UIStateReset uiState;
  foundation::DebugLog::Capture logCapture;
  // Shared with AppShellRequests while the test runs, so a test can fill files or set onRequest
  // before it launches.
  std::shared_ptr<FakeShellRequests> requests = std::make_shared<FakeShellRequests>();
  std::shared_ptr<AppDelegate> appDelegate;
};
