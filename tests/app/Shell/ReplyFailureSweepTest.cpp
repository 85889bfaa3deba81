// Every screen of the route table (and the tab roots) against broken replies,
// found from the table itself: each screen is opened against the stand-in
// with a user logged in, the requests it makes are taken from the stand-in's
// log, and each of them is broken in turn (a refusal with words, bytes that
// are no reply, no answer at all, data of the wrong types, a list of junk;
// the first one also refused without words). Each time: no HUD stays, the
// way back works, the screen check finds no failure drawn as content (an
// empty list or a blank page), the failure shows with words (the server's
// when it gave some), and once the server answers again the screen's retry
// (a tap on the failure, or a pull-down) brings the content back. A request
// whose failure leaves the content whole (it fills nothing seen) passes.
//
// The opening is checked too, in the light of its own replies: an empty
// list after replies that all came is what the server said. And with all
// but one of its requests refused at once, for each of them: the failures
// that then show together (sections, values) are told apart, no two
// controls sharing an id.
//
// Screens that still fail are listed in ReplyFailureSweepOpen.txt as
// "SCREEN ACTION" ("SCREEN opens" for the opening); any other pair must hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/General/Views/KPCustomHUDView.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/MessageCenter/ViewController/CommentMessageViewController.h"
#include "app/My/Fans/FansListViewController.h"
#include "app/My/Fans/KPMyAttentionViewController.h"
#include "app/Routes/ScreenOpenings.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/Messages/MessageCenter.h"
#include "app/Shared/SendQueue/TableManager.h"
#include "app/XFR/KPHTTPEngine.h"
#include "platform/net/SessionConfiguration.h"
#include "platform/foundation/Text.h"
#include "platform/net/TransfersInFlight.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Scrolling.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Shell/BadReplies.h"
#include "tests/app/Shell/TableScreensFixture.h"

