/*
 * Follows a start-up advert from the guide reply that announces it to the splash view that shows
 * it. Each test hands replies to SplashAdvertStore, whose downloads go to the fake requests of the
 * shell fixture and end at once with the bytes set in files. The store then offers an advert only
 * if its picture is on disk. Applying a reply before launch() plays the part of an earlier run,
 * since the launch shows what was stored before it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Shell/SplashAdView.h"
#include "app/Shell/SplashAdvertStore.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Touches.h"
#include "tests/app/Shell/ShellTestSupport.h"

namespace {

namespace fs = std::filesystem;
using foundation::Value;

// Never fetched: it is the key of the picture in files, and its ending becomes that of the stored
// file.
constexpr const char* kThumb = "http://127.0.0.1:8765/splash/a1.png";

// Encodes a real picture of 20 by 30, since the splash has to decode the stored file again. A
// failed encoding gives an empty string, which is no picture.
std::string pngBytes() {
  auto image = graphics::Image::solidColor(graphics::Color::hex(0x3366cc), {20, 30});
  auto bytes = graphics::ImageCodec::encode(*image, graphics::ImageFormat::png);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

class SplashAdvertTest : public ShellTestFixture {
 protected:
  // The base constructor has already reset AppScreens, so this page maker stays in place for the
  // test. It notes each id and uses the same text as the page's title, which lets a test check
  // both the call and the page on screen.
  SplashAdvertTest() {
    requests->files[kThumb] = pngBytes();
    AppScreens::shared().novelDetail = [this](const std::string& id) {
      opened.push_back("novel " + id);
      return FatherViewController::create("novel " + id);
    };
  }

  // Wraps the data in a reply with code 0, the code the store accepts.
  static Value guide(Value data) { return Value{{"code", 0}, {"data", std::move(data)}}; }

  std::vector<std::string> opened;
};

TEST_F(SplashAdvertTest, AReplyPreparesTheNextLaunch) {
  SplashAdvertStore::applyGuideReply(guide({{"thumb", kThumb}, {"time", "5"}, {"data_type", "3"}, {"data_value", "8"}}));
  EXPECT_EQ(requests->downloads, std::vector<std::string>{kThumb});
  auto advert = SplashAdvertStore::cachedAdvert();
  ASSERT_TRUE(advert);
  // The time arrives as text, "5", and is read as the number 5.
  EXPECT_EQ(advert->displaySeconds, 5);
  EXPECT_EQ(advert->picture.parent_path(), foundation::Sandbox::cachesDirectory());
  EXPECT_EQ(advert->picture.extension(), ".png");
  EXPECT_EQ(advert->route.destination, AppRoute::Destination::novelDetail);

  // The same picture again is not downloaded twice.
  SplashAdvertStore::applyGuideReply(guide({{"thumb", kThumb}}));
  EXPECT_EQ(requests->downloads.size(), 1u);
  // The second reply has no time, so the default replaces the earlier 5: skipping the download
  // does not skip updating the rest of the advert.
  EXPECT_EQ(SplashAdvertStore::cachedAdvert()->displaySeconds, SplashAdvertStore::kDefaultDisplaySeconds);
}

TEST_F(SplashAdvertTest, RepliesThatCarryNoAdvert) {
  SplashAdvertStore::applyGuideReply(guide({{"thumb", kThumb}}));
  SplashAdvertStore::applyGuideReply(Value{{"code", 3}, {"data", Value::object()}});
  EXPECT_TRUE(SplashAdvertStore::cachedAdvert());  // a refused reply changes nothing
  // The code is 0, but an address of this scheme is not taken as a picture, so the reply counts as
  // one without an advert.
  SplashAdvertStore::applyGuideReply(guide({{"thumb", "file:///etc/passwd"}}));
  EXPECT_FALSE(SplashAdvertStore::cachedAdvert());  // code 0 without an advert removes it

  // The address has no entry in files, so the download fails and writes nothing.
  SplashAdvertStore::applyGuideReply(guide({{"thumb", "http://127.0.0.1:8765/missing.png"}}));
  EXPECT_FALSE(SplashAdvertStore::cachedAdvert());  // no picture on disk yet
}

TEST_F(SplashAdvertTest, PicturePathsStayInTheCaches) {
  // These put slashes and ".." in the path, in the ending and in the query, and the last has no
  // file name at all. Each must still become a plain name directly inside the caches folder.
  for (const char* thumb : {"http://h/../../x.png", "http://h/a.p/ng", "http://h/a.png?x=/../../y", "http://h/"}) {
    fs::path path = SplashAdvertStore::picturePathFor(thumb);
    EXPECT_EQ(path.parent_path(), foundation::Sandbox::cachesDirectory()) << thumb;
    EXPECT_EQ(path.filename().string().find(".."), std::string::npos) << thumb;
  }
}

TEST_F(SplashAdvertTest, TheLaunchShowsTheStoredAdvertThenFades) {
  SplashAdvertStore::applyGuideReply(guide({{"thumb", kThumb}, {"time", "4"}}));
  launch();
  auto splash = root()->splashView();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->showsAdvert());
  EXPECT_EQ(window()->viewWithTag(SplashAdView::kTag), splash);
  EXPECT_TRUE(ui::testing::isVisible(*ui::testing::findByAccessibilityId(window(), "splashPicture")));
  EXPECT_TRUE(ui::testing::showsText(window(), "跳过"));

  // With a time of 4 the advert is still there at 3.9 seconds. The next step reaches 4.1 plus the
  // fade, which is past the end of both.
  advance(3.9);
  EXPECT_EQ(window()->viewWithTag(SplashAdView::kTag), splash);
  advance(0.2 + SplashAdView::kFadeSeconds);
  EXPECT_EQ(window()->viewWithTag(SplashAdView::kTag), nullptr);
}

TEST_F(SplashAdvertTest, SkipEndsTheAdvertAtOnce) {
  SplashAdvertStore::applyGuideReply(guide({{"thumb", kThumb}}));
  launch();
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByAccessibilityId(window(), "splashSkip")));
  // No time passes after the tap, so the view has to leave at once, without its fade.
  EXPECT_EQ(window()->viewWithTag(SplashAdView::kTag), nullptr);
  EXPECT_TRUE(opened.empty());
}

TEST_F(SplashAdvertTest, TappingThePictureOpensItsPage) {
  SplashAdvertStore::applyGuideReply(guide({{"thumb", kThumb}, {"data_type", "3"}, {"data_value", "8"}}));
  launch();
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByAccessibilityId(window(), "splashPicture")));
  EXPECT_EQ(window()->viewWithTag(SplashAdView::kTag), nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"novel 8"});
  // The page is made during the tap, but its push needs the transition to finish before the top
  // controller is checked.
  advance(ui::NavigationController::kTransitionDuration);
  EXPECT_EQ(root()->selectedNavigationController()->topViewController()->title(), "novel 8");
}

TEST_F(SplashAdvertTest, ABrokenPictureShowsTheMascotInstead) {
  // Swapped before the reply is applied, so the download succeeds and a file is stored. That it
  // cannot be decoded shows only at the launch, which falls back to the mascot and its own display
  // time.
  requests->files[kThumb] = "not a picture";
  SplashAdvertStore::applyGuideReply(guide({{"thumb", kThumb}}));
  launch();
  auto splash = root()->splashView();
  ASSERT_NE(splash, nullptr);
  EXPECT_FALSE(splash->showsAdvert());
  advance(SplashAdView::kMascotSeconds);
  EXPECT_EQ(window()->viewWithTag(SplashAdView::kTag), nullptr);
}

}  // namespace
