// The search, the props sheet, the plaza home, a work's page, the notices
// and both comic detail pages against replies that do not come as they
// should: bytes that are no reply, HTML error pages, a cut reply, a refusal
// with and without a message, data of the wrong shape, a very large body,
// no answer at all and a server error. Each time the screen ends its HUD,
// can be left, shows the failure (never as content: no "nothing found", no
// made-up balance, no book that did not load) and, once the server answers
// again, brings the content back through its way of asking again. A page
// after the first that fails keeps the rows and offers the retry at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/BOOK/BookDetail/BookDetailViewController.h"
#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewController.h"
#include "app/ComicSquare/PlazaViewController.h"
#include "app/ComicSquare/View/CFCollectionView.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/MessageCenter/ViewController/NotificationViewController.h"
#include "app/NVWorksDetail/ViewController/NVWorksDetailViewController.h"
#include "app/Ranking/Search/CustomSearchBar.h"
#include "app/Ranking/Search/SeacherListViewController.h"
#include "app/Ranking/Search/SearchViewController.h"
#include "app/Shared/Messages/MessageCenter.h"
#include "app/Shared/Plaza/Model/PlazaModelTheme.h"
#include "app/Shared/Props/PropsSheet.h"
#include "app/XFR/KPHTTPEngine.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/TransfersInFlight.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/Typing.h"
#include "testing/HeldAction.h"
#include "tests/app/Shell/BadReplies.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Shared/Wallet/WalletTestSupport.h"
#include "tests/app/Shell/TableScreensFixture.h"

namespace failedreplies {

// The work, the comic and the user the screens open with.
constexpr const char* kWorkID = "1";
constexpr const char* kWorkText = "第1号作品：今天画了一张新图，大家看看～";
constexpr const char* kPagedComicID = "1002";
constexpr const char* kUser = "101";

// Declared ahead because the steps in FilledByReply take the fixture, while the fixture's own
// methods take a FilledByReply.
class ReplyFailureScreensTest;

// A screen whose content comes from a reply: how to open it up to the
// request that fills it, how it looks filled, how to ask again and how to
// leave it.
struct FilledByReply {
  // Becomes part of the generated test names, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  struct Action {
    // Role and controller are used only to hold a route back. Raw replies and refusals are set by
    // the action name alone.
    devserver::ServerRole role;
    const char* controller;
    const char* action;
  };
  // These fail together. For a held reply the test waits until at least this many requests are
  // stuck, so open() must really ask for each one listed.
  std::vector<Action> actions;
  // Runs with the server already broken, so it must stop at the request and not expect content.
  std::function<void(ReplyFailureScreensTest&)> open;
  // Asked both after the failure, where it must be false, and after the retry, where it must be
  // true. It therefore has to cope with a screen that holds no data.
  std::function<bool(ReplyFailureScreensTest&)> showsContent;
  // Called after the server is mended; it only makes the tap, and the caller waits for the answer.
  std::function<void(ReplyFailureScreensTest&)> askAgain;
  // Whether the way out takes a finger (nothing lies over it); leave() takes
  // that way back to the first screen.
  std::function<bool(ReplyFailureScreensTest&)> canLeave;
  // Checks its own success with EXPECT, since the caller gets no result back.
  std::function<void(ReplyFailureScreensTest&)> leave;
  // What a failure must never read as.
  std::vector<std::string> neverShown;
};

// Called from both the constructor and the destructor of the fixture, so no test inherits screen
// state or a picture downloader from the one before.
void resetScreensState() {
  tablescreens::resetScreensState();
  net::ImageViewLoader::setSharedImageDownloader(nullptr);
}

class ReplyFailureScreensTest : public wallettest::WalletFixture {
 public:
  // For the screens' steps below.
  using WalletFixture::_root;
  using WalletFixture::_server;
  using WalletFixture::_window;
  using WalletFixture::advance;
  using WalletFixture::find;
  using WalletFixture::settle;
  using WalletFixture::visible;

  ReplyFailureScreensTest() { resetScreensState(); }
  ~ReplyFailureScreensTest() override {
    // Held requests are let go first, while the base fixture and its server still exist; the base
    // destructor runs only after this body.
    if (_gate) _gate->open();
    _sheet.reset();
    resetScreensState();
  }

