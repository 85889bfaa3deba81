// The barrage input sheet and the barrage menu as a user meets them: the
// panel's geometry, colours, the 20-character limit, blank and offline
// confirms, and the menu opening and closing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/Barrage/KPBRBarrageMenuManager.h"
#include "app/Barrage/KPBRCommentManager.h"
#include "platform/foundation/DebugLog.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

// Each confirm adds one entry to both lists, so the same index in texts and colors belongs to one
// confirm.
class RecordingSheetDelegate : public KPBRCommentManagerDelegate {
 public:
  void submitText(const std::string& text, const std::string& colorStr) override {
    texts.push_back(text);
    colors.push_back(colorStr);
  }
  std::vector<std::string> texts;
  std::vector<std::string> colors;
};

// Puts a real sheet into a 320 by 568 window. The network status and the log switch are shared by
// the whole process, so the destructor puts both back for the tests that follow.
class KPBRCommentManagerTest : public MainLoopFixture {
 protected:
  KPBRCommentManagerTest() { foundation::DebugLog::setSilenced(true); }
  ~KPBRCommentManagerTest() override {
    net::Reachability::shared()->setOverrideStatus(std::nullopt);
    foundation::DebugLog::setSilenced(false);
  }

  void SetUp() override {
    _host = ui::ViewController::create();
    _window = ui::testing::makeWindow(_host, {320, 568});
    // A fixed status keeps confirms independent of the network of the machine running the tests.
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  }
  // Opens the sheet over the host as the reader does.
  std::shared_ptr<KPBRCommentManager> openSheet() {
    // The view gets its size before it joins the host, and the delegate is set before the sheet is
    // told that it has moved to its parent. Draining then runs what the main loop still has
    // queued, so tests look at a settled sheet.
    auto sheet = KPBRCommentManager::create();
    sheet->view()->setFrame(_host->view()->bounds());
    _host->addChildViewController(sheet);
    _host->view()->addSubview(sheet->view());
    sheet->setDelegate(_delegate);
    sheet->didMoveToParentViewController(_host.get());
    drain();
    return sheet;
  }
  // Open means both a parent controller and a superview; losing either one counts as closed.
  bool isOpen(const std::shared_ptr<KPBRCommentManager>& sheet) const {
    return sheet->parentViewController() && sheet->view()->superview();
  }
  // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, and
  // the calling test goes on.
  void type(const std::shared_ptr<KPBRCommentManager>& sheet, const std::string& text) {
    ASSERT_TRUE(ui::testing::focus(sheet->textView()));
    ASSERT_TRUE(ui::testing::typeText(text));
  }

  testsupport::TemporarySandbox _sandbox;
  std::shared_ptr<ui::ViewController> _host;
  std::shared_ptr<ui::Window> _window;
  // One recorder serves each sheet a test opens, so its counts add up over the whole test.
  std::shared_ptr<RecordingSheetDelegate> _delegate = std::make_shared<RecordingSheetDelegate>();
};

TEST_F(KPBRCommentManagerTest, ThePanelIsTwoThirdsOfTheShortSideAndCentred) {
  auto sheet = openSheet();
  auto panel = sheet->bgView();
  ASSERT_TRUE(panel);
  // 2 * 320 / 3 is about 213.33. The colour buttons share what is left after 60 points of spacing,
  // about 30.67 each, and the cancel button takes half the panel, about 106.67. The centre, 284,
  // is half of the window's 568.
  const double side = 2 * 320.0 / 3;
  EXPECT_NEAR(panel->frame().width(), side, 0.01);
  EXPECT_NEAR(panel->center().y, 284, 0.01);
  EXPECT_NEAR(sheet->colorButton(0)->frame().width(), (side - 60) / 5, 0.01);
  EXPECT_NEAR(sheet->cancelBtn()->frame().width(), side / 2, 0.01);
  EXPECT_DOUBLE_EQ(sheet->commitBtn()->frame().height(), 40);
  EXPECT_EQ(sheet->titleLabel()->text(), "请选择字体颜色：");
  EXPECT_FALSE(sheet->placeHolderLabel()->isHidden());
  // White is chosen at first.
  EXPECT_EQ(sheet->selectColorBtn(), sheet->colorButton(0));
}

TEST_F(KPBRCommentManagerTest, ConfirmingHandsOverTheTextAndTheChosenColour) {
  auto sheet = openSheet();
  // The colour is picked before typing, and the later confirm must still hand it over, as the text
  // "0xFC2D0C".
  ui::testing::tap(sheet->colorButton(4));
  EXPECT_EQ(sheet->selectColorBtn(), sheet->colorButton(4));
  type(sheet, "好看");
  EXPECT_TRUE(sheet->placeHolderLabel()->isHidden());
  // The panel sits on the keyboard.
  EXPECT_DOUBLE_EQ(sheet->bgView()->frame().maxY(), 568 - ui::Keyboard::shared().height());
  ui::testing::tap(sheet->commitBtn());
  // An ASSERT, because the next lines index into the lists and must not run when nothing was sent.
  ASSERT_EQ(_delegate->texts.size(), 1u);
  EXPECT_EQ(_delegate->texts[0], "好看");
  EXPECT_EQ(_delegate->colors[0], "0xFC2D0C");
  // The reader closes it when it is done.
  EXPECT_TRUE(isOpen(sheet));
}

