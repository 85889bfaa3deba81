/*
 * Tests the alert kinds of the UI layer: AlertView, AlertController in both of its styles, and
 * ActionSheet. The tests show one, read what is on screen with visibleAlert(), answer it with
 * pressAlertButton() or a tap, and then compare what the delegate or handler was told. Closing
 * takes animation time, which the tests move forward with advance(), so checks before and after
 * that call tell immediate effects from delayed ones. Button indices and the order on screen are
 * separate things, and both are checked.
 */
#include "platform/ui/AlertView.h"

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"

namespace {

using ui::testing::advance;
using ui::testing::AlertInfo;
using ui::testing::pressAlertButton;
using ui::testing::visibleAlert;

class AlertTest : public ControllerTestFixture {
 protected:
  AlertTest() {
    root = RecordingController::create("root", log);
    window = ui::testing::makeWindow(root);
  }

  // The initializer runs before the constructor body, which already passes this log to the root
  // controller.
  std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
  std::shared_ptr<RecordingController> root;
  std::shared_ptr<ui::Window> window;
};

// Serves both delegate interfaces and writes the callbacks into one list, so their order can be
// compared. Alerts are noted by index, sheets by the title looked up from the index, which also
// tests that lookup.
class RecordingAlertDelegate : public ui::AlertViewDelegate, public ui::ActionSheetDelegate {
 public:
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override {
    events.push_back("clicked " + std::to_string(index) + " tag " + std::to_string(alert.tag()));
  }
  void willDismissWithButtonIndex(ui::AlertView&, long index) override {
    events.push_back("willDismiss " + std::to_string(index));
  }
  void didDismissWithButtonIndex(ui::AlertView&, long index) override {
    events.push_back("didDismiss " + std::to_string(index));
  }
  void clickedButtonAtIndex(ui::ActionSheet& sheet, long index) override {
    events.push_back("sheet clicked " + sheet.buttonTitleAtIndex(index));
  }
  std::vector<std::string> events;
};

TEST_F(AlertTest, AlertAnsweredByATest) {
  auto delegate = std::make_shared<RecordingAlertDelegate>();
  auto alert = ui::AlertView::create("提示", "确定删除这条评论吗？", delegate, "取消", {"删除", "举报"});
  alert->setTag(7);
  alert->userInfo()["commentId"] = "c42";
  EXPECT_FALSE(ui::testing::isAlertVisible());
  alert->show();

  std::optional<AlertInfo> info = visibleAlert();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->title, "提示");
  EXPECT_EQ(info->message, "确定删除这条评论吗？");
  // More than two buttons stand in a column with cancel last.
  EXPECT_EQ(info->buttons, (std::vector<std::string>{"删除", "举报", "取消"}));
  EXPECT_FALSE(info->actionSheet);
  // Indices do not follow the column on screen: cancel is 0, and the others count from 1 in the
  // order given, so 删除 is 1 and 举报 is 2, although cancel is shown last.
  EXPECT_EQ(alert->cancelButtonIndex(), 0);
  EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
  EXPECT_EQ(alert->buttonTitleAtIndex(2), "举报");
  EXPECT_TRUE(ui::testing::showsText(window, "确定删除这条评论吗？"));

  ASSERT_TRUE(pressAlertButton("删除"));
  // The click and willDismiss are reported during the press itself; didDismiss has to wait for the
  // animation.
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"clicked 1 tag 7", "willDismiss 1"}));
  // The alert stops counting as visible as soon as the press is handled, before any animation time
  // has passed.
  EXPECT_FALSE(ui::testing::isAlertVisible());
  advance(ui::AlertPanel::kAnimationDuration);
  EXPECT_EQ(delegate->events.back(), "didDismiss 1");
  EXPECT_EQ(alert->superview(), nullptr);
  EXPECT_FALSE(ui::testing::showsText(window, "确定删除这条评论吗？"));
  // The caller's data is still there after dismissal, so code that reacts to the answer can read
  // it.
  EXPECT_EQ(alert->userInfo()["commentId"], "c42");
}

