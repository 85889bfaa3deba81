// The route table as the shell fills it: every screen one area asks for is
// registered, each maker makes its area's screen with what it was handed,
// and an area that asks for a screen gets whatever the table makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "app/BOOK/BookDetail/BookDetailViewController.h"
#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewController.h"
#include "app/BOOK/KPBookReadingViewController.h"
#include "app/BOOK/VertComicReadingViewController/VertComicReadingViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/Home/PosterViewController.h"
#include "app/ImageEditor/Controller/FanMaterialDetailViewController.h"
#include "app/My/KPLoginViewController.h"
#include "app/My/PersonalHomePageController.h"
#include "app/Ranking/Class/KPClassViewController.h"
#include "app/Rewards/KPAwardListViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/BookLists/NVDetailOpening.h"
#include "app/Shell/AppScreenRegistry.h"
#include "app/nvDetail/Controller/NVDetailViewController.h"
#include "testing/NavigationWindowFixture.h"

namespace {

// Screens made here may start timers or observe notifications: each test
// runs on its own main loop and notification centre, dropped after it.
class AppScreenRegistryTest : public MainLoopFixture {};

using foundation::Value;
using Screen = AppScreens::Screen;

// The pages that are not in the app yet: asking for them shows the
// "coming soon" toast instead.
const std::set<std::string> kNotBuiltYet{};

// The table is checked empty before it is filled, so a maker that came set from somewhere else
// cannot pass for one the registry put there.
TEST_F(AppScreenRegistryTest, TheShellRegistersAMakerForEveryScreenAnAreaAsksFor) {
  AppScreens screens;
  for (const auto& [name, registered] : screens.makers()) EXPECT_FALSE(registered) << name;

  AppScreenRegistry::registerScreens(screens);
  for (const auto& [name, registered] : screens.makers()) {
    // Works both ways: a screen outside kNotBuiltYet must have a maker, and one listed there must
    // have none. With the set empty, count is 0 for each name, so each must be registered. Giving
    // a listed screen its maker means taking its name out of the set in the same change.
    EXPECT_EQ(registered, kNotBuiltYet.count(name) == 0) << name;
  }
}

// One row of the route table test. The name also becomes part of the test's name, so it must stay
// unique once its spaces are turned into underscores.
struct RegistryRouteCase {
  const char* name;
  AppRoute route;
  std::function<bool(const Screen&)> opensItsPage;
};
// Found by gtest through argument-dependent lookup, so it has to stay in the struct's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const RegistryRouteCase& c, std::ostream* os) { *os << c.name; }

// Wraps a check on one page type as a check on any Screen, so that rows for different pages fit
// one struct. Page has to be named at the call, since it cannot be deduced from a lambda.
template <typename Page>
std::function<bool(const Screen&)> isPage(std::function<bool(const Page&)> check) {
  // The check is captured by value because the returned function is kept in the test parameters,
  // long after this call has ended.
  return [check](const Screen& screen) {
    // The cast gives null for a page of another type, and the && then stops before the
    // dereference, so a wrong page counts as a failed check and not a crash.
    auto page = std::dynamic_pointer_cast<Page>(screen);
    return page && check(*page);
  };
}

class AppScreenRoutes : public MainLoopFixture, public ::testing::WithParamInterface<RegistryRouteCase> {
 protected:
  // The members are built before this body runs, so the makers go into a table of this test's own
  // and the shared one is left alone.
  AppScreenRoutes() { AppScreenRegistry::registerScreens(_screens); }
  AppScreens _screens;
};

TEST_P(AppScreenRoutes, EveryRouteOpensItsAreasPage) {
  const Screen screen = _screens.makeScreen(GetParam().route);
  // Tells a route that made nothing apart from one that made the wrong page; the check below would
  // only say false for both.
  ASSERT_NE(screen, nullptr) << GetParam().name;
  EXPECT_TRUE(GetParam().opensItsPage(screen)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Routes, AppScreenRoutes,
    ::testing::Values(
        RegistryRouteCase{"paged comic", AppRoute::forViewType(Value("0"), Value("12")),
                  isPage<BookDetailViewController>([](const auto& page) { return page.bookId() == "12"; })},
        RegistryRouteCase{"vertical comic", AppRoute::forViewType(Value("1"), Value("13")),
                  isPage<TMBookDetailViewController>([](const auto& page) { return page.bookId() == "13"; })},
        RegistryRouteCase{"novel", AppRoute::forViewType(Value("2"), Value("14")),
                  isPage<NVDetailViewController>([](const auto& page) { return page.bookid() == "14"; })},
        RegistryRouteCase{"web page", AppRoute::webPage("https://x.example/a"),
                  isPage<PosterViewController>([](const auto& page) { return page.url() == "https://x.example/a"; })},
        RegistryRouteCase{"reader", AppRoute{AppRoute::Destination::comicReader, "15", "340", ""},
                  isPage<KPBookReadingViewController>([](const auto& page) {
                    // The two ids differ, so a maker that swapped book and chapter would give
                    // "340" and "15" and fail here.
                    return page.bookID() == "15" && page.currentChapterID() == "340";
                  })}),
    [](const auto& info) {
      // gtest takes only letters, digits and underscores in these names: "paged comic" becomes
      // "paged_comic".
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// Calls the makers directly, without a route. Each cast is asserted before the page is read, since
// the lines after it dereference the pointer, and each call has its own ids, so a value from
// another call would show.
TEST_F(AppScreenRegistryTest, EachMakerMakesItsAreasScreenWithWhatItWasHanded) {
  AppScreens screens;
  AppScreenRegistry::registerScreens(screens);

  EXPECT_NE(std::dynamic_pointer_cast<KPLoginViewController>(screens.login()), nullptr);
  auto home = std::dynamic_pointer_cast<PersonalHomePageController>(screens.personalHomePage("42"));
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->personalID(), "42");

  // The leading flag picks the reader: true gives the vertical one here, false gives the paged one
  // below, both from the same maker.
  auto vertical = std::dynamic_pointer_cast<VertComicReadingViewController>(
      screens.comicReader({true, "21", "7", "条漫", "https://x.example/c.jpg"}));
  ASSERT_NE(vertical, nullptr);
  EXPECT_EQ(vertical->bookID(), "21");
  EXPECT_EQ(vertical->currentChapterID(), "7");
  EXPECT_EQ(vertical->bookTitle(), "条漫");
  auto paged = std::dynamic_pointer_cast<KPBookReadingViewController>(screens.comicReader({false, "22", "8", "", ""}));
  ASSERT_NE(paged, nullptr);
  EXPECT_EQ(paged->bookID(), "22");

  auto vertDetail = std::dynamic_pointer_cast<TMBookDetailViewController>(
      screens.comicDetailPage({true, "23", Value{{"title", "书名"}}}));
  ASSERT_NE(vertDetail, nullptr);
  EXPECT_EQ(vertDetail->bookId(), "23");
  EXPECT_EQ(foundation::stringValue(vertDetail->basicInfoDic(), "title"), "书名");

  auto novel = std::dynamic_pointer_cast<NVDetailViewController>(screens.novelDetailPage("24", Value::object()));
  ASSERT_NE(novel, nullptr);
  EXPECT_EQ(novel->bookid(), "24");
  // Asked of two detail pages from the same table, so an answer that was always true or always
  // false would fail one of the two lines.
  EXPECT_TRUE(screens.isNovelDetail(novel));
  EXPECT_FALSE(screens.isNovelDetail(vertDetail));

  auto tag = std::dynamic_pointer_cast<KPClassViewController>(screens.classPage({"热血", "9", true}));
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->tagID(), "9");
  EXPECT_TRUE(tag->isNotFromClassfication());

  auto rewards = std::dynamic_pointer_cast<KPAwardListViewController>(screens.rewardList("25", "1"));
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ(rewards->bookid(), "25");
  EXPECT_EQ(rewards->book_type(), "1");

  AppScreens::MaterialDetailOpening material{"26", "素材", "https://x.example/t.jpg", "1", nullptr};
  auto picker = std::dynamic_pointer_cast<FanMaterialDetailViewController>(screens.materialDetail(material));
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->bookid(), "26");
  EXPECT_EQ(picker->cTitle(), "素材");
  EXPECT_EQ(picker->thumb(), "https://x.example/t.jpg");
  EXPECT_EQ(picker->maxCount(), 1u);
}

// Nothing is registered here, so this fixes what callers get from an unset maker: a null screen,
// false for the yes-or-no calls, and a result whose screen is null for the shelf picks.
TEST_F(AppScreenRegistryTest, AnEmptyMakerOpensNothing) {
  AppScreens screens;
  EXPECT_EQ(screens.login(), nullptr);
  EXPECT_FALSE(screens.permitPushDue());
  EXPECT_FALSE(screens.openNovelReader(nullptr, {}));
  EXPECT_EQ(screens.comicShelfPicks().screen, nullptr);
  // The placeholder stands in for a tab without a root.
  EXPECT_NE(screens.makeTabRoot(AppScreens::circleTab), nullptr);
}

// A screen that only says what it is.
std::shared_ptr<FatherViewController> markerScreen(const std::string& title) { return FatherViewController::create(title); }

// These tests replace makers in the shared table, which outlives a single test. The reset handed
// to the base clears such replacements and the user state, so no test depends on which one ran
// before it.
class AppScreensFromAnArea : public NavigationWindowFixture {
 protected:
  AppScreensFromAnArea() : NavigationWindowFixture([] {
    AppScreens::resetForTesting();
    UserManager::resetForTesting();
  }) {}
  void SetUp() override { showNavigationWindow("书架"); }
};

TEST_F(AppScreensFromAnArea, AnAreaPushesWhatTheTableMakes) {
  std::string askedFor;
  Value basicInfo;
  auto page = markerScreen("小说详情");
  // The maker holds references to this test's locals, so it must not be called once the test has
  // ended.
  AppScreens::shared().novelDetailPage = [&](const std::string& bookID, const Value& info) -> Screen {
    askedFor = bookID;
    basicInfo = info;
    return page;
  };
  NVDetailOpening::pushDetail("31", Value{{"title", "书"}}, _root);
  // The push has to finish before visible() is read. The comparison is by pointer, so it takes the
  // very screen the maker returned, not just one with the same title.
  settle();
  EXPECT_EQ(visible(), page);
  EXPECT_EQ(askedFor, "31");
  EXPECT_EQ(foundation::stringValue(basicInfo, "title"), "书");
}

TEST_F(AppScreensFromAnArea, TheSharedLoginPromptOpensTheTablesLoginScreen) {
  auto login = markerScreen("登录");
  AppScreens::shared().login = [&]() -> Screen { return login; };
  // False tells the caller not to go on, as no user is logged in after the fixture's reset; the
  // login screen is opened by the same call.
  EXPECT_FALSE(UIViewControllerKP_helper::LoginHook(*_root));
  settle();
  EXPECT_EQ(visible(), login);

  // Put back, the table makes the real login screen again.
  AppScreens::resetForTesting();
  // The marker is a plain FatherViewController, so this cast would give null if the replaced maker
  // were still in the table.
  EXPECT_NE(std::dynamic_pointer_cast<KPLoginViewController>(AppScreens::shared().login()), nullptr);
}

}  // namespace