namespace replysweep {

using failedreplies::BadReply;
using failedreplies::kBadReplies;
using foundation::Value;
using Screen = AppScreens::Screen;
using Role = devserver::ServerRole;

class ReplyFailureSweep;

// kBadReplies' refusal with the server's words.
constexpr std::size_t kRefusedWithWords = 4;

// How the sweep opens a screen of the table.
struct SweptScreen {
  std::string maker;
  std::function<Screen(ReplyFailureSweep&)> make;
};

// Makers that make no screen filled by a reply, and why.
const std::map<std::string, std::string>& notSwept() {
  static const std::map<std::string, std::string> makers = {
      {"isNovelDetail", "a question about a screen"},
      {"isComicHome", "a question about a screen"},
      {"scrollToRecommendations", "scrolls a screen swept as the comic tab"},
      {"permitPushDue", "a question"},
      {"remindCollectionDue", "a question"},
      {"showPermitPush", "a prompt with no reply"},
      {"showRemindCollection", "a prompt with no reply"},
      {"showDeleteQuestion", "a prompt with no reply"},
      {"showGrade", "a prompt whose grade is sent on a tap"},
      {"askForPraiseAfterComment", "a prompt with no reply"},
      {"unlockForDownload", "an action on chapters, not a screen"},
      {"comicDetailPage", "the pages of comicDetail and verticalComicDetail"},
      {"novelDetailPage", "the page of novelDetail"},
      {"openVerticalChapter", "opens comicReader"},
      {"openNovelReader", "opens novelReader"},
      {"bookReading", "the page of comicReader"},
      {"webPage", "a web page: no API reply fills it"},
      {"login", "a form: nothing loads"},
      {"bindPhone", "a form: nothing loads"},
      {"downloadBookcase", "the downloads kept on the device"},
      {"downloadManagerPage", "the downloads kept on the device"},
      {"downloadProgress", "the downloads kept on the device"},
      {"comicDownloadPicker", "the chapters it is handed"},
      {"verticalDownloadPicker", "the chapters it is handed"},
      {"authorWorks", "the books it is handed"},
      {"sendFailures", "the works kept on the device"},
      {"publishWork", "the pages it is handed"},
      {"imageEditor", "pictures on the device"},
      {"photoPost", "a composer: nothing loads"},
      {"picture", "one picture it is handed"},
      {"pictureViewer", "the pictures it is handed"},
      {"commentPanel", "a panel inside the reader, swept with comicReader"},
      {"search", "answers what is typed: ReplyFailureScreensTest types"},
  };
  return makers;
}

// Screens a user reaches that no opening of the table makes, and why no
// reply fills them (or where the sweep meets them).
const std::map<std::string, std::string>& screensNotSwept() {
  // Each group: why, then its screens.
  static const std::pair<const char*, const char*> groups[] = {
      {"the platform's or the device's own: no reply fills it",
       "AlertController ImagePicker JKImagePickerController"},
      {"a form, a prompt or a sheet: it sends only what the user asks for",
       "ApplySmallMasterViewController ChangeNameViewController ChangePassWordViewController "
       "CircleCommentSheetViewController CircleManageAlertViewController CirclePostSheetViewController "
       "CloseAutoUnlockTipsViewController DeleteRemindViewController ForgetPassWordViewController "
       "KPBRCommentManager PhotoPostViewControler PlazaAddTagVC PlazaHitViewController "
       "RegistViewController RemindCollectionViewController SendViewController TMGradeViewController "
       "UserBindViewController"},
      {"what the device keeps, what it is handed, or a web page: no API reply fills it",
       "AllChapterListViewController AppSetViewController ComicHistoryViewController "
       "ConnectUsTableViewcController DownLoadListController DownLoadProgressController "
       "DownloadManagerViewController DraftViewController EditorPageViewController "
       "FullScreenViewController KPHistoryViewController KPVertComicDownloadListViewController "
       "NVChatuViewController NovelHistoryViewController PosterViewController RuleViewController "
       "StoryBoardViewController TradeRecordDetailViewController"},
      {"a part of a reader or of a page that the opening does not show: not swept yet",
       "CircleHomeViewController ChargeTableViewController "
       "CircleReportFirstViewController CircleReportSecondViewController HomeVerticalComicPageController "
       "KPBRComicFooterViewController KPBRVertLastFooterViewController "
       "KPBRVertNotLastFooterViewController KPMarkStarViewController KPMonthRankController "
       "KPTotalRankController KPWeekRankController NVClassPageController PersonalCollectionGrid "
       "SeacherListViewController TMCommentAlmostThreeViewController "
       "TMCommentsAuthorController TMHotCommentController VertComicReadingViewController "
       "VertComicSingleReadingViewController"},
      {"loads replies, but a row or a button opens it with what it hands over, outside the route table: not swept yet",
       "BannedPostListViewController CircleDatumViewController CircleReportListViewController "
       "KPQianliRankController KPRankViewController KPUnlockChapterViewController "
       "MemberManageViewController MyareaSecondTableViewController MyareaTabelViewController "
       "NVAllChaptersViewController NVCaseViewController NVClassViewController "
       "NVSearchListViewController OpinionBackViewController "
       "OpinionDetailViewController PersonalCollectionController "
       "PlazaAllStarController PlazaAllThemeController PlazaPostsCommentDetailVC "
       "PlazaRankDetailVC SmallMasterListViewController TagsListViewController "
       "UserAttributeViewController UserSetViewController"},
  };
  static const std::map<std::string, std::string> screens = [] {
    std::map<std::string, std::string> named;
    for (const auto& [reason, names] : groups) {
      std::istringstream words(names);
      for (std::string name; words >> name;) named.emplace(name, reason);
    }
    return named;
  }();
  return screens;
}

// The knob of the stand-in that breaks a request: its action, or its script.
struct Asked {
  Role role;
  std::string knob;
  bool operator<(const Asked& other) const {
    return std::tie(role, knob) < std::tie(other.role, other.knob);
  }
};

class ReplyFailureSweep : public tablescreens::TableScreensFixture, public ::testing::WithParamInterface<std::size_t> {
 public:
  // The check of an opening knows what its replies were: after one that
  // failed, an empty list or a blank page is a failure shown as content;
  // after none, an empty list is what the server said.
  ui::testing::ReplyContext openingContext() const {
    for (const auto& call : _server->calls()) {
      if (call.role == Role::image || call.role == Role::upload || call.role == Role::store) continue;
      if (call.status != 200 || (call.code && *call.code != 0)) return ui::testing::ReplyContext::afterFailedReply;
    }
    return ui::testing::ReplyContext::any;
  }

