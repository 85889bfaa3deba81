// The app started as the brimel program starts it headless, against the
// stand-in servers in this process, following a short script.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <filesystem>
#include <regex>
#include <sstream>

#include "app/AppServices/AppServices.h"
#include "app/AppServices/AppShellSettings.h"
#include "app/Circle/PhotoPost/SendViewController.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/My/KPLoginViewController.h"
#include "app/NVReader/NVReaderCore/ViewController/NVReaderPageViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/BOOK/KPBookReadingViewController.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "app/Shell/AppDelegate.h"
#include "app/Shell/MainViewController.h"
#include "app/Shell/SplashAdvertStore.h"
#include "app/Shell/Runner/AppSession.h"
#include "app/Shell/Runner/AppTime.h"
#include "app/Shell/Runner/RunnerOptions.h"
#include "app/Shell/Runner/RunnerScript.h"
#include "app/Shell/Runner/ScriptRunner.h"
#include "app/Shared/ComicBook/KPBookReadingImageDownloader.h"
#include "app/XFR/KPImagerDownloader.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Zip.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/Reachability.h"
#include "platform/net/UrlCache.h"
#include "platform/sdk/InAppPurchase.h"
#include "platform/sdk/PhotoAlbum.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/net/ImageTarget.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/KillPoint.h"
#include "testing/TemporarySandbox.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/ScreenSamples.h"

namespace {

void resetAppState() {
  MHXfrSettings::resetToDefaults();
  AppShellSettings::resetToDefaults();
  AppScreens::resetForTesting();
  AppServices::resetForTesting();
  APPSetManager::resetForTesting();
  UserManager::resetForTesting();
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
}

class HeadlessRunTest : public ::testing::Test {
 protected:
  HeadlessRunTest() {
    foundation::RunLoop::resetMain(std::make_shared<foundation::ManualClock>());
    resetAppState();
    devserver::DevServer::Options options;
    options.log = [](std::string_view) {};
    _server = devserver::DevServer::create(options);
    _time.setRepliesHeldByServers([this] { return _server->context().heldCount(); });
  }

  ~HeadlessRunTest() override {
    _session.terminate();
    foundation::dispatch::setGlobalExecutorForTesting(nullptr);
    _time.settle();
    _server.reset();
    resetAppState();
    foundation::RunLoop::resetMain(std::make_shared<foundation::SystemClock>());
  }

