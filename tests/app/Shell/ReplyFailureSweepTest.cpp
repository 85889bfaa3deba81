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
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/General/Views/KPCustomHUDView.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/XFR/KPHTTPEngine.h"
#include "platform/net/SessionConfiguration.h"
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
    _navigation->pushViewController(swept.make(*this), false);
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

  // Shows words of a failure: the server's, or a plain reason.
  bool showsFailureWords(const BadReply& reply) {
    if (*reply.message) {
      return toast(reply.message) || testsupport::seesText(reply.message, ui::testing::TextMatch::contains);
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

// Refused with words, no reply, no answer: every request. The rest where
// they differ: wrong types and junk lists read as data, a silent refusal
// has no words of its own.
constexpr std::size_t kEveryRequest[] = {4, 0, 10, 7, 8};
constexpr std::size_t kFirstRequestAlso[] = {5, 11};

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
  // Nor is the time of day ("06:13"), which follows the clock.
  std::erase_if(stable, [](const std::string& text) {
    const auto clockChar = [](char c) { return c == ':' || std::isdigit(static_cast<unsigned char>(c)); };
    return text.size() == 5 && text[2] == ':' && std::all_of(text.begin(), text.end(), clockChar);
  });
  leave();
  const auto contentShows = [&] {
    const std::set<std::string> now = shownTexts();
    return std::includes(now.begin(), now.end(), stable.begin(), stable.end());
  };

  for (std::size_t index = half; index < requests.size(); index += kHalves) {
    const std::string& knob = requests[index].knob;
    std::vector<std::size_t> replies(std::begin(kEveryRequest), std::end(kEveryRequest));
    if (index == 0) replies.insert(replies.end(), std::begin(kFirstRequestAlso), std::end(kFirstRequestAlso));
    std::string faults;
    bool affected = false;
    for (std::size_t replyIndex : replies) {
      const BadReply& reply = kBadReplies[replyIndex];
      std::string fault;
      const auto note = [&](const std::string& what) { fault += (fault.empty() ? "" : ", ") + what; };

      openBroken(swept, knob, reply);
      const bool words = showsFailureWords(reply);
      advance(3);
      if (contentShows()) {
        mendRequest(knob);
        leave();
        continue;
      }
      affected = true;
      if (!words) note("no words");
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
