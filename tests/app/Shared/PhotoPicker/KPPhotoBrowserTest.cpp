/*
 * Checks the browser that reviews an already chosen set of photos, where unchecking drops a photo
 * and finishing hands the new list to a delegate. The fixture loads three sample photos, selects
 * them all, shows the browser on the first and waits for it to slide in. Each test then taps its
 * controls and looks at what the delegate received.
 */
#include "app/Shared/PhotoPicker/KPPhotoBrowser.h"

#include <gtest/gtest.h>

#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

class BrowserResult : public KPPhotoBrowserDelegate {
 public:
  void photoBrowserDidFinishNewArray(KPPhotoBrowser&, const JKPhotoBrowser::Assets& assets) override {
    results.push_back(assets);
  }
  std::vector<JKPhotoBrowser::Assets> results;
};

class KPPhotoBrowserTest : public MainLoopFixture {
 protected:
  KPPhotoBrowserTest() {
    sdk::PhotoLibrary::resetForTesting();
    sdk::PhotoLibrary::fillWithSamplePictures(sdk::PhotoLibrary::shared().folder(), 3);
    sdk::PhotoLibrary::shared().setAuthorizationStatus(sdk::PhotoAuthorizationStatus::authorized);
    photos = sdk::PhotoLibrary::shared().assetsGroups(sdk::PhotoMediaType::image).at(0)->assets();
    controller = ui::ViewController::create();
    window = ui::testing::makeWindow(controller);
    browser = KPPhotoBrowser::create(ui::Screen::mainScreen().bounds());
    // Members are initialised before the constructor body runs, so result already exists here
    // although it is declared last.
    browser->kpDelegate = result;
    browser->setCurrentPage(0);
    browser->setSelectedAssetArray(photos);
    browser->show(true);
    advance(JKPhotoBrowser::kSlideDuration + 0.05);
  }
  // The body of a destructor runs before the members are destroyed, so the library is reset while
  // the sandbox still exists.
  ~KPPhotoBrowserTest() override { sdk::PhotoLibrary::resetForTesting(); }

  testsupport::TemporarySandbox sandbox;
  ui::testing::UIStateReset reset;
  JKPhotoBrowser::Assets photos;
  std::shared_ptr<ui::ViewController> controller;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<KPPhotoBrowser> browser;
  std::shared_ptr<BrowserResult> result = std::make_shared<BrowserResult>();
};

TEST_F(KPPhotoBrowserTest, UncheckingAndCheckingAgainMovesThePhotoToTheEnd) {
  EXPECT_EQ(browser->numberLabel()->text(), "1/3");
  EXPECT_EQ(browser->finishedButton()->title(), "完成(3)");
  ASSERT_TRUE(ui::testing::tap(browser->checkButton()));
  EXPECT_EQ(browser->finishedButton()->title(), "完成(2)");
  ASSERT_TRUE(ui::testing::tap(browser->checkButton()));
  EXPECT_EQ(browser->finishedButton()->title(), "完成(3)");
  ASSERT_TRUE(ui::testing::tap(browser->finishedButton()));
  advance(JKPhotoBrowser::kSlideDuration + 0.05);
  ASSERT_EQ(result->results.size(), 1u);
  // Unchecking the first photo turns {0, 1, 2} into {1, 2}; checking it again appends it, giving
  // {1, 2, 0}.
  EXPECT_EQ(result->results[0], (JKPhotoBrowser::Assets{photos[1], photos[2], photos[0]}));
  // Unchecking changes the selection, not the pages, so the browser still holds three photos.
  EXPECT_EQ(browser->assetsArray().size(), 3u);
}

TEST_F(KPPhotoBrowserTest, ClosingHandsNothingBack) {
  // Leaves a changed selection behind, so the empty result shows that closing discards it.
  ASSERT_TRUE(ui::testing::tap(browser->checkButton()));
  browser->closePhotoBrower();
  advance(JKPhotoBrowser::kSlideDuration + 0.05);
  EXPECT_TRUE(result->results.empty());
  EXPECT_FALSE(browser->superview());
}

}  // namespace
