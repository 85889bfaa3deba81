/*
 * Holds the single table of screen makers and answers requests from it. install() remembers a
 * registration function and runs it over an empty table; after that, makeTabRoot() and
 * makeScreen() look up the maker for a tab or route and call it. A tab without a screen gets a
 * placeholder, while a route without one gives null and leaves the toast to a separate call. The
 * table is shared, mutable and unlocked, so registration has to come before the first lookup.
 */
#include "app/Routes/AppScreens.h"

#include "app/BaseScreens/PlaceholderViewController.h"
#include "app/General/Categorys/HudHelpers.h"

namespace {

constexpr double kNotAvailableToastSeconds = 1.5;

// The registration function is kept beside the makers so that a reset can fill the table again
// after they have been replaced.
struct RouteTable {
  AppScreens screens;
  AppScreens::Registration registration = nullptr;
};

// A local static is constructed on first use, so the table is ready even if it is first reached
// during static initialization.
RouteTable& table() {
  static RouteTable routes;
  return routes;
}

}  // namespace

AppScreens& AppScreens::shared() { return table().screens; }

void AppScreens::install(Registration registration) {
  // Installing the same function again leaves the table alone, including makers that were replaced
  // one by one since. A different function discards them all.
  if (table().registration == registration) return;
  // Has to be stored before the reset, which runs whichever function is in the table.
  table().registration = registration;
  resetForTesting();
}

void AppScreens::resetForTesting() {
  RouteTable& routes = table();
  // Starting from an empty table means that a maker the registration does not set ends up empty
  // instead of keeping its old value. The assignment is made in place, so references from shared()
  // stay valid, but makers added outside the registration are lost.
  routes.screens = AppScreens();
  // Before the first install there is no function to run, and a reset just leaves the table empty.
  if (routes.registration) routes.registration(routes.screens);
}

std::string AppScreens::tabTitle(std::size_t tab) {
  // The order must follow the Tab enum, as the index is the tab number: 2 is bookcaseTab and gives
  // "书架". The same goes for the messages below. An index of tabCount or more gives an empty
  // string.
  static const std::array<const char*, tabCount> kTitles{"漫画", "小说", "书架", "圈子", "我的"};
  return tab < tabCount ? kTitles[tab] : "";
}

std::string AppScreens::placeholderMessage(std::size_t tab) {
  static const std::array<const char*, tabCount> kMessages{
      "漫画首页正在建设中：推荐、专题和最近更新将显示在这里。",
      "小说频道正在建设中：排行、分类、推荐和每日更新将显示在这里。",
      "书架正在建设中：收藏的漫画和小说、更新提醒和阅读历史将显示在这里。",
      "圈子正在建设中：热门帖子、加入的圈子和圈子消息将显示在这里。",
      "我的页面正在建设中：个人资料、每日签到、钱包和设置将显示在这里。",
  };
  return tab < tabCount ? kMessages[tab] : "";
}

// A web page has no text here, just like a route to nowhere, so showScreenNotAvailable() stays
// silent for both. Both kinds of comic detail share one text.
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
  // Reached only by a value outside the enum. The switch has no default, which lets compilers warn
  // when a new destination is not handled.
  return "";
}

void AppScreens::showScreenNotAvailable(const AppRoute& route) {
  const std::string text = screenNotAvailableText(route);
  if (!text.empty()) HudHelpers::show(text, kNotAvailableToastSeconds);
}

AppScreens::Screen AppScreens::makeTabRoot(std::size_t tab) const {
  // The maker is called without testing it first, which relies on an empty RouteMaker returning a
  // null screen. A registered maker that returns null leads to the placeholder too. A tab out of
  // range skips the array and gets a placeholder with an empty title and message.
  Screen root = tab < tabCount ? tabRoots[tab]() : nullptr;
  if (!root) root = PlaceholderViewController::create(tabTitle(tab), placeholderMessage(tab));
  return root;
}

// Each destination passes on just the fields it uses: the id for detail pages, the id and chapter
// for the reader, the address for a web page. As in makeTabRoot(), an empty maker has to yield
// null. Nothing is shown to the user here, so a caller that gets null for a real destination must
// call showScreenNotAvailable() itself.
AppScreens::Screen AppScreens::makeScreen(const AppRoute& route) const {
  switch (route.destination) {
    case AppRoute::Destination::none:
      return nullptr;
    case AppRoute::Destination::comicDetail:
      return comicDetail(route.id);
    case AppRoute::Destination::verticalComicDetail:
      return verticalComicDetail(route.id);
    case AppRoute::Destination::novelDetail:
      return novelDetail(route.id);
    case AppRoute::Destination::postDetail:
      return postDetail(route.id);
    case AppRoute::Destination::comicReader:
      // Readers opened by a route go through bookReading, which takes two plain ids. The
      // comicReader maker is a separate one that needs a ComicReaderOpening, so registering only
      // that one does not make this route work.
      return bookReading(route.id, route.chapterID);
    case AppRoute::Destination::webPage:
      return webPage(route.url);
  }
  return nullptr;
}