TEST_F(AlertTest, TwoButtonsSitSideBySideWithCancelOnTheLeft) {
  auto alert = ui::AlertView::create("标题", "", {}, "取消", {"确定"});
  // No button has index -1, so the value shows whether onClick ran at all.
  long pressed = -1;
  alert->onClick = [&](ui::AlertView&, long index) { pressed = index; };
  alert->show();
  EXPECT_EQ(visibleAlert()->buttons, (std::vector<std::string>{"取消", "确定"}));
  auto cancel = alert->panel()->buttonForIndex(0);
  auto ok = alert->panel()->buttonForIndex(1);
  // An equal y puts both in one row, and the smaller x puts cancel on the left.
  EXPECT_EQ(cancel->frame().y(), ok->frame().y());
  EXPECT_LT(cancel->frame().x(), ok->frame().x());
  ASSERT_TRUE(pressAlertButton(1L));
  EXPECT_EQ(pressed, 1);
}

// A button whose title is empty is still reached by its index's id.
TEST_F(AlertTest, EveryButtonHasAnIdByItsIndex) {
  auto alert = ui::AlertView::create("标题", "", {}, "取消", {""});
  long pressed = -1;
  alert->onClick = [&](ui::AlertView&, long index) { pressed = index; };
  alert->show();
  EXPECT_EQ(ui::testing::findByAccessibilityId(alert, "alertButton0"), alert->panel()->buttonForIndex(0));
  // The id is "alertButton" followed by the button's index, so a test can find this button without
  // a title to search for.
  auto untitled = ui::testing::findByAccessibilityId(alert, "alertButton1");
  ASSERT_TRUE(untitled);
  EXPECT_TRUE(ui::testing::tap(untitled));
  EXPECT_EQ(pressed, 1);
}

TEST_F(AlertTest, DismissedByCodeReportsNoClick) {
  auto delegate = std::make_shared<RecordingAlertDelegate>();
  auto alert = ui::AlertView::create("t", "m", delegate, "OK");
  alert->show();
  // Passing false skips the animation, so didDismiss arrives within this call and no advance() is
  // needed. Unlike a press, dismissal by code gives no "clicked" event, even though it names a
  // button.
  alert->dismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"willDismiss 0", "didDismiss 0"}));
  EXPECT_FALSE(alert->isVisible());
  EXPECT_FALSE(pressAlertButton("OK"));
}

TEST_F(AlertTest, AlertBlocksTheScreenBehindAndSeesTapsOutside) {
  int behind = 0;
  auto button = ui::Button::create({0, 600, 375, 60});
  button->addTarget(ui::ControlEvents::touchUpInside, [&](ui::Control&) { ++behind; });
  root->view()->addSubview(button);
  auto alert = ui::AlertView::create("t", "m", {}, "OK");
  alert->show();
  // The button has a working target, so the failed tap and the count of 0 come from the alert
  // lying over it. That tap does not close the alert either.
  EXPECT_FALSE(ui::testing::tap(button));
  EXPECT_EQ(behind, 0);
  EXPECT_TRUE(alert->isVisible());

  // A tap recogniser on the window sees a tap outside the alert, which the
  // app uses to dismiss it as cancelled.
  bool outside = false;
  auto recognizer = ui::TapGestureRecognizer::create([&](ui::GestureRecognizer& g) {
    // The point is asked for in the alert's own coordinates because bounds() uses them too; a
    // window point would not be comparable.
    foundation::Point point = g.locationInView(alert.get());
    outside = !alert->bounds().contains(point);
  });
  recognizer->setCancelsTouchesInView(false);
  window->addGestureRecognizer(recognizer);
  ui::testing::tapAt(window, {20, 40});
  // The flag starts as false, so this proves both that the recogniser fired and that the point lay
  // outside the alert.
  EXPECT_TRUE(outside);
}

