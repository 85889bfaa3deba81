// The older barrage pieces: the self-moving label on the manual clock, and
// the comment model that keeps an element as it came.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Barrage/BarrageModel.h"
#include "app/Barrage/DanmuLabel.h"
#include "platform/foundation/Random.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::Value;

// Labels draw their start offset from the shared random source. Seeding it makes each run repeat
// the same draws, and the reset in the destructor keeps the seed from reaching later tests.
class DanmuLabelTest : public MainLoopFixture {
 protected:
  DanmuLabelTest() { foundation::Random::seedForTesting(7); }
  ~DanmuLabelTest() override { foundation::Random::resetForTesting(); }
};

TEST_F(DanmuLabelTest, ALabelEntersBeyondTheRightEdgeInItsRowAndLeavesWhenOutOfSight) {
  const foundation::Rect screen{0, 0, 375, 600};
  auto host = ui::View::create(screen);
  const Value element{{"content", "%E5%A5%BD%E7%9C%8B+%21"}, {"rgb", "#ff0000"}};
  // The row is 2 and the speed is the text "100", which is accepted like a number.
  auto label = DanmuLabel::creatADanmuLabel(element, 2, Value("100"), screen);
  ASSERT_TRUE(label);
  host->addSubview(label);

  EXPECT_EQ(label->text(), "好看 !");
  EXPECT_EQ(label->textColor(), graphics::Color::hex(0xff0000));
  EXPECT_EQ(label->font().pointSize(), 17);
  const foundation::Size text = label->intrinsicContentSize();
  const foundation::Rect frame = label->frame();
  // The label starts at the screen width plus a random 100 to 199 points, here between 475 and
  // 574.
  EXPECT_GE(frame.x(), 375 + 100);
  EXPECT_LE(frame.x(), 375 + 199);
  // Rows begin a quarter of the way down the screen, at 150 of 600 points, and each row is one
  // label height.
  EXPECT_DOUBLE_EQ(frame.y(), 600 * 0.25 + 2 * frame.height());
  EXPECT_DOUBLE_EQ(frame.width(), text.width + 20);
  ASSERT_TRUE(label->layer()->animationForKey(DanmuLabel::kTranslationKey));

  // (375 + text width) / 100 * 0.8 seconds to the left edge, at a constant pace.
  const double duration = (375 + text.width) / 100 * 0.8;
  // The layer's position is its centre. It runs from the frame's midX to minus half the width, so
  // at half the time a constant pace puts it at the mean of the two. The presentation layer holds
  // the value in flight.
  advance(duration / 2);
  const double halfway = label->layer()->presentationLayer()->position().x;
  EXPECT_NEAR(halfway, (frame.midX() + -frame.width() / 2) / 2, 1.0);
  EXPECT_EQ(label->superview(), host);
  // The extra hundredth of a second carries the clock past the end, where the label takes itself
  // out of its host.
  advance(duration / 2 + 0.01);
  EXPECT_EQ(label->superview(), nullptr);
  EXPECT_TRUE(host->subviews().empty());
}

TEST_F(DanmuLabelTest, LabelsStartAtOffsetsFromOneHundredToOneHundredNinetyNine) {
  for (int i = 0; i < 200; ++i) {
    const double offset = DanmuLabel::creatAOffset();
    EXPECT_GE(offset, 100);
    EXPECT_LE(offset, 199);
  }
}

// The duration is divided by the speed, so zero, a negative number, text without a number and null
// yield no label at all. A fraction such as 80.5 is fine.
TEST_F(DanmuLabelTest, ASpeedThatIsNotAboveZeroMakesNoLabel) {
  const Value element{{"content", "hi"}, {"rgb", 16777215}};
  for (const Value& speed : {Value(0), Value("-3"), Value("fast"), Value()}) {
    EXPECT_FALSE(DanmuLabel::creatADanmuLabel(element, 0, speed, {0, 0, 320, 480})) << speed.dump();
  }
  EXPECT_TRUE(DanmuLabel::creatADanmuLabel(element, 0, Value(80.5), {0, 0, 320, 480}));
}

// Numbers become text, as 1001 becomes "1001", but the content keeps its escapes and its plus
// sign, unlike the label's text. An array in place of a dictionary still gives a model, with empty
// strings.
TEST(BarrageModelTest, AnElementIsKeptAsItCameWithoutDecoding) {
  const Value element{{"comic_id", 1001},     {"content", "%E4%BD%A0%E5%A5%BD+a"},
                      {"id", "77"},           {"imgid", "1001001101"},
                      {"nickname", "读者小明"}, {"rgb", 16711680},
                      {"time", "1700000000"}, {"other", "ignored"}};
  const auto model = BarrageModel::initDataWithDic(element);
  EXPECT_EQ(model->comic_id, "1001");
  EXPECT_EQ(model->content, "%E4%BD%A0%E5%A5%BD+a");
  EXPECT_EQ(model->barrageID, "77");
  EXPECT_EQ(model->imgid, "1001001101");
  EXPECT_EQ(model->nickname, "读者小明");
  EXPECT_EQ(model->rgb, "16711680");
  EXPECT_EQ(model->time, "1700000000");

  const auto empty = BarrageModel::initDataWithDic(Value::array());
  EXPECT_TRUE(empty->content.empty() && empty->barrageID.empty() && empty->rgb.empty());
}

}  // namespace
