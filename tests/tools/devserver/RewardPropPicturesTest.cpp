// The bundle's six reward prop pictures (the novel detail's fans block) are
// six things, not one picture in six colours, and each is the thing the
// stand-in servers show for its goods id.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "platform/foundation/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "tools/devserver/FixturePictures.h"

namespace {

constexpr int kProps = 6;

class RewardPropPicturesTest : public DevServerFixture {
 protected:
  void SetUp() override {
    DevServerFixture::SetUp();
    foundation::Bundle::setResourceDirectory({});
    graphics::Image::clearNamedCache();
  }
  void TearDown() override {
    graphics::Image::clearNamedCache();
    DevServerFixture::TearDown();
  }

  // Where the picture is drawn at all, pixel by pixel, at side by side pixels.
  static std::vector<bool> shapeOf(const graphics::Image& image, int side) {
    const auto sized = image.resizedTo(side, side, 1);
    std::vector<bool> shape;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) shape.push_back(sized->colorAt(x, y).alpha > 0.5);
    }
    return shape;
  }
  // The share of pixels where two shapes differ.
  static double apart(const std::vector<bool>& a, const std::vector<bool>& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i] ? 1 : 0;
    return static_cast<double>(differing) / static_cast<double>(a.size());
  }
};

TEST_F(RewardPropPicturesTest, EachBundlePropIsAThingOfItsOwnShapeAndTheOneTheServersShow) {
  constexpr int kSide = 40;
  std::vector<std::vector<bool>> bundled;
  std::vector<std::vector<bool>> served;
  for (int number = 1; number <= kProps; ++number) {
    const auto picture = graphics::Image::named("icon_award_prop_0" + std::to_string(number));
    ASSERT_FALSE(picture->isEmpty()) << number;
    bundled.push_back(shapeOf(*picture, kSide));
    const Answer answer = get("/images/" + devserver::FixturePictures::propPath(number));
    ASSERT_EQ(answer.status, 200) << number;
    const std::vector<std::uint8_t> bytes(answer.body.begin(), answer.body.end());
    const auto drawn = graphics::ImageCodec::decode(bytes);
    ASSERT_TRUE(drawn) << number;
    served.push_back(shapeOf(*drawn, kSide));
  }
  for (int i = 0; i < kProps; ++i) {
    for (int j = i + 1; j < kProps; ++j) {
      EXPECT_GT(apart(bundled[static_cast<std::size_t>(i)], bundled[static_cast<std::size_t>(j)]), 0.05)
          << "props " << i + 1 << " and " << j + 1 << " differ only in colour";
    }
    // The served picture of the same goods id is the nearest in shape.
    int nearest = 0;
    for (int j = 1; j < kProps; ++j) {
      if (apart(served[static_cast<std::size_t>(i)], bundled[static_cast<std::size_t>(j)]) <
          apart(served[static_cast<std::size_t>(i)], bundled[static_cast<std::size_t>(nearest)])) {
        nearest = j;
      }
    }
    EXPECT_EQ(nearest, i) << "the servers' prop " << i + 1 << " looks like the bundle's " << nearest + 1;
  }
}

}  // namespace
