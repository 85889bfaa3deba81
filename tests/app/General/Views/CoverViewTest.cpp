/*
 * Covers guide overlays, which are offered until the user has dismissed them, and a helper that
 * converts points up the view tree. A guide is made for a key; dismissing it in the right way
 * records that key in user defaults, after which the factories return null for it. The tests
 * therefore check both the view tree and the stored key, while a button behind the overlay counts
 * the touches that pass through. Showing a guide removes the one shown before, without recording
 * its key.
 */
#include <gtest/gtest.h>

#include "app/General/Categorys/NSUserDefaultsCoverViewKey.h"
#include "app/General/Categorys/UIViewConvertToWindow.h"
#include "app/General/Views/ComplexCoverView.h"
#include "app/General/Views/CoverView.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "tests/app/General/Views/ViewsTestSupport.h"

namespace {

using Keys = NSUserDefaultsCoverViewKey;

class CoverViewTest : public AppWindowFixture {
 protected:
  CoverViewTest() {
    // Spans y from 500 to 600, clear of the guide pictures, so a tap at {187, 550} lands on it if
    // the overlay lets the touch through.
    behind = ui::Button::create({0, 500, 375, 100});
    behind->addTarget(ui::ControlEvents::touchUpInside, [this](ui::Control&) { ++behindTaps; });
    rootController->view()->addSubview(behind);
  }

  // The picture covers x 100 to 293 and y 100 to 212, so {150, 150} hits it and {187, 550} hits
  // the space around it.
  std::shared_ptr<CoverView> readerGuide(bool spaceTap) {
    return CoverView::getInstanceWithCoverIamge("bg_guider_bookreading", {100, 100, 193, 112}, "commicEditorInCover",
                                                spaceTap);
  }

  std::shared_ptr<ui::Button> behind;
  int behindTaps = 0;
};

TEST_F(CoverViewTest, KeysAreRememberedOnceDismissed) {
  EXPECT_FALSE(Keys::whetherTheKeyHaveSeted("novelReadingInCover"));
  auto guide = readerGuide(true);
  ASSERT_NE(guide, nullptr);
  guide->show();
  EXPECT_EQ(guide->superview(), window);
  EXPECT_EQ(guide->tag(), BaseCoverView::kShownTag);
  // Leaving through exit both removes the guide and records its key, which show alone does not do.
  guide->exit();
  EXPECT_EQ(guide->superview(), nullptr);
  EXPECT_TRUE(Keys::whetherTheKeyHaveSeted("commicEditorInCover"));
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().dictionaryForKey(Keys::kCoverManagerKey),
            foundation::Value({{"commicEditorInCover", 1}}));
  // The editor's guide shares the key: it is not made any more.
  EXPECT_EQ(ComplexCoverView::getInstanceWithCoverIamges({{"bg_guider_sendBtn", "{{20, 60}, {176, 50}}"}},
                                                         "commicEditorInCover"),
            nullptr);
}

TEST_F(CoverViewTest, MarkingTwiceStoresNothingMore) {
  Keys::setValueForKey("snactcInCover");
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  // Swaps the stored entry for true, so that a second write by setValueForKey could be seen. The
  // key is already present, and its entry must stay as it is.
  defaults.setObject(Keys::kCoverManagerKey, foundation::Value({{"snactcInCover", true}}));
  Keys::setValueForKey("snactcInCover");
  EXPECT_EQ(defaults.dictionaryForKey(Keys::kCoverManagerKey), foundation::Value({{"snactcInCover", true}}));
}

TEST_F(CoverViewTest, SpaceTapDismissesForGoodAndTheTouchGoesThrough) {
  readerGuide(true)->show();
  ui::testing::tapAt(window, {187, 550});
  // Searches by the shown tag, since no pointer to the guide was kept.
  EXPECT_EQ(window->viewWithTag(BaseCoverView::kShownTag), nullptr);
  EXPECT_EQ(behindTaps, 1);
  EXPECT_TRUE(Keys::whetherTheKeyHaveSeted("commicEditorInCover"));
}