  void SetUp() override {
    WalletFixture::SetUp();
    // The constructor cleared the shared downloader, so each test gets a new one here, before a
    // screen can ask for pictures.
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
    logIn(kUser);
  }

  // Nothing the screen asked for is on its way, what the answers asked in
  // turn included.
  void waitIdle() {
    // Both counts have to be zero: the handler's own requests and the transfers counted by the net
    // layer.
    const auto idle = [] {
      return MHXfrNetworkHandler::sharedInstance()->networkItems().empty() && net::transfersInFlight() == 0;
    };
    // An answer may start further requests, so idleness counts only if it still holds after
    // another drain. The limit of 20 rounds turns a screen that keeps asking into a failure
    // instead of an endless loop.
    for (int round = 0; round < 20; ++round) {
      drain();
      // A failed ASSERT leaves only this method; the test that called it goes on.
      ASSERT_TRUE(runUntil(idle));
      drain();
      if (idle()) return;
    }
    FAIL() << "requests kept coming";
  }
  void push(const std::shared_ptr<ui::ViewController>& screen) {
    _navigation->pushViewController(screen, false);
    settle();
  }
  // False means either that no such view exists or that the tap did not take, so callers can try
  // another button.
  bool tap(const std::string& identifier) {
    auto view = find(identifier);
    return view && ui::testing::tap(view);
  }
  // Whether a finger on the view lands on it, not on something over it.
  bool reaches(const std::string& identifier) {
    auto view = find(identifier);
    if (!view) return false;
    auto hit = ui::testing::hitView(_window, ui::testing::tapPoint(*view));
    // A hit on a child, such as a label inside a button, counts as reaching the view.
    return hit && (hit == view || hit->isDescendantOf(view.get()));
  }
  bool sees(const std::string& text, ui::testing::TextMatch match = ui::testing::TextMatch::exact) {
    return testsupport::seesText(text, match);
  }
  bool anyHUD() { return ui::testing::isHUDShowing(_window); }

  const devserver::FixtureBook& comic(const std::string& id) {
    for (const auto& book : _server->fixtures().comics()) {
      if (book.id == id) return book;
    }
    // Records the failure and still returns a book, because the caller needs a valid reference;
    // the test goes on but is already marked as failed.
    ADD_FAILURE() << "no comic " << id;
    return _server->fixtures().comics().front();
  }
  const devserver::FixtureBook& verticalComic() {
    for (const auto& book : _server->fixtures().comics()) {
      // A viewType of 1 is what marks a comic as vertical here, so the test needs no fixed id.
      if (book.viewType == 1) return book;
    }
    ADD_FAILURE() << "no vertical comic";
    return _server->fixtures().comics().front();
  }

  // --- The search ---
  std::string searchWord() { return _server->fixtures().comics().front().title; }
  void searchFor(const std::string& word) {
    auto search = std::dynamic_pointer_cast<SearchViewController>(visible());
    ASSERT_TRUE(search);
    ASSERT_TRUE(ui::testing::focus(search->searchBar()->searchField()));
    if (!word.empty()) {
      ASSERT_TRUE(ui::testing::typeText(word));
    }
    // Waits out whatever the typing asked for, so that the requests after Return are those of the
    // results.
    waitIdle();
    ASSERT_TRUE(ui::testing::pressReturn());
  }

  // --- The props sheet, over a screen of the stack ---
  void openSheet() {
    push(FatherViewController::create("作品"));
    // Kept in the fixture because the check for the way out compares the view under the finger
    // with this very sheet.
    _sheet = PropsSheet::initWithUserID(kUser, 1, "1003", 0, "青木");
    _sheet->showInView(visible());
    // Goes slightly past the opening animation, so taps and hit tests meet the sheet in its final
    // place.
    advance(PropsSheet::kAnimationDuration + 0.05);
  }
  // Centred near the top of the window, where the sheet's dimmed surround is expected and none of
  // its controls; a tap there closes it.
  ui::Point dimmedPoint() const { return {_window->bounds().width() / 2, 30}; }

