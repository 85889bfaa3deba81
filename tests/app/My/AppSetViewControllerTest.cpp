// The settings list: switches and qualities go to the settings store, the
// caches empty without touching an open database, and logout returns to the
// My page logged out.
#include <gtest/gtest.h>

#include <fstream>

#include "app/Home/PosterViewController.h"
#include "app/My/AboutUsViewController.h"
#include "app/My/ConnectUsTableViewcController.h"
#include "app/My/Setting/AppCacheCleaner.h"
#include "app/My/Setting/AppSetViewController.h"
#include "app/My/UserSet/HeadCutViewController.h"
#include "platform/foundation/Database.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/My/MyPagesTestSupport.h"

namespace {

namespace fs = std::filesystem;
using mytest::MyPagesFixture;

class AppSetViewControllerTest : public MyPagesFixture {
 protected:
  std::shared_ptr<AppSetViewController> openSettings() {
    auto settings = AppSetViewController::create();
    push(settings);
    return settings;
  }
  // Reads the stored value, not what the screen shows. option(1, 3) belongs to the row tapped as
  // appset.1.3.
  std::string option(std::size_t section, std::size_t row) const {
    return foundation::stringValue(APPSetManager::sharedAPPSetManager().appSetArray()[section][row], "options");
  }
};

TEST_F(AppSetViewControllerTest, AQualityChoiceIsStoredAndShown) {
  openSettings();
  tapId("appset.1.3");
  settle();
  ASSERT_TRUE(ui::testing::isAlertVisible());
  // The store keeps a code and the row shows a name: choosing 流畅 stores "2" while the list reads
  // 流畅.
  ASSERT_TRUE(ui::testing::pressAlertButton("流畅"));
  settle();
  EXPECT_EQ(option(1, 3), "2");
  EXPECT_TRUE(shows("流畅"));

  // "取消" leaves the value as it was.
  const std::string wifi = option(1, 2);
  tapId("appset.1.2");
  settle();
  ASSERT_TRUE(ui::testing::pressAlertButton("取消"));
  settle();
  EXPECT_EQ(option(1, 2), wifi);
}

TEST_F(AppSetViewControllerTest, ASwitchTurnedOffStoresZeroAtItsPlace) {
  openSettings();
  auto toggle = std::dynamic_pointer_cast<ui::Switch>(find("appset.0.1.switch"));
  ASSERT_NE(toggle, nullptr);
  // The expected value is worked out from the state before the tap, so the check holds whichever
  // way the switch starts: on gives "0", off gives "1".
  const bool wasOn = toggle->isOn();
  ASSERT_TRUE(ui::testing::tap(toggle));
  EXPECT_EQ(option(0, 1), wasOn ? "0" : "1");
  // The neighbouring option has to keep its "1", which shows that the write went to row 1 alone.
  EXPECT_EQ(option(0, 0), "1");
}

TEST_F(AppSetViewControllerTest, TheRightsRowOpensTheStatementUnderItsTitle) {
  openSettings();
  tapId("appset.2.0");
  settle();
  auto page = std::dynamic_pointer_cast<PosterViewController>(visible());
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->webView(), nullptr);
  EXPECT_EQ(page->webView()->url(), _server->rootURL() + "work_agreement.html");
  EXPECT_TRUE(shows(AppSetViewController::kRightsStatementTitle));
  EXPECT_EQ(find("naviLogo"), nullptr) << "a titled page shows no logo";
  // Each finding becomes a failure of its own, so one run reports them together instead of
  // stopping at the first.
  for (const auto& finding : ui::testing::checkScreen()) ADD_FAILURE() << ui::testing::describe(finding);
}

