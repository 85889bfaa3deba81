// The barrage's motion: a moving label shows on whole device pixels, so its
// kept drawing is copied frame after frame, while its exact position still
// follows its speed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/Barrage/BarrageDynamicAnimator.h"
#include "app/Barrage/BarrageLabel.h"
#include "platform/graphics/BackingStore.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"
#include "testing/MainLoopFixture.h"

namespace {

class BarrageDynamicAnimatorTest : public MainLoopFixture {
 protected:
  static constexpr double kStep = 1.0 / 60;
  static constexpr double kSpeed = -37.3;  // points per second, a fraction of a pixel per frame

  void SetUp() override {
    _overlay = ui::View::create({0, 0, 320, 200});
    _label = BarrageLabel::create({250.25, 40, 80, 24});
    _label->setFont(graphics::Font::systemFont(17));
    _label->setText("前方高能");
    _overlay->addSubview(_label);
    _animator = BarrageDynamicAnimator::create(_overlay);
    auto behavior = BarrageItemBehavior::create(_label);
    behavior->setLinearVelocity({kSpeed, 0});
    _animator->addBehavior(behavior);
  }

  static bool onWholePixel(double position) {
    const double pixels = position * ui::Screen::mainScreen().scale();
    return std::abs(pixels - std::round(pixels)) < 1e-9;
  }

  std::shared_ptr<ui::View> _overlay;
  std::shared_ptr<BarrageLabel> _label;
  std::shared_ptr<BarrageDynamicAnimator> _animator;
};

TEST_F(BarrageDynamicAnimatorTest, MovingLabelShowsOnWholePixelsAndKeepsItsSpeed) {
  const double start = _label->center().x;
  for (int frame = 1; frame <= 60; ++frame) {
    _animator->step(kStep);
    ASSERT_TRUE(onWholePixel(_label->frame().x())) << "frame " << frame << " at " << _label->frame().x();
    ASSERT_TRUE(onWholePixel(_label->frame().y())) << "frame " << frame;
  }
  // A second of frames moves it its speed, to the nearest pixel.
  EXPECT_NEAR(_label->center().x - start, kSpeed, 1 / ui::Screen::mainScreen().scale());
}

TEST_F(BarrageDynamicAnimatorTest, MovingLabelIsNotDrawnAfreshEachFrame) {
  const auto& store = _label->layer()->backingStore();
  _animator->step(kStep);
  ASSERT_TRUE(ui::ViewRenderer::snapshot(*_overlay, 2));
  ASSERT_TRUE(store->drewAfresh());
  for (int frame = 2; frame <= 10; ++frame) {
    _animator->step(kStep);
    ASSERT_TRUE(ui::ViewRenderer::snapshot(*_overlay, 2));
    EXPECT_FALSE(store->drewAfresh()) << "frame " << frame << " drew the label afresh";
  }
}

TEST_F(BarrageDynamicAnimatorTest, LabelPlacedByItsOwnerMovesOnFromThere) {
  _animator->step(kStep);
  _label->setCenter({100, 60});
  _animator->step(kStep);
  EXPECT_NEAR(_label->center().x, 100 + kSpeed * kStep, 1 / ui::Screen::mainScreen().scale());
  EXPECT_DOUBLE_EQ(_label->center().y, 60);
}

}  // namespace
