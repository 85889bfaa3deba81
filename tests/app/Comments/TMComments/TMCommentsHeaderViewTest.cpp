// The comment list header and the chapter picker: their layout and the taps
// they report.
#include <gtest/gtest.h>

#include "app/Comments/TMComments/TMCommentsHeaderView.h"
#include "app/Comments/TMComments/TMPickerView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/View.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

// Lays views out in memory and compares their frames with numbers derived from the size each was
// given. For the taps, a view hangs under a 375 by 667 root, synthetic touches are sent through
// it, and small recording delegates note what arrives. The first frames are read after
// layoutIfNeeded, because subview positions come out of the layout pass.
struct HeaderTaps : TMCommentsHeaderViewDelegate {
  int chapter = 0;
  int thumb = 0;
  void didSelectChapterBtnClick(ui::Button&) override { ++chapter; }
  void didThumbImageViewClick(ui::View&) override { ++thumb; }
};

// Keeps the button indexes in order of arrival, so a test can compare the whole sequence and not
// just a count.
struct PickerTaps : TMPickerViewDelegate {
  std::vector<long> buttons;
  int outside = 0;
  void didSelectBtnWithView(ui::View&, long index) override { buttons.push_back(index); }
  void didEndRemoveView(TMPickerView&) override { ++outside; }
};

class TMCommentsHeaderViewTest : public MainLoopFixture {
 protected:
  // Declared before the root view, so it is constructed first and destroyed after it.
  ui::testing::UIStateReset _reset;
  std::shared_ptr<ui::View> _root = ui::View::create({0, 0, 375, 667});
};

TEST_F(TMCommentsHeaderViewTest, CoverKeepsEightToFiveWithSevenPointMarginsAtAnyHeight) {
  for (const double height : {54.0, 74.0}) {
    auto header = TMCommentsHeaderView::initWithFrame({0, 0, 375, height});
    header->layoutIfNeeded();
    const ui::Rect cover = header->thumbImageView()->frame();
    EXPECT_DOUBLE_EQ(cover.y(), 7) << height;
    EXPECT_DOUBLE_EQ(cover.height(), height - 14) << height;
    // At height 54 the cover is 54 - 14 = 40 high and 40 / 5 * 8 = 64 wide; at 74 it is 60 high
    // and 96 wide.
    EXPECT_DOUBLE_EQ(cover.width(), (height - 14) / 5 * 8) << height;
    EXPECT_DOUBLE_EQ(cover.x(), 12);
    const ui::Rect chapter = header->chapterBtn()->frame();
    // The button keeps its size and its 12-point right margin at x 313; only y follows the height,
    // 17 at 54 and 27 at 74.
    EXPECT_EQ(chapter, ui::Rect(375 - 12 - 50, (height - 20) / 2, 50, 20));
  }
  auto header = TMCommentsHeaderView::initWithFrame({0, 0, 375, 54});
  header->layoutIfNeeded();
  EXPECT_EQ(header->thumbImageView()->frame().size, ui::Size(64, 40));
  EXPECT_EQ(header->chapterBtn()->currentTitle(), "选章节");
}

TEST_F(TMCommentsHeaderViewTest, HiddenCountCentresTheTitleBesideTheCover) {
  auto header = TMCommentsHeaderView::initWithFrame({0, 0, 375, 54});
  header->layoutIfNeeded();
  const ui::Rect shownTitle = header->titleLabel()->frame();
  const ui::Rect count = header->commentNumLabel()->frame();
  EXPECT_DOUBLE_EQ(shownTitle.y(), header->thumbImageView()->frame().y());
  EXPECT_DOUBLE_EQ(count.y() - shownTitle.maxY(), 11);
  EXPECT_DOUBLE_EQ(shownTitle.x(), header->thumbImageView()->frame().maxX() + 12);

  header->numLabelHidden(true);
  EXPECT_TRUE(header->commentNumLabel()->isHidden());
  // 27 is half of the 54-high header. No layout call stands in between, so numLabelHidden itself
  // has to bring the title to its new place.
  EXPECT_DOUBLE_EQ(header->titleLabel()->frame().midY(), 27);
  header->numLabelHidden(false);
  EXPECT_EQ(header->titleLabel()->frame(), shownTitle);
}

TEST_F(TMCommentsHeaderViewTest, TapsOnCoverAndChapterButtonReachTheDelegate) {
  auto header = TMCommentsHeaderView::initWithFrame({0, 0, 375, 54});
  auto taps = std::make_shared<HeaderTaps>();
  header->setDelegate(taps);
  _root->addSubview(header);
  ui::testing::tap(header->thumbImageView());
  ui::testing::tap(header->chapterBtn());
  EXPECT_EQ(taps->thumb, 1);
  EXPECT_EQ(taps->chapter, 1);
  // With an empty delegate the tap must pass without effect, so the counter stays at 1.
  header->setDelegate({});
  ui::testing::tap(header->chapterBtn());
  EXPECT_EQ(taps->chapter, 1);
}

TEST_F(TMCommentsHeaderViewTest, PickerReportsButtonsAndTapsAboveTheWheelOnly) {
  auto picker = TMPickerView::initWithFrame(_root->bounds());
  auto taps = std::make_shared<PickerTaps>();
  picker->setDelegate(taps);
  _root->addSubview(picker);
  picker->layoutIfNeeded();
  const ui::Rect wheel = picker->pickerView()->frame();
  EXPECT_DOUBLE_EQ(wheel.maxY(), 667);
  // The tool bar stands directly on the wheel and is 35 high, so the taps below at wheel.y() - 17
  // fall near its middle.
  EXPECT_EQ(picker->toolView()->frame(), ui::Rect(0, wheel.y() - 35, 375, 35));
  EXPECT_EQ(picker->titleLabel()->text(), "请选择章节");

  ui::testing::tap(picker->cancelBtn());
  ui::testing::tap(picker->rightBtn());
  EXPECT_EQ(taps->buttons, (std::vector<long>{0, 1}));

  // Just beside a button, inside its enlarged touch area.
  const ui::Rect cancel = picker->cancelBtn()->frame();
  ui::testing::tapAt(_root, {cancel.maxX() + 8, wheel.y() - 17});
  const ui::Rect right = picker->rightBtn()->frame();
  ui::testing::tapAt(_root, {right.x() - 8, wheel.y() - 17});
  EXPECT_EQ(taps->buttons, (std::vector<long>{0, 1, 0, 1}));
  EXPECT_EQ(taps->outside, 0);

  ui::testing::tapAt(_root, {187, 100});
  EXPECT_EQ(taps->outside, 1);
  // 20 points below the wheel's top edge, so this touch belongs to the wheel and the count stays
  // at 1.
  ui::testing::tapAt(_root, {187, wheel.y() + 20});
  EXPECT_EQ(taps->outside, 1) << "a tap on the wheel closes nothing";
}

}  // namespace