  // --- Lists that page ---
  static void scrollToEnd(const std::shared_ptr<ui::ScrollView>& list) {
    // Layout comes first, since the content height read next may be out of date until it has run.
    list->layoutIfNeeded();
    // The offset at which the last row and the bottom inset are in view: a content of 1000 with an
    // inset of 50 in a list 600 high gives 450. A list shorter than its frame gives a negative
    // number, which becomes 0.
    const double end = list->contentSize().height + list->contentInset().bottom - list->bounds().height();
    list->setContentOffset({0, std::max(end, 0.0)});
  }

  // --- Breaking and mending the server ---
  void breakActions(const FilledByReply& screen, const BadReply& reply) {
    for (const auto& action : screen.actions) {
      const std::string name = action.action;
      switch (reply.kind) {
        case BadReply::Kind::bytes:
          // Settings are keyed by action name plus suffix, as in get_book_info.rawReply. Body and
          // status are set as a pair, so an error page can come with any status.
          _server->context().setSetting(name + ".rawReply", bodyOf(reply));
          _server->context().setSetting(name + ".rawStatus", std::to_string(reply.status));
          break;
        case BadReply::Kind::refusal:
          _server->context().setSetting(name + ".refuse", reply.body);
          // An empty message leaves the setting out altogether, which is the refusal without
          // words. The pointer itself must not be null.
          if (*reply.message) _server->context().setSetting(name + ".refuseMsg", reply.message);
          break;
        case BadReply::Kind::silence:
          // One gate serves all the held actions of a screen, so its waiting count adds them up
          // and a single open() frees them all.
          if (!_gate) _gate = std::make_shared<testsupport::ReplyGate>();
          ASSERT_TRUE(testsupport::holdAction(_server->router(), action.role, action.controller, action.action, _gate));
          break;
      }
    }
  }
  // Lets what was asked fail: a held request waits out the engine's time-out.
  void letTheRequestsFail(const FilledByReply& screen) {
    if (_gate) {
      // The clock may move only once every request is held at the server; moved earlier, it could
      // run out before a request had begun and leave that one hanging.
      ASSERT_TRUE(runUntil([&] { return _gate->waiting() >= screen.actions.size(); }));
      // One second beyond the engine's limit, so the time-out has surely passed.
      advance(KPHTTPEngine::kTimeoutInterval + 1);
    }
    waitIdle();
  }
  void mendActions(const FilledByReply& screen) {
    // The gate stays open from here on, so the retry is answered although its route still goes
    // through the gate.
    if (_gate) _gate->open();
    for (const auto& action : screen.actions) {
      // Clears all four settings whatever kind of reply was set, so this must list every suffix
      // that breakActions() uses.
      for (const char* setting : {".rawReply", ".rawStatus", ".refuse", ".refuseMsg"}) {
        _server->context().clearSetting(std::string(action.action) + setting);
      }
    }
  }

  std::shared_ptr<PropsSheet> _sheet;
  std::shared_ptr<testsupport::ReplyGate> _gate;
};

using Test = ReplyFailureScreensTest;
using Role = devserver::ServerRole;

bool tapBackUntilRoot(Test& test) {
  // At most four steps, so a screen that ignores its back button cannot loop forever. From the
  // search results, for instance, it takes one step to the search and another to the root.
  for (int step = 0; step < 4 && test.visible() != test._root; ++step) {
    // The search screen is left by its cancel button, so that is tried whenever the back button is
    // missing or cannot be tapped.
    if (!test.tap("backButton") && !test.tap("searchCancel")) return false;
    test.settle();
  }
  return test.visible() == test._root;
}

std::shared_ptr<CFCollectionView> plazaWaterfall(Test& test) {
  auto home = std::dynamic_pointer_cast<PlazaViewController>(test.visible());
  // Null when another screen is on top, which lets the content check answer false instead of
  // crashing.
  return home ? home->waterfallView() : nullptr;
}

std::shared_ptr<ui::TableView> noticeList(Test& test) {
  auto notices = std::dynamic_pointer_cast<NotificationViewController>(test.visible());
  return notices ? notices->tableView() : nullptr;
}

