/*
 * Launches the app in a fixture whose requests are recorded and answered by hand, and checks the
 * order of the start-up work and what it leaves in the defaults, the keychain, the files and the
 * window. The fixture takes a snapshot of the app's state at each request, so a test can tell what
 * was done before a request and what came after. Anything the launch reads, such as settings,
 * keychain entries or tab makers, has to be set before launch(). Work put off until the first
 * frame runs only when a test calls didDrawFrame() and drains. Tests that launch twice reset the
 * application in between and rely on what was stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/BaseScreens/FatherViewController.h"
#include "app/BookCase/KPCollectionViewController.h"
#include "app/Circle/CircleHome/CricleViewController.h"
#include "app/General/User/UserDataModel.h"
#include "app/Home/HomeViewController.h"
#include "app/My/MineViewController.h"
#include "app/NovelHome/NVHomeViewController.h"
#include "app/Shell/AppStoreVersionCheck.h"
#include "app/Shell/SplashAdView.h"
#include "app/XFR/KPImagerDownloader.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Touches.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Shell/ShellTestSupport.h"

namespace {

namespace fs = std::filesystem;
using foundation::Value;

// What the app had done when a request went out.
struct Moment {
  // The label at() searches by, such as "request lookup" for a recorded request or "launched" for
  // the finished launch.
  std::string event;
  bool deviceIdStored = false;
  bool comicDatabaseMade = false;
  bool windowShown = false;
  bool temporaryNovelFolderPresent = false;
  bool settingsFileMade = false;
  bool pushStarted = false;
  bool brightnessSaved = false;
  bool imageDownloaderInstalled = false;
  bool weiboRegistered = false;
  bool analyticsStarted = false;
  bool sharePlatformsRegistered = false;
  bool shakeToEditAllowed = false;
  bool wordListLoaded = false;
};

class StartupTest : public ShellTestFixture {
 protected:
  // The hook is set before any test calls launch(), because the first requests go out while the
  // launch is still running.
  StartupTest() {
    requests->onRequest = [this](const std::string& name) { note("request " + name); };
    // A leftover folder for the launch to clear away. The step test sees it at the version check
    // and finds it gone by the settings request, which places the clean-up between the two.
    fs::create_directories(foundation::Sandbox::temporaryDirectory() / "NVNovel" / "bookID_1");
  }

  // Reads every flag afresh at the moment of the call and appends the result, so the vector keeps
  // the events in the order they happened. It must only look, never change state, or it would
  // disturb the launch it measures.
  void note(const std::string& event) {
    auto& defaults = foundation::UserDefaults::standardUserDefaults();
    Moment moment;
    moment.event = event;
    moment.deviceIdStored = !defaults.stringForKey("key_My_UUID").empty();
    moment.comicDatabaseMade = fs::exists(DataBase::defaultPath());
    // The first requests can go out before there is a delegate or a window, so both are tested
    // before the window is asked whether it is key.
    moment.windowShown = appDelegate && appDelegate->window() && appDelegate->window()->isKeyWindow();
    moment.temporaryNovelFolderPresent = fs::exists(foundation::Sandbox::temporaryDirectory() / "NVNovel");
    moment.settingsFileMade = fs::exists(APPSetManager::appSetPath());
    moment.pushStarted = sdk::PushService::shared().isStarted();
    moment.brightnessSaved = !defaults.objectForKey("key_SystemLight").is_null();
    // Compares identity: only the app's own downloader instance counts, not just some downloader
    // being set.
    moment.imageDownloaderInstalled =
        net::ImageViewLoader::sharedImageDownloader() == KPImagerDownloader::defaultInstance();
    moment.weiboRegistered = sdk::MicroBlogSDK::shared().isRegistered();
    moment.analyticsStarted = sdk::Analytics::shared().isStarted();
    const auto& share = sdk::SocialShareService::shared();
    // One flag for four conditions. If the service has started but a single platform is missing,
    // the moment still counts as not registered.
    moment.sharePlatformsRegistered = share.isStarted() && share.platformApp(sdk::SocialPlatform::weibo) &&
                                      share.platformApp(sdk::SocialPlatform::qq) &&
                                      share.platformApp(sdk::SocialPlatform::wechat);
    moment.shakeToEditAllowed = ui::Application::shared()->applicationSupportsShakeToEdit();
    moment.wordListLoaded = sensitiveWordListLoaded();
    moments.push_back(moment);
  }

  // Returns the first moment with that label, so a repeated request is judged by its first
  // sending. The reference points into the vector and would not survive a later note(), so take it
  // only once the launch is over.
  const Moment& at(const std::string& event) {
    for (const Moment& moment : moments) {
      if (moment.event == event) return moment;
    }
    ADD_FAILURE() << "no " << event;
    // Static so that the returned reference stays valid. All its flags are false, so after the
    // failure is recorded the caller's checks can go on without a crash.
    static Moment none;
    return none;
  }

  std::vector<std::string> events() const {
    std::vector<std::string> all;
    for (const Moment& moment : moments) all.push_back(moment.event);
    return all;
  }

  std::vector<Moment> moments;
};

// Each flag is pinned from two sides: false at one request and true at a later one, which shows
// the step ran between them. The order of the events alone would not show where the silent steps
// fall.
TEST_F(StartupTest, RunsTheNineStepsInOrder) {
  // The observer is added before the launch, since the notification is posted during it. It puts
  // the end of the launch in the same list as the requests, so that their order can be compared.
  auto finished = foundation::NotificationCenter::defaultCenter().addObserver(
      ui::Application::kDidFinishLaunchingNotification, [this](const foundation::Notification&) { note("launched"); });
  launch();

  // The whole list is compared, so a missing, additional or repeated request fails as well as a
  // swapped one. The step numbers are not in rising order: the request of step 3 waits for the
  // network to be reachable and so comes last.
  EXPECT_EQ(events(), (std::vector<std::string>{
                          "request lookup",    // 5: the tab root loads: version check,
                          "request guide",     //    start-up advert
                          "request remind",    // 7: the settings store
                          "request evaluate",
                          "request activate",  // 8
                          "launched",          // 9: the delegate has finished
                          "request src",       // 3: once reachable, on a later turn
                      }));

  // Steps 1-4 come before the window, 6 after it, then 7, 8 and 9.
  const Moment& lookup = at("request lookup");
  EXPECT_TRUE(lookup.deviceIdStored);
  EXPECT_TRUE(lookup.comicDatabaseMade);
  EXPECT_TRUE(lookup.temporaryNovelFolderPresent);
  // Together with the check at the settings request, this places the installation of the
  // downloader after the tab root has loaded.
  EXPECT_FALSE(lookup.imageDownloaderInstalled);
  EXPECT_FALSE(lookup.settingsFileMade);
  const Moment& remind = at("request remind");
  EXPECT_FALSE(remind.temporaryNovelFolderPresent);
  EXPECT_TRUE(remind.imageDownloaderInstalled);
  EXPECT_TRUE(remind.settingsFileMade);
  // The four services are still off here and on at the activation ping, so they start after the
  // settings store and before that ping.
  EXPECT_FALSE(remind.pushStarted);
  EXPECT_FALSE(remind.weiboRegistered);
  EXPECT_FALSE(remind.analyticsStarted);
  EXPECT_FALSE(remind.sharePlatformsRegistered);
  const Moment& activate = at("request activate");
  EXPECT_TRUE(activate.pushStarted);
  EXPECT_TRUE(activate.weiboRegistered);
  EXPECT_TRUE(activate.analyticsStarted);
  EXPECT_TRUE(activate.sharePlatformsRegistered);
  // Brightness, shake to edit and the word list belong to the last step: absent at the activation
  // ping, present once the launch has finished.
  EXPECT_FALSE(activate.brightnessSaved);
  EXPECT_FALSE(activate.shakeToEditAllowed);
  EXPECT_FALSE(activate.wordListLoaded);
  const Moment& launched = at("launched");
  EXPECT_TRUE(launched.brightnessSaved);
  EXPECT_TRUE(launched.shakeToEditAllowed);
  EXPECT_TRUE(launched.wordListLoaded);

  EXPECT_EQ(sdk::NotificationPermission::shared().requestCount(), 1);
  EXPECT_TRUE(sdk::NotificationPermission::shared().isEnabled());
  EXPECT_TRUE(ui::Application::shared()->isRegisteredForRemoteNotifications());
  ASSERT_EQ(sdk::PushService::shared().categories().size(), 1u);
  const auto& actions = sdk::PushService::shared().categories()[0].actions;
  // Stops the test if the count is wrong, because the next lines index both actions.
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0].identifier, "accept");
  EXPECT_EQ(actions[1].identifier, "reject");
  EXPECT_FALSE(sdk::PushService::shared().deviceToken().empty());
  EXPECT_EQ(sdk::AdConversion::shared().reports().size(), 1u);
  EXPECT_FALSE(foundation::UserDefaults::standardUserDefaults().objectForKey("key_SystemLight").is_null());
  // Index 1 is the guide request, second in the list above. Comparing the whole value also rules
  // out extra parameters, and both numbers must be sent as text.
  EXPECT_EQ(requests->calls[1].parameters, (Value{{"userid", "0"}, {"mid", "1"}}));
}

// Nothing is drained or advanced after launch(), so both files must exist by the time it returns.
TEST_F(StartupTest, MakesBothDatabasesBesideTheFirstFrameBeforeAnyScreenReadsThem) {
  launch();

  // Made by the launch's background work: the novel tab and a novel's page
  // find their tables ready instead of making them on the main thread.
  EXPECT_TRUE(fs::exists(DataBase::defaultPath()));
  EXPECT_TRUE(fs::exists(NVDataBase::defaultPath()));
}

TEST_F(StartupTest, ShowsTheFiveTabsAfterTheLaunchMascot) {
  launch();
  auto splash = root()->splashView();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(window()->viewWithTag(SplashAdView::kTag), splash);
  EXPECT_TRUE(ui::testing::showsText(window(), "Brimel"));

  // Advancing by exactly the mascot's time must be enough to remove the view. The tabs are looked
  // for afterwards, when the splash no longer lies over them.
  advance(SplashAdView::kMascotSeconds);
  EXPECT_EQ(window()->viewWithTag(SplashAdView::kTag), nullptr);

  auto buttons = ui::testing::findAllVisible<ui::TabBarButton>(window());
  // The loop indexes the buttons by title, so a wrong count has to end the test here.
  ASSERT_EQ(buttons.size(), 5u);
  const std::vector<std::string> titles{"漫画", "小说", "书架", "圈子", "我的"};
  for (std::size_t tab = 0; tab < titles.size(); ++tab) {
    // The buttons are expected in the order of the titles. For example, tapping index 2 must
    // select index 2 and show a stack titled "书架".
    ASSERT_TRUE(ui::testing::tap(buttons[tab]));
    EXPECT_EQ(root()->selectedIndex(), tab);
    // Looked up again after each tap, because the visible controller changes with the selected
    // tab.
    auto shown = ui::testing::visibleViewController(*window());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->navigationController()->tabBarItem()->title(), titles[tab]);
    EXPECT_FALSE(root()->isTabBarHidden());
    EXPECT_TRUE(ui::testing::isVisible(*root()->tabBar()));
    if (tab == AppScreens::bookcaseTab) {
      // The bookcase draws its own bar of page titles and buttons.
      EXPECT_NE(std::dynamic_pointer_cast<KPCollectionViewController>(shown), nullptr);
      EXPECT_FALSE(ui::testing::isVisible(*shown->navigationController()->navigationBar()));
    } else if (tab == AppScreens::novelTab) {
      // The novel home draws its own bar of page buttons.
      EXPECT_NE(std::dynamic_pointer_cast<NVHomeViewController>(shown), nullptr);
      EXPECT_FALSE(ui::testing::isVisible(*shown->navigationController()->navigationBar()));
    } else if (tab == AppScreens::comicTab) {
      // The comic home draws its own title bar of page titles.
      EXPECT_NE(std::dynamic_pointer_cast<HomeViewController>(shown), nullptr);
      EXPECT_FALSE(ui::testing::isVisible(*shown->navigationController()->navigationBar()));
    } else if (tab == AppScreens::circleTab) {
      // The circle tab draws its own title bar with "热门" and "我的".
      EXPECT_NE(std::dynamic_pointer_cast<CricleViewController>(shown), nullptr);
      EXPECT_FALSE(ui::testing::isVisible(*shown->navigationController()->navigationBar()));
    } else if (tab == AppScreens::myTab) {
      // The My page draws its own header in place of the bar.
      EXPECT_NE(std::dynamic_pointer_cast<MineViewController>(shown), nullptr);
      EXPECT_FALSE(ui::testing::isVisible(*shown->navigationController()->navigationBar()));
    } else {
      // The tabs not built yet say what they will hold.
      ASSERT_NE(std::dynamic_pointer_cast<FatherViewController>(shown), nullptr);
      EXPECT_EQ(shown->title(), titles[tab]);
      EXPECT_TRUE(ui::testing::isVisible(*shown->navigationController()->navigationBar()));
      EXPECT_TRUE(ui::testing::showsText(window(), AppScreens::placeholderMessage(tab))) << titles[tab];
    }
  }

  // The picture is taken after the loop, so it shows the last tab, "我的", selected. It is written
  // into the sandbox first and kept as a screenshot from there.
  fs::path png = sandbox.path("five-tabs.png");
  ASSERT_TRUE(ui::testing::renderWindowToPNG(window(), png, 2));
  EXPECT_TRUE(testsupport::screenLooksRight());
  ui::testing::keepScreenshot(png, "shell-five-tabs.png");
}

TEST_F(StartupTest, RegisteredTabRootsReplaceTheEmptyOnes) {
  auto myPage = FatherViewController::create("My page");
  // Registered before the launch, which builds the tabs. The maker hands out the same object on
  // each call, so the test can compare pointers instead of titles.
  AppScreens::shared().tabRoots[AppScreens::myTab] = [myPage] { return myPage; };
  launch();
  passSplash();

  ASSERT_EQ(root()->viewControllers().size(), 5u);
  auto myStack = root()->navigationControllerAt(AppScreens::myTab);
  EXPECT_EQ(myStack->viewControllers().front(), myPage);
  // A tab root must leave the tab bar in place, or the user could not switch away from that tab.
  EXPECT_FALSE(myPage->hidesBottomBarWhenPushed());
  EXPECT_EQ(myStack->tabBarItem()->title(), "我的");
}

TEST_F(StartupTest, TabBadgesShowAndClearOnLogout) {
  launch();
  passSplash();
  root()->setBadgeValue(3, "5");
  // An empty string is a badge too: the view is shown with no number. Only std::nullopt means no
  // badge, which is what the logout has to leave behind.
  root()->setBadgeValue(4, "");
  // Uses the search that does not filter by visibility, so the indexes match the tabs.
  auto buttons = ui::testing::findAll<ui::TabBarButton>(window());
  ASSERT_EQ(buttons.size(), 5u);
  EXPECT_TRUE(ui::testing::isVisible(*buttons[3]->badgeView()));
  EXPECT_EQ(buttons[3]->badgeLabel()->text(), "5");
  EXPECT_TRUE(ui::testing::isVisible(*buttons[4]->badgeView()));
  EXPECT_FALSE(ui::testing::isVisible(*buttons[0]->badgeView()));

  // Only the notification is posted, with no real logout, so the tab controller has to clear both
  // kinds of badge in response to it alone.
  foundation::NotificationCenter::defaultCenter().post(UserManager::kLoginExitNotification);
  EXPECT_EQ(root()->badgeValue(3), std::nullopt);
  EXPECT_EQ(root()->badgeValue(4), std::nullopt);
}

TEST_F(StartupTest, StartsTheUsageServicesWithTheKeysOfTheSettingsAndLogsNone) {
  // All settings are made before the launch reads them. The keys and secrets share the endings
  // "-key-9" and "-secret-9", so two search strings are enough to find any of them in the log.
  auto& settings = AppShellSettings::shared();
  settings.setAnalyticsAppKey("analytics-key-9");
  settings.setShareAppKey("share-key-9");
  settings.setWeChatApp({"wx-app-9", "wx-secret-9", "https://brimel.example/wx"});
  settings.setQQApp({"qq-app-9", "qq-secret-9", "https://brimel.example/qq"});
  settings.setWeiboAppSecret("weibo-secret-9");
  // The Weibo key comes from the helper instead of the shell settings. It must reach both the
  // share service and the Weibo SDK, as the checks below show.
  KPSinaHelper::setAppKey("weibo-key-9");
  launch();

  const auto& analytics = sdk::Analytics::shared();
  EXPECT_EQ(analytics.appKey(), "analytics-key-9");
  EXPECT_EQ(analytics.channel(), "App Store");
  const auto& share = sdk::SocialShareService::shared();
  EXPECT_EQ(share.appKey(), "share-key-9");
  EXPECT_EQ(share.platformApp(sdk::SocialPlatform::wechat),
            (sdk::SocialPlatformApp{"wx-app-9", "wx-secret-9", "https://brimel.example/wx"}));
  EXPECT_EQ(share.platformApp(sdk::SocialPlatform::qq),
            (sdk::SocialPlatformApp{"qq-app-9", "qq-secret-9", "https://brimel.example/qq"}));
  EXPECT_EQ(share.platformApp(sdk::SocialPlatform::weibo),
            (sdk::SocialPlatformApp{"weibo-key-9", "weibo-secret-9", KPSinaHelper::redirectURI()}));
  EXPECT_EQ(sdk::MicroBlogSDK::shared().appKey(), "weibo-key-9");

  // Without this, an empty log would let the loop pass without having checked a single line.
  ASSERT_FALSE(logCapture.lines().empty());
  for (const std::string& line : logCapture.lines()) {
    for (const char* secret : {"-key-9", "-secret-9"}) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

TEST_F(StartupTest, KeepsTheDeviceIdOfTheKeychain) {
  // Stored before the launch, so the launch has to take this id over into the defaults and not
  // make a new one.
  foundation::Keychain::setPassword("DEVICE-1", "Account Number", "Account Number");
  launch();
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID"), "DEVICE-1");
}

TEST_F(StartupTest, MakesAndKeepsADeviceIdWhenTheKeychainHasNone) {
  launch();
  const std::string made = foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID");
  // The usual text form of a UUID: 32 hex digits and 4 hyphens make 36 characters.
  EXPECT_EQ(made.size(), 36u);
  // Stored once the first frame is up.
  EXPECT_EQ(foundation::Keychain::passwordForService("Account Number", "Account Number"), std::nullopt);
  // The keychain is still empty at this point, so a second call must find the id in the defaults.
  // Making another one would give the same device two ids.
  appDelegate->saveUUID();
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID"), made);
  // Signals the first frame by hand; drain() then runs the work that was waiting for it, the
  // keychain write among it.
  ui::Application::shared()->didDrawFrame();
  drain();
  EXPECT_EQ(foundation::Keychain::passwordForService("Account Number", "Account Number"), made);

  // The reverse case: with the defaults emptied, the same id has to come back from the keychain.
  foundation::UserDefaults::standardUserDefaults().removeObjectForKey("key_My_UUID");
  appDelegate->saveUUID();
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID"), made);
}

TEST_F(StartupTest, SavesTheLaunchBookkeepingOnlyAfterTheFirstFrame) {
  const fs::path defaultsFile = foundation::UserDefaults::standardUserDefaults().filePath();
  launch();
  // A second passes without a frame, so the missing file below shows that the save waits for the
  // frame and not for a timer.
  advance(1);
  // In the defaults at once, on the disk once the first frame is up.
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  EXPECT_FALSE(defaults.stringForKey("key_My_UUID").empty());
  EXPECT_FALSE(defaults.objectForKey("key_SystemLight").is_null());
  EXPECT_FALSE(fs::exists(defaultsFile));

  ui::Application::shared()->didDrawFrame();
  drain();
  // A separate object opened on the file shows what is on the disk. The shared defaults would
  // answer from values already set, whether or not they had been saved.
  foundation::UserDefaults saved(defaultsFile);
  EXPECT_EQ(saved.stringForKey("key_My_UUID"), defaults.stringForKey("key_My_UUID"));
  EXPECT_FALSE(saved.objectForKey("key_SystemLight").is_null());
  EXPECT_FALSE(saved.objectForKey("key_FirstTimeOpenApp").is_null());
}

TEST_F(StartupTest, TerminatingBeforeTheFirstFrameStillSavesTheLaunchBookkeeping) {
  const fs::path defaultsFile = foundation::UserDefaults::standardUserDefaults().filePath();
  launch();
  const std::string made = foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID");
  // No frame is drawn in this test, so terminating has to do both pending writes itself, the
  // defaults file and the keychain entry.
  ui::Application::shared()->terminate();
  EXPECT_EQ(foundation::UserDefaults(defaultsFile).stringForKey("key_My_UUID"), made);
  EXPECT_EQ(foundation::Keychain::passwordForService("Account Number", "Account Number"), made);
}

TEST_F(StartupTest, StoresTheImageBaseOfAGoodReplyOnly) {
  launch();
  // Code 1 marks a failed reply, so its address must be dropped even though it is present. The
  // code is a number here and the text "0" in the good reply below.
  ASSERT_TRUE(requests->answer("src", Value{{"code", 1}, {"data", {{"url", "http://bad/"}}}}));
  EXPECT_EQ(appDelegate->imageBaseURLString(), "");
  // Asks again, so that there is a request for the second answer to go to.
  appDelegate->haveImagePrefix();
  ASSERT_TRUE(requests->answer("src", Value{{"code", "0"}, {"data", {{"url", "http://img.example/"}}}}));
  EXPECT_EQ(appDelegate->imageBaseURLString(), "http://img.example/");
}

TEST_F(StartupTest, StoresTheReviewStatusOfTheVersionCheck) {
  launch();
  // Before the version check is answered, the app counts as being in review.
  EXPECT_FALSE(appDelegate->isNotInReviewStatus());
  // The store's 2.4.1 is newer than the app's 2.4.0, so the status turns true once the answer is
  // stored.
  foundation::Device::current().setBundleShortVersion("2.4.0");
  ASSERT_TRUE(requests->answer("lookup", Value{{"resultCount", 1}, {"results", {{{"version", "2.4.1"}}}}}));
  EXPECT_TRUE(fs::exists(AppStoreVersionCheck::reviewStatusPath()));
  EXPECT_TRUE(appDelegate->isNotInReviewStatus());
  // No new answer arrives, yet the status changes: the stored version is compared with the app's
  // current one at each call. 2.5 is above 2.4.1 although it has fewer parts.
  foundation::Device::current().setBundleShortVersion("2.5");
  EXPECT_FALSE(appDelegate->isNotInReviewStatus());
}

TEST_F(StartupTest, SendsTheActivationPingOnceItWasTaken) {
  launch();
  ASSERT_TRUE(requests->answer("activate", Value{{"code", 0}}));
  EXPECT_EQ(requests->calls.back().name, "src");
  // Index 4 is the activation ping, after the lookup, guide, remind and evaluate requests.
  const Value& sent = requests->calls[4].parameters;
  EXPECT_EQ(sent["conv_type"], "MOBILEAPP_ACTIVITE");
  EXPECT_EQ(foundation::stringValue(sent, "muid").size(), 32u);

  // Ends the first run and clears the application object so that it can launch again. The recorder
  // is kept, so the count below covers both launches.
  ui::Application::shared()->terminate();
  ui::Application::resetForTesting();
  launch();
  // Still one after two launches, because the first ping was answered with success. The conversion
  // report has no such limit and is made at each launch, hence two.
  EXPECT_EQ(requests->count("activate"), 1);
  EXPECT_EQ(sdk::AdConversion::shared().reports().size(), 2u);
}

TEST_F(StartupTest, KeepsALaunchPayloadOnOlderSystemsAndRoutesItOnNewerOnes) {
  std::vector<std::string> opened;
  // Returns a real controller, so the routing has a screen to show, and notes the id it was asked
  // for.
  AppScreens::shared().comicDetail = [&opened](const std::string& id) {
    opened.push_back(id);
    return FatherViewController::create("detail " + id);
  };
  // The data type "1" leads to the comic detail screen, and the data value is the id passed to it.
  const Value payload{{"notice", {{"data_type", "1"}, {"data_value", "88"}}}};

  // The version is set before the launch because it decides what becomes of the payload. On 9.3 it
  // is kept for a later caller and no screen opens.
  foundation::Device::current().setSystemVersion("9.3");
  launch(Value{{AppDelegate::kLaunchRemoteNotificationKey, payload}});
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(appDelegate->takeLaunchPushInfo(), payload);
  // Taking the payload empties it, so the same push cannot be handled twice.
  EXPECT_TRUE(appDelegate->takeLaunchPushInfo().is_null());

  ui::Application::resetForTesting();
  foundation::Device::current().setSystemVersion("10.3");
  launch(Value{{AppDelegate::kLaunchRemoteNotificationKey, payload}});
  EXPECT_EQ(opened, std::vector<std::string>{"88"});
  // A payload that was routed is not kept as well, or a later caller would open the screen a
  // second time.
  EXPECT_TRUE(appDelegate->takeLaunchPushInfo().is_null());
}

}  // namespace

namespace {

TEST_F(StartupTest, ARestoredLoginSendsTheUnconfirmedReceiptsAgain) {
  std::vector<std::shared_ptr<ui::ViewController>> contentScreens;
  AppServices::shared().checkUnconfirmedReceipts = [&](const auto& screen) { contentScreens.push_back(screen); };
  launch();
  EXPECT_TRUE(contentScreens.empty());  // nobody was logged in

  auto user = UserDataModel::create();
  // Writing the user to storage and then dropping the manager leaves the saved copy as the only
  // source, so the second launch must really restore the login from it.
  user->setUserid("77");
  UserManager::sharedManager().setUserModel(user);
  ASSERT_TRUE(UserManager::sharedManager().keyedArchiverUserInfo());
  UserManager::resetForTesting();
  ui::Application::shared()->terminate();
  ui::Application::resetForTesting();
  launch();
  EXPECT_EQ(UserManager::userid(), "77");
  // Once over both launches: the first had no user and the second had one. The assertion also
  // guards the index on the next line.
  ASSERT_EQ(contentScreens.size(), 1u);
  EXPECT_EQ(contentScreens[0], root());
}

TEST_F(StartupTest, ShowMessagePutsAShortToastOnTheWindow) {
  launch();
  // The toast is looked for only after the splash has gone, so the launch view plays no part in
  // the check.
  passSplash();
  appDelegate->showMessage("网络连接失败，请检查网络设置");
  EXPECT_TRUE(ui::testing::showsText(window(), "网络连接失败，请检查网络设置"));
  // Two seconds are enough for the toast to disappear by itself, with no tap or other call.
  advance(2);
  EXPECT_FALSE(ui::testing::showsText(window(), "网络连接失败，请检查网络设置"));
}

}  // namespace
