// The older work page against the stand-in servers: the page and its
// pictures, praise, report reasons, the owner's delete, and the tags: their
// titles, praise, the owner's delete mode, and adding one with its refusals.
#include "app/NVWorksDetail/ViewController/WorksDetailViewController.h"

#include <gtest/gtest.h>

#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/GCDTimeManager.h"
#include "app/My/KPLoginViewController.h"
#include "app/NVWorksDetail/View/MarkButton.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"
#include "testing/AppStandInServers.h"
#include "testing/NavigationWindowFixture.h"
#include "tools/devserver/areas/PlazaWorkStore.h"

namespace {

// These objects are shared by the whole process, so whatever one test leaves in them would reach
// the next: a logged-in user, changed settings, a forced network status, or a timer that is still
// running. A new image downloader likewise replaces the one used before.
void resetOlderWorkPageState() {
  UserManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
  GCDTimeManager::sharedInstance()->cancelAllTimer();
}

class WorksDetailViewControllerTest : public NavigationWindowFixture {
 protected:
  WorksDetailViewControllerTest() : NavigationWindowFixture(resetOlderWorkPageState) {}
  // The order matters: the page reference goes first, then the window that may still hold the
  // page, and the server last. Members are destroyed before the base class destructor runs, so
  // leaving the window to the base would close it after the server is gone.
  ~WorksDetailViewControllerTest() override {
    page.reset();
    closeNavigationWindow();
    _server.reset();
  }
  // The server starts before the window; if it fails to start, the assertion returns and no window
  // is shown.
  void SetUp() override {
    _server = apptest::startStandInServers();
    ASSERT_TRUE(_server);
    showNavigationWindow("广场");
  }
  // The work's id is set before the push. A failed assertion in here only leaves this helper, not
  // the calling test, so the test goes on after it.
  void open(const std::string& worksID) {
    page = WorksDetailViewController::create();
    page->setWorks_id(worksID);
    push(page, true);
    waitForRequests();
    ASSERT_TRUE(page->bigScrollView());
  }
  // Sets the user's phone so tags may be added.
  void bindPhone() {
    // Needs a user model, so tests log in before calling this.
    auto user = UserManager::sharedManager().userModel();
    ASSERT_TRUE(user);
    user->setMobile("13800000000");
  }
  // Gives empty text when no button has the tag, so a missing button shows up as a failed
  // comparison, not a null dereference.
  std::string title(int tag) {
    auto button = page->markButtonWithTag(tag);
    return button ? button->titleText() : "";
  }
  // Button tags run from 1000 in the order of the work's tags, followed by the add button and, for
  // the owner, the delete mode button. With three tags these are 1003 and 1004; with none, the add
  // button is 1000. The numbers therefore shift whenever a tag is added or deleted.
  void tapTag(int tag) {
    auto button = page->markButtonWithTag(tag);
    ASSERT_TRUE(button);
    ASSERT_TRUE(ui::testing::tap(button));
    waitForRequests();
  }
  // Typing goes through the focused field key by key, so the page can refuse single characters;
  // setText on the field does not pass that check.
  void typeTag(const std::string& text) {
    ASSERT_TRUE(ui::testing::tap(page->inputTextFiled()));
    ASSERT_TRUE(ui::testing::typeText(text));
  }

  std::unique_ptr<devserver::DevServer> _server;
  std::shared_ptr<WorksDetailViewController> page;
};

TEST_F(WorksDetailViewControllerTest, ThePageShowsTheWorkAndLoggedOutActionsOpenLogin) {
  open("3");
  EXPECT_TRUE(shows("夜猫子"));
  // Work 3 has one page; its picture lies in the first row.
  ASSERT_EQ(page->imageViewArray().size(), 1u);
  EXPECT_EQ(page->imageViewArray()[0]->tag(), WorksDetailViewController::kPictureTagBase);
  EXPECT_EQ(page->moreButton()->tag(), WorksDetailViewController::kReportMoreTag);
  ASSERT_TRUE(ui::testing::tap(page->zanButton()));
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(visible()));
  // The login screen alone is not enough: no praise may have been sent for a logged-out user.
  EXPECT_TRUE(_server->calls("add_plaza_works_praise").empty());
}

