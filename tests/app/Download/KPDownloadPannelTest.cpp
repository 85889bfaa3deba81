// The download panel as a picker uses it: two buttons reporting taps and
// their analytics, showing the flags the picker sets.
#include "app/Download/KPDownloadPannel.h"

#include <gtest/gtest.h>

#include "app/Download/KPPannelButton.h"
#include "app/ThirdPart/UVDataBase.h"
#include "platform/foundation/DebugLog.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

using sdk::Analytics;

// Only counts the taps and sets no flag back on the panel, so a change in the buttons' state comes
// from the test's own refresh calls.
struct RecordingPicker : KPDownloadPannelDelegate {
  int allSelTaps = 0;
  int downloadTaps = 0;
  void allSelBtnClicked(ui::Button&) override { ++allSelTaps; }
  void downloadBtnCliked(ui::Button&) override { ++downloadTaps; }
};

class KPDownloadPannelTest : public MainLoopFixture {
 protected:
  // The analytics records and the database are shared by the whole process. Clearing the records
  // here lets the tests compare exact event counts from zero, and the database is closed once the
  // sandbox member already exists.
  void SetUp() override {
    foundation::DebugLog::setSilenced(true);
    UVDataBase::sharedUVDataBase().closeDataBase();
    Analytics::shared().clearRecords();
    screen = ui::ViewController::create();
    window = ui::testing::makeWindow(screen, {375, 667});
    pannel = KPDownloadPannel::create();
    // The panel spans the window's full width and ends at 500 + 49 = 549, inside the 667 point
    // height, so taps on its buttons land within the window.
    pannel->setFrame({0, 500, 375, KPDownloadPannel::kHeight});
    pannel->setDelegate(picker);
    screen->view()->addSubview(pannel);
  }
  void TearDown() override {
    window.reset();
    UVDataBase::sharedUVDataBase().closeDataBase();
    Analytics::shared().clearRecords();
    foundation::DebugLog::setSilenced(false);
  }
  static std::size_t sent(const std::string& eventID) { return Analytics::shared().events(eventID).size(); }

  // Declared before the views, so it is destroyed after them: members go in reverse order, once
  // TearDown has run.
  testsupport::TemporarySandbox sandbox;
  ui::testing::UIStateReset reset;
  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<KPDownloadPannel> pannel;
  std::shared_ptr<RecordingPicker> picker = std::make_shared<RecordingPicker>();
};

TEST_F(KPDownloadPannelTest, StartsWithSelectAllAndAGreyedStartButton) {
  EXPECT_EQ(pannel->frame().size.height, 49);
  EXPECT_TRUE(ui::testing::showsText(window, "全选"));
  EXPECT_TRUE(ui::testing::showsText(window, "开始下载"));
  EXPECT_FALSE(pannel->allSelBtn()->isSelected());
  // On this button the selected state stands for the greyed look, while on the select-all button
  // it stands for offering to deselect.
  EXPECT_TRUE(pannel->downloadBtn()->isSelected());
  // Each button is half the width less one point, leaving the hairline between.
  EXPECT_DOUBLE_EQ(pannel->allSelBtn()->frame().size.width, 375.0 / 2 - 1);
  // With a width of 186.5 the button has to start at 188.5 to end at the panel's right edge.
  EXPECT_DOUBLE_EQ(pannel->downloadBtn()->frame().origin.x + pannel->downloadBtn()->frame().size.width, 375);
}

TEST_F(KPDownloadPannelTest, SelectAllReportsTheCheckAllEventOnlyWhileItOffersToSelect) {
  ASSERT_TRUE(ui::testing::tap(pannel->allSelBtn()));
  EXPECT_EQ(picker->allSelTaps, 1);
  EXPECT_EQ(sent("event_cartoon_download_checkall_pv"), 1u);

  pannel->refreshAllSelBtn(true);
  EXPECT_TRUE(ui::testing::showsText(window, "取消全选"));
  ASSERT_TRUE(ui::testing::tap(pannel->allSelBtn()));
  EXPECT_EQ(picker->allSelTaps, 2);
  // The second tap reached the picker but sent no event, because the button was selected; the
  // total stays at the one from the first tap.
  EXPECT_EQ(sent("event_cartoon_download_checkall_pv"), 1u);
  // The panel leaves the flag to the picker.
  EXPECT_TRUE(pannel->allSelBtn()->isSelected());
}

TEST_F(KPDownloadPannelTest, TheGreyedStartButtonStillReportsItsTap) {
  ASSERT_TRUE(ui::testing::tap(pannel->downloadBtn()));
  EXPECT_EQ(picker->downloadTaps, 1);
  EXPECT_EQ(sent("event_cartoon_download_start_pv"), 1u);
  // Clears the greyed state, to show that the start event is sent in both states, unlike the
  // check-all event.
  pannel->refreshDownBtn(false);
  ASSERT_TRUE(ui::testing::tap(pannel->downloadBtn()));
  EXPECT_EQ(picker->downloadTaps, 2);
  EXPECT_EQ(sent("event_cartoon_download_start_pv"), 2u);
}

TEST_F(KPDownloadPannelTest, PictureAndTitleAreCentredAsOneGroup) {
  auto button = pannel->allSelBtn();
  // The frames are read directly below, so any pending layout has to be done first.
  button->layoutIfNeeded();
  auto image = button->imageView()->frame();
  auto title = button->titleLabel()->frame();
  const double left = image.origin.x;
  // The space right of the title, in the button's own coordinates: in a button 186.5 wide, a
  // picture starting at 50 needs a title ending at about 136.5.
  const double right = button->bounds().size.width - (title.origin.x + title.size.width);
  EXPECT_NEAR(left, right, 0.5);
  EXPECT_DOUBLE_EQ(title.origin.x, image.origin.x + image.size.width + KPPannelButton::kImageTitleGap);
}

}  // namespace
