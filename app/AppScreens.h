// The screens other areas of the app provide to the shell: the roots of the
// five tabs and the pages that routes open. Each area registers its maker
// when it is built; until then a tab shows a placeholder with its title and
// a line saying what it will hold (the My tab's offers login), and a route to
// a missing page opens nothing but a toast saying the page is coming. The
// in-app web page is the shell's own. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/AppRoute.h"
#include "platform/ui/Forward.h"

class AppScreens {
 public:
  using Screen = std::shared_ptr<ui::ViewController>;
  using TabRootMaker = std::function<Screen()>;
  using BookScreenMaker = std::function<Screen(const std::string& id)>;
  using ReaderMaker = std::function<Screen(const std::string& bookID, const std::string& chapterID)>;

  enum Tab : std::size_t { comicTab = 0, novelTab = 1, bookcaseTab = 2, circleTab = 3, myTab = 4, tabCount = 5 };

  static AppScreens& shared();
  // Back to the makers of the built areas (tests).
  static void resetForTesting();

  // The tab's title: "漫画", "小说", "书架", "圈子", "我的".
  static std::string tabTitle(std::size_t tab);

  std::array<TabRootMaker, tabCount> tabRoots;
  BookScreenMaker comicDetail;          // BookDetailViewController
  BookScreenMaker verticalComicDetail;  // TMBookDetailViewController
  BookScreenMaker novelDetail;          // NVDetailViewController
  BookScreenMaker postDetail;
  ReaderMaker bookReading;              // KPBookReadingViewController

  // What the placeholder of a tab says it will hold.
  static std::string placeholderMessage(std::size_t tab);
  // The toast for a route whose page is not available yet ("" for a route
  // to nowhere), and showing it on the key window.
  static std::string screenNotAvailableText(const AppRoute& route);
  static void showScreenNotAvailable(const AppRoute& route);

  // The root of a tab: the registered one, or a placeholder titled with the
  // tab's title.
  Screen makeTabRoot(std::size_t tab) const;
  // The screen a route opens, or nullptr when its page is not available.
  Screen makeScreen(const AppRoute& route) const;
};