  void open(const SweptScreen& swept) { show(swept.make(*this), swept.maker); }

  // The classes of the screens shown once the opening has settled: the
  // screen and the pages and panels inside it.
  std::set<std::string> openedClasses(const SweptScreen& swept) {
    open(swept);
    const std::vector<std::string> shown = ui::testing::checkedScreens();
    leave();
    return {shown.begin(), shown.end()};
  }

  // The texts the screen shows, as a set.
  static std::set<std::string> shownTexts() {
    std::set<std::string> texts;
    const ui::testing::SeenViews seen = testsupport::seenViews();
    for (const auto& view : seen.views()) {
      const std::string text = view.view->visibleText();
      if (!text.empty() && seen.shows(view)) texts.insert(text);
    }
    return texts;
  }
  // What the screen asked the API servers for since the log was cleared.
  std::vector<Asked> asked() const {
    std::set<Asked> found;
    for (const auto& call : _server->calls()) {
      if (call.role == Role::image || call.role == Role::upload || call.role == Role::store) continue;
      const std::string knob = !call.action.empty() ? call.action : call.path;
      if (knob.empty() || knob.starts_with("app/")) continue;
      found.insert({call.role, knob});
    }
    return {found.begin(), found.end()};
  }
  std::size_t askedCount(const std::string& knob) const {
    std::size_t count = 0;
    for (const auto& call : _server->calls()) {
      if (call.action == knob || (call.action.empty() && call.path == knob)) ++count;
    }
    return count;
  }

  void breakRequest(const std::string& knob, const BadReply& reply) {
    auto& context = _server->context();
    switch (reply.kind) {
      case BadReply::Kind::bytes:
        context.setSetting(knob + ".rawReply", failedreplies::bodyOf(reply));
        context.setSetting(knob + ".rawStatus", std::to_string(reply.status));
        break;
      case BadReply::Kind::refusal:
        context.setSetting(knob + ".refuse", reply.body);
        if (*reply.message) context.setSetting(knob + ".refuseMsg", reply.message);
        break;
      case BadReply::Kind::silence:
        context.setSetting(knob + ".hold", "1");
        break;
    }
  }
  void mendRequest(const std::string& knob) {
    for (const char* setting : {".rawReply", ".rawStatus", ".refuse", ".refuseMsg", ".hold"}) {
      _server->context().clearSetting(knob + setting);
    }
  }
  // Opens the screen while the request is broken, and lets it fail: a held
  // request waits out the engine's time-out in app time.
  void openBroken(const SweptScreen& swept, const std::string& knob, const BadReply& reply) {
    breakRequest(knob, reply);
    tablescreens::resetScreensState();
    _whileHeld.reset();
    _navigation->pushViewController(swept.make(*this), false);
    // What shows before any reply could have come: the screen's own frame
    // (and what it keeps from before).
    _beforeReplies = shownTexts();
    settle();
    if (reply.kind == BadReply::Kind::silence) {
      // Held, or not asked at all (nothing else on its way either). The
      // other requests are answered first: the time-out below would fail
      // them too. Once the held ones take every connection a host allows,
      // the rest wait behind them and go out only after the time-out. A
      // request sent outside the handler (a reader's ping) is a transfer
      // only, so both counts are taken.
      const auto connectionsPerHost = static_cast<std::size_t>(net::SessionConfiguration{}.httpMaximumConnectionsPerHost);
      const auto onlyHeldOut = [&] {
        const std::size_t inFlight = std::max(MHXfrNetworkHandler::sharedInstance()->networkItems().size(),
                                              static_cast<std::size_t>(net::transfersInFlight()));
        const std::size_t held = _server->context().heldCount();
        return inFlight == 0 || (held > 0 && (inFlight <= held || held >= connectionsPerHost));
      };
      // The time-out passes a second at a time: a request a timer sends on
      // the way is answered before the clock reaches its own time-out.
      runUntil(onlyHeldOut);
      for (int second = 0; second <= KPHTTPEngine::kTimeoutInterval; ++second) {
        advance(1);
        runUntil(onlyHeldOut);
        // A second on, what came has come and what passes has passed.
        if (second == 0 && _server->context().heldCount() > 0) _whileHeld = lookWhileHeld();
      }
      _server->context().clearSetting(knob + ".hold");
    }
    waitIdle();
  }

