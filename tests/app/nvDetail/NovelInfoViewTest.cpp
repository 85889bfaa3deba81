// The novel info block: what it shows of a book record, the author link and
// folding the introduction, tapped as a user taps it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/nvDetail/NovelInfoModel.h"
#include "app/nvDetail/NovelInfoView.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

using foundation::Value;

// Tests build their views through show() on one screen held in a window, then read labels or send
// taps. Where a tap is sent, drain() runs before its effect is checked.
class NovelInfoViewTest : public MainLoopFixture {
 protected:
  void SetUp() override {
    _screen = FatherViewController::create("详情");
    _window = ui::testing::makeWindow(_screen);
    drain();
  }

  // Fills a model from the record, hands it to a new view and lays it out, so texts, fonts and
  // frames can be read at once. Earlier views stay on the screen at the same frame, since nothing
  // here removes them.
  std::shared_ptr<NovelInfoView> show(const Value& record) {
    auto model = NovelInfoModel::create();
    model->setValuesForKeysWithDictionary(record);
    auto view = NovelInfoView::create({0, 5, ui::Screen::mainScreen().bounds().width(), 110});
    view->setModel(model);
    _screen->view()->addSubview(view);
    view->layoutIfNeeded();
    return view;
  }

  // Members are destroyed in reverse order, so the window and screen go before the UI reset and
  // the sandbox.
  testsupport::TemporarySandbox _sandbox;
  ui::testing::UIStateReset _uiReset;
  std::shared_ptr<FatherViewController> _screen;
  std::shared_ptr<ui::Window> _window;
};

// The rhythm in gx_type counts only while status_bz is "1"; a missing, non-numeric or unlisted
// rhythm falls back to the plain serial text. A status of "3", "0" or none at all reads as
// finished.
TEST_F(NovelInfoViewTest, TheStatusLabelFollowsTheSerialStatusAndRhythm) {
  struct Case {
    Value record;
    const char* text;
    graphics::Color color;
  };
  const graphics::Color grey = UIColorUtilitys::red(152, 147, 143, 1);
  const Case cases[] = {
      {Value{{"status_bz", "1"}, {"gx_type", "6"}}, "每日更新", grey},
      {Value{{"status_bz", "1"}, {"gx_type", "10"}}, "一日双更", grey},
      {Value{{"status_bz", "1"}, {"gx_type", "0"}}, "连载中", grey},
      {Value{{"status_bz", "1"}, {"gx_type", "11"}}, "连载中", grey},
      {Value{{"status_bz", "1"}, {"gx_type", "每周"}}, "连载中", grey},
      {Value{{"status_bz", "1"}}, "连载中", grey},
      {Value{{"status_bz", "2"}}, "已停载", UIColorUtilitys::changeColorToRGB("ff3939")},
      {Value{{"status_bz", "3"}}, "已完结", UIColorUtilitys::changeColorToRGB("00b7ee")},
      {Value{{"status_bz", "0"}}, "已完结", UIColorUtilitys::changeColorToRGB("00b7ee")},
      {Value::object(), "已完结", UIColorUtilitys::changeColorToRGB("00b7ee")},
  };
  for (const Case& c : cases) {
    auto view = show(c.record);
    EXPECT_EQ(view->status_bzLabel()->text(), c.text) << c.record.dump();
    EXPECT_EQ(view->status_bzLabel()->textColor(), c.color) << c.record.dump();
  }
}