// The limit counts characters, not bytes: each character here takes three bytes in UTF-8, so a
// full text is 60 bytes. The rows type 19, 20, 21 and 24 characters; only the last two are cut to
// 20 and bring up the message.
TEST_F(KPBRCommentManagerTest, TextsBeyondTwentyCharactersAreCut) {
  const struct {
    const char* typed;
    const char* kept;
    bool warned;
  } cases[] = {
      {"一二三四五六七八九十一二三四五六七八九", "一二三四五六七八九十一二三四五六七八九", false},
      {"一二三四五六七八九十一二三四五六七八九十", "一二三四五六七八九十一二三四五六七八九十", false},
      {"一二三四五六七八九十一二三四五六七八九十多", "一二三四五六七八九十一二三四五六七八九十", true},
      {"一二三四五六七八九十一二三四五六七八九十多出来的", "一二三四五六七八九十一二三四五六七八九十", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    auto sheet = openSheet();
    type(sheet, c.typed);
    EXPECT_EQ(sheet->textView()->text(), c.kept);
    EXPECT_EQ(ui::testing::isHUDShowingText(_window, "字数不能超过20"), c.warned);
    // Each row needs a screen without the previous sheet and message. A message still up from the
    // third row would satisfy the fourth without a new warning.
    sheet->close();
    advance(2);
  }
}

// Spaces alone count as blank, so confirming them closes the sheet like a cancel. Cancelling
// discards real text as well, and neither turn may reach the delegate.
TEST_F(KPBRCommentManagerTest, BlankConfirmsAndCancelCloseWithoutSending) {
  for (const bool cancel : {false, true}) {
    auto sheet = openSheet();
    type(sheet, cancel ? "要说的话" : "   ");
    ui::testing::tap(cancel ? sheet->cancelBtn() : sheet->commitBtn());
    EXPECT_FALSE(isOpen(sheet));
  }
  EXPECT_TRUE(_delegate->texts.empty());
}

// Only the known offline status holds a confirm back. The sheet stays open with its text, so the
// second tap sends it without typing again.
TEST_F(KPBRCommentManagerTest, OfflineConfirmKeepsTheTextAndSaysSo) {
  auto sheet = openSheet();
  type(sheet, "没网");
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  ui::testing::tap(sheet->commitBtn());
  EXPECT_TRUE(_delegate->texts.empty());
  EXPECT_TRUE(isOpen(sheet));
  EXPECT_EQ(sheet->textView()->text(), "没网");
  EXPECT_TRUE(ui::testing::isHUDShowingText(_window, "网络连接失败，请检查网络设置"));

  // While the network state is not known yet, it sends.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::Unknown);
  ui::testing::tap(sheet->commitBtn());
  EXPECT_EQ(_delegate->texts.size(), 1u);
}

// The three buttons write into one list, so the test sees both which button answered and in what
// order.
class RecordingMenuDelegate : public KPBRBarrageMenuManagerDelegate {
 public:
  void numberBtnClick(ui::Button&) override { taps.push_back("number"); }
  void displayBtnClick(ui::Button&) override { taps.push_back("display"); }
  void editBtnClick(ui::Button&) override { taps.push_back("edit"); }
  std::vector<std::string> taps;
};

// The right edge stays at 300: 242 + 58 when closed, 140 + 160 when open. From the right come the
// number, display and edit buttons with gaps of 10 points, and closing brings back the first frame
// and hides the other two buttons.
TEST_F(KPBRCommentManagerTest, TheMenuOpensLeftwardsKeepingItsRightEdge) {
  auto menu = KPBRBarrageMenuManager::initWithFrame({242, 400, 58, 58}, 1);
  auto delegate = std::make_shared<RecordingMenuDelegate>();
  menu->setDelegate(delegate);
  _host->view()->addSubview(menu);
  EXPECT_TRUE(menu->displayBtn()->isHidden());
  menu->showMenu();
  // Waits a little longer than the animation, so the frames are read and the buttons tapped at
  // rest.
  advance(KPBRBarrageMenuManager::kAnimationDuration + 0.05);
  EXPECT_EQ(menu->frame(), foundation::Rect(140, 400, 160, 58));
  EXPECT_DOUBLE_EQ(menu->numberBtn()->frame().maxX(), 160);
  EXPECT_DOUBLE_EQ(menu->displayBtn()->frame().maxX(), menu->numberBtn()->frame().x() - 10);
  EXPECT_DOUBLE_EQ(menu->editBtn()->frame().maxX(), menu->displayBtn()->frame().x() - 10);

  ui::testing::tap(menu->editBtn());
  ui::testing::tap(menu->displayBtn());
  ui::testing::tap(menu->numberBtn());
  EXPECT_EQ(delegate->taps, (std::vector<std::string>{"edit", "display", "number"}));

  menu->hideMenu();
  advance(KPBRBarrageMenuManager::kAnimationDuration + 0.05);
  EXPECT_EQ(menu->frame(), foundation::Rect(242, 400, 58, 58));
  EXPECT_TRUE(menu->displayBtn()->isHidden());
  EXPECT_TRUE(menu->editBtn()->isHidden());
}

}  // namespace