// Built on the first call and kept for the whole run, so references into it stay valid. The suites
// below take their ranges from its size: a new entry is tested against every bad reply without
// further changes.
const std::vector<FilledByReply>& filledScreens() {
  static const std::vector<FilledByReply> screens = {
      {"Search",
       {{Role::comic, "MainRecommend", "get_filter_list"}},
       [](Test& t) {
         t.push(SearchViewController::create());
         // The search screen's own first requests are finished before typing starts, so they do
         // not mix with those of the search.
         t.waitIdle();
         t.searchFor(t.searchWord());
       },
       [](Test& t) {
         // The word alone would prove nothing, as it was also typed into the search field; the
         // results screen must be the one showing.
         return std::dynamic_pointer_cast<SeacherListViewController>(t.visible()) && t.sees(t.searchWord());
       },
       // The results open on the failure, which asks again on a tap.
       [](Test& t) { EXPECT_TRUE(t.tap("netErrorPicture")); },
       [](Test& t) { return t.reaches("backButton"); },
       [](Test& t) { EXPECT_TRUE(tapBackUntilRoot(t)); },
       {"未找到与", "您可能感兴趣的漫画"}},
      {"PropsSheet",
       {{Role::comic, "Pay", "get_items_pos_list"}},
       [](Test& t) { t.openSheet(); },
       [](Test& t) { return t.sees("咖啡") && t.sees("Zibb币:100"); },
       [](Test& t) { EXPECT_TRUE(t.tap("propsRetry")); },
       [](Test& t) { return ui::testing::hitView(t._window, t.dimmedPoint()) == t._sheet; },
       [](Test& t) {
         // The sheet has no back button: it closes by a tap beside it and must be gone after its
         // animation, before the screen beneath is left.
         EXPECT_TRUE(ui::testing::tapAt(t._window, t.dimmedPoint()));
         t.advance(PropsSheet::kAnimationDuration + 0.05);
         EXPECT_FALSE(t.find("propsSheet"));
         EXPECT_TRUE(tapBackUntilRoot(t));
       },
       {"Zibb币:0", "Zibb坷垃:0", "网络连接失败，请检查网络设置"}},
      {"PlazaHome",
       {{Role::comic, "Plaza/EditorPlaza", "get_plaza_host_works"}},
       [](Test& t) { t.push(PlazaViewController::create()); },
       [](Test& t) {
         auto waterfall = plazaWaterfall(t);
         // Data in the list is not enough; the first work's author must also be visible on the
         // screen.
         return waterfall && !waterfall->dataArray().empty() && t.sees(waterfall->dataArray().front()->author);
       },
       // The works say so in their place under the strips that came.
       [](Test& t) { EXPECT_TRUE(t.tap("sectionRetry.plazaWorks")); },
       [](Test& t) { return t.reaches("backButton"); },
       [](Test& t) { EXPECT_TRUE(tapBackUntilRoot(t)); },
       {"已经全部加载完毕"}},
      {"WorkDetail",
       {{Role::comic, "Plaza/PlazaWork", "get_plaza_work_info"}},
       [](Test& t) {
         AppScreens::WorkDetailOpening opening;
         opening.worksID = kWorkID;
         t.push(AppScreens::shared().workDetail(opening));
       },
       [](Test& t) { return t.sees(kWorkText); },
       [](Test& t) { EXPECT_TRUE(t.tap("netErrorPicture")); },
       [](Test& t) { return t.reaches("backButton"); },
       [](Test& t) { EXPECT_TRUE(tapBackUntilRoot(t)); },
       {"已经全部加载完毕", "楼主"}},
      {"Notices",
       {{Role::comic, "SystemNotice", "get_system_notice"}},
       [](Test& t) { t.push(NotificationViewController::create()); },
       [](Test& t) {
         // The expected sentence is built from the server's first comic, so it follows the
         // fixtures if they change.
         return t.sees("新作推荐：" + t._server->fixtures().comics().front().title);
       },
       [](Test& t) { EXPECT_TRUE(t.tap("netErrorPicture")); },
       [](Test& t) { return t.reaches("backButton"); },
       [](Test& t) { EXPECT_TRUE(tapBackUntilRoot(t)); },
       {"没有更多消息了", "已经全部加载完毕"}},
      {"PagedComicDetail",
       {{Role::comic, "BookDetail", "get_book_info"}, {Role::comic, "BookDetail", "get_chapter_list240"}},
       [](Test& t) {
         auto page = BookDetailViewController::create();
         // The id is set before the push, because the page needs it for its requests.
         page->setBookId(foundation::Value(kPagedComicID));
         t.push(page);
       },
       [](Test& t) {
         // The title may be part of a longer text, while the reading button must match in full.
         // That same button text is among those that must not appear after a failure.
         return t.sees(t.comic(kPagedComicID).title, ui::testing::TextMatch::contains) && t.sees("开始阅读") &&
                t.find("detailDownloadButton");
       },
       [](Test& t) { EXPECT_TRUE(t.tap("netErrorPicture")); },
       [](Test& t) { return t.reaches("backButton"); },
       [](Test& t) { EXPECT_TRUE(tapBackUntilRoot(t)); },
       {"开始阅读", "继续阅读", "收藏", "分享"}},
      {"VerticalComicDetail",
       {{Role::comic, "BookDetail", "get_book_info"}, {Role::comic, "BookDetail", "get_chapter_list240"}},
       [](Test& t) { t.push(TMBookDetailViewController::createWithBookId(t.verticalComic().id)); },
       [](Test& t) {
         // The chapter heading is required here and forbidden after a failure, so a page that
         // draws its frame without a book is caught.
         return t.sees(t.verticalComic().title, ui::testing::TextMatch::contains) && t.sees("章节列表") &&
                t.find("verticalDetailDownload");
       },
       [](Test& t) { EXPECT_TRUE(t.tap("netErrorPicture")); },
       [](Test& t) { return t.reaches("backButton"); },
       [](Test& t) { EXPECT_TRUE(tapBackUntilRoot(t)); },
       {"开始阅读", "继续阅读", "收藏", "章节列表"}},
  };
  return screens;
}