TEST_F(WorksDetailViewControllerTest, PraiseCountsOnceAndReportsMapTheirReasons) {
  apptest::logIn("8");
  open("3");
  // The count is read from the label, not written as a fixed number, so the test doesn't depend on
  // the work's stored praise. It must be read before the tap.
  const std::string before = page->zanCountLabel()->text();
  ASSERT_TRUE(ui::testing::tap(page->zanButton()));
  waitForRequests();
  EXPECT_TRUE(page->zanButton()->isSelected());
  EXPECT_EQ(page->zanCountLabel()->text(), std::to_string(std::stoi(before) + 1));
  advance(2);
  ASSERT_TRUE(ui::testing::tap(page->zanButton()));
  EXPECT_TRUE(toast(WorksDetailViewController::kPraisedText));
  // Still one call after two taps: the second is answered on the page with a message and sends
  // nothing.
  EXPECT_EQ(_server->calls("add_plaza_works_praise").size(), 1u);

  advance(2);
  ASSERT_TRUE(ui::testing::tap(page->moreButton()));
  advance(0.2);
  ASSERT_TRUE(ui::testing::pressAlertButton("其他"));
  waitForRequests();
  // The reason chosen by its title travels as a number; 其他 is sent as type 3.
  EXPECT_EQ(_server->lastCall("report_plaza_work").parameter("type"), "3");
  EXPECT_TRUE(toast("举报成功，我们会尽快核实"));
}

TEST_F(WorksDetailViewControllerTest, TheOwnerDeletesTheWorkAndThePageSaysSo) {
  apptest::logIn(devserver::PlazaWorkStore::kOwnerOfWorkTwo);
  std::string row;
  // The callback writes to row by reference, so row is declared before the observer and outlives
  // it. If the notification carries no Value, row stays empty and the comparison below fails.
  auto observer = foundation::NotificationCenter::defaultCenter().addObserver(
      WorksDetailViewController::kDeletedNotification,
      [&row](const auto& notification) {
        if (const auto* object = notification.template objectAs<foundation::Value>()) {
          row = foundation::stringValue(*object, "seletedRow");
        }
      });
  // The steps of open() are written out because the row must also be set before the page is
  // pushed. It comes back in the notification as the text "4", under the key spelled seletedRow.
  page = WorksDetailViewController::create();
  page->setWorks_id("2");
  page->setSeletedRow(4);
  push(page, true);
  waitForRequests();
  // The same button serves both roles; its tag tells whether it offers deleting, for the owner, or
  // reporting, for others.
  ASSERT_EQ(page->moreButton()->tag(), WorksDetailViewController::kDeleteMoreTag);
  ASSERT_TRUE(ui::testing::tap(page->moreButton()));
  advance(0.2);
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  waitForRequests();
  settle();
  EXPECT_EQ(row, "4");
  EXPECT_NE(visible(), page);
}

TEST_F(WorksDetailViewControllerTest, TagTitlesAndTagPraise) {
  apptest::logIn("8");
  open("2");
  // Work 2: 好看 (1), 配色 (3), 治愈 (1); the owner's delete mode is not offered.
  ASSERT_EQ(page->tagArr().size(), 3u);
  // The two leading spaces belong to the title. A tag praised by the user gets three, so the exact
  // text also tells the two states apart.
  EXPECT_EQ(title(1000), "  好看（1）");
  EXPECT_EQ(title(1001), "  配色（3）");
  EXPECT_TRUE(page->markButtonWithTag(1003)) << "the add button";
  EXPECT_FALSE(page->markButtonWithTag(1004)) << "no delete mode for others";

  tapTag(1001);
  EXPECT_TRUE(toast("点赞成功"));
  EXPECT_EQ(title(1001), "   配色（4）");
  advance(2);
  tapTag(1001);
  EXPECT_TRUE(toast(WorksDetailViewController::kPraisedText));
  EXPECT_EQ(_server->calls("add_plaza_work_tag_praise").size(), 1u);

  // Praising another tag returns the first to its stored count.
  advance(2);
  // Only one tag shows the user's added praise at a time: 好看 goes from 1 to 2 while 配色 falls from
  // 4 back to 3.
  tapTag(1000);
  EXPECT_EQ(title(1000), "   好看（2）");
  EXPECT_EQ(title(1001), "  配色（3）");
}