TEST_F(CoverViewTest, WithoutSpaceTapOnlyThePictureDismissesForGood) {
  auto guide = readerGuide(false);
  guide->show();
  // A tap on the space still closes the guide, but with spaceTap off the key is not recorded and
  // the guide can be made again.
  ui::testing::tapAt(window, {187, 550});
  EXPECT_EQ(guide->superview(), nullptr);
  EXPECT_FALSE(Keys::whetherTheKeyHaveSeted("commicEditorInCover"));

  auto again = readerGuide(false);
  ASSERT_NE(again, nullptr);
  again->show();
  ui::testing::tapAt(window, {150, 150});
  EXPECT_EQ(again->superview(), nullptr);
  EXPECT_TRUE(Keys::whetherTheKeyHaveSeted("commicEditorInCover"));
  EXPECT_EQ(readerGuide(false), nullptr);
}

TEST_F(CoverViewTest, ComplexGuideGoesOnTheFirstTouchWhichReachesTheButton) {
  // Each picture name comes with its frame as a string of the form {{x, y}, {width, height}}.
  auto guide = ComplexCoverView::getInstanceWithCoverIamges(
      {{"bg_guider_deleteBtn", "{{10, 20}, {100, 81}}"}, {"bg_guider_addBtn", "{{150, 300}, {185, 122}}"}},
      "commicEditorInCover");
  ASSERT_NE(guide, nullptr);
  // The father view takes the place of the window as the guide's superview, so it is set before
  // show.
  guide->setFatherView(rootController->view());
  guide->show();
  EXPECT_EQ(guide->superview(), rootController->view());
  auto pictures = ui::testing::findAll<ui::ImageView>(guide);
  ASSERT_EQ(pictures.size(), 2u);
  // The addBtn picture comes first although it is written second above; the expected frames follow
  // the order of the subviews.
  EXPECT_EQ(pictures[0]->frame(), ui::Rect(150, 300, 185, 122));
  EXPECT_EQ(pictures[1]->frame(), ui::Rect(10, 20, 100, 81));

  ui::testing::tapAt(window, {187, 550});
  // A tap beside both pictures is enough here: it closes the guide, records the key and still
  // reaches the button behind.
  EXPECT_EQ(guide->superview(), nullptr);
  EXPECT_EQ(behindTaps, 1);
  EXPECT_TRUE(Keys::whetherTheKeyHaveSeted("commicEditorInCover"));
}

TEST_F(CoverViewTest, ShowingReplacesTheOverlayShownBefore) {
  auto first = readerGuide(false);
  first->show();
  auto second = CoverView::getInstanceWithCoverIamge("bg_guider_sendBtn", {0, 0, 176, 50}, "other", false);
  second->show();
  EXPECT_EQ(first->superview(), nullptr);
  EXPECT_EQ(second->superview(), window);
  EXPECT_FALSE(Keys::whetherTheKeyHaveSeted("commicEditorInCover"));
}

TEST_F(CoverViewTest, OldSystemsMakeNoOverlay) {
  foundation::Device::current().setSystemVersion("7.1.2");
  EXPECT_EQ(readerGuide(true), nullptr);
  // No key was recorded in this test, so the null above comes from the system version alone.
  foundation::Device::current().setSystemVersion("10.3");
  EXPECT_NE(readerGuide(true), nullptr);
}

TEST_F(CoverViewTest, ConvertingClimbsToTheViewUnderTheFullSizeRoot) {
  auto root = rootController->view();
  auto bar = ui::View::create({0, 600, 375, 67});
  root->addSubview(bar);
  auto group = ui::View::create({200, 10, 150, 50});
  bar->addSubview(group);
  auto button = ui::Button::create({40, 5, 40, 40});
  group->addSubview(button);
  window->layoutIfNeeded();

  // A point in the group's space comes out in the bar's (the root has the window's frame).
  EXPECT_EQ(UIViewConvertToWindow::convertToWindowFromView(*button, {60, 5}), ui::Point(260, 15));
  // The bar's superview already has the window's frame: unchanged.
  EXPECT_EQ(UIViewConvertToWindow::convertToWindowFromView(*bar, {10, 600}), ui::Point(10, 600));
  // A view outside any window stops at the top of its tree.
  auto loose = ui::View::create({0, 0, 10, 10});
  auto inner = ui::View::create({5, 5, 2, 2});
  loose->addSubview(inner);
  // The point is already in the space of the topmost view, so the inner view's origin is not
  // added; that would give (6, 6).
  EXPECT_EQ(UIViewConvertToWindow::convertToWindowFromView(*inner, {1, 1}), ui::Point(1, 1));
}

}  // namespace
