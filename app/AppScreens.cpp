/*
 * Builds the screens behind the tabs and routes from a table of maker functions, and supplies the
 * fallback texts. The table is filled on first use with the makers known here, and other code can
 * replace a slot through shared(). makeTabRoot falls back to a placeholder when a maker is absent,
 * while makeScreen returns nullptr and leaves it to the caller to show the toast.
 */
#include "app/AppScreens.h"

#include "app/BOOK/BookDetail/BookDetailViewController.h"
#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewController.h"
#include "app/BookCase/KPCollectionViewController.h"
#include "app/FatherViewController.h"
#include "app/General/Categorys/HudHelpers.h"
#include "app/Home/HomeViewController.h"
#include "app/Home/PosterViewController.h"
#include "app/My/MyPlaceholderViewController.h"
#include "app/NovelHome/NVHomeViewController.h"
#include "app/PlaceholderViewController.h"
#include "app/BOOK/KPBookReadingViewController.h"

namespace {

constexpr double kNotAvailableToastSeconds = 1.5;

// The makers of the areas built so far, and the My tab's placeholder, which
// offers login until the My page is built.
AppScreens builtScreens() {
  // The circle tab, novelDetail and postDetail get no maker here. Their slots stay empty until
  // some area fills them, and the lookups below must cope with that.
  AppScreens screens;
  // Push routing opens the paged reader with the book and the chapter only.
  screens.bookReading = [](const std::string& bookID, const std::string& chapterID) -> AppScreens::Screen {
    auto reader = KPBookReadingViewController::create();
    reader->setBookID(bookID);
    reader->setCurrentChapterID(chapterID);
    return reader;
  };

  screens.tabRoots[AppScreens::comicTab] = [] { return HomeViewController::create(); };
  screens.tabRoots[AppScreens::novelTab] = [] { return NVHomeViewController::create(); };
  screens.tabRoots[AppScreens::bookcaseTab] = [] { return KPCollectionViewController::create(); };
  screens.tabRoots[AppScreens::myTab] = [] { return MyPlaceholderViewController::create(); };
  screens.comicDetail = [](const std::string& id) -> AppScreens::Screen {
    auto detail = BookDetailViewController::create();
    detail->setBookId(foundation::Value(id));
    return detail;
  };
  screens.verticalComicDetail = [](const std::string& id) { return TMBookDetailViewController::createWithBookId(id); };
  return screens;
}

AppScreens& instance() {
  static AppScreens screens = builtScreens();
  return screens;
}

}  // namespace

AppScreens& AppScreens::shared() { return instance(); }

// Assigns over the same object, so references obtained earlier from shared() stay valid, but
// makers registered since then are lost.
void AppScreens::resetForTesting() { instance() = builtScreens(); }

std::string AppScreens::tabTitle(std::size_t tab) {
  static const std::array<const char*, tabCount> kTitles{"漫画", "小说", "书架", "圈子", "我的"};
  return tab < tabCount ? kTitles[tab] : "";
}

std::string AppScreens::placeholderMessage(std::size_t tab) {
  static const std::array<const char*, tabCount> kMessages{
      "漫画首页正在建设中：推荐、专题和最近更新将显示在这里。",
      "小说频道正在建设中：排行、分类、推荐和每日更新将显示在这里。",
      "书架正在建设中：收藏的漫画和小说、更新提醒和阅读历史将显示在这里。",
      "圈子正在建设中：热门帖子、加入的圈子和圈子消息将显示在这里。",
      MyPlaceholderViewController::kMessage,
  };
  return tab < tabCount ? kMessages[tab] : "";
}

// Depends on the destination alone, not on whether a maker is registered: a comic detail route
// gives its text even while comicDetail is set. Call it after makeScreen has returned nullptr.
std::string AppScreens::screenNotAvailableText(const AppRoute& route) {
  switch (route.destination) {
    case AppRoute::Destination::none:
    case AppRoute::Destination::webPage:
      return "";
    case AppRoute::Destination::comicDetail:
    case AppRoute::Destination::verticalComicDetail:
      return "漫画详情页即将上线，敬请期待";
    case AppRoute::Destination::novelDetail:
      return "小说详情页即将上线，敬请期待";
    case AppRoute::Destination::postDetail:
      return "帖子详情页即将上线，敬请期待";
    case AppRoute::Destination::comicReader:
      return "漫画阅读即将上线，敬请期待";
  }
  return "";
}

void AppScreens::showScreenNotAvailable(const AppRoute& route) {
  const std::string text = screenNotAvailableText(route);
  if (!text.empty()) HudHelpers::show(text, kNotAvailableToastSeconds);
}

AppScreens::Screen AppScreens::makeTabRoot(std::size_t tab) const {
  // The range check must come before the array access. An empty slot and a maker that returns null
  // both lead to the placeholder: tab 3 without a maker becomes a placeholder titled "圈子", and tab
  // 5 gets one with an empty title and message.
  Screen root = tab < tabCount && tabRoots[tab] ? tabRoots[tab]() : nullptr;
  if (!root) root = PlaceholderViewController::create(tabTitle(tab), placeholderMessage(tab));
  return root;
}

AppScreens::Screen AppScreens::makeScreen(const AppRoute& route) const {
  // Testing the maker first matters, because calling an empty std::function throws
  // std::bad_function_call.
  auto make = [&](const BookScreenMaker& maker) -> Screen { return maker ? maker(route.id) : nullptr; };
  switch (route.destination) {
    case AppRoute::Destination::none:
      return nullptr;
    case AppRoute::Destination::comicDetail:
      return make(comicDetail);
    case AppRoute::Destination::verticalComicDetail:
      return make(verticalComicDetail);
    case AppRoute::Destination::novelDetail:
      return make(novelDetail);
    case AppRoute::Destination::postDetail:
      return make(postDetail);
    case AppRoute::Destination::comicReader:
      // The reader is the one page that needs two ids, so it cannot go through the helper above.
      return bookReading ? bookReading(route.id, route.chapterID) : nullptr;
    case AppRoute::Destination::webPage: {
      // The web page needs no registered maker, so this destination does not yield nullptr for
      // want of one.
      auto page = PosterViewController::create();
      page->setUrl(route.url);
      return page;
    }
  }
  return nullptr;
}
