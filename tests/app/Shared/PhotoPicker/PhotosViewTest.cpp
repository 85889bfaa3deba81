/*
 * Checks how the picture viewer scales and places its pictures within the frame, and what its
 * counter reads at first.
 */
#include "app/Shared/PhotoPicker/PhotosView.h"

#include <gtest/gtest.h>

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

TEST(PhotosViewTest, WidePicturesFillTheWidthAndTallOnesTheHeight) {
  const auto wide = graphics::Image::solidColor(graphics::Color::black(), {750, 375});
  const auto tall = graphics::Image::solidColor(graphics::Color::black(), {100, 400});
  auto view = PhotosView::create(ui::Rect{0, 0, 375, 667}, {wide, tall});
  ASSERT_EQ(view->pictureViews().size(), 2u);
  EXPECT_DOUBLE_EQ(view->pictureViews()[0]->frame().width(), 375);
  // 750 by 375 scaled by 375/750 = 0.5 gives a height of 187.5.
  EXPECT_DOUBLE_EQ(view->pictureViews()[0]->frame().height(), 187.5);
  EXPECT_DOUBLE_EQ(view->pictureViews()[1]->frame().height(), 667);
  // The second picture is centred one view width further right, at 562.5.
  EXPECT_DOUBLE_EQ(view->pictureViews()[1]->frame().midX(), 375 + 375 / 2.0);
  EXPECT_EQ(view->countLabel()->text(), "1/2");
}

}  // namespace