  // The screen opened with every request but the one at kept refused: no
  // two controls it shows share an id.
  void expectNoSharedIdsWithAllBut(const SweptScreen& swept, const std::vector<Asked>& requests, std::size_t kept) {
    for (std::size_t index = 0; index < requests.size(); ++index) {
      if (index != kept) breakRequest(requests[index].knob, kBadReplies[kRefusedWithWords]);
    }
    tablescreens::resetScreensState();
    _navigation->pushViewController(swept.make(*this), false);
    settle();
    waitIdle();
    advance(3);
    waitIdle();
    for (const auto& finding : ui::testing::checkScreen()) {
      if (finding.kind != ui::testing::FindingKind::duplicateId) continue;
      ADD_FAILURE() << swept.maker << " with all but " << requests[kept].knob << " refused: " << finding.line;
    }
    for (const Asked& request : requests) mendRequest(request.knob);
    leave();
  }

  // How the screen looks while a request of it is held.
  struct WhileHeld {
    bool loading = false;
    // Lines of an empty list or a blank page.
    std::set<std::string> blank;
    std::set<std::string> texts;
  };
  static std::set<std::string> blankLines() {
    std::set<std::string> lines;
    for (const auto& finding : ui::testing::checkScreen(ui::testing::ReplyContext::afterFailedReply)) {
      if (finding.kind == ui::testing::FindingKind::failureAsContent) lines.insert(finding.line);
    }
    return lines;
  }
  static WhileHeld lookWhileHeld() {
    return {testsupport::loadingShows(), blankLines(), shownTexts()};
  }
  const std::optional<WhileHeld>& whileHeld() const { return _whileHeld; }
  const std::set<std::string>& beforeReplies() const { return _beforeReplies; }

  // Shows words of a failure: the server's, or a plain reason.
  bool showsFailureWords(const BadReply& reply) {
    if (*reply.message) {
      // Long words show by their start.
      const std::string words = foundation::text::prefix(reply.message, 7);
      return toast(reply.message) || toast(words) || testsupport::seesText(words, ui::testing::TextMatch::contains);
    }
    if (ui::testing::isHUDShowing(_window) && !ui::testing::hudText(_window).empty()) return true;
    // The failure views always carry their words.
    for (const char* id : {"netErrorPicture", "sectionRetry.*", "valueRetry.*"}) {
      if (auto view = findShown(id)) return true;
    }
    for (const std::string& text : shownTexts()) {
      for (const char* word : {"失败", "重新加载", "不给力", "网络", "重试"}) {
        if (text.find(word) != std::string::npos) return true;
      }
    }
    return false;
  }

  // A finger on the screen's way back lands on it, not on something over it:
  // the navigation bar's "backButton", or a screen's own "...BackButton"
  // where it hides the bar.
  bool backReaches() {
    const auto isBack = [](const ui::View& view) {
      const std::string& id = view.accessibilityIdentifier();
      return (id == "backButton" || id.ends_with("BackButton")) && ui::testing::isVisible(view);
    };
    auto back = ui::testing::findView(_window, isBack);
    if (!back) return false;
    auto hit = ui::testing::hitView(_window, ui::testing::tapPoint(*back));
    return hit && (hit == back || hit->isDescendantOf(back.get()));
  }

  // A visible view with the id, or whose id starts with what comes before a
  // final "*".
  std::shared_ptr<ui::View> findShown(const std::string& id) const {
    const bool byPrefix = id.ends_with('*');
    const std::string wanted = byPrefix ? id.substr(0, id.size() - 1) : id;
    return ui::testing::findView(_window, [&](const ui::View& view) {
      const std::string& own = view.accessibilityIdentifier();
      return (byPrefix ? own.starts_with(wanted) : own == wanted) && ui::testing::isVisible(view);
    });
  }

