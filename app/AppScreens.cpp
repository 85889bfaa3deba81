#include "app/AppScreens.h"

#include "app/BOOK/BookDetail/BookDetailViewController.h"
#include "app/FatherViewController.h"
#include "app/Home/HomeViewController.h"
#include "app/Home/PosterViewController.h"

namespace {

// The makers of the areas built so far.
AppScreens builtScreens() {
  AppScreens screens;
  screens.tabRoots[AppScreens::comicTab] = [] { return HomeViewController::create(); };
  screens.comicDetail = [](const std::string& id) -> AppScreens::Screen {
    auto detail = BookDetailViewController::create();
    detail->setBookId(foundation::Value(id));
    return detail;
  };
  // Vertical comics open on the paged detail page until their own page is built.
  screens.verticalComicDetail = screens.comicDetail;
  return screens;
}

AppScreens& instance() {
  static AppScreens screens = builtScreens();
  return screens;
}

}  // namespace

AppScreens& AppScreens::shared() { return instance(); }

void AppScreens::resetForTesting() { instance() = builtScreens(); }

std::string AppScreens::tabTitle(std::size_t tab) {
  static const std::array<const char*, tabCount> kTitles{"漫画", "小说", "书架", "圈子", "我的"};
  return tab < tabCount ? kTitles[tab] : "";
}

AppScreens::Screen AppScreens::makeTabRoot(std::size_t tab) const {
  Screen root = tab < tabCount && tabRoots[tab] ? tabRoots[tab]() : nullptr;
  if (!root) root = FatherViewController::create(tabTitle(tab));
  return root;
}

AppScreens::Screen AppScreens::makeScreen(const AppRoute& route) const {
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
      return bookReading ? bookReading(route.id, route.chapterID) : nullptr;
    case AppRoute::Destination::webPage: {
      auto page = PosterViewController::create();
      page->setUrl(route.url);
      return page;
    }
  }
  return nullptr;
}