// The parameter is a pair of indices: the screen in filledScreens() and the reply in kBadReplies.
class ReplyFailureTable : public ReplyFailureScreensTest,
                          public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>> {};

TEST_P(ReplyFailureTable, TheFailureShowsAsOneAndTheRetryBringsTheContent) {
  const FilledByReply& screen = filledScreens()[std::get<0>(GetParam())];
  const BadReply& reply = kBadReplies[std::get<1>(GetParam())];
  // Broken before the screen opens, so its very first request meets the bad reply.
  breakActions(screen, reply);
  screen.open(*this);
  letTheRequestsFail(screen);
  if (*reply.message) {
    // Looked for before the clock moves on, since a toast may be gone three seconds later. Either
    // a toast or a text on the screen will do.
    EXPECT_TRUE(toast(reply.message) || sees(reply.message, ui::testing::TextMatch::contains))
        << "the server's own words show";
  }
  // Gives toasts and progress displays time to end; one that is still up afterwards is stuck.
  advance(3);
  EXPECT_FALSE(anyHUD()) << ui::testing::hudText(_window);
  // The same check has to succeed after the retry, so a condition that never holds cannot pass
  // this test.
  EXPECT_FALSE(screen.showsContent(*this));
  for (const std::string& text : screen.neverShown) {
    EXPECT_FALSE(sees(text, ui::testing::TextMatch::contains)) << text;
  }
  EXPECT_TRUE(screen.canLeave(*this)) << "the way back is free";
  EXPECT_TRUE(testsupport::screenLooksRight());

  mendActions(screen);
  // Uses the screen's own retry control. Opening the screen anew would not show that the failure
  // can be mended in place.
  screen.askAgain(*this);
  waitIdle();
  settle();
  advance(3);
  EXPECT_TRUE(screen.showsContent(*this));
  EXPECT_FALSE(find("netErrorPicture"));
  EXPECT_FALSE(anyHUD()) << ui::testing::hudText(_window);
  EXPECT_TRUE(testsupport::screenLooksRight());
  screen.leave(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ReplyFailureTable,
    ::testing::Combine(::testing::Range<std::size_t>(0, filledScreens().size()),
                       ::testing::Range<std::size_t>(0, std::size(kBadReplies))),
    [](const ::testing::TestParamInfo<ReplyFailureTable::ParamType>& info) {
      // Joins both names with an underscore, so a failing case can be read and filtered by screen
      // and by reply.
      return std::string(filledScreens()[std::get<0>(info.param)].name) + "_" +
             kBadReplies[std::get<1>(info.param)].name;
    });

// The servers may label a reply as JSON: it is a reply all the same, so a
// refusal shows the server's words and the content comes once it answers.
class JsonLabelledReplies : public ReplyFailureScreensTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(JsonLabelledReplies, ARefusalShowsItsWordsAndTheContentComes) {
  const FilledByReply& screen = filledScreens()[GetParam()];
  // Applies to the server as a whole and is not removed by mendActions(), so the good reply to the
  // retry carries this label too.
  _server->context().setSetting("replyContentType", "application/json; charset=utf-8");
  // Picked by position: this entry has to be the refusal that carries kServerMessage, which is
  // looked for below. Reordering kBadReplies would change what is tested.
  breakActions(screen, kBadReplies[4]);
  screen.open(*this);
  letTheRequestsFail(screen);
  EXPECT_TRUE(toast(kServerMessage) || sees(kServerMessage, ui::testing::TextMatch::contains))
      << "the server's own words show";
  advance(3);
  EXPECT_FALSE(screen.showsContent(*this));

  mendActions(screen);
  screen.askAgain(*this);
  waitIdle();
  settle();
  advance(3);
  EXPECT_TRUE(screen.showsContent(*this));
  EXPECT_FALSE(find("netErrorPicture"));
  screen.leave(*this);
}

INSTANTIATE_TEST_SUITE_P(Screens, JsonLabelledReplies, ::testing::Range<std::size_t>(0, filledScreens().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(filledScreens()[info.param].name);
                         });

// A list whose first page came: a later page that does not come keeps the
// rows, never says the list is complete, and offers the retry at its end.
struct PagedList {
  const char* name;
  // A single action, so that the first page and everything around the list can load while only
  // later pages fail.
  FilledByReply::Action action;
  std::function<void(ReplyFailureScreensTest&)> open;
  // May return null if the expected screen is not on top; the test stops there, before rows() is
  // asked.
  std::function<std::shared_ptr<ui::ScrollView>(ReplyFailureScreensTest&)> list;
  // Counts the loaded entries, not the cells drawn, so scrolling does not change it.
  std::function<std::size_t(ReplyFailureScreensTest&)> rows;
};

const std::vector<PagedList>& pagedLists() {
  static const std::vector<PagedList> lists = {
      {"PlazaHome",
       {Role::comic, "Plaza/EditorPlaza", "get_plaza_host_works"},
       [](Test& t) { t.push(PlazaViewController::create()); },
       [](Test& t) -> std::shared_ptr<ui::ScrollView> { return plazaWaterfall(t); },
       [](Test& t) { return plazaWaterfall(t)->dataArray().size(); }},
      {"Notices",
       {Role::comic, "SystemNotice", "get_system_notice"},
       [](Test& t) {
         // Enough notices for pages beyond those the first screenful prefetches.
         t._server->context().setSetting("notices.count", "40");
         t.push(NotificationViewController::create());
       },
       [](Test& t) -> std::shared_ptr<ui::ScrollView> { return noticeList(t); },
       [](Test& t) {
         auto notices = std::dynamic_pointer_cast<NotificationViewController>(t.visible());
         // Uses the screen without a null check, which relies on list() having found it first.
         return notices->dataArray().size();
       }},
      {"WorkComments",
       {Role::comic, "Plaza/PlazaComment", "plaza_get_comment"},
       [](Test& t) {
         AppScreens::WorkDetailOpening opening;
         // The work itself comes through another action, so the page stays whole while its
         // comments fail.
         opening.worksID = kWorkID;
         t.push(AppScreens::shared().workDetail(opening));
       },
       [](Test& t) -> std::shared_ptr<ui::ScrollView> {
         auto page = std::dynamic_pointer_cast<NVWorksDetailViewController>(t.visible());
         return page ? page->workDetailTableView() : nullptr;
       },
       [](Test& t) {
         auto page = std::dynamic_pointer_cast<NVWorksDetailViewController>(t.visible());
         return page->headerDataArr().size();
       }},
  };
  return lists;
}

// Refused with words, unreadable, a server error and no answer stand for the rest.
constexpr std::size_t kPageFailures[] = {0, 4, 9, 10, 11};

class LaterPageTable : public ReplyFailureScreensTest,
                       public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>> {};

TEST_P(LaterPageTable, TheRowsStayAndTheEndOfTheListAsksAgain) {
  const PagedList& paged = pagedLists()[std::get<0>(GetParam())];
  // Two lookups: the parameter picks a place in kPageFailures, and the number there picks the
  // reply. Parameter 1 gives 4, hence kBadReplies[4].
  const BadReply& reply = kBadReplies[kPageFailures[std::get<1>(GetParam())]];
  // Wraps the one action so the breaking and mending helpers can be reused. They read only the
  // actions; the steps are left empty, and calling one would throw.
  const FilledByReply broken{paged.name, {paged.action}, {}, {}, {}, {}, {}, {}};
  paged.open(*this);
  waitIdle();
  settle();
  auto list = paged.list(*this);
  ASSERT_TRUE(list);
  // Taken when all is idle, so pages fetched ahead are included and a later rise can only come
  // from new requests.
  const std::size_t firstPage = paged.rows(*this);
  ASSERT_GT(firstPage, 0u);
  auto footer = list->refreshFooter();
  ASSERT_TRUE(footer);

  // The server breaks only now, after the first rows are in, so the failure falls on a later page.
  breakActions(broken, reply);
  // Reaching the end is what makes the list ask for its next page.
  scrollToEnd(list);
  letTheRequestsFail(broken);
  if (*reply.message) {
    EXPECT_TRUE(toast(reply.message)) << "the server's own words show";
  }
  advance(3);
  EXPECT_EQ(paged.rows(*this), firstPage);
  EXPECT_FALSE(anyHUD()) << ui::testing::hudText(_window);
  // Idle, so the footer is neither stuck loading nor closed as complete, and it can ask again.
  EXPECT_EQ(footer->state(), ui::RefreshState::idle);
  EXPECT_TRUE(RefreshFooterRetry::isShowingFailure(*footer));
  EXPECT_FALSE(sees("已经全部加载完毕"));
  EXPECT_FALSE(find("netErrorPicture")) << "the rows shown stay in view";
  // Scrolls once more, as the footer may have moved with the failure, and its words are checked on
  // the visible screen.
  scrollToEnd(list);
  drain();
  // The title is built from the reply's message, which may be empty, so this covers failures with
  // and without words.
  EXPECT_TRUE(sees(RefreshFooterRetry::failureTitle(reply.message))) << "the end of the list says why";
  EXPECT_TRUE(testsupport::screenLooksRight());

  mendActions(broken);
  // The footer's own label is the retry control.
  EXPECT_TRUE(ui::testing::tap(footer->stateLabel()));
  waitIdle();
  advance(1);
  // Only growth is required, not a page size, since one answer may lead the list to fetch further
  // pages.
  EXPECT_GT(paged.rows(*this), firstPage);
  EXPECT_FALSE(RefreshFooterRetry::isShowingFailure(*footer));
  EXPECT_TRUE(tapBackUntilRoot(*this));
}

// Three lists with five failures each make 15 tests.
INSTANTIATE_TEST_SUITE_P(
    Lists, LaterPageTable,
    ::testing::Combine(::testing::Range<std::size_t>(0, pagedLists().size()),
                       ::testing::Range<std::size_t>(0, std::size(kPageFailures))),
    [](const ::testing::TestParamInfo<LaterPageTable::ParamType>& info) {
      // Repeats the double lookup of the test body, so the name tells which reply was really used.
      return std::string(pagedLists()[std::get<0>(info.param)].name) + "_" +
             kBadReplies[kPageFailures[std::get<1>(info.param)]].name;
    });

}  // namespace failedreplies