  RunnerOptions options(const std::vector<std::string>& more = {}) {
    std::string error;
    std::vector<std::string> arguments = {"--headless", "--server",  _server->rootURL(), "--home",
                                          _sandbox.home().string(), "--network", "wifi"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    auto parsed = RunnerOptions::parse(arguments, error);
    EXPECT_TRUE(parsed) << error;
    return parsed.value_or(RunnerOptions());
  }

  RunnerScript script(const std::string& text) {
    std::string error;
    auto parsed = RunnerScript::parse(text, error);
    EXPECT_TRUE(parsed) << error;
    return parsed.value_or(RunnerScript());
  }

  ui::testing::UIStateReset _ui;
  testsupport::TemporarySandbox _sandbox;
  std::unique_ptr<devserver::DevServer> _server;
  AppSession _session;
  AppTime _time;
};

TEST_F(HeadlessRunTest, ASessionStartsBySweepingWhatAKilledRunLeftHalfDone) {
  ASSERT_TRUE(_server->start());
  const std::filesystem::path tmp = _sandbox.home() / "tmp";
  // Chapters unpack beside their folders, downloaded ones and cached ones.
  const std::filesystem::path chapters =
      _sandbox.home() / "Documents" / "NVNovel" / "bookID_1" / "Volumes" / "2" / "chapters";
  const std::filesystem::path unpack = chapters / ".5.unzip-a1B2c3";
  const std::filesystem::path cachedUnpack =
      tmp / "NVNovel" / "caches" / "bookID_6" / "Volumes" / "7" / "chapters" / ".8.unzip-d4E5f6";
  // Nothing unpacks anywhere else, so nothing else is looked through.
  const std::filesystem::path elsewhere = _sandbox.home() / "Documents" / ".book.unzip-g7H8i9";
  std::filesystem::create_directories(tmp);
  for (const auto& folder : {unpack, cachedUnpack, elsewhere}) std::filesystem::create_directories(folder);
  std::filesystem::create_directories(chapters / "3");
  std::ofstream(chapters / "3" / "1.json") << "[]";
  std::ofstream(tmp / "download-7.part") << "half";
  // Resumable, but its resume data lived only in the killed run's memory.
  std::ofstream(tmp / "download-8.resume") << "half";
  std::ofstream(tmp / "keep.txt") << "kept";
  auto background = std::make_shared<foundation::dispatch::ManualExecutor>();
  foundation::dispatch::setGlobalExecutorForTesting(background);

  AppSession::configure(options());
  EXPECT_FALSE(std::filesystem::exists(tmp / "download-7.part"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "download-8.resume"));
  EXPECT_TRUE(std::filesystem::exists(tmp / "keep.txt"));
  // The rest of the home is walked only after the first frame, beside the
  // app: an unpack this run began meanwhile is kept.
  EXPECT_TRUE(std::filesystem::exists(unpack));
  foundation::Zip::UnpackFolder running(chapters / "4");
  ASSERT_FALSE(running.path().empty());
  background->runAll();
  foundation::RunLoop::main().drain();
  EXPECT_TRUE(std::filesystem::exists(unpack));

  ui::Application::shared()->didDrawFrame();
  foundation::RunLoop::main().drain();
  background->runAll();
  EXPECT_FALSE(std::filesystem::exists(unpack));
  EXPECT_FALSE(std::filesystem::exists(cachedUnpack));
  EXPECT_TRUE(std::filesystem::exists(elsewhere));
  EXPECT_TRUE(std::filesystem::is_directory(running.path()));
  EXPECT_TRUE(std::filesystem::exists(chapters / "3" / "1.json"));
}

// A kill just before an atomic write's rename leaves its temporary file
// (".NAME.XXXXXX") beside the file it was to replace. Killed so in every
// folder the app writes that way, the next start removes each of them and
// keeps the files written whole and every other hidden file.
TEST_F(HeadlessRunTest, ASessionStartsBySweepingWhatKilledAtomicWritesLeft) {
  namespace fs = std::filesystem;
  ASSERT_TRUE(_server->start());
  const fs::path aside = _sandbox.home().string() + ".aside";
  fs::create_directories(aside);
  std::vector<std::pair<fs::path, fs::path>> leftovers;  // {temporary file, its copy aside}
  const auto picture = graphics::Image::solidColor(graphics::Color::whiteColor(), {4, 4});
  ASSERT_TRUE(picture);
  // The pictures' disk caches: covers and avatars, comic pages, the platform's own.
  const std::vector<std::shared_ptr<net::UrlCache>> pictureCaches = {
      KPImagerDownloader::defaultURLCache(), KPBookReadingImageDownloader::defaultURLCache(),
      net::ImageDownloader::defaultURLCache()};
  const net::Request pictureRequest("http://127.0.0.1:1/cover.png");
  net::CachedResponse cachedPicture;
  cachedPicture.response.url = pictureRequest.url;
  cachedPicture.response.statusCode = 200;
  cachedPicture.response.headers.set("Content-Type", "image/png");
  cachedPicture.data = "picture bytes";
  {
    testsupport::KillPoint kill([&](const fs::path& from, const fs::path&) {
      if (!foundation::FileManager::isUnfinishedAtomicWrite(from.filename().string())) return;
      const fs::path copy = aside / std::to_string(leftovers.size());
      std::error_code error;
      fs::copy_file(from, copy, error);
      EXPECT_FALSE(error) << from;
      leftovers.emplace_back(from, copy);
    });
    auto& defaults = foundation::UserDefaults::standardUserDefaults();
    defaults.setString("sweep", "kept");
    ASSERT_TRUE(defaults.synchronize());
    ASSERT_TRUE(foundation::Keychain::setPassword("secret", "brimel", "101"));
    auto user = UserDataModel::create();
    user->setUserid("101");
    UserManager::sharedManager().setUserModel(user);
    ASSERT_TRUE(UserManager::sharedManager().keyedArchiverUserInfo());
    ASSERT_TRUE(foundation::PropertyList::writeFile(APPSetManager::appSetPath(), foundation::Value::array()));
    ASSERT_TRUE(foundation::PropertyList::writeFile(SplashAdvertStore::recordPath(), foundation::Value::object()));
    NVNovelDownloader::refreshNovelInfoPlist(foundation::Value{{"title", "书"}}, "12");
    sdk::InAppPurchase::shared().addPayment("brimel_money_600daibi");
    sdk::PhotoAlbum::shared().save(picture, nullptr);
    const fs::path album = sdk::PhotoLibrary::shared().folder() / "Brimel";
    fs::create_directories(album);
    ASSERT_TRUE(picture->writePNG(album / "saved.png"));
    const fs::path post =
        foundation::Sandbox::documentsDirectory() / SendViewController::kPicturesFolder / "1500000000";
    fs::create_directories(post);
    ASSERT_TRUE(picture->writePNG(post / "pic_0.png"));
    for (const auto& cache : pictureCaches) {
      cache->storeCachedResponse(cachedPicture, pictureRequest);
      cache->waitForPendingWrites();  // the file is written on the cache's queue
    }
  }
  sdk::InAppPurchase::resetForTesting();
  sdk::PhotoAlbum::resetForTesting();
  for (const auto& cache : pictureCaches) {
    EXPECT_TRUE(std::any_of(leftovers.begin(), leftovers.end(),
                            [&](const auto& leftover) { return leftover.first.parent_path() == cache->diskPath(); }))
        << cache->diskPath();
  }
  // The kill: each temporary file is back where the write left it.
  ASSERT_GE(leftovers.size(), 13u);
  for (const auto& [temporary, copy] : leftovers) {
    std::error_code error;
    fs::rename(copy, temporary, error);
    ASSERT_FALSE(error) << temporary;
  }
  fs::remove_all(aside);
  const fs::path otherHidden = foundation::Sandbox::documentsDirectory() / ".keep.abcde";
  std::ofstream(otherHidden) << "kept";

  AppSession::configure(options());
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(_sandbox.home())) {
    if (foundation::FileManager::isUnfinishedAtomicWrite(entry.path().filename().string())) {
      left.push_back(entry.path().lexically_relative(_sandbox.home()).string());
    }
  }
  EXPECT_EQ(left, std::vector<std::string>{});
  EXPECT_TRUE(fs::exists(otherHidden));
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().stringForKey("sweep"), "kept");
  EXPECT_TRUE(fs::exists(UserManager::userArchivePath()));
  EXPECT_TRUE(fs::exists(sdk::InAppPurchase::storeFolder() / "queue.json"));
  for (const auto& cache : pictureCaches) {
    const auto kept = cache->cachedResponse(pictureRequest);
    ASSERT_TRUE(kept) << cache->diskPath();
    EXPECT_EQ(kept->data, cachedPicture.data);
    EXPECT_GT(cache->currentDiskUsage(), cachedPicture.data.size()) << "the entry stays on the disk";
  }
}