TEST_F(AppSetViewControllerTest, ClearingTheCachesKeepsAnOpenDatabaseAndShowsTheSizeWhenDone) {
  const fs::path caches = foundation::Sandbox::cachesDirectory();
  fs::create_directories(caches / "pictures");
  // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
  // before the clearing starts.
  std::ofstream(caches / "pictures" / "splash.jpg") << "picture";
  std::ofstream(caches / "loose.tmp") << "bytes";
  // The database lies in a folder inside the caches and stays open during the clearing, so the
  // cleaner meets it among files that have to go.
  foundation::Database database(caches / "analytics" / "events.db");
  ASSERT_TRUE(database.open());
  ASSERT_TRUE(database.executeUpdate("create table events (name text)"));
  ASSERT_TRUE(database.executeUpdate("insert into events values (?)", {foundation::Value("opened")}));
  const fs::path novels = foundation::Sandbox::temporaryDirectory() / "NVNovel";
  fs::create_directories(novels);
  std::ofstream(novels / "chapter.zip") << "zip";

  openSettings();
  // The row is searched for a label whose text contains an M, which picks out the size by its
  // unit. The search has to run before the text is replaced below.
  auto label = std::dynamic_pointer_cast<ui::Label>(
      ui::testing::findView(find("appset.2.2"), [](const ui::View& view) {
        auto text = dynamic_cast<const ui::Label*>(&view);
        return text && text->text().find('M') != std::string::npos;
      }));
  ASSERT_NE(label, nullptr);
  // The marker makes the end of the clearing visible: the wait ends when a new text replaces it.
  // Waiting for a changed size could miss a clearing that ends on the same text.
  label->setText("busy");
  tapId("appset.2.2");
  ASSERT_TRUE(waitFor([&] { return label->text() != "busy"; }));
  // The expected size is measured after the clearing and need not be zero, since the open database
  // still takes up room.
  EXPECT_EQ(label->text(), AppCacheCleaner::sizeText(AppCacheCleaner::cacheBytes()));
  EXPECT_FALSE(fs::exists(caches / "loose.tmp"));
  EXPECT_FALSE(fs::exists(caches / "pictures"));
  EXPECT_FALSE(fs::exists(novels / "chapter.zip"));
  // The novel folder is emptied but stays in place, while the pictures folder inside the caches
  // goes with its contents.
  EXPECT_TRUE(fs::exists(novels));
  // The path is checked as well as the queries, because on Unix-like systems an open handle can go
  // on working after its file has been deleted.
  EXPECT_TRUE(fs::exists(caches / "analytics" / "events.db"));
  // The database still works on its file.
  EXPECT_TRUE(database.executeUpdate("insert into events values (?)", {foundation::Value("again")}));
  // Two rows are the one written before the clearing and the one written after it, so the old
  // contents survived. A new, empty file would not even have the table.
  auto rows = database.executeQuery("select count(*) as n from events");
  ASSERT_NE(rows, nullptr);
  ASSERT_TRUE(rows->next());
  EXPECT_EQ(rows->intForColumn("n"), 2);

  // Once closed, the file goes with the next clearing.
  database.close();
  AppCacheCleaner::emptyFolder(caches);
  EXPECT_FALSE(fs::exists(caches / "analytics"));
}

TEST_F(AppSetViewControllerTest, LoggedOutThereIsNoLogoutButton) {
  openSettings();
  // The fixture has logged nobody in here, and the button must be absent from the view tree, not
  // just hidden.
  EXPECT_EQ(find("appset.logout"), nullptr);
  keepPicture("my-settings.png");
}

TEST_F(AppSetViewControllerTest, LogoutReturnsToTheMyPageLoggedOut) {
  logIn("101");
  // The test builds its own stack with the My page at the bottom, so that logout has that page to
  // return to and the test can compare it by identity.
  auto mine = MineViewController::create();
  auto navigation = ui::NavigationController::create(mine);
  auto window = ui::testing::makeWindow(navigation);
  drain();
  ASSERT_TRUE(mine->isLogin());
  auto settings = AppSetViewController::create();
  navigation->pushViewController(settings, false);
  settle();
  // Brings the button into view, since it may lie below the visible part of the list when the tap
  // is sent.
  settings->scrollToLogout();
  auto logout = ui::testing::findByAccessibilityId(window, "appset.logout");
  ASSERT_NE(logout, nullptr);
  ASSERT_TRUE(ui::testing::tap(logout));
  settle();
  // "0" is the user id while nobody is logged in. The local state is checked before the wait for
  // the logout request below, so it does not rest on that wait.
  EXPECT_EQ(UserManager::userid(), "0");
  EXPECT_EQ(navigation->topViewController(), mine);
  EXPECT_FALSE(mine->isLogin());
  EXPECT_TRUE(ui::testing::showsText(window, MineViewController::kLoggedOutName));
  ASSERT_TRUE(waitForEveryReply([&] { return !_server->calls("login_out.php").empty(); }));
}

