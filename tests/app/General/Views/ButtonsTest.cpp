/*
 * Checks how three kinds of button arrange an image and a title, and how ZYButton handles blocks,
 * touches and its press animation. The buttons are placed in the root view of a real window and
 * laid out before their frames are read, so taps travel through hit testing as a user's would.
 * Expected frames are given as numbers where the arrangement fixes them and as relations, such as
 * equal margins, where they depend on the size of the text.
 */
#include <gtest/gtest.h>

#include "app/General/Views/FL_Button.h"
#include "app/General/Views/VerticalButton.h"
#include "app/General/Views/ZYButton.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "tests/app/General/Views/ViewsTestSupport.h"

namespace {

using ui::testing::advance;

class ButtonsTest : public AppWindowFixture {
 protected:
  // Adds the button to the window and runs layout at once, because the image and title frames are
  // set by layout. The typed pointer is returned so that creation and placing can be chained.
  template <class T>
  std::shared_ptr<T> place(std::shared_ptr<T> button) {
    rootController->view()->addSubview(button);
    button->layoutIfNeeded();
    return button;
  }
  static std::shared_ptr<const graphics::Image> square(double side) {
    return graphics::Image::solidColor(graphics::Color::black(), {side, side});
  }
};

TEST_F(ButtonsTest, ZYButtonArrangements) {
  struct Case {
    unsigned type;
    ui::Rect frame;
    double gap;
    ui::Rect image;
    ui::Rect title;
    graphics::TextAlignment alignment;
  };
  // Type 0 makes the image a square as wide as the button, 60, and puts the title below at 60 + 4
  // = 64 with the remaining 80 - 64 = 16. Type 1 swaps them, so the image starts at 16 + 4 = 20.
  // Type 3 takes the height, 30, as the image side at the right edge, which leaves 100 - 30 - 5 =
  // 65 for the title. The 20 point source image does not affect these frames.
  const Case cases[] = {
      {0, {100, 100, 60, 80}, 4, {0, 0, 60, 60}, {0, 64, 60, 16}, graphics::TextAlignment::center},
      {1, {100, 100, 60, 80}, 4, {0, 20, 60, 60}, {0, 0, 60, 16}, graphics::TextAlignment::center},
      {3, {100, 100, 100, 30}, 5, {70, 0, 30, 30}, {0, 0, 65, 30}, graphics::TextAlignment::right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto button = ZYButton::create(c.frame);
    button->setType(c.type);
    button->setGap(c.gap);
    button->setImage(square(20));
    button->setTitle(std::string("播放"));
    place(button);
    EXPECT_EQ(button->imageView()->frame(), c.image);
    EXPECT_EQ(button->titleLabel()->frame(), c.title);
    EXPECT_EQ(button->titleLabel()->textAlignment(), c.alignment);
  }

  // Type 2 mirrors type 3: the title starts at 30 + 5 = 35 and gets the remaining 65. Its height
  // is not fixed here, so it is checked by its middle, 30 / 2 = 15.
  auto side = ZYButton::create({100, 100, 100, 30});
  side->setType(2);
  side->setGap(5);
  side->setImage(square(20));
  side->setTitle(std::string("播放"));
  place(side);
  EXPECT_EQ(side->imageView()->frame(), ui::Rect(0, 0, 30, 30));
  EXPECT_DOUBLE_EQ(side->titleLabel()->frame().x(), 35);
  EXPECT_DOUBLE_EQ(side->titleLabel()->frame().width(), 65);
  EXPECT_DOUBLE_EQ(side->titleLabel()->frame().midY(), 15);
  EXPECT_EQ(side->titleLabel()->textAlignment(), graphics::TextAlignment::left);
}

// The button holds one block for all its events. The second registration replaces block A but
// leaves both events registered, so a tap runs B on touch down and again on touch up, giving "BB".
TEST_F(ButtonsTest, ZYButtonRunsTheLastBlockForEveryRegisteredEvent) {
  auto button = place(ZYButton::create({100, 100, 80, 40}));
  std::string ran;
  button->buttonWithControlEvent(ui::ControlEvents::touchUpInside, [&](const ZYButton::Sender&) { ran += "A"; });
  button->buttonWithControlEvent(ui::ControlEvents::touchDown, [&](const ZYButton::Sender& sender) {
    EXPECT_EQ(sender.button, button.get());
    ran += "B";
  });
  ui::testing::tap(button);
  EXPECT_EQ(ran, "BB");
}

TEST_F(ButtonsTest, ZYButtonEnlargedTouchArea) {
  auto button = place(ZYButton::create({100, 100, 20, 20}));
  EXPECT_TRUE(button->pointInside({10, 10}, nullptr));
  EXPECT_FALSE(button->pointInside({-5, 10}, nullptr));
  button->setEnlargeEdge(10);
  // With 10 points added on each side, the 20 point button takes touches from -10 to 30 on both
  // axes. So (-9, 25) is inside, while x = -11 is out.
  EXPECT_TRUE(button->pointInside({-9, 25}, nullptr));
  EXPECT_FALSE(button->pointInside({-11, 0}, nullptr));
  // Four zeros bring the touch area back to the plain bounds.
  button->setEnlargeEdgeWithTop(0, 0, 0, 0);
  EXPECT_EQ(button->enlargedRect(), button->bounds());
  EXPECT_FALSE(button->pointInside({-1, 10}, nullptr));
  // A user's tap beside the button reaches it.
  int taps = 0;
  button->buttonWithControlEvent(ui::ControlEvents::touchUpInside, [&](const ZYButton::Sender&) { ++taps; });
  button->setEnlargeEdge(15);
  // The button starts at (100, 100), so this tap lands 5 points outside its corner but within the
  // 15 added around it.
  ui::testing::tapAt(window, {95, 95});
  EXPECT_EQ(taps, 1);
}

TEST_F(ButtonsTest, ZYButtonBouncesOncePerPress) {
  auto button = ZYButton::create({100, 100, 80, 40});
  button->setRippleEffectEnabled(true);
  place(button);
  // A second layout pass comes before the press, so the bounce must still run once however often
  // the button was laid out.
  button->setNeedsLayout();
  button->layoutIfNeeded();
  auto finger = ui::testing::Finger::down(window, ui::testing::tapPoint(*button));
  // Stops just before a third of half a second has passed, when the button has grown past 1.4
  // times its width, that is 112 points.
  advance(0.5 / 3 - 0.01);
  EXPECT_GT(ui::testing::presentedFrame(*button).width(), 80 * 1.4);
  // The animation is over while the finger is still down. Lifting it must not start another
  // bounce, so the width shown is back at 80 afterwards.
  advance(0.5);
  finger.up();
  advance(0.1);
  EXPECT_NEAR(ui::testing::presentedFrame(*button).width(), 80, 1e-9);
  EXPECT_TRUE(button->transform() == ui::AffineTransform::scale(1, 1));
}

TEST_F(ButtonsTest, FLButtonArrangements) {
  // Statuses 0 and 6 leave the arrangement to the base button, so a plain ui::Button with the same
  // frame, image and title serves as the reference.
  for (int status : {0, 6}) {
    auto plain = FL_Button::initWithAlignmentStatus(status);
    auto reference = ui::Button::create();
    for (const auto& button : {std::static_pointer_cast<ui::Button>(plain), reference}) {
      button->setFrame({0, 0, 120, 44});
      button->setImage(square(20));
      button->setTitle(std::string("分享"));
      place(button);
    }
    EXPECT_EQ(plain->imageView()->frame(), reference->imageView()->frame()) << status;
    EXPECT_EQ(plain->titleLabel()->frame(), reference->titleLabel()->frame()) << status;
  }

  auto centred = FL_Button::initWithAlignmentStatus(2);
  centred->setFrame({0, 0, 120, 44});
  centred->setImage(square(20));
  centred->setTitle(std::string("分享"));
  place(centred);
  const ui::Rect image = centred->imageView()->frame();
  const ui::Rect title = centred->titleLabel()->frame();
  // Status 2 centres image and title as a pair with 5 points between them. Equal margins on the
  // left and right show this without knowing the width of the title.
  EXPECT_DOUBLE_EQ(title.x() - image.maxX(), 5);
  EXPECT_DOUBLE_EQ(image.x(), 120 - title.maxX());
  EXPECT_DOUBLE_EQ(image.midY(), 22);

  auto right = FL_Button::initWithAlignmentStatus(3);
  right->setFrame({0, 0, 120, 44});
  right->setImage(square(20));
  right->setTitle(std::string("分享"));
  place(right);
  // Status 3 puts the image flush with the right edge, here 120.
  EXPECT_DOUBLE_EQ(right->imageView()->frame().maxX(), 120);

  auto top = FL_Button::initWithAlignmentStatus(4);
  top->setFrame({0, 0, 60, 80});
  top->setImage(square(20));
  top->setTitle(std::string("分享"));
  place(top);
  // The image starts 14 points above the middle of the 80 point height, at 26, and the title
  // shares its horizontal centre.
  EXPECT_DOUBLE_EQ(top->imageView()->frame().y(), 40 - 14);
  EXPECT_DOUBLE_EQ(top->titleLabel()->center().x, top->imageView()->center().x);
  EXPECT_GT(top->titleLabel()->frame().y(), top->imageView()->frame().y());

  // Under a wide image the title keeps its whole width, as far as the button allows.
  auto stacked = FL_Button::initWithAlignmentStatus(4);
  stacked->setFrame({0, 0, 60, 60});
  stacked->setImage(square(40));
  stacked->titleLabel()->setFont(graphics::Font::systemFont(11));
  stacked->setTitle(std::string("全部暂停"));
  place(stacked);
  const double natural = stacked->titleLabel()->sizeThatFits({0, 0}).width;
  // Makes sure that the title fits into the 60 points of the button; otherwise its natural width
  // could not be expected below.
  ASSERT_LT(natural, 60);
  EXPECT_DOUBLE_EQ(stacked->titleLabel()->frame().width(), natural);
  EXPECT_DOUBLE_EQ(stacked->titleLabel()->center().x, 30);

  EXPECT_EQ(FL_Button::fl_shareButton()->status(), 0);
}

TEST_F(ButtonsTest, AStackedFLButtonSizedToFitHoldsItsImageAndTitle) {
  struct Case {
    int status;
    double imageSide;
    const char* title;
  };
  // A small icon under or over a title wider than it, and a tall picture.
  for (const Case& item : {Case{4, 12, "续看"}, Case{5, 12, "全部暂停"}, Case{4, 60, "续看"}, Case{5, 60, "续看"}}) {
    auto button = FL_Button::initWithAlignmentStatus(item.status);
    button->setAccessibilityIdentifier("stacked");
    button->titleLabel()->setFont(graphics::Font::systemFont(11));
    button->setImage(square(item.imageSide));
    button->setTitle(std::string(item.title));
    button->sizeToFit();
    // Moves the button into view but keeps the size from sizeToFit, which is what this test is
    // about.
    button->setFrame({100, 200, button->frame().width(), button->frame().height()});
    place(button);
    // The bounds, give or take rounding.
    const ui::Rect bounds{-0.01, -0.01, button->bounds().width() + 0.02, button->bounds().height() + 0.02};
    EXPECT_TRUE(bounds.contains(button->imageView()->frame())) << item.status << " " << item.imageSide;
    EXPECT_TRUE(bounds.contains(button->titleLabel()->frame())) << item.status << " " << item.imageSide;
    EXPECT_TRUE(ui::testing::checkViewTree(rootController->view()).empty()) << item.status << " " << item.imageSide;
    // Takes the button out again, since the check above walks the whole root view and would meet
    // the buttons of earlier rows at the same place.
    button->removeFromSuperview();
  }
}

TEST_F(ButtonsTest, VerticalButtonPutsTheIconAboveASmallTitleAndABadgeOverIt) {
  auto button = VerticalButton::create({0, 0, 60, 70});
  button->setImage(square(40));
  button->setTitle(std::string("签到"));
  place(button);
  // The 40 point image is centred in the width, (60 - 40) / 2 = 10, and the title follows 5 points
  // below it, at 45.
  EXPECT_EQ(button->imageView()->frame(), ui::Rect(10, 0, 40, 40));
  EXPECT_DOUBLE_EQ(button->titleLabel()->frame().y(), 45);
  EXPECT_DOUBLE_EQ(button->titleLabel()->frame().width(), 60);
  EXPECT_EQ(button->titleLabel()->font(), graphics::Font::systemFont(12));

  button->setCenterTitle("3");
  // Setting the badge again changes the text of the existing label, so the image still has one
  // subview.
  button->setCenterTitle("5");
  ASSERT_EQ(button->imageView()->subviews().size(), 1u);
  auto badge = std::dynamic_pointer_cast<ui::Label>(button->imageView()->subviews().front());
  EXPECT_EQ(badge->text(), "5");
  // The radius is half of the 40 point image side.
  EXPECT_DOUBLE_EQ(badge->layer()->cornerRadius(), 20);
  EXPECT_EQ(badge->backgroundColor(), graphics::Color::hex(0xffc107));
}

}  // namespace