// Covers the home asks for behind the splash wait for the first frame; a
// script that lets time pass shows that frame first, so they then arrive.
TEST_F(HeadlessRunTest, PicturesWaitForTheFirstFrameWhichComesBeforeTimePasses) {
  ASSERT_TRUE(_server->start());
  const RunnerOptions run = options();
  AppSession::configure(run);
  _session.launch(run);
  _time.settle();
  // Pictures shown on screens; the next launch's advert is stored, not shown.
  const auto shownPictures = [&] {
    std::vector<std::string> targets;
    for (const auto& call : _server->calls()) {
      if (call.role == devserver::ServerRole::image && !call.target.starts_with("/images/splash/")) {
        targets.push_back(call.target);
      }
    }
    return targets;
  };
  // The launch's requests went out and came back; no picture was asked for.
  ASSERT_FALSE(_server->calls().empty());
  EXPECT_FALSE(ui::Application::shared()->hasDrawnFirstFrame());
  EXPECT_EQ(shownPictures(), std::vector<std::string>());

  std::ostringstream log;
  ScriptRunner runner(_time, _sandbox.path("shots"), log);
  ASSERT_TRUE(runner.run(script("wait 1\n"))) << log.str();
  EXPECT_TRUE(ui::Application::shared()->hasDrawnFirstFrame());
  EXPECT_FALSE(shownPictures().empty());
}

