// The theme row of the following list, which no screen shows, drawn on its
// own against the stand-in image server.
#include <gtest/gtest.h>

#include <vector>

#include "app/My/Fans/ListCellDelegate.h"
#include "app/My/Fans/MyattentionThemeListCell.h"
#include "app/Shared/Plaza/Model/SquareModel.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/WindowDriver.h"
#include "platform/ui/testing/Touches.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/My/MyPagesTestSupport.h"

namespace {

// Draws one theme row in a window of its own, checks its texts, its picture and its hidden
// unfollow button, then taps that button and sees which delegate method answers. The delegate here
// writes down the tag of each sender, in one list for stars and one for themes. The row's tag
// therefore travels from the cell through the button to the list, where the test reads it back.
class RecordingListDelegate : public ListCellDelegate {
 public:
  void ClickStarCellCancelBt(ui::Button& sender) override { stars.push_back(sender.tag()); }
  void ClickThemCellCancelBt(ui::Button& sender) override { themes.push_back(sender.tag()); }
  std::vector<long> stars;
  std::vector<long> themes;
};

class MyattentionThemeListCellTest : public mytest::MyPagesFixture {};

TEST_F(MyattentionThemeListCellTest, ShowsTheThemeAndItsUnfollowButtonTellsTheDelegate) {
  const double width = ui::Screen::mainScreen().bounds().width();
  // The host is as wide as the screen and 4.8 times as wide as it is high: a 360-point screen
  // gives a row of 75 points.
  auto host = ui::View::create({0, 0, width, width / 4.8});
  host->setBackgroundColor(graphics::Color::whiteColor());
  auto cell = MyattentionThemeListCell::create(ui::TableViewCellStyle::defaultStyle, "myattentionCell");
  cell->setFrame(host->bounds());
  // This tag is the number expected from the delegate at the end. A value other than zero shows
  // that the row's tag was handed on to the button.
  cell->setTag(3);
  host->addSubview(cell);
  // Shown, as a list shows its rows: a picture is fetched for a view in a window.
  auto screen = ui::ViewController::create();
  const auto window = ui::testing::makeWindow(screen);
  screen->view()->addSubview(host);
  auto delegate = std::make_shared<RecordingListDelegate>();
  cell->setCelldelegate(delegate);
  auto theme = SquareModel::create({{"id", "77"},
                                    {"cdn", _server->imageBase()},
                                    {"thumb", "work/200x200/theme77.jpg"},
                                    {"title", "同人绘画"},
                                    {"work_num", "12"}});
  cell->setMySquare(theme);
  // Nothing is drawn or compared until the picture has arrived, because it is fetched from the
  // image server after the model is set.
  ASSERT_TRUE(waitFor([&] { return testsupport::seesPicture(cell->thumbImageView(), host); }));

  EXPECT_TRUE(testsupport::seesText("同人绘画", ui::testing::TextMatch::exact, host));
  EXPECT_TRUE(testsupport::seesText("当前总帖数：12帖", ui::testing::TextMatch::exact, host));
  EXPECT_FALSE(testsupport::seesText("取消关注", ui::testing::TextMatch::exact, host));
  EXPECT_TRUE(testsupport::viewTreeLooksRight(host, "MyattentionThemeListCell"));
  // The drawn row shows the picture where its frame is, not the white row.
  const auto drawn = ui::ViewRenderer::snapshot(*host, 2);
  ASSERT_TRUE(drawn);
  const auto picture = cell->thumbImageView()->frame();
  // The snapshot is taken at scale 2, so a point of the frame is doubled to find its pixel: a
  // midpoint of (40, 37.5) is read at (80, 75).
  const auto centre = drawn->colorAt(static_cast<int>(picture.midX() * 2), static_cast<int>(picture.midY() * 2));
  // Pure white adds up to 3.0, so a sum below 2.9 means something other than the white background
  // was drawn.
  EXPECT_LT(centre.red + centre.green + centre.blue, 2.9);

  cell->showCancelAttention(true);
  EXPECT_TRUE(testsupport::seesText("取消关注", ui::testing::TextMatch::exact, host));
  EXPECT_TRUE(testsupport::viewTreeLooksRight(host, "MyattentionThemeListCell"));
  ASSERT_TRUE(ui::testing::tap(cell->cancelAttention()));
  EXPECT_EQ(delegate->themes, std::vector<long>{3});
  EXPECT_TRUE(delegate->stars.empty());
}

}  // namespace