  // Asks again as a user would: a tap on the failure, else a pull-down.
  bool askAgain() {
    for (const char* id : {"netErrorPicture", "sectionRetry.*", "valueRetry.*", "listEndRetry"}) {
      if (auto view = findShown(id); view && ui::testing::tap(view)) return true;
    }
    // A section's own retry ("plazaThemesRetry").
    const auto isRetry = [](const ui::View& view) {
      return view.accessibilityIdentifier().ends_with("Retry") && ui::testing::isVisible(view);
    };
    if (auto view = ui::testing::findView(_window, isRetry); view && ui::testing::tap(view)) return true;
    for (const std::string& text : shownTexts()) {
      if (text.find("重新加载") == std::string::npos) continue;
      if (auto view = ui::testing::findByText(_window, text); view && ui::testing::tap(view)) return true;
    }
    for (const auto& list : ui::testing::findAllVisible<ui::ScrollView>(_window)) {
      if (!list->refreshHeader()) continue;
      (void)ui::testing::scrollTo(list, {0, -list->contentInset().top});
      auto finger = ui::testing::beginDrag(list, {0, -4 * ui::RefreshHeader::kHeight});
      ui::testing::release(finger, list);
      return true;
    }
    return false;
  }

 private:
  std::optional<WhileHeld> _whileHeld;
  std::set<std::string> _beforeReplies;
};

// The screens of the table (tablescreens::all()) but for those said not to
// be filled by a reply.
const std::vector<SweptScreen>& sweptScreens() {
  using T = ReplyFailureSweep;
  static const std::vector<SweptScreen> swept = [] {
    std::vector<SweptScreen> all;
    for (const tablescreens::TableScreen& screen : tablescreens::all()) {
      if (notSwept().count(screen.maker)) continue;
      all.push_back({screen.maker, [make = screen.make](T& t) { return make(t.samples()); }});
    }
    return all;
  }();
  return swept;
}

// Tab roots and the pages of a pager have no back button of their own.
bool hasOwnWayBack(const std::string& maker) {
  static const std::set<std::string> pages = {"comicShelfPicks", "novelShelfPicks", "comicClassGrid", "comicRankHome"};
  return !maker.starts_with("tabRoots") && pages.count(maker) == 0;
}

// "SCREEN ACTION" lines of the pairs that still fail.
std::set<std::string> openPairs() {
  std::set<std::string> pairs;
  std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "ReplyFailureSweepOpen.txt");
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line[0] != '#') pairs.insert(line);
  }
  return pairs;
}

// Every maker of the table is swept or said not to make a screen filled by
// a reply: a new screen of the table joins the sweep by itself.
TEST(ReplyFailureSweepCoverage, EveryMakerOfTheTableIsSweptOrSaysWhyNot) {
  std::set<std::string> swept;
  for (const auto& screen : sweptScreens()) swept.insert(screen.maker);
  for (const auto& [name, registered] : AppScreens::shared().makers()) {
    if (!registered) continue;
    EXPECT_TRUE(swept.count(name) + notSwept().count(name) == 1) << name;
  }
}

// The screens a user reaches: the walk's list of every view controller
// class, less those it leaves out (base classes, screens nothing opens).
std::set<std::string> reachableScreens() {
  std::set<std::string> screens;
  std::ifstream file(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "walk" /
                     "reachable-screens.txt");
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line[0] != '#' && !line.starts_with("left-out ")) screens.insert(line);
  }
  return screens;
}

// The sweep's fixture for a test that opens screens but sweeps none.
class ReplyFailureSweepScreens : public ReplyFailureSweep {};

// Every screen a user reaches is swept: opened by the sweep, or shown inside
// a screen it opens (a page, a panel), or made by a maker said not to be
// filled by a reply, or said here why no reply fills it. A screen that a
// row pushes by itself, outside the route table, fails here until the
// sweep opens it.
TEST_F(ReplyFailureSweepScreens, EveryScreenAUserReachesIsSweptOrSaysWhyNot) {
  const std::set<std::string> reachable = reachableScreens();
  ASSERT_FALSE(reachable.empty());
  std::map<std::string, std::string> shownBy;  // class, the maker that showed it
  const auto collect = [&](const std::string& maker, const std::set<std::string>& into) {
    for (const std::string& name : into) shownBy.emplace(name, maker);
  };
  for (const SweptScreen& swept : sweptScreens()) collect(swept.maker, openedClasses(swept));
  std::set<std::string> unfilled;
  for (const ScreenOpenings::Opening& opening : ScreenOpenings::all()) {
    if (!notSwept().count(opening.maker)) continue;
    auto screen = opening.make(samples());
    if (screen) unfilled.insert(ui::testing::screenClassName(*screen));
  }
  for (const std::string& name : reachable) {
    const bool swept = shownBy.count(name) > 0;
    const bool saysWhyNot = unfilled.count(name) + screensNotSwept().count(name) > 0;
    EXPECT_TRUE(swept || saysWhyNot) << name << " is reached by a user, but the sweep never opens it";
    EXPECT_FALSE(swept && screensNotSwept().count(name)) << name << " is swept (by " << shownBy[name]
                                                          << "): take it off screensNotSwept()";
  }
}