// Every cover of the comic home served as a 16 KB PNG declaring 11585 x
// 11585 pixels: the covers come, each no larger than the view it shows in
// (the pictures step waits for their decodes), and the next start on that
// home, with the covers in its disk cache, comes through the same way.
TEST_F(HeadlessRunTest, AHomeOfHostileCoversShowsThemSmallAndStartsAgain) {
  _server->context().setSetting("picture.covers", "sparse");
  ASSERT_TRUE(_server->start());
  const RunnerOptions run = options();
  const auto coversShown = [] {
    std::size_t covers = 0;
    for (const auto& window : ui::Application::shared()->windows()) {
      for (const auto& view : ui::testing::findAllVisible<ui::ImageView>(window)) {
        const auto& load = view->lastLoad();
        if (load.url.find("/cover/") == std::string::npos) continue;
        EXPECT_EQ(load.state, net::ImageTarget::LoadRecord::State::arrived) << load.url;
        const auto& image = view->image();
        if (!image) continue;
        // A cover whose view had no size yet when its load began is decoded
        // to cover the screen; never at the file's own 11585 x 11585.
        const foundation::Size screen = ui::Screen::mainScreen().bounds().size;
        const double side = std::max(screen.width, screen.height) * ui::Screen::mainScreen().scale();
        EXPECT_LE(image->pixelWidth() * image->pixelHeight(), side * side + 4) << load.url;
        ++covers;
      }
    }
    return covers;
  };
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "first start" : "next start");
    AppSession session;
    AppSession::configure(run);
    session.launch(run);
    std::ostringstream log;
    ScriptRunner runner(_time, _sandbox.path("shots"), log);
    ASSERT_TRUE(runner.run(script("wait 3\nexpect 更多\npictures\n"))) << log.str();
    EXPECT_GT(coversShown(), 0u);
    session.terminate();
    _time.settle();
    resetAppState();
  }
}