using AboutPagesTest = MyPagesFixture;

TEST_F(AboutPagesTest, TheContactPageOpensOnlyTheSiteAndTheMicroBlogUnderTheirTitles) {
  auto contact = ConnectUsTableViewcController::create();
  push(contact);
  drain();
  EXPECT_TRUE(shows("关于我们"));
  const struct {
    long row;
    std::string title;  // empty: the row opens nothing
    std::string url;
  } rows[] = {{2, "", ""},
              {3, "", ""},
              {4, "", ""},
              {0, "作者投稿", ConnectUsTableViewcController::kAuthorSite},
              {1, "Brimel微博主页", ConnectUsTableViewcController::kWeiboPage}};
  // The rows that open nothing come first, while the contact page is still on top and has not been
  // covered by another page.
  for (const auto& row : rows) {
    tapId("connect.row." + std::to_string(row.row));
    settle();
    if (row.title.empty()) {
      EXPECT_EQ(visible(), contact) << row.row;
      // Nothing was pushed for this row, so the pop at the end of the loop has to be skipped.
      continue;
    }
    auto page = std::dynamic_pointer_cast<PosterViewController>(visible());
    ASSERT_NE(page, nullptr) << row.row;
    EXPECT_EQ(page->url(), row.url);
    EXPECT_TRUE(shows(row.title)) << row.title;
    EXPECT_EQ(find("naviLogo"), nullptr) << "a titled page shows no logo";
    // The contact page has to be on top again before the next row can be tapped. The pop is not
    // animated.
    _navigation->popViewController(false);
    settle();
  }
}

TEST_F(AboutPagesTest, TheContactPageShowsTheAppsMarkAtItsDrawnSize) {
  push(ConnectUsTableViewcController::create());
  drain();
  auto logo = std::dynamic_pointer_cast<ui::ImageView>(find("connect.logo"));
  ASSERT_TRUE(logo);
  EXPECT_TRUE(testsupport::seesPicture(logo));
  ASSERT_TRUE(logo->image());
  // Equal sizes mean the picture is shown without scaling.
  EXPECT_EQ(logo->image()->size(), logo->bounds().size) << "drawn for the room it shows in";
  const auto picture = _sandbox.path("contact-page.png");
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, picture));
  ui::testing::keepScreenshot(picture, "contact-page.png");
  EXPECT_TRUE(testsupport::screenLooksRight());
}

TEST_F(AboutPagesTest, TheOlderAboutPageShowsTheAppAndItsContacts) {
  auto about = AboutUsViewController::create();
  push(about);
  drain();
  const auto& device = foundation::Device::current();
  EXPECT_TRUE(shows(device.displayName() + "iOS版 " + device.bundleShortVersion()));
  // The expected pairs come from the contact page's own list, so the two pages have to agree on
  // labels and values.
  for (const auto& [label, value] : ConnectUsTableViewcController::contacts()) {
    EXPECT_TRUE(shows(label)) << label;
    EXPECT_TRUE(shows(value)) << value;
  }
  // The row is checked for being closed to touches instead of being tapped.
  EXPECT_FALSE(find("about.contact.3")->isUserInteractionEnabled()) << "the mail address opens nothing";
  tapId("about.contact.0");
  settle();
  EXPECT_NE(visible(), about);
  EXPECT_TRUE(shows("作者投稿"));
  EXPECT_EQ(find("naviLogo"), nullptr);
}

TEST_F(AboutPagesTest, TheCuttingScreenShowsItsPictureOverItsView) {
  auto cut = HeadCutViewController::create();
  auto picture = graphics::Image::named("icon_mine_avatar");
  // The picture is handed over before the push, and the screen has to show it once it is up.
  cut->setPicImage(picture);
  push(cut);
  auto shown = std::dynamic_pointer_cast<ui::ImageView>(find("headCut.picture"));
  ASSERT_NE(shown, nullptr);
  // Compares the image object itself, so a copy or a redrawn picture would not pass.
  EXPECT_EQ(shown->image(), picture);
  EXPECT_EQ(shown->frame().width(), cut->view()->frame().width());
}

}  // namespace