// Both text refusals come while no phone is bound, which fixes the order of the checks: length and
// emptiness are answered before the user is sent to the binding screen.
TEST_F(WorksDetailViewControllerTest, AddingATagChecksItsTextAndThePhone) {
  apptest::logIn("8");
  open("3");
  ASSERT_TRUE(page->tagArr().empty());
  tapTag(1000);
  advance(0.3);
  typeTag("一二三四五六");
  EXPECT_EQ(page->inputTextFiled()->text(), "一二三四五") << "key by key, the sixth is refused";
  // A paste: taken while fewer than four are typed, else only within five.
  auto field = page->inputTextFiled();
  // The length before the paste decides. With three typed, ten more are taken although that makes
  // thirteen; with four typed, one more reaches five and is taken, two would make six and are
  // refused. Empty text at the limit must pass, or a full field could not be edited by deleting.
  const struct {
    std::string typed;
    std::string pasted;
    bool taken;
  } cases[] = {{"一二三", "四五六七八九十一二三", true},
               {"一二三四", "五", true},
               {"一二三四", "五六", false},
               {"一二三四五", "", true}};
  for (const auto& c : cases) {
    field->setText(c.typed);
    // The range has length zero at the end of the typed text, so nothing is replaced; its position
    // counts UTF-16 units.
    EXPECT_EQ(page->shouldChangeCharactersInRange(*field, {foundation::text::utf16Length(c.typed), 0}, c.pasted), c.taken)
        << c.typed << " + " << c.pasted;
  }
  // The same thirteen characters that the first paste above lets through. Sending has to check the
  // length again, since the field can hold more than five.
  field->setText("一二三四五六七八九十一二三");
  page->sendMarkButtonClick();
  EXPECT_TRUE(toast("不能超过五个字~"));
  advance(2);
  page->inputTextFiled()->setText("");
  page->sendMarkButtonClick();
  EXPECT_TRUE(toast("标签不能为空~"));
  advance(2);
  page->inputTextFiled()->setText("好图");
  page->sendMarkButtonClick();
  settle();
  EXPECT_TRUE(_server->calls("add_plaza_works_tag").empty()) << "no phone bound: the binding screen";
  EXPECT_NE(visible(), page);
  // The page is still alive below the binding screen, so popping returns to it and the same page
  // object can be used again.
  _navigation->popViewController(false);
  settle();

  bindPhone();
  page->inputTextFiled()->setText("好图");
  page->sendMarkButtonClick();
  waitForRequests();
  ASSERT_EQ(page->tagArr().size(), 1u);
  // A tag just added shows no count in brackets, only a trailing space.
  EXPECT_EQ(title(1000), "  好图 ");
  EXPECT_EQ(page->inputTextFiled()->text(), "");
  advance(2);
  // The new tag has taken 1000, so the add button is now 1001. A second tag from the same user is
  // refused with a message.
  tapTag(1001);
  EXPECT_TRUE(toast("你已打过标签"));
}

TEST_F(WorksDetailViewControllerTest, TheOwnerDeletesATagInDeleteMode) {
  apptest::logIn(devserver::PlazaWorkStore::kOwnerOfWorkTwo);
  open("2");
  ASSERT_EQ(page->tagArr().size(), 3u);
  auto deleteMode = page->markButtonWithTag(1004);
  ASSERT_TRUE(deleteMode);
  // Delete mode changes what a tap on a tag does: the next tap on 1001 removes the tag instead of
  // praising it.
  tapTag(1004);
  EXPECT_FALSE(deleteMode->isEnabled());
  EXPECT_TRUE(page->markButtonWithTag(1001)->buttonSelect());
  EXPECT_FALSE(page->bigMarkView()->viewWithTag(2001)->isHidden());
  tapTag(1001);
  ASSERT_EQ(page->tagArr().size(), 2u);
  EXPECT_EQ(title(1000), "  好看（1）");
  // Deleting 配色 closes the gap: 治愈 moves from 1002 to 1001, so a button tag names a position, not
  // a particular tag.
  EXPECT_EQ(title(1001), "  治愈（1）");
  EXPECT_FALSE(page->markButtonWithTag(1000)->buttonSelect()) << "the rebuilt area starts normal";
}

}  // namespace
