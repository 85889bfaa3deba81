// The start-up requests against the stand-in servers in this process: what
// the app sends and what it keeps of the answers.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Shell/AppStoreVersionCheck.h"
#include "app/Shell/SplashAdvertStore.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "tests/app/Shell/ShellTestSupport.h"
#include "tools/devserver/DevServer.h"

namespace {

class StartupAgainstServerTest : public ShellTestFixture {
 protected:
  // Both shared objects are cleared before the server root is set, so the launch works with no
  // request object or network handler left from earlier. The server must be started first, because
  // its root URL is what the settings are given.
  StartupAgainstServerTest() {
    AppShellRequests::setShared(nullptr);
    MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
    devserver::DevServer::Options options;
    options.log = [](std::string_view) {};
    server = devserver::DevServer::create(options);
    EXPECT_TRUE(server->start());
    MHXfrSettings::shared().useServerRoot(server->rootURL());
  }

  // The app is terminated and the network handler dropped while the server still runs, so neither
  // is left pointing at a root URL with nothing behind it.
  ~StartupAgainstServerTest() override {
    ui::Application::shared()->terminate();
    MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
    server.reset();
  }

  // True as soon as one call has reached the server, which says nothing about whether the app has
  // handled the answer yet.
  bool called(std::string_view action) const { return !server->calls(action).empty(); }

  std::unique_ptr<devserver::DevServer> server;
};

TEST_F(StartupAgainstServerTest, SendsTheStartUpRequestsAndKeepsTheirAnswers) {
  launch();
  // Waits for both ends of each exchange. A recorded call only proves that a request arrived, so
  // the stored results are awaited too; without them the checks below could read values before the
  // answers were processed.
  ASSERT_TRUE(runUntil([&] {
    return called("lookup") && called("get_main_guide") && called("get_remind_config") &&
           called("get_ios_evaluate") && called("sure_activate") && called("get_src_server.php") &&
           !appDelegate->imageBaseURLString().empty() && AppStoreVersionCheck::storedStoreVersion() &&
           APPSetManager::sharedAPPSetManager().appSetNotifyCount() && SplashAdvertStore::cachedAdvert() &&
           foundation::UserDefaults::standardUserDefaults().boolForKey("key_ActivationSent");
  }));

  const std::string device = foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID");
  auto guide = server->lastCall("get_main_guide");
  EXPECT_EQ(guide.method, "GET");
  EXPECT_EQ(guide.parameter("userid"), "0");
  EXPECT_EQ(guide.parameter("mid"), "1");
  EXPECT_EQ(guide.parameter("ui"), "0");
  // The device id travels in the user agent, not in a parameter, so it is searched for as a part
  // of that string.
  EXPECT_NE(guide.userAgent.find(device), std::string::npos) << guide.userAgent;
  EXPECT_EQ(server->lastCall("get_remind_config").parameter("userid"), "0");
  auto activation = server->lastCall("sure_activate");
  EXPECT_EQ(activation.parameter("conv_type"), "MOBILEAPP_ACTIVITE");
  // Only the length of the id is checked, since its value depends on the device.
  EXPECT_EQ(activation.parameter("muid").size(), 32u);
  EXPECT_EQ(server->lastCall("get_src_server.php").parameter("type"), "0");

  EXPECT_EQ(appDelegate->imageBaseURLString(), server->imageBase());
  EXPECT_EQ(AppStoreVersionCheck::storedStoreVersion(), "1.0.0");
  EXPECT_EQ(APPSetManager::sharedAPPSetManager().appSetReadChapterA(), "3");
  EXPECT_EQ(APPSetManager::sharedAPPSetManager().appSetRequestPraiseAfterDay(), 3);
  // The advert's picture is stored whole: it reads back as a picture.
  const auto advert = graphics::Image::fromFile(SplashAdvertStore::cachedAdvert()->picture);
  // Must stop the test here, as the next line dereferences the picture.
  ASSERT_TRUE(advert);
  EXPECT_FALSE(advert->isEmpty());
}

}  // namespace