// Makers are only tested here, not called, so listing them opens no screen and has no side
// effects. The flag is true when a maker is registered.
std::vector<std::pair<std::string, bool>> AppScreens::makers() const {
  // The list is kept by hand: a maker added to the class does not appear until it gets a row here,
  // and a renamed one needs its text changed as well.
  std::vector<std::pair<std::string, bool>> all{
      {"comicDetail", static_cast<bool>(comicDetail)},
      {"verticalComicDetail", static_cast<bool>(verticalComicDetail)},
      {"novelDetail", static_cast<bool>(novelDetail)},
      {"postDetail", static_cast<bool>(postDetail)},
      {"comicDetailPage", static_cast<bool>(comicDetailPage)},
      {"novelDetailPage", static_cast<bool>(novelDetailPage)},
      {"isNovelDetail", static_cast<bool>(isNovelDetail)},
      {"isComicHome", static_cast<bool>(isComicHome)},
      {"scrollToRecommendations", static_cast<bool>(scrollToRecommendations)},
      {"webPage", static_cast<bool>(webPage)},
      {"bookReading", static_cast<bool>(bookReading)},
      {"comicReader", static_cast<bool>(comicReader)},
      {"openVerticalChapter", static_cast<bool>(openVerticalChapter)},
      {"novelReader", static_cast<bool>(novelReader)},
      {"openNovelReader", static_cast<bool>(openNovelReader)},
      {"comicComments", static_cast<bool>(comicComments)},
      {"authorComments", static_cast<bool>(authorComments)},
      {"commentReplies", static_cast<bool>(commentReplies)},
      {"authorCommentThread", static_cast<bool>(authorCommentThread)},
      {"verticalComments", static_cast<bool>(verticalComments)},
      {"verticalCommentThread", static_cast<bool>(verticalCommentThread)},
      {"chapterComments", static_cast<bool>(chapterComments)},
      {"commentPanel", static_cast<bool>(commentPanel)},
      {"novelComments", static_cast<bool>(novelComments)},
      {"novelAuthorComments", static_cast<bool>(novelAuthorComments)},
      {"novelAuthorReply", static_cast<bool>(novelAuthorReply)},
      {"novelCommentReplies", static_cast<bool>(novelCommentReplies)},
      {"messageCenter", static_cast<bool>(messageCenter)},
      {"messageCommentThread", static_cast<bool>(messageCommentThread)},
      {"praisedComment", static_cast<bool>(praisedComment)},
      {"plazaCommentDetail", static_cast<bool>(plazaCommentDetail)},
      {"login", static_cast<bool>(login)},
      {"personalHomePage", static_cast<bool>(personalHomePage)},
      {"bindPhone", static_cast<bool>(bindPhone)},
      {"myWorks", static_cast<bool>(myWorks)},
      {"recharge", static_cast<bool>(recharge)},
      {"coinBills", static_cast<bool>(coinBills)},
      {"pointBills", static_cast<bool>(pointBills)},
      {"taskList", static_cast<bool>(taskList)},
      {"autoUnlock", static_cast<bool>(autoUnlock)},
      {"downloadBookcase", static_cast<bool>(downloadBookcase)},
      {"downloadManagerPage", static_cast<bool>(downloadManagerPage)},
      {"downloadProgress", static_cast<bool>(downloadProgress)},
      {"comicDownloadPicker", static_cast<bool>(comicDownloadPicker)},
      {"verticalDownloadPicker", static_cast<bool>(verticalDownloadPicker)},
      {"novelDownloads", static_cast<bool>(novelDownloads)},
      {"comicShelfPicks", static_cast<bool>(comicShelfPicks)},
      {"novelShelfPicks", static_cast<bool>(novelShelfPicks)},
      {"classPage", static_cast<bool>(classPage)},
      {"comicClassGrid", static_cast<bool>(comicClassGrid)},
      {"comicRankHome", static_cast<bool>(comicRankHome)},
      {"search", static_cast<bool>(search)},
      {"novelRank", static_cast<bool>(novelRank)},
      {"coinRank", static_cast<bool>(coinRank)},
      {"authorWorks", static_cast<bool>(authorWorks)},
      {"authorComics", static_cast<bool>(authorComics)},
      {"authorNovels", static_cast<bool>(authorNovels)},
      {"fansContribution", static_cast<bool>(fansContribution)},
      {"rewardList", static_cast<bool>(rewardList)},
      {"novelRecommend", static_cast<bool>(novelRecommend)},
      {"picture", static_cast<bool>(picture)},
      {"workDetail", static_cast<bool>(workDetail)},
      {"pictureViewer", static_cast<bool>(pictureViewer)},
      {"plazaHome", static_cast<bool>(plazaHome)},
      {"permitPushDue", static_cast<bool>(permitPushDue)},
      {"showPermitPush", static_cast<bool>(showPermitPush)},
      {"remindCollectionDue", static_cast<bool>(remindCollectionDue)},
      {"showRemindCollection", static_cast<bool>(showRemindCollection)},
      {"showDeleteQuestion", static_cast<bool>(showDeleteQuestion)},
      {"showGrade", static_cast<bool>(showGrade)},
      {"askForPraiseAfterComment", static_cast<bool>(askForPraiseAfterComment)},
      {"unlockForDownload", static_cast<bool>(unlockForDownload)},
      {"sendFailures", static_cast<bool>(sendFailures)},
      {"photoPost", static_cast<bool>(photoPost)},
      {"circles", static_cast<bool>(circles)},
      {"publishWork", static_cast<bool>(publishWork)},
      {"imageEditor", static_cast<bool>(imageEditor)},
      {"materialDetail", static_cast<bool>(materialDetail)},
      {"materialSearch", static_cast<bool>(materialSearch)},
  };
  // Tab roots have no member name of their own, so they are listed by title after the others: tab
  // 1 appears as "tabRoots[小说]".
  for (std::size_t tab = 0; tab < tabCount; ++tab) {
    all.emplace_back("tabRoots[" + tabTitle(tab) + "]", static_cast<bool>(tabRoots[tab]));
  }
  return all;
}
