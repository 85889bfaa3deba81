// The footer's author row, support bar, function button and interest tiles.
#include <gtest/gtest.h>

#include "app/BOOK/InsterestBookModel.h"
#include "app/BOOK/KPBRFunctionButton.h"
#include "app/BOOK/KPBRFunctionView.h"
#include "app/BOOK/KPFooterAuthorView.h"
#include "app/BOOK/KPInsterestBookView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "testing/MainLoopFixture.h"

namespace {

// Builds the footer's pieces one by one, without a window or server, and checks their texts,
// frames and callbacks. Frames are compared with those of neighbouring views or with worked
// numbers, so a change to a gap or a button size shows up here. The pieces set their own height
// from their content, whatever height they are created with. Where a state changes after creation,
// layoutIfNeeded runs before the frames and titles are read.
class KPBRFooterPiecesTest : public MainLoopFixture {};

TEST_F(KPBRFooterPiecesTest, TheAuthorRowShowsTheSerialStateAndEndsAtItsLastLine) {
  struct Case {
    unsigned long status;
    bool reward;
    const char* text;
  };
  // Status 3 lies beyond the known states and gives an empty text, while the row keeps its layout.
  // The reward flag alternates so that both row heights are covered.
  const Case cases[] = {{0, false, KPFooterAuthorView::kInProgressText},
                        {1, true, KPFooterAuthorView::kStoppedText},
                        {2, false, "完结撒花*★,°*:.☆(￣▽￣)/$:*.°★*"},
                        {3, true, ""}};
  for (const Case& item : cases) {
    auto row = KPFooterAuthorView::initWithFrame({0, 0, 375, 0}, item.status, item.reward);
    auto status = row->statusLabel();
    EXPECT_EQ(status->text(), item.text) << item.status;
    EXPECT_DOUBLE_EQ(status->frame().minY(), row->nameLabel()->frame().maxY() + 16);
    EXPECT_DOUBLE_EQ(row->avatarView()->frame().minY(), 16);
    // Half of the row's width of 375.
    EXPECT_DOUBLE_EQ(row->avatarView()->center().x, 187.5);
    if (item.reward) {
      ASSERT_TRUE(row->rewardBtn());
      EXPECT_DOUBLE_EQ(row->rewardBtn()->frame().minY(), status->frame().maxY() + 16);
      // With a reward button the row ends at that button: 16 of gap plus its height of 40 below
      // the status line. Without one it ends at the status line itself.
      EXPECT_DOUBLE_EQ(row->frame().height(), status->frame().maxY() + 16 + 40);
    } else {
      EXPECT_FALSE(row->rewardBtn());
      EXPECT_DOUBLE_EQ(row->frame().height(), status->frame().maxY());
    }
  }
}

TEST_F(KPBRFooterPiecesTest, TheAuthorNameIsCentredOnTheAvatar) {
  auto row = KPFooterAuthorView::initWithFrame({0, 0, 375, 0}, 0, false);
  // Taken before the name is set, because the name is filled in after the row is laid out and must
  // not change the row's height.
  const double height = row->frame().height();
  row->refreshWithAuthorAvatarUrl(std::nullopt, "一位很长名字的作者");
  EXPECT_EQ(row->nameLabel()->text(), "一位很长名字的作者");
  EXPECT_NEAR(row->nameLabel()->center().x, row->avatarView()->center().x, 0.01);
  EXPECT_DOUBLE_EQ(row->frame().height(), height);
}

// Returns the left edges in the order of rowButtons, so the cases can list them from left to
// right.
std::vector<double> buttonLefts(const KPBRFunctionView& bar) {
  std::vector<double> lefts;
  for (const auto& button : bar.rowButtons()) lefts.push_back(button->frame().minX());
  return lefts;
}

// Each button is 40 wide and the gap is (width - 40 * n) / (n + 1) for n buttons. The next left
// edge is the previous one plus 40 plus the gap: with a gap of 32 the edges are 32, 104, 176 and
// 248. In style 0 the reward flag changes only the tip; in style 1 it adds the fourth button.
TEST_F(KPBRFooterPiecesTest, TheSupportBarSpreadsItsButtonsWithEqualGaps) {
  struct Case {
    unsigned long style;
    bool reward;
    double width;
    std::vector<double> lefts;
    const char* tip;
  };
  const Case cases[] = {
      // (320 - 160) / 5 = 32 between and around four buttons.
      {0, false, 320, {32, 104, 176, 248}, KPBRFunctionView::kLastTip},
      {0, true, 320, {32, 104, 176, 248}, KPBRFunctionView::kLastRewardTip},
      // Three buttons: (320 - 120) / 4 = 50.
      {1, false, 320, {50, 140, 230}, KPBRFunctionView::kNotLastTip},
      // Four buttons: (375 - 160) / 5 = 43.
      {1, true, 375, {43, 126, 209, 292}, KPBRFunctionView::kNotLastTip},
  };
  for (const Case& item : cases) {
    auto bar = KPBRFunctionView::initWithFrame({0, 0, item.width, 110}, item.style, item.reward);
    const auto lefts = buttonLefts(*bar);
    // Stops here on a different button count, since the loop below indexes both lists with the
    // same index.
    ASSERT_EQ(lefts.size(), item.lefts.size()) << item.style << item.reward;
    for (std::size_t index = 0; index < lefts.size(); ++index) EXPECT_NEAR(lefts[index], item.lefts[index], 1e-9);
    EXPECT_EQ(bar->tipLabel()->text(), item.tip);
    auto collect = bar->collectBtn();
    EXPECT_DOUBLE_EQ(collect->frame().minY(), bar->tipLabel()->frame().maxY() + 16);
    EXPECT_DOUBLE_EQ(bar->frame().height(), collect->frame().maxY());
    const auto buttons = bar->rowButtons();
    // The score button is recognised by its title, and only style 0 has it.
    const bool hasScore = std::any_of(buttons.begin(), buttons.end(),
                                      [](const auto& button) { return button->titleLabel()->text() == "评分"; });
    EXPECT_EQ(hasScore, item.style == 0);
  }
}

TEST_F(KPBRFooterPiecesTest, AButtonIsAsHighAsItsTitleAndTheCollectTitleFollowsItsState) {
  auto bar = KPBRFunctionView::initWithFrame({0, 0, 375, 110}, 0, false);
  auto collect = bar->collectBtn();
  // The image and title get their frames during layout, so it is forced before they are read.
  collect->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(collect->imageView()->frame().height(), 40);
  // The icon takes the top 40 and the title starts 12 below it. The button then grows to the
  // bottom of the title.
  EXPECT_DOUBLE_EQ(collect->titleLabel()->frame().minY(), 52);
  EXPECT_DOUBLE_EQ(collect->frame().height(), collect->titleLabel()->frame().maxY());
  EXPECT_EQ(collect->titleLabel()->text(), "收藏");
  collect->setSelected(true);
  collect->layoutIfNeeded();
  EXPECT_EQ(collect->titleLabel()->text(), "已收藏");
}

TEST_F(KPBRFooterPiecesTest, TheCentreTitleReplacesTheOneBefore) {
  auto button = KPBRFunctionButton::create({0, 0, 40, 75});
  button->setImage(nullptr);
  button->layoutIfNeeded();
  button->setCenterTitle("3.5");
  button->setCenterTitle("4.2");
  // The centre title sits inside the image view. One subview after two calls shows that the second
  // call did not stack a new label on the old one.
  EXPECT_EQ(button->imageView()->subviews().size(), 1u);
  ASSERT_TRUE(button->centerTitleLabel());
  EXPECT_EQ(button->centerTitleLabel()->text(), "4.2");
}

TEST_F(KPBRFooterPiecesTest, AnInterestBookTakesItsRenamedKeysAndIgnoresOthers) {
  // The id comes in as a number and is stored as a string. The keys description and typeid end up
  // in fields with other names, descriptionStr and typeId.
  const auto model = InsterestBookModel::modelWithDict(foundation::Value{{"bookid", 1003},
                                                                        {"title", "雨林"},
                                                                        {"description", "简介"},
                                                                        {"typeid", "2"},
                                                                        {"score", "9.1"},
                                                                        {"view_type", "1"}});
  EXPECT_EQ(model->bookid, "1003");
  EXPECT_EQ(model->descriptionStr, "简介");
  EXPECT_EQ(model->typeId, "2");
  EXPECT_EQ(model->view_type, "1");
}

// Keeps the last model and tag it was given. The tag starts at -1, so a callback that never came
// cannot pass for the tag 2 used in the test.
class TileDelegate : public KPInsterestBookViewDelegate {
 public:
  void clickIntrestBook(const std::shared_ptr<InsterestBookModel>& model, long tag) override {
    chosen = model;
    chosenTag = tag;
  }
  std::shared_ptr<InsterestBookModel> chosen;
  long chosenTag = -1;
};

// From top to bottom: a cover of 119, a gap of 9, the title at 128, a gap of 8, then the author.
// The tile ends at the author's last line, not at the 150 it was created with.
TEST_F(KPBRFooterPiecesTest, ATileStacksCoverTitleAndAuthorAndReportsItsTag) {
  auto tile = KPInsterestBookView::initWithFrame({0, 0, 85, 150});
  auto model = InsterestBookModel::modelWithDict(foundation::Value{{"title", "星之城"}, {"author", "林一"}});
  tile->setModel(model);
  tile->setTag(2);
  auto delegate = std::make_shared<TileDelegate>();
  tile->setDelegate(delegate);
  tile->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(tile->coverView()->frame().height(), 119);
  EXPECT_DOUBLE_EQ(tile->titleLabel()->frame().minY(), 128);
  EXPECT_DOUBLE_EQ(tile->authorNameLabel()->frame().minY(), tile->titleLabel()->frame().maxY() + 8);
  EXPECT_DOUBLE_EQ(tile->frame().height(), tile->authorNameLabel()->frame().maxY());
  // Calls the tap handler directly, as the tile is in no window here.
  tile->commandBtnHandler();
  // Compares pointers: the delegate must get the very model that was set, not an equal copy.
  EXPECT_EQ(delegate->chosen, model);
  EXPECT_EQ(delegate->chosenTag, 2);
}

}  // namespace