TEST_F(AlertTest, AlertViewWorksWithoutAWindow) {
  // Clears the UI state that the fixture's constructor set up, so show() has to manage without
  // that window.
  ui::testing::resetUIState();
  auto delegate = std::make_shared<RecordingAlertDelegate>();
  auto alert = ui::AlertView::create("t", "m", delegate, std::nullopt, {"A", "B"});
  // Without a cancel button the index is -1 and the other buttons count from 0, which makes "B"
  // number 1 below.
  EXPECT_EQ(alert->cancelButtonIndex(), -1);
  alert->show();
  ASSERT_TRUE(pressAlertButton("B"));
  EXPECT_EQ(delegate->events.front(), "clicked 1 tag 0");
}

TEST_F(AlertTest, AlertControllerRunsTheHandlerAfterItHasGone) {
  std::vector<std::string> chosen;
  auto alert = ui::AlertController::create("清除缓存", "确定清除吗？", ui::AlertControllerStyle::alert);
  alert->addAction(ui::AlertAction::create("清除", ui::AlertActionStyle::destructive,
                                           [&](ui::AlertAction& action) { chosen.push_back(action.title()); }));
  alert->addAction(ui::AlertAction::create("取消", ui::AlertActionStyle::cancel,
                                           [&](ui::AlertAction& action) { chosen.push_back(action.title()); }));
  // Drops the events from setting up the root controller, so the log shows only what presenting
  // the alert causes.
  log->clear();
  root->presentViewController(alert, true);
  advance(ui::ViewController::kPresentationDuration);
  // Cancel was added second but is listed first, as in a two-button AlertView.
  EXPECT_EQ(visibleAlert()->buttons, (std::vector<std::string>{"取消", "清除"}));
  // The screen under an alert stays on screen.
  EXPECT_TRUE(log->empty());

  ASSERT_TRUE(pressAlertButton("清除"));
  // The alert no longer counts as visible, but the handler has not run yet. It runs once the
  // dismissal time has passed, when the root has no presented controller left.
  EXPECT_TRUE(chosen.empty());
  EXPECT_FALSE(ui::testing::isAlertVisible());
  advance(ui::ViewController::kPresentationDuration);
  EXPECT_EQ(chosen, (std::vector<std::string>{"清除"}));
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(alert->view()->superview(), nullptr);
}