TEST_F(HeadlessRunTest, StartsAgainstTheStandInServersAndWritesAShot) {
  ASSERT_TRUE(_server->start());
  const RunnerOptions run = options();
  AppSession::configure(run);
  EXPECT_EQ(MHXfrSettings::shared().comicBase(), _server->comicBase());
  _session.launch(run);

  std::ostringstream log;
  const std::filesystem::path shots = _sandbox.path("shots");
  ScriptRunner runner(_time, shots, log);
  ASSERT_TRUE(runner.run(script("wait 7\nexpect 漫画\ntap 书架\nshot home\n"))) << log.str();
  ASSERT_TRUE(_session.delegate()->mainViewController());
  EXPECT_EQ(_session.delegate()->mainViewController()->selectedIndex(), 2u);

  ASSERT_EQ(runner.shots().size(), 1u);
  EXPECT_EQ(runner.shots()[0], shots / "home.png");
  auto picture = graphics::Image::fromFile(shots / "home.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->pixelWidth(), 750);
  EXPECT_EQ(picture->pixelHeight(), 1334);
  // Each shot logs its time since the start: the first as the first frame.
  EXPECT_NE(log.str().find("  first frame after "), std::string::npos) << log.str();
  ASSERT_TRUE(runner.run(script("shot again\n")));
  EXPECT_NE(log.str().find("\n  frame after "), std::string::npos) << log.str();
  ASSERT_EQ(runner.shots().size(), 2u);

  // The start-up reached the servers.
  for (const char* request : {"get_src_server.php", "get_main_guide", "get_remind_config", "lookup"}) {
    EXPECT_FALSE(_server->calls(request).empty()) << request;
  }
  EXPECT_TRUE(_server->lastCall("get_main_guide").userAgent.starts_with(MHXfrSettings::shared().productToken()));

  // A step that cannot be done stops the run with a reason.
  EXPECT_FALSE(runner.run(script("tap 没有这个按钮\nshot never\n")));
  EXPECT_EQ(runner.failure(), "nothing visible shows \"没有这个按钮\"");
  EXPECT_FALSE(std::filesystem::exists(shots / "never.png"));
}

TEST_F(HeadlessRunTest, AScriptReachesTheLoginScreenFromTheMyTabAndLogsInAndOut) {
  ASSERT_TRUE(_server->start());
  const RunnerOptions run = options();
  AppSession::configure(run);
  _session.launch(run);

  std::ostringstream log;
  const std::filesystem::path shots = _sandbox.path("shots");
  ScriptRunner runner(_time, shots, log);
  ASSERT_TRUE(runner.run(script("wait 7\ntap 我的\nexpect 请先登录\ntap 登录\nexpect 忘记密码?\nwait 1\nshot login\n")))
      << log.str();
  auto root = _session.delegate()->mainViewController();
  EXPECT_NE(std::dynamic_pointer_cast<KPLoginViewController>(root->selectedNavigationController()->topViewController()),
            nullptr);
  EXPECT_TRUE(root->isTabBarHidden());
  EXPECT_TRUE(std::filesystem::exists(shots / "login.png"));

  ASSERT_TRUE(runner.run(script("tap #login.account\ntype 13800000101\ntap #login.password\ntype 123456\n"
                                "tap #login.submit\nexpect 消息中心\nshot logged-in\n"
                                "tap #my.setting\nwait 1\nswipe up on #appset.table\nwait 1\ntap 退出登录\nwait 1\nexpect 请先登录\n")))
      << log.str();
  EXPECT_EQ(UserManager::userid(), "0");
  EXPECT_FALSE(_server->calls("login.php").empty());
  EXPECT_FALSE(_server->calls("login_out.php").empty());
}

// With "--device-frames" app time passes as on a device: each 1/60 s of a
// swipe and of the waits after it draws a frame (the scrolling list moves in
// every one), and the script still passes. Without it, no frame is drawn
// while time passes.
TEST_F(HeadlessRunTest, DrawsAFrameEverySixtiethOfASecondWithDeviceFrames) {
  ASSERT_TRUE(_server->start());
  std::string error;
  auto run = RunnerOptions::parse({"--headless", "--server", _server->rootURL(), "--home", _sandbox.home().string(),
                                   "--network", "wifi", "--device-frames"},
                                  error);
  ASSERT_TRUE(run) << error;
  AppSession::configure(*run);
  _session.launch(*run);
  std::ostringstream log;
  ScriptRunner runner(_time, _sandbox.path("shots"), log);
  ASSERT_TRUE(runner.run(script("wait 7\nexpect 漫画\n"))) << log.str();

  auto& compositor = ui::WindowCompositor::shared();
  std::size_t before = compositor.drawnFrameCount();
  ASSERT_TRUE(runner.run(script("swipe up\nwait 0.1\n"))) << log.str();
  EXPECT_EQ(compositor.drawnFrameCount(), before);

  _time.setDrawsFrames(run->deviceFrames);
  before = compositor.drawnFrameCount();
  ASSERT_TRUE(runner.run(script("swipe up\nwait 0.1\nswipe down\nwait 1\nexpect 漫画\ncheck\n"))) << log.str();
  // Six frames a swipe, six in the short wait, and the fling slowing down.
  EXPECT_GE(compositor.drawnFrameCount() - before, 24u);
  EXPECT_LE(compositor.drawnFrameCount() - before, 6u + 6 + 6 + 60);
}

// With "--free-frames" the frames of a step do not wait for the workers: a
// picture decoded in the background shows its placeholder meanwhile, and
// the step's log line counts the frames that showed a picture the screen
// had already shown as a placeholder again.
TEST_F(HeadlessRunTest, FreeFramesShowPlaceholdersWhileTheWorkersAreBusy) {
  ASSERT_TRUE(_server->start());
  auto background = std::make_shared<foundation::dispatch::ManualExecutor>();
  foundation::dispatch::setGlobalExecutorForTesting(background);
  std::string error;
  auto run = RunnerOptions::parse({"--headless", "--server", _server->rootURL(), "--home", _sandbox.home().string(),
                                   "--network", "wifi", "--device-frames", "--free-frames"},
                                  error);
  ASSERT_TRUE(run) << error;
  AppSession::configure(*run);
  _session.launch(*run);
  _time.setDrawsFrames(run->deviceFrames);
  _time.setFreeFrames(run->freeFrames);
  std::ostringstream log;
  ScriptRunner runner(_time, _sandbox.path("shots"), log);
  // The home's content comes; its pictures wait for the workers.
  ASSERT_TRUE(runner.run(script("wait 7\nexpect 漫画\n"))) << log.str();
  EXPECT_TRUE(std::regex_search(
      log.str(), std::regex("placeholders: 0 frames showed a picture again as a placeholder, [1-9][0-9]* one not shown yet")))
      << log.str();
  EXPECT_GT(background->pendingCount(), 0u);
  // The workers catch up, and frames show the pictures: decoded, then
  // filtered to their size by the work the frames hand over.
  for (int round = 0; round < 5; ++round) {
    do {
      background->runAll();
      _time.settle();
    } while (background->pendingCount() > 0);
    ASSERT_TRUE(runner.run(script("wait 0.1\n"))) << log.str();
    if (background->pendingCount() == 0) break;
  }
  EXPECT_EQ(background->pendingCount(), 0u);
  std::shared_ptr<ui::ImageView> shown;
  for (const auto& window : ui::Application::shared()->windows()) {
    for (const auto& view : ui::testing::findAllVisible<ui::ImageView>(window)) {
      if (!shown && view->lastLoad().state == net::ImageTarget::LoadRecord::State::arrived) shown = view;
    }
  }
  ASSERT_TRUE(shown) << "no picture on the home";

  // The picture loads again, its decode waiting for a worker.
  net::ImageViewLoader::sharedImageDownloader()->imageCache()->removeAllImages();
  const auto placeholder = graphics::Image::fromPixels(1, 1, {0xff808080u});
  net::ImageViewLoader::setImageWithURL(shown, shown->lastLoad().url, placeholder);
  log.str("");
  ASSERT_TRUE(runner.run(script("wait 0.1\n"))) << log.str();
  EXPECT_EQ(shown->image(), placeholder);
  EXPECT_NE(log.str().find("placeholders: 6 frames showed a picture again as a placeholder"), std::string::npos)
      << log.str();
}

// "--open" pushes a screen of the route table that no tab shows.
TEST_F(HeadlessRunTest, OpensANamedScreenOnceTheAppRuns) {
  ASSERT_TRUE(_server->start());
  std::string error;
  auto run = RunnerOptions::parse({"--headless", "--server", _server->rootURL(), "--home", _sandbox.home().string(),
                                   "--network", "wifi", "--open", "messageCenter"},
                                  error);
  ASSERT_TRUE(run) << error;
  AppSession::configure(*run);
  _session.launch(*run);
  _time.settle();
  _session.deliver(*run);

  std::ostringstream log;
  ScriptRunner runner(_time, _sandbox.path("shots"), log);
  EXPECT_TRUE(runner.run(script("wait 7\nexpect 消息中心\n"))) << log.str();
  EXPECT_EQ(_session.delegate()->mainViewController()->selectedNavigationController()->viewControllers().size(), 2u);
}

// "open" pushes a screen of the route table over the top screen, handed the
// stand-in's samples as a row would hand them: each shows its own content,
// one over the other.
TEST_F(HeadlessRunTest, AnOpenStepPushesTheRouteTablesScreenWithTheStandInsSamples) {
  ASSERT_TRUE(_server->start());
  const std::filesystem::path samples = _sandbox.path("samples.json");
  ASSERT_TRUE(devserver::ScreenSamples::write(_server->fixtures(), samples));
  const RunnerOptions run = options({"--samples", samples.string()});
  AppSession::configure(run);
  _session.launch(run);
  std::ostringstream log;
  ScriptRunner runner(_time, _sandbox.path("shots"), log);
  runner.setScreenSamples(run.samples);
  ASSERT_TRUE(runner.run(script("wait 7\n"))) << log.str();
  const auto stack = [&] {
    return _session.delegate()->mainViewController()->selectedNavigationController()->viewControllers().size();
  };
  const auto& fixtures = _server->fixtures();
  struct Case {
    const char* maker;
    std::string shows;
  };
  const std::vector<Case> cases = {
      {"novelDetail", fixtures.novel(foundation::stringValue(foundation::dictValue(run.samples, "novel"), "id"))->title},
      {"comicComments", "评论"},
      {"messageCenter", "消息中心"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maker);
    const std::size_t before = stack();
    EXPECT_TRUE(runner.run(script(std::string("open ") + c.maker + "\nexpect " + c.shows + "\n"))) << log.str();
    EXPECT_EQ(stack(), before + 1);
  }
}

// The bookcase by script: a comic collected from the recommendations is
// found by its title in the grid, and the bar's icon buttons by their ids.
TEST_F(HeadlessRunTest, AScriptFindsACollectedTitleAndTheBookcaseIconButtons) {
  ASSERT_TRUE(_server->start());
  const RunnerOptions run = options();
  AppSession::configure(run);
  _session.launch(run);

  std::ostringstream log;
  ScriptRunner runner(_time, _sandbox.path("shots"), log);
  ASSERT_TRUE(runner.run(script("wait 7\ntap 我的\ntap 登录\nexpect 忘记密码?\nwait 1\n"
                                "tap #login.account\ntype 13800000101\ntap #login.password\ntype 123456\n"
                                "tap #login.submit\nexpect 消息中心\n"
                                "tap 书架\nwait 2\ntap 收藏\nwait 3\ntap 我的\ntap 书架\nwait 3\n")))
      << log.str();
  const std::string bid = _server->lastCall("add_collect.php").parameter("bid");
  const devserver::FixtureBook* book = _server->fixtures().book(bid);
  ASSERT_TRUE(book) << bid;
  ASSERT_TRUE(runner.run(script("expect " + book->title + "\nshot bookcase\n"))) << log.str();

  auto root = _session.delegate()->mainViewController();
  ASSERT_TRUE(runner.run(script("tap #bookcaseEdit\nexpect 全选\ntap #bookcaseEdit\n"))) << log.str();
  ASSERT_TRUE(runner.run(script("tap #bookcaseDownload\nexpect 下载管理\ntap #backButton\nwait 1\n"))) << log.str();
  const std::size_t depth = root->selectedNavigationController()->viewControllers().size();
  ASSERT_TRUE(runner.run(script("tap #bookcaseHistory\nwait 1\n"))) << log.str();
  EXPECT_EQ(root->selectedNavigationController()->viewControllers().size(), depth + 1);
}

// Icon-only controls of the detail pages and readers are reached by their ids.
TEST_F(HeadlessRunTest, AScriptReachesTheReadersIconButtonsByTheirIds) {
  ASSERT_TRUE(_server->start());
  const RunnerOptions run = options();
  AppSession::configure(run);
  _session.launch(run);

  std::ostringstream log;
  ScriptRunner runner(_time, _sandbox.path("shots"), log);
  const std::string verticalComic = _server->fixtures().book("1004")->title;
  ASSERT_TRUE(runner.run(script("wait 7\ntap 条漫\nwait 3\ntap " + verticalComic +
                                "\nexpect 开始阅读\ntap 开始阅读\nwait 4\ntap #readerContentView\nwait 1\n"
                                "tap #vertReaderBackButton\nexpect 漫画详情\ntap #backButton\nwait 1\n"
                                "tap 小说\nwait 3\ntap 长夜余火\nwait 3\ntap #nvDetailRead\nexpect 第1章\n")))
      << log.str();
  auto navigation = _session.delegate()->mainViewController()->selectedNavigationController();
  EXPECT_NE(std::dynamic_pointer_cast<NVReaderPageViewController>(navigation->topViewController()), nullptr);
}

constexpr const char* kLogInAsReader101 =
    "wait 7\ntap 我的\ntap 登录\nexpect 忘记密码?\nwait 1\ntap #login.account\ntype 13800000101\n"
    "tap #login.password\ntype 123456\ntap #login.submit\nexpect 消息中心\n";

// "hold" keeps a finger on a reward tile: the sheet counts the tile up while
// it is held, where a tap would count one.
TEST_F(HeadlessRunTest, AScriptHoldsARewardTileAndItCountsUp) {
  ASSERT_TRUE(_server->start());
  const RunnerOptions run = options();
  AppSession::configure(run);
  _session.launch(run);

  std::ostringstream log;
  ScriptRunner runner(_time, _sandbox.path("shots"), log);
  ASSERT_TRUE(runner.run(script(std::string(kLogInAsReader101) +
                                "tap 漫画\nwait 1\ntap #book_1007\nexpect 漫画详情\nwait 1\n"
                                "tap #rewardButton\nwait 1\nhold #propsTile*\n")))
      << log.str();
  const auto tile = ScriptRunner::findTarget("propsTile*", true);
  ASSERT_TRUE(tile);
  long count = 0;
  for (const auto& label : ui::testing::findAllVisible<ui::Label>(tile)) {
    const std::string& text = label->text();
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) count = std::stol(text);
  }
  EXPECT_GT(count, 1) << log.str();
}