// No answer, refused with words, no reply: every request. The rest where
// they differ: wrong types and junk lists read as data, a silent refusal
// has no words of its own. No answer goes first: while it is held the
// sweep learns what the other requests bring.
constexpr std::size_t kEveryRequest[] = {10, 4, 0, 7, 8};
constexpr std::size_t kFirstRequestAlso[] = {5, 11};

// A refusal whose words run to 200 KB: the failure shows their start and
// still says that a tap asks again.
const BadReply& longRefusal() {
  static const std::string words = [] {
    std::string text;
    while (text.size() < 200 * 1024) text += failedreplies::kServerMessage;
    return text;
  }();
  static const BadReply reply{"RefusedWithLongMessage", BadReply::Kind::refusal, 200, "5", words.c_str()};
  return reply;
}

// What a failure view says after its words: a tap asks again.
bool tapHintShows() {
  for (const char* hint : {"点击重新加载", "点击重试", "点击图片重新进行加载"}) {
    if (testsupport::seesWholeTextHolding(hint)) return true;
  }
  return false;
}

// A screen's requests are swept in two halves, each a case of its own, so
// a screen that asks for much stays a short case.
constexpr std::size_t kHalves = 2;

TEST_P(ReplyFailureSweep, EveryRequestThatFailsShowsAsAFailureAndComesBack) {
  const SweptScreen& swept = sweptScreens()[GetParam() / kHalves];
  const std::size_t half = GetParam() % kHalves;
  const std::set<std::string> stillOpen = openPairs();

  _server->clearCalls();
  open(swept);
  const std::vector<Asked> requests = asked();
  EXPECT_FALSE(find("netErrorPicture")) << swept.maker << " opens on a failure";
  const std::string opens = swept.maker + " opens";
  for (const auto& finding : ui::testing::checkScreen(openingContext())) {
    if (finding.kind != ui::testing::FindingKind::failureAsContent) continue;
    std::cout << "[sweep] " << opens << " empty: " << finding.line << "\n";
    EXPECT_TRUE(stillOpen.count(opens)) << opens << " empty: " << finding.line;
  }
  // The content is what both openings show at the moment a broken one is
  // judged: what passes (a flying barrage, a one-off card) is not content.
  advance(3);
  const std::set<std::string> first = shownTexts();
  leave();
  open(swept);
  advance(3);
  std::set<std::string> stable;
  for (const std::string& text : shownTexts()) {
    if (first.count(text)) stable.insert(text);
  }
  // Nor is the time of day ("06:13") or the time since ("刚刚", "2小时前"),
  // which follow the clock the sweep moves on.
  std::erase_if(stable, [](const std::string& text) {
    const auto clockChar = [](char c) { return c == ':' || std::isdigit(static_cast<unsigned char>(c)); };
    if (text.size() == 5 && text[2] == ':' && std::all_of(text.begin(), text.end(), clockChar)) return true;
    if (text == "刚刚") return true;
    const std::size_t digits = text.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string::npos) return false;
    const std::string unit = text.substr(digits);
    return unit == "秒前" || unit == "分钟前" || unit == "小时前" || unit == "天前";
  });
  // An empty list the server's replies bring is no blank while waiting.
  const std::set<std::string> openingBlank = blankLines();
  leave();
  const auto contentShows = [&] {
    const std::set<std::string> now = shownTexts();
    return std::includes(now.begin(), now.end(), stable.begin(), stable.end());
  };

  for (std::size_t index = half; index < requests.size(); index += kHalves) {
    const std::string& knob = requests[index].knob;
    std::vector<const BadReply*> replies;
    for (std::size_t replyIndex : kEveryRequest) replies.push_back(&kBadReplies[replyIndex]);
    if (index == 0) {
      for (std::size_t replyIndex : kFirstRequestAlso) replies.push_back(&kBadReplies[replyIndex]);
      replies.push_back(&longRefusal());
    }
    std::string faults;
    bool affected = false;
    // What the other requests brought while this one was held.
    std::set<std::string> came;
    for (const BadReply* broken : replies) {
      const BadReply& reply = *broken;
      std::string fault;
      const auto note = [&](const std::string& what) { fault += (fault.empty() ? "" : ", ") + what; };

      openBroken(swept, knob, reply);
      const bool words = showsFailureWords(reply);
      // While it was held the screen said it loads, or showed what it had.
      if (const auto& held = whileHeld()) {
        if (!held->loading) {
          for (const std::string& line : held->blank) {
            if (!openingBlank.count(line)) note("blank while it waits: " + line);
          }
        }
        for (const std::string& text : held->texts) {
          if (stable.count(text) && !beforeReplies().count(text)) came.insert(text);
        }
      }
      advance(3);
      if (contentShows() && fault.empty()) {
        mendRequest(knob);
        leave();
        continue;
      }
      affected = true;
      // The other requests' content that came stays beside the failure: no
      // page failure takes its place (a value or a section that failed says
      // so in its own place, where what it shows from before may go).
      std::string gone;
      const std::set<std::string> now = shownTexts();
      const auto pageFailure = find("netErrorPicture");
      if (pageFailure && ui::testing::isVisible(*pageFailure)) {
        for (const std::string& text : came) {
          if (!now.count(text)) gone += (gone.empty() ? "\"" : ", \"") + text + "\"";
        }
      }
      if (!gone.empty()) note("what came gives way: " + gone);
      if (!words) note("no words");
      if (!tapHintShows()) note("the failure does not say a tap asks again");
      if (ui::testing::isHUDShowing(_window)) note("HUD stays: " + ui::testing::hudText(_window));
      for (const auto& finding : ui::testing::checkScreen(ui::testing::ReplyContext::afterFailedReply)) {
        if (finding.kind == ui::testing::FindingKind::failureAsContent) note(finding.line);
      }
      if (hasOwnWayBack(swept.maker) && !backReaches()) note("the back button is out of reach");

      mendRequest(knob);
      const std::size_t before = askedCount(knob);
      if (!askAgain()) note("no retry");
      waitIdle();
      advance(3);
      waitIdle();
      if (askedCount(knob) == before) note("the retry does not ask again");
      if (!contentShows()) note("the content does not come back");
      if (ui::testing::isHUDShowing(_window)) note("HUD after the retry");
      leave();
      EXPECT_EQ(_navigation->viewControllers().size(), 1u) << "the way back";
      std::cout << "[sweep] " << swept.maker << " " << knob << " " << reply.name << ": "
                << (fault.empty() ? "holds" : fault) << "\n";
      if (!fault.empty()) faults += "\n  " + std::string(reply.name) + ": " + fault;
    }
    const std::string pair = swept.maker + " " + knob;
    if (!affected) std::cout << "[sweep] " << pair << ": fills nothing seen\n";
    expectNoSharedIdsWithAllBut(swept, requests, index);
    if (stillOpen.count(pair)) {
      // Some listed pairs fail only on some runs (replies racing each other):
      // one that holds is noted, not failed.
      if (faults.empty()) std::cout << "[sweep] " << pair << ": listed open, held this run\n";
    } else {
      EXPECT_TRUE(faults.empty()) << pair << faults;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ReplyFailureSweep, ::testing::Range<std::size_t>(0, sweptScreens().size() * kHalves),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           const std::size_t screen = info.param / kHalves;
                           std::string name = sweptScreens()[screen].maker;
                           name.erase(std::remove_if(name.begin(), name.end(),
                                                     [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                                      name.end());
                           if (name.empty()) name = "tab";
                           return name + std::to_string(screen) + "_half" + std::to_string(info.param % kHalves + 1);
                         });

}  // namespace replysweep
