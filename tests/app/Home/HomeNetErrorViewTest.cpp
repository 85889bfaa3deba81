// The network-error picture as a reader sees it: the words under the cloud
// stand on a clear background, whatever the height of the screen it covers.
#include "app/Home/HomeNetErrorView.h"

#include <gtest/gtest.h>

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/MainLoopFixture.h"

namespace {

class HomeNetErrorViewTest : public MainLoopFixture {};

// Pixels of the picture that are not white inside a rectangle of points.
int markedPixels(const graphics::Image& picture, const ui::Rect& rect) {
  const double scale = picture.scale();
  int marked = 0;
  for (int y = static_cast<int>(rect.y() * scale); y < static_cast<int>(rect.maxY() * scale); ++y) {
    for (int x = static_cast<int>(rect.x() * scale); x < static_cast<int>(rect.maxX() * scale); ++x) {
      const graphics::Color color = picture.colorAt(x, y);
      if (color.red < 0.98 || color.green < 0.98 || color.blue < 0.98) ++marked;
    }
  }
  return marked;
}

TEST_F(HomeNetErrorViewTest, TheCaptionStandsOnAClearBackground) {
  for (double height : {554.0, 603.0, 667.0}) {
    auto host = ui::View::create({0, 0, 375, height});
    auto picture = HomeNetErrorView::showOnView(host, [] {});
    ASSERT_TRUE(picture);
    auto caption = ui::testing::findByText(host, HomeNetErrorView::kText);
    ASSERT_TRUE(caption);
    // Only what lies behind the words is looked at.
    caption->setHidden(true);
    auto shot = ui::testing::snapshot(host, 2);
    ASSERT_TRUE(shot);
    EXPECT_EQ(markedPixels(*shot, caption->frame()), 0) << "screen height " << height;
  }
}

}  // namespace
