/*
 * Exercises the publish screen, from its text box and picture viewer to the saving and queueing of
 * a work. SetUp() stores a theme, builds a screen with three pages and swaps the login and phone
 * binding screens for plain ones that count how often they are asked for. rightBtnClick() is the
 * main path: it checks theme, login and phone in that order, writes the pages as PNG files, adds a
 * row to TableManager, posts a notification and returns to the root. The tests stop that path at
 * different points and look at what is on disk, in the queue and on top of the navigation.
 */
#include "app/Circle/PhotoPost/SendViewController.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Utility/FilterListMgr.h"
#include "app/Shared/SendQueue/TableManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"
#include "testing/AppStandInServers.h"
#include "testing/KillPoint.h"
#include "testing/NavigationWindowFixture.h"

namespace {

// The queue, the user and the photo library are shared by the whole process. Without this reset, a
// login or a denied permission from one test would decide how the checks go in the next.
void resetPublishState() {
  TableManager::close();
  UserManager::resetForTesting();
  sdk::PhotoLibrary::resetForTesting();
}

class SendViewControllerTest : public NavigationWindowFixture {
 protected:
  SendViewControllerTest() : NavigationWindowFixture(resetPublishState) {}

  void SetUp() override {
    showNavigationWindow("编辑");
    foundation::UserDefaults::standardUserDefaults().setString("key_ThemeId", "21");
    foundation::UserDefaults::standardUserDefaults().setString("key_ThemeTitle", "日常");
    SendViewController::Pictures pages;
    for (int index = 0; index < 3; ++index) {
      pages.push_back(graphics::Image::solidColor(graphics::Color::hex(0x51bef7), {60, 80}));
    }
    screen = SendViewController::create(pages, [this] { ++drafts; });
    // Both makers are replaced before the push, so a check that fails opens a blank titled screen
    // and raises a counter, with no real login or binding involved.
    screen->makeLoginScreen = [this] {
      ++loginAsked;
      return FatherViewController::create("登录");
    };
    screen->makeBindPhoneScreen = [this] {
      ++bindAsked;
      return FatherViewController::create("绑定手机");
    };
    push(screen);
  }
  // The login comes first because the phone number is set on the logged-in user's model. An empty
  // number gives a user who passes the login check but not the phone check.
  void logInWithPhone(const std::string& mobile) {
    apptest::logIn("7");
    UserManager::sharedManager().userModel()->setMobile(mobile);
  }
  // A queue that cannot be read counts as zero rows, so tests can ask before anything has been
  // queued.
  std::size_t rows() { return TableManager::getAllData().value_or(std::vector<SendDataModel>{}).size(); }