// The paged reader turned to landscape turns its view a quarter inside the
// upright window; a script still finds and taps its bar's buttons by text.
TEST_F(HeadlessRunTest, AScriptTapsTheTurnedReadersButtonsByText) {
  ASSERT_TRUE(_server->start());
  const RunnerOptions run = options();
  AppSession::configure(run);
  _session.launch(run);

  std::ostringstream log;
  ScriptRunner runner(_time, _sandbox.path("shots"), log);
  ASSERT_TRUE(runner.run(script(std::string(kLogInAsReader101) +
                                "tap 漫画\nwait 1\ntap #book_1007\nexpect 漫画详情\nwait 1\n"
                                "tap #readButton\nexpect 完成任务\nwait 1\ntap 完成任务\nwait 1\n"
                                "tap #readerContentView\nwait 1\ntap 横屏\nwait 1\n")))
      << log.str();
  auto navigation = _session.delegate()->mainViewController()->selectedNavigationController();
  auto reader = std::dynamic_pointer_cast<KPBookReadingViewController>(navigation->topViewController());
  ASSERT_TRUE(reader);
  ASSERT_EQ(reader->orientation(), 3);
  if (!ScriptRunner::findTarget("readerChapterListButton", true)) {
    ASSERT_TRUE(runner.run(script("tap #readerContentView\nwait 1\n"))) << log.str();
  }
  ASSERT_TRUE(runner.run(script("tap 目录\nwait 1\n"))) << log.str();
  EXPECT_NE(reader->shownChapterList(), nullptr);
}

}  // namespace