TEST_F(NovelInfoViewTest, PopularityIllustratorAndAuthorHaveShortFormsWhenAbsent) {
  struct Case {
    Value views;
    const char* text;
  };
  // From 10000 up the count is given in 万, and the largest case in 亿, rounded to one decimal with
  // a trailing zero dropped: 12345 is 1.2345万 and shows 1.2万, while 19999 is 1.9999万 and shows 2万.
  const Case cases[] = {{Value("999"), "人气：999"},     {Value("12345"), "人气：1.2万"}, {Value("10000"), "人气：1万"},
                        {Value("19999"), "人气：2万"},   {Value("150000000"), "人气：1.5亿"}, {Value(), "人气："}};
  for (const Case& c : cases) {
    Value record = Value::object();
    // The null case leaves the key out of the record instead of storing a null under it.
    if (!c.views.is_null()) record["views"] = c.views;
    EXPECT_EQ(show(record)->hotNumbLabel()->text(), c.text);
  }
  // Placeholder texts and bare spaces count as no illustrator, which empties the whole label; a
  // missing author still leaves its prefix.
  for (const char* blank : {"null", "(null)", "   "}) {
    EXPECT_EQ(show(Value{{"inset_author_name", blank}})->chatuAuthorLabel()->text(), "") << blank;
  }
  EXPECT_EQ(show(Value::object())->chatuAuthorLabel()->text(), "");
  EXPECT_EQ(show(Value{{"inset_author_name", "小林"}})->chatuAuthorLabel()->text(), "插图：小林");
  EXPECT_EQ(show(Value::object())->authorLabel()->text(), "作者：");
}

TEST_F(NovelInfoViewTest, OnlyALinkedAuthorIsUnderlinedAndTappable) {
  // A user id of "0" means no linked account: the name still shows, but the label takes no
  // touches.
  auto plain = show(Value{{"author", "青木"}, {"author_userid", "0"}});
  EXPECT_EQ(plain->authorLabel()->text(), "作者：青木");
  EXPECT_FALSE(plain->authorLabel()->isUserInteractionEnabled());

  auto linked = show(Value{{"author", "青木"}, {"author_userid", "205"}});
  // Stays empty until the block delivers a name, so the last check fails if the tap never reaches
  // it.
  std::optional<std::string> tapped;
  linked->authorNameClickBlock = [&](const std::optional<std::string>& author) { tapped = author; };
  EXPECT_TRUE(linked->authorLabel()->attributedText().has_value());
  ASSERT_TRUE(ui::testing::tap(linked->authorLabel()));
  drain();
  EXPECT_EQ(tapped, std::optional<std::string>("青木"));
}

TEST_F(NovelInfoViewTest, TappingTheBlockUnfoldsAndFoldsTheIntroduction) {
  // 400 characters are meant to overrun the two lines of the folded state; a line count of 0 lifts
  // the limit.
  auto view = show(Value{{"description", std::string(400, 'a')}, {"title", "长夜"}});
  std::vector<bool> told;
  view->showDetailBlock = [&](bool shown) { told.push_back(shown); };
  EXPECT_EQ(view->introduceLabel()->numberOfLines(), 2);
  ASSERT_TRUE(ui::testing::tap(view));
  drain();
  EXPECT_EQ(view->introduceLabel()->numberOfLines(), 0);
  ASSERT_TRUE(ui::testing::tap(view));
  drain();
  EXPECT_EQ(view->introduceLabel()->numberOfLines(), 2);
  // One call for each tap, carrying the new state: true once unfolded, false once folded again.
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(NovelInfoViewTest, ALongTitleShrinksToFourteenPoints) {
  const double width = ui::Screen::mainScreen().bounds().width();
  auto shortTitle = show(Value{{"title", "长夜"}});
  EXPECT_DOUBLE_EQ(shortTitle->titleLabel()->font().pointSize(), 16);
  auto longTitle = show(Value{{"title", "一部名字非常非常非常非常非常非常长的小说"}});
  EXPECT_DOUBLE_EQ(longTitle->titleLabel()->font().pointSize(), 14);
  // The width stays tied to the screen even with the smaller font: on a 375-point screen it would
  // be 237.
  EXPECT_DOUBLE_EQ(longTitle->titleLabel()->frame().width(), width - 138);
}

TEST_F(NovelInfoViewTest, DescriptionFillsTheIntroductionAndUnknownKeysAreIgnored) {
  auto model = NovelInfoModel::create();
  // The number 12 is held as the text "12", and a key missing from the record leaves its field
  // without a value.
  model->setValuesForKeysWithDictionary(Value{{"description", "简介"}, {"unknown", "x"}, {"views", 12}});
  EXPECT_EQ(model->descriptionOfMine, std::optional<std::string>("简介"));
  EXPECT_EQ(model->views, std::optional<std::string>("12"));
  EXPECT_FALSE(model->title.has_value());
}

}  // namespace
