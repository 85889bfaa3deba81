/*
 * Checks the placeholder views that stand in for missing content: a centred picture with a
 * caption, and a tappable picture with a text line. The tests attach a view below the fixture's
 * window, then read frames, superviews and call counts. For the tappable view, taps go to its
 * picture and advance steps the clock, so the moment of removal is checked by stopping just before
 * and just after it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/General/Views/BlankOrNoNetworkTipView.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/Snapshot.h"
#include "tests/app/General/Views/ViewsTestSupport.h"

namespace {

using ui::testing::advance;

class EmptyViewsTest : public AppWindowFixture {};

TEST_F(EmptyViewsTest, EmptyViewCentresItsPictureWithTheCaptionTenPointsUnder) {
  // The host starts at y 64, yet the expected centre is (160, 200), half of 320 by 400, because a
  // subview's centre is measured in its parent's own coordinates.
  auto host = ui::View::create({0, 64, 320, 400});
  rootController->view()->addSubview(host);
  auto empty = KPShowEmptyImgageView::showEmptyImageViewToView(host);
  ASSERT_EQ(empty->superview(), host);
  EXPECT_EQ(empty->center(), ui::Point(160, 200));
  EXPECT_EQ(empty->bounds().size, graphics::Image::named("icon_collect_empty")->size());
  EXPECT_FALSE(empty->title().has_value());

  window->layoutIfNeeded();
  auto caption = ui::testing::findByText(window, "这里空空的");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->tag(), KPShowEmptyImgageView::kTitleLabelTag);
  // The caption is measured in the picture view's coordinates, so a y of height plus 10 puts it
  // outside that view's bounds. It has to stay visible there, which rules out clipping the view to
  // its bounds.
  EXPECT_DOUBLE_EQ(caption->frame().y(), empty->bounds().height() + 10);
  EXPECT_DOUBLE_EQ(caption->frame().midX(), empty->bounds().width() / 2);
  EXPECT_EQ(std::static_pointer_cast<ui::Label>(caption)->textColor(), graphics::Color::hex(0x666666));

  auto path = std::filesystem::temp_directory_path() / "brimel-empty-view.png";
  ASSERT_TRUE(ui::testing::renderWindowToPNG(window, path));
  ui::testing::keepScreenshot(path, "general-empty-view.png");
  std::filesystem::remove(path);

  // Another picture resizes the view; the caption follows its new bottom.
  empty->setIcon("icon_mine_avatar");
  empty->setTitle("还没有评论");
  window->layoutIfNeeded();
  EXPECT_EQ(empty->bounds().size, graphics::Image::named("icon_mine_avatar")->size());
  auto renamed = ui::testing::findByText(window, "还没有评论");
  ASSERT_NE(renamed, nullptr);
  EXPECT_DOUBLE_EQ(renamed->frame().y(), empty->bounds().height() + 10);
  EXPECT_EQ(empty->icon(), std::optional<std::string>("icon_mine_avatar"));

}

TEST_F(EmptyViewsTest, TipPlacesItsPartsByTheScreenWhateverItsFrame) {
  int actions = 0;
  BlankOrNoNetworkTipView::showTipsViewOnViewController(rootController, {0, 100, 375, 300}, "点击图片重新加载",
                                                        "no_net_small_new.png", [&] { ++actions; });
  auto tip = ui::testing::findFirst<BlankOrNoNetworkTipView>(window);
  ASSERT_NE(tip, nullptr);
  // The expected numbers come from the 667-point screen height, not from the 300-point frame
  // passed in: 0.4 × 667 = 266.8 for the centre and 0.18 × 667 = 120.06 for the side. The picture
  // then ends at 266.8 + 60.03 = 326.83, and the text starts 15 points lower at 341.83.
  const ui::Rect picture = tip->tipsPictureImageView()->frame();
  EXPECT_NEAR(picture.midX(), 187.5, 1e-9);
  EXPECT_NEAR(picture.midY(), 266.8, 1e-9);
  EXPECT_NEAR(picture.width(), 120.06, 1e-9);
  EXPECT_NEAR(picture.height(), 120.06, 1e-9);
  EXPECT_NEAR(tip->tipsTextLabel()->frame().y(), 341.83, 1e-9);
  EXPECT_EQ(tip->tipsTextLabel()->text(), "点击图片重新加载");

  // Two taps show that the action can run repeatedly and is not dropped after its first call.
  ui::testing::tap(tip->tipsPictureImageView());
  ui::testing::tap(tip->tipsPictureImageView());
  EXPECT_EQ(actions, 2);
  advance(5);
  // The action variant stays until the screen removes it.
  EXPECT_EQ(tip->superview(), rootController->view());
}

TEST_F(EmptyViewsTest, BlockTipRunsItsBlockThenFadesOutHalfASecondLater) {
  int runs = 0;
  BlankOrNoNetworkTipView::showTipsViewOnViewControllerWithBlock(rootController, rootController->view()->bounds(),
                                                                 "暂无记录", "icon_collect_empty", [&] { ++runs; });
  auto tip = ui::testing::findFirst<BlankOrNoNetworkTipView>(window);
  ui::testing::tap(tip->tipsPictureImageView());
  EXPECT_EQ(runs, 1);
  advance(0.2);
  // A second tap while waiting runs the block again.
  ui::testing::tap(tip->tipsPictureImageView());
  EXPECT_EQ(runs, 2);
  advance(0.1);
  EXPECT_EQ(tip->superview(), rootController->view());
  // The clock is now 0.51 s after the first tap but only 0.31 s after the second. The view being
  // gone shows that the second tap did not restart the half-second countdown.
  advance(0.2 + 0.01);
  EXPECT_EQ(tip->superview(), nullptr);
  // Runs past 0.7 s, when a removal timed from the second tap would fall due, with the view
  // already detached.
  advance(1);
}

TEST_F(EmptyViewsTest, BlockTipWithoutABlockStillFadesOut) {
  BlankOrNoNetworkTipView::showTipsViewOnViewControllerWithBlock(rootController, rootController->view()->bounds(),
                                                                 "暂无记录", "icon_collect_empty", nullptr);
  auto tip = ui::testing::findFirst<BlankOrNoNetworkTipView>(window);
  ui::testing::tap(tip->tipsPictureImageView());
  // The wait and fade are added up from the view's own constants, with 0.01 s of margin, so the
  // test follows a change to either one.
  advance(BlankOrNoNetworkTipView::kDismissWait + BlankOrNoNetworkTipView::kFadeDuration + 0.01);
  EXPECT_EQ(tip->superview(), nullptr);
}

}  // namespace
