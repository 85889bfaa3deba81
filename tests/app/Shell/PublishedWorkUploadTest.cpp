// A work made in the image editor and published, against the stand-in
// servers in this process: the publish screen goes back to the tab's root,
// which closes the plaza it was opened from, and the app still uploads the
// work, which the plaza then shows with its own page.
#include <gtest/gtest.h>

#include "app/ComicSquare/PlazaViewController.h"
#include "app/ComicSquare/View/CFCollectionView.h"
#include "app/ComicSquare/View/PlazaCollectionViewCell.h"
#include "app/General/Categorys/NSUserDefaultsCoverViewKey.h"
#include "app/ImageEditor/Controller/BaseEditorViewController.h"
#include "app/ImageEditor/Controller/TemplateListViewController.h"
#include "app/Shared/Plaza/Model/PlazaModelTheme.h"
#include "app/Shared/SendQueue/PlazaUploadEngine.h"
#include "app/Shared/SendQueue/TableManager.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageTarget.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Pictures.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"
#include "testing/AppStandInServers.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Shell/ShellTestSupport.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/ServerContext.h"

namespace {

class PublishedWorkUploadTest : public ShellTestFixture {
 protected:
  PublishedWorkUploadTest() {
    AppShellRequests::setShared(nullptr);
    MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
    server = apptest::startStandInServers();
    EXPECT_TRUE(server);
  }
  ~PublishedWorkUploadTest() override {
    ui::Application::shared()->terminate();
    MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
    server.reset();
  }

  void settle() { advance(ui::NavigationController::kTransitionDuration + 0.01); }
  bool waitFor(const std::function<bool()>& predicate) { return runUntil(predicate); }
  std::shared_ptr<ui::View> find(const std::string& identifier) {
    return ui::testing::findByAccessibilityId(window(), identifier);
  }
  void tapId(const std::string& identifier) {
    auto view = find(identifier);
    ASSERT_NE(view, nullptr) << identifier;
    ASSERT_TRUE(ui::testing::tap(view)) << identifier;
    settle();
  }
  std::shared_ptr<ui::ViewController> visibleScreen() { return ui::testing::visibleViewController(*window()); }
  static std::vector<SendDataModel> queue() {
    return TableManager::getAllData().value_or(std::vector<SendDataModel>());
  }
  // Opens the plaza on the current tab and waits for its works.
  std::shared_ptr<PlazaViewController> openPlaza() {
    auto plaza = std::dynamic_pointer_cast<PlazaViewController>(AppScreens::shared().plazaHome());
    EXPECT_TRUE(plaza && root()->pushScreen(plaza));
    settle();
    EXPECT_TRUE(waitFor([&] { return !plaza->waterfallView()->dataArray().empty(); }));
    drain();
    return plaza;
  }

  std::unique_ptr<devserver::DevServer> server;
};

TEST_F(PublishedWorkUploadTest, AWorkPublishedFromTheEditorIsUploadedAfterThePlazaCloses) {
  launch();
  // The first frame on the screen lets the pictures load.
  ui::testing::drawNextFrame();
  passSplash();
  apptest::logIn("101");
  UserManager::sharedManager().userModel()->setMobile("13800000101");
  NSUserDefaultsCoverViewKey::setValueForKey(BaseEditorViewController::kGuideKey);
  const auto tabRoot = visibleScreen();

  // The plaza, a hot theme, its editor button, the first template.
  auto plaza = openPlaza();
  std::weak_ptr<PlazaViewController> plazaGone = plaza;
  plaza.reset();
  tapId("plazaStripSlot.0.0");
  // The theme page's loading HUD goes once its requests are answered.
  ASSERT_TRUE(waitFor([&] { return !server->calls("get_plaza_theme_works").empty(); }));
  ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
  advance(2);
  tapId("plazaThemeEditorButton");
  auto chooser = std::dynamic_pointer_cast<TemplateListViewController>(visibleScreen());
  ASSERT_TRUE(chooser);
  ASSERT_TRUE(ui::testing::selectItem(chooser->collectionView(), ui::IndexPath::forItem(0, 0)));
  settle();
  drain();
  tapId("editor.next");

  // The publish screen: a text, then "发布".
  auto text = find("publish.text");
  ASSERT_TRUE(text);
  ASSERT_TRUE(ui::testing::tap(text));
  ASSERT_TRUE(ui::testing::typeText("编辑器里画的"));
  tapId("publish.send");
  EXPECT_EQ(visibleScreen(), tabRoot);
  EXPECT_TRUE(plazaGone.expired()) << "going back to the root closed the plaza";

  ASSERT_TRUE(waitFor([] { return queue().empty(); }));
  drain();
  EXPECT_TRUE(ui::testing::isHUDShowingText(window(), PlazaUploadEngine::kPublishedText));
  const auto prepare = server->lastCall("prepare_upload");
  EXPECT_EQ(prepare.parameter("content"), "编辑器里画的");
  EXPECT_EQ(prepare.parameter("page_count"), "1");
  EXPECT_EQ(prepare.parameter("userid"), "101");
  ASSERT_EQ(server->calls("plaza_work/").size(), 1u);
  EXPECT_EQ(server->calls("plaza_work/").front().code, 0);
  EXPECT_FALSE(std::filesystem::exists(foundation::Sandbox::documentsDirectory() / "test") &&
               !std::filesystem::is_empty(foundation::Sandbox::documentsDirectory() / "test"))
      << "the published pictures are gone";

  // The plaza, opened again, leads with the work, shown with the page the
  // editor made rather than a picture the server drew.
  auto again = openPlaza();
  EXPECT_EQ(again->waterfallView()->dataArray().front()->content, "编辑器里画的");
  const auto uploads = server->context().uploads();
  ASSERT_FALSE(uploads.empty());
  const auto uploaded = graphics::Image::decode(std::string_view(uploads.back().content));
  ASSERT_TRUE(uploaded);
  auto waterfall = again->waterfallView();
  waterfall->setContentOffset({0, again->baseHeaderHeight()});
  waterfall->layoutIfNeeded();
  auto tile = std::dynamic_pointer_cast<PlazaCollectionViewCell>(find("plazaTile_0"));
  ASSERT_TRUE(tile);
  const auto thumb = tile->thumbImageView();
  ASSERT_TRUE(waitFor([&] { return thumb->lastLoad().state != net::ImageTarget::LoadRecord::State::loading; }));
  drain();
  EXPECT_TRUE(testsupport::seesPicture(thumb));
  EXPECT_TRUE(testsupport::screenLooksRight());
  const auto shown = thumb->displayedImage();
  ASSERT_TRUE(shown);
  const auto expected = uploaded->resizedTo(shown->pixelWidth(), shown->pixelHeight(), shown->scale());
  ASSERT_TRUE(expected);
  // Scaled the same way, up to rounding.
  constexpr int kScalingTolerance = 8;
  const auto difference = ui::testing::comparePictures(*shown, *expected);
  EXPECT_TRUE(difference.within(kScalingTolerance)) << difference.description();
}

}  // namespace