TEST_F(AlertTest, ActionSheetSetsCancelApartAndIsAnAlertOnATablet) {
  // Both passes present on the same root, so each must end with nothing presented before the next
  // begins.
  for (auto idiom : {foundation::InterfaceIdiom::Phone, foundation::InterfaceIdiom::Pad}) {
    SCOPED_TRACE(idiom == foundation::InterfaceIdiom::Pad ? "pad" : "phone");
    foundation::Device::current().setInterfaceIdiom(idiom);
    // The handlers write to this local by reference, so the dismissal that runs them is completed
    // within the same pass.
    std::string chosen;
    auto sheet = ui::AlertController::create("画质选择", "", ui::AlertControllerStyle::actionSheet);
    for (const char* title : {"高清", "普通", "流畅"}) {
      sheet->addAction(ui::AlertAction::create(title, ui::AlertActionStyle::defaultStyle,
                                               [&](ui::AlertAction& action) { chosen = action.title(); }));
    }
    sheet->addAction(ui::AlertAction::create("取消", ui::AlertActionStyle::cancel,
                                             [&](ui::AlertAction& action) { chosen = action.title(); }));
    // Presented without animation, so the sheet can be read at once with no advance().
    root->presentViewController(sheet, false);
    std::optional<AlertInfo> info = visibleAlert();
    ASSERT_TRUE(info);
    bool pad = idiom == foundation::InterfaceIdiom::Pad;
    EXPECT_EQ(info->actionSheet, !pad);
    EXPECT_EQ(info->buttons, (std::vector<std::string>{"高清", "普通", "流畅", "取消"}));
    auto panel = sheet->panel();
    if (!pad) {
      // The rows sit at the bottom, the cancel row set apart below the others.
      auto cancel = panel->buttonWithTitle("取消");
      auto last = panel->buttonWithTitle("流畅");
      // Converting to nullptr gives window coordinates, so the two rows can be compared with each
      // other and with the bottom of the screen, whatever views they sit in.
      foundation::Rect cancelFrame = cancel->convertRect(cancel->bounds(), nullptr);
      foundation::Rect lastFrame = last->convertRect(last->bounds(), nullptr);
      // The window is 667 high, so the cancel row must end one sheet margin above its bottom edge.
      EXPECT_NEAR(cancelFrame.maxY(), 667 - ui::AlertPanel::kSheetMargin, 0.01);
      EXPECT_NEAR(cancelFrame.y() - lastFrame.maxY(), ui::AlertPanel::kSheetGap, 0.01);
      // A tap above the sheet chooses cancel.
      ui::testing::tapAt(window, {187, 100});
    } else {
      // Half of 667 is 333.5: on a tablet the panel is centred vertically.
      EXPECT_NEAR(panel->frame().midY(), 333.5, 0.5);
      // Number 1 is the second entry of the list above, 普通, as counting starts at 0.
      ASSERT_TRUE(pressAlertButton(1L));
    }
    advance(ui::ViewController::kPresentationDuration);
    // The phone pass was answered by the tap outside the sheet, which runs the cancel action's
    // handler; the tablet pass by the pressed button.
    EXPECT_EQ(chosen, pad ? "普通" : "取消");
    EXPECT_EQ(root->presentedViewController(), nullptr);
  }
}

TEST_F(AlertTest, OldActionSheetNumbersDestructiveFirstAndCancelLast) {
  auto delegate = std::make_shared<RecordingAlertDelegate>();
  auto sheet = ui::ActionSheet::create("", delegate, "取消", "删除", {"重新选择图片"});
  // The numbering differs from AlertView, where cancel is 0. Here the destructive button takes 0,
  // the others follow, and cancel comes last, at 2 with one other button.
  EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
  EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
  EXPECT_EQ(sheet->cancelButtonIndex(), 2);
  sheet->showInView(root->view());
  EXPECT_EQ(visibleAlert()->buttons, (std::vector<std::string>{"删除", "重新选择图片", "取消"}));
  ASSERT_TRUE(pressAlertButton(1L));
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"sheet clicked 重新选择图片"}));

  // The same sheet object can be shown again after it has been answered.
  sheet->showInView(root->view());
  advance(ui::AlertPanel::kAnimationDuration);
  ui::testing::tapAt(window, {187, 100});
  // A tap outside the sheet reaches the delegate as a click on the cancel button.
  EXPECT_EQ(delegate->events.back(), "sheet clicked 取消");
}

TEST_F(AlertTest, LaterAlertsComeOnTop) {
  // The returned pointer is dropped at the end of the statement, so a shown alert has to be kept
  // alive by whatever shows it.
  ui::AlertView::create("first", "", {}, "OK")->show();
  ui::AlertView::create("second", "", {}, "OK")->show();
  EXPECT_EQ(ui::testing::visibleAlerts().size(), 2u);
  // With several alerts open, visibleAlert() and pressAlertButton() work on the topmost. Both have
  // an "OK" button, and the press closes only "second", which uncovers "first".
  EXPECT_EQ(visibleAlert()->title, "second");
  ASSERT_TRUE(pressAlertButton("OK"));
  EXPECT_EQ(visibleAlert()->title, "first");
  // A title that no button has returns false.
  EXPECT_FALSE(pressAlertButton("Missing"));
}

}  // namespace