  std::shared_ptr<SendViewController> screen;
  int drafts = 0;
  int loginAsked = 0;
  int bindAsked = 0;
};

TEST_F(SendViewControllerTest, TheChecksComeInOrderAndNothingIsSavedUntilTheyPass) {
  // The screen already exists at this point, so the toast below shows that the theme is read at
  // the click and not when the screen is made.
  foundation::UserDefaults::standardUserDefaults().setString("key_ThemeId", "");
  screen->rightBtnClick();
  EXPECT_TRUE(toast(SendViewController::kNoThemeText));
  advance(2);

  foundation::UserDefaults::standardUserDefaults().setString("key_ThemeId", "21");
  screen->rightBtnClick();
  settle();
  EXPECT_EQ(loginAsked, 1);
  // Takes the login screen away without animation, so the publish screen is on top again for the
  // next click.
  _navigation->popViewController(false);

  logInWithPhone("");
  screen->rightBtnClick();
  settle();
  EXPECT_EQ(bindAsked, 1);
  EXPECT_EQ(rows(), 0u);
  // The folder is missing altogether, so none of the three refused clicks got as far as writing a
  // page.
  EXPECT_FALSE(std::filesystem::exists(foundation::Sandbox::documentsDirectory() / "test"));
}

TEST_F(SendViewControllerTest, PublishingSavesThePagesQueuesTheWorkAndReturnsToTheRoot) {
  logInWithPhone("13800000000");
  int told = 0;
  auto observation = foundation::NotificationCenter::defaultCenter().addObserver(
      SendViewController::kWorkSendNotification, [&](const auto&) { ++told; });
  // A work may go out without text: the row below is queued with an empty contentStr.
  screen->sendContentTextView()->setText("");
  screen->rightBtnClick();
  settle();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(visible(), _root);
  const auto queued = TableManager::getAllData();
  ASSERT_TRUE(queued && queued->size() == 1);
  const SendDataModel& row = queued->front();
  EXPECT_EQ(row.allPages, "3");
  EXPECT_EQ(row.uploadType, "3");
  EXPECT_EQ(row.theme_id, "21");
  EXPECT_EQ(row.userid, "7");
  EXPECT_EQ(row.contentStr, "");
  for (int index = 0; index < 3; ++index) {
    // The row's path is relative to the documents directory, and the pages are numbered from zero
    // in the order they were given to the screen.
    EXPECT_TRUE(std::filesystem::exists(foundation::Sandbox::documentsDirectory() / row.imagePathsStr /
                                        ("pic_" + std::to_string(index) + ".png")));
  }
}

// The work's text is queued, and so uploaded, with every listed word masked
// star by star: the list's first and last words as well as those between.
TEST_F(SendViewControllerTest, ListedWordsInTheTextAreMaskedBeforeTheWorkIsQueued) {
  FilterListMgr::shareInstance().initFilterListArray();  // as at start-up
  logInWithPhone("13800000000");
  screen->sendContentTextView()->setText("代开发票、冰毒和shit之外");
  screen->rightBtnClick();
  settle();
  const auto queued = TableManager::getAllData();
  ASSERT_TRUE(queued && queued->size() == 1);
  // One star stands for each character, not each byte: 代开发票 becomes four stars, 冰毒 two and "shit"
  // four. The punctuation and the unlisted words between and after them stay.
  EXPECT_EQ(queued->front().contentStr, "****、**和****之外");
}

// A kill may land before any page's rename: the folder then holds only
// whole pages, and the work is queued only once every page is written.
TEST_F(SendViewControllerTest, AKillWhilePublishingLeavesOnlyWholePagesAndNoQueuedWork) {
  logInWithPhone("13800000000");
  std::vector<std::string> pageNames;
  {
    // The callback runs at each rename, before the file is moved, so it sees what a kill at that
    // moment would leave behind. The enclosing block removes the hook before the final checks.
    testsupport::KillPoint kill([&](const std::filesystem::path& from, const std::filesystem::path& to) {
      if (to.extension() != ".png") return;
      pageNames.push_back(to.filename().string());
      EXPECT_TRUE(graphics::Image::fromFile(from)) << "the page is whole before it is put in place";
      // Looks at the pages already in place as well: by the time pic_2.png is due, pic_0.png and
      // pic_1.png must both be readable.
      for (const auto& entry : std::filesystem::directory_iterator(to.parent_path())) {
        if (entry.path().extension() == ".png") {
          EXPECT_TRUE(graphics::Image::fromFile(entry.path())) << entry.path();
        }
      }
      // This holds at the last page's rename too, so the row can only be added after all three
      // pages are in place.
      EXPECT_EQ(rows(), 0u);
    });
    screen->rightBtnClick();
    settle();
  }
  // Also proves that the hook ran for every page; had it not fired, the checks inside it would
  // have passed unseen.
  EXPECT_EQ(pageNames, (std::vector<std::string>{"pic_0.png", "pic_1.png", "pic_2.png"}));
  EXPECT_EQ(rows(), 1u);
}

TEST_F(SendViewControllerTest, AFailedPictureWriteIsReportedAndTheScreenStays) {
  logInWithPhone("13800000000");
  // A file where the pictures' folder should go.
  std::filesystem::create_directories(foundation::Sandbox::documentsDirectory());
  // The unnamed stream closes at the end of this statement, so the file is on disk before the
  // click. A folder cannot be made under a plain file, which makes the save fail.
  std::ofstream(foundation::Sandbox::documentsDirectory() / "test") << "in the way";
  screen->rightBtnClick();
  settle();
  EXPECT_TRUE(toast(SendViewController::kSaveFailedText));
  EXPECT_EQ(visible(), screen);
  EXPECT_EQ(rows(), 0u);
}

TEST_F(SendViewControllerTest, TheTextStopsAtOneHundredTwentyUnits) {
  auto text = screen->sendContentTextView();
  text->setText(std::string(118, 'a'));
  // Position 118 with length 0 is an insertion at the end. Only two of the five letters fit in
  // 120, so the screen puts in "bc" itself and returns false to keep the text view from applying
  // the whole change.
  EXPECT_FALSE(screen->shouldChangeTextInRange(*text, {118, 0}, "bcdef"));
  EXPECT_EQ(text->text(), std::string(118, 'a') + "bc");
  EXPECT_EQ(screen->characterLengthLB()->text(), "120/120");
}

TEST_F(SendViewControllerTest, ATapOnTheTextTakesTheTypingAndATapElsewherePutsTheKeyboardAway) {
  ASSERT_TRUE(shows("说点什么吧"));
  ASSERT_TRUE(ui::testing::tap(find("publish.text")));
  ASSERT_TRUE(screen->sendContentTextView()->isFirstResponder());
  ASSERT_TRUE(ui::testing::typeText("第一幅作品"));
  EXPECT_TRUE(shows("第一幅作品"));
  EXPECT_FALSE(shows("说点什么吧"));
  // Five characters count as five, although they take fifteen bytes in UTF-8.
  EXPECT_TRUE(shows("5/120"));
  // A second tap on the text keeps the keyboard.
  ASSERT_TRUE(ui::testing::tap(find("publish.text")));
  EXPECT_TRUE(screen->sendContentTextView()->isFirstResponder());

  // The label with the number of pictures serves as a place outside the text box.
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(_window, "共3张")));
  EXPECT_FALSE(screen->sendContentTextView()->isFirstResponder());
  EXPECT_TRUE(shows("第一幅作品"));
}

TEST_F(SendViewControllerTest, EveryPageOfTheViewerCanBeTappedByItsOwnId) {
  ASSERT_TRUE(ui::testing::tap(find("publish.picture")));
  ASSERT_TRUE(find("publish.viewer"));
  EXPECT_TRUE(shows("1/3"));
  // The viewer shows page 1 of 3, yet the views of the other pages must already exist under their
  // own ids.
  for (int page = 0; page < 3; ++page) EXPECT_TRUE(find("photosView.photo." + std::to_string(page))) << page;
  ASSERT_TRUE(ui::testing::tap(find("photosView.photo.0")));
  EXPECT_FALSE(find("publish.viewer"));
}

TEST_F(SendViewControllerTest, AlbumSavingReportsWhatHappened) {
  sdk::PhotoLibrary::shared().setAuthorizationStatus(sdk::PhotoAuthorizationStatus::denied);
  screen->saveToLoctionBtnClick();
  // Lets pending work run, so that the failure alert is up before it is read.
  drain();
  const auto alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "保存到相册失败");
}

}  // namespace
