// What every action sends, found from the screens themselves: each screen
// of the route table (and a few that only their areas open) is opened
// against the stand-in with a user logged in, and each control that starts
// an action there (report, praise, collect, follow, reward, a comment or a
// reply, claim, buy, publish, the profile) is used as a user uses it: a
// reason picked from the alert, a text typed, a tile chosen. What the
// stand-in receives is checked against the fields of kSent: the type codes,
// the ids (of the item the tapped row shows, or of the screen's subject as
// the screen asked for it), the text after the listed-word mask.
//
// First the action is refused, with a code and words: the screen shows no
// success, the server's words where it shows them, and its items as they
// were (a refused praise keeps its count, a refused collect its button).
// Codes that mean more (a claim already gone) are refused too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/General/Utility/FilterListMgr.h"
#include "app/General/Views/KPCustomHUDView.h"
#include "app/BaseScreens/FatherViewController.h"
#include "app/Circle/CircleHome/PlazaPersonPageTableVC.h"
#include "app/ComicSquare/PlazaStarDetailController.h"
#include "app/ComicSquare/PlazaThemeDetailController.h"
#include "app/My/Fans/FansListViewController.h"
#include "app/My/Fans/KPMyAttentionViewController.h"
#include "app/General/Categorys/NSUserDefaultsCoverViewKey.h"
#include "app/My/UserSet/ChangeNameViewController.h"
#include "app/My/UserSet/UserAttributeViewController.h"
#include "app/Rewards/KPSnatchManager.h"
#include "app/Routes/ScreenOpenings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/TransfersInFlight.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Shared/Wallet/WalletTestSupport.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ScreenSamples.h"
#include "tests/app/Shell/SentActions.h"
#include "tests/app/Shell/TableScreensFixture.h"

namespace actionsweep {

using foundation::Value;
using Screen = AppScreens::Screen;

// A control that starts an action: by its id, its title, or its picture.
struct Starter {
  const char* name;
  std::regex ids;
  std::regex titles;
  std::vector<const char*> pictures = {};
  // Types the comment into the field beside it first.
  bool typesFirst = false;
  // A menu that holds it: tapped first when the screen shows none.
  std::regex menus = std::regex("$^");
  // Or the row (a tappable view) that shows a view with such an id (a
  // chapter's lock).
  std::regex rowShowing = std::regex("$^");
};

const std::vector<Starter>& starters() {
  static const std::vector<Starter> all = {
      {"report", std::regex("$^"), std::regex("举报"), {}, false, std::regex(".*MoreButton")},
      {"praise", std::regex(".*[Pp]raise(Button)?(\\.[0-9]+)?"), std::regex("$^"),
       {"iconTM_praise_n", "iconTM_praise_h", "icon_circleDetail_praise", "icon_circleDetail_praised",
        "plazaDetailPraise", "plazaDetailPraised"}},
      {"collect", std::regex(".*[Cc]ollect.*"), std::regex("\\s*(已)?收藏\\s*")},
      {"follow", std::regex(".*[Ff]ollow.*|attention\\.(theme\\.)?cancel\\..*"), std::regex("\\s*(\\+)?(已)?关注\\s*"), {},
       false, std::regex("attention\\.edit")},
      // A reader shows its bars, and their reward button, on a tap.
      {"reward", std::regex(".*([Rr]eward|[Aa]ward)(Button)?"), std::regex("打赏"), {}, false,
       std::regex("readerContentView|nvReaderPages")},
      {"comment", std::regex("commentBarSend|postCommentSendButton|postCommentField"), std::regex("发表评论|回复评论"), {}, true},
      {"claim", std::regex("snatchChest"), std::regex("$^")},
      {"buy", std::regex("$^"), std::regex("$^"), {}, false, std::regex("$^"),
       std::regex("icon_unlock_status(_TM)?_lock(_06)?")},
      {"publish", std::regex("photoPost\\.send|publish\\.send"), std::regex("$^"), {}, true},
      {"profile", std::regex("changeName\\.submit|attribute\\.confirm"), std::regex("$^"), {}, true},
  };
  return all;
}

// The text field beside each send button.
const std::vector<std::pair<const char*, const char*>> kFieldOfSend = {
    {"commentBarSend", "commentBarText"},
    {"postCommentSendButton", "postCommentField"},
    {"commentSheetSend", "commentSheetText"},
    {"photoPost.send", "photoPost.text"},
    {"publish.send", "publish.text"},
    {"changeName.submit", "changeName.field"},
};


// Where the sweep finds each starter sending: a screen that stops offering
// one, or starts offering another, says so.
const std::map<std::string, std::set<std::string>>& kOffers() {
  static const std::map<std::string, std::set<std::string>> offers = {
      {"tabRoots[圈子]", {"report", "praise"}},
      {"comicDetail", {"report", "praise", "collect", "reward"}},
      {"verticalComicDetail", {"collect", "reward"}},
      {"novelDetail", {"report", "praise", "collect", "reward"}},
      {"postDetail", {"report", "praise", "comment"}},
      {"comicReader", {"reward"}},
      {"novelReader", {"reward"}},
      {"comicComments", {"report", "praise", "comment"}},
      {"authorComments", {"report"}},
      {"commentReplies", {"report", "praise", "comment"}},
      {"authorCommentThread", {"report", "praise", "comment"}},
      {"verticalComments", {"report", "praise", "comment"}},
      {"verticalCommentThread", {"report", "comment"}},
      {"chapterComments", {"report", "praise", "comment"}},
      {"novelComments", {"report", "praise", "comment"}},
      {"novelAuthorComments", {"report"}},
      {"novelAuthorReply", {"report", "praise", "comment"}},
      {"novelCommentReplies", {"report", "praise", "comment"}},
      {"messageCommentThread", {"report", "praise", "comment"}},
      {"praisedComment", {"report", "praise", "comment"}},
      {"plazaCommentDetail", {"praise", "comment"}},
      {"personalHomePage", {"praise", "follow"}},
      {"myWorks", {"praise"}},
      {"comicShelfPicks", {"collect"}},
      {"novelShelfPicks", {"collect"}},
      {"novelRecommend", {"collect"}},
      {"workDetail", {"report", "praise", "collect", "comment"}},
      {"circles", {"report", "praise"}},
      {"paidComicDetail", {"report", "praise", "collect", "reward", "buy"}},
      {"strangerHomePage", {"praise", "follow"}},
      {"circlePage", {"report", "praise"}},
      {"themePage", {"follow"}},
      {"starPage", {"praise", "follow"}},
      {"following", {"follow"}},
      {"snatchChest", {"claim"}},
      {"photoPost", {"publish"}},
      {"changeName", {"profile"}},
      {"userSex", {"profile"}},
  };
  return offers;
}

bool isTappable(const ui::View& view) {
  if (auto control = dynamic_cast<const ui::Control*>(&view)) return control->isEnabled();
  return std::any_of(view.gestureRecognizers().begin(), view.gestureRecognizers().end(), [](const auto& recognizer) {
    return recognizer->isEnabled() && dynamic_cast<const ui::TapGestureRecognizer*>(recognizer.get());
  });
}

// The first text the view or a view inside it shows.
std::string titleOf(const ui::View& view) {
  if (view.isHidden()) return {};
  if (std::string text = view.visibleText(); !text.empty()) return text;
  for (const auto& subview : view.subviews()) {
    if (std::string text = titleOf(*subview); !text.empty()) return text;
  }
  return {};
}

bool showsPicture(const ui::View& view, const std::vector<const char*>& names) {
  auto button = dynamic_cast<const ui::Button*>(&view);
  if (!button || names.empty()) return false;
  const auto image = button->currentImage();
  return image && std::any_of(names.begin(), names.end(), [&](const char* name) {
           return graphics::Image::named(name) == image;
         });
}

bool isInsideTextInput(const ui::View& view) {
  for (const ui::View* at = &view; at; at = at->superview().get()) {
    if (dynamic_cast<const ui::TextInput*>(at)) return true;
  }
  return false;
}

// Texts that follow the clock, not the data: "06:13", "11-17 06:33", "刚刚".
bool followsTheClock(const std::string& text) {
  static const std::regex clock("(\\d{2}-\\d{2} )?\\d{2}:\\d{2}|刚刚|\\d+分钟前|\\d+小时前");
  return std::regex_match(text, clock);
}

void collectStrings(const Value& value, std::vector<std::string>& out) {
  if (value.is_string()) {
    out.push_back(value.get<std::string>());
  } else if (value.is_structured()) {
    for (const auto& element : value) collectStrings(element, out);
  }
}

// Served records (objects) whose own id is the given one.
void findRecords(const Value& value, const std::string& id, std::vector<const Value*>& found) {
  static const char* const kIdKeys[] = {"id",  "ID",       "bookid",   "book_id",   "works_id",
                                        "cid", "goods_id", "label_id", "concern_id"};
  if (value.is_object()) {
    if (std::any_of(std::begin(kIdKeys), std::end(kIdKeys), [&](const char* key) {
          return value.contains(key) && foundation::stringValue(value, key) == id;
        })) {
      found.push_back(&value);
    }
    for (const auto& [key, element] : value.items()) findRecords(element, id, found);
  } else if (value.is_array()) {
    for (const auto& element : value) findRecords(element, id, found);
  }
}

// The state the other sweeps put back between screens, and the claims made.
void resetScreensState() {
  KPSnatchManager::resetForTesting();
  tablescreens::resetScreensState();
}

// A screen the sweep opens, and what the stand-in's data needs first.
struct SweptScreen {
  std::string name;
  std::function<Screen(const Value& samples)> make;
  std::function<void(devserver::DevServer&)> prepare = {};
};

// A plain screen over which the snatch chest of a comic's reader shows.
Screen chestOverAReader(const Value& samples) {
  auto screen = FatherViewController::create("阅读");
  NSUserDefaultsCoverViewKey::setValueForKey(KPSnatchManager::kGuideKey);
  const std::weak_ptr<FatherViewController> weak = screen;
  KPSnatchManager::addObserverOfSnatchByRefrenceView(
      screen->view(), 0, foundation::stringValue(foundation::dictValue(samples, "comic"), "id"),
      [weak](const std::shared_ptr<ui::ViewController>& pushed) {
        auto shown = weak.lock();
        if (auto navigation = shown ? shown->navigationController() : nullptr) navigation->pushViewController(pushed, false);
      },
      {300, 500}, KPSnatchManager::kComicReaderIdentifier);
  KPSnatchManager::Snatch()->startTimer();
  return screen;
}

// The route table's screens as ScreenOpenings opens them, and the screens
// of actions that only their areas open.
const std::vector<SweptScreen>& sweptScreens() {
  static const std::vector<SweptScreen> all = [] {
    std::vector<SweptScreen> screens;
    for (const ScreenOpenings::Opening& opening : ScreenOpenings::all()) {
      screens.push_back({opening.maker, opening.make});
    }
    const auto app = []() -> const AppScreens& { return AppScreens::shared(); };
    std::vector<SweptScreen> inside = {
        // A comic with paid chapters, a person the user does not follow.
        // Its chapters bought on the unlock sheet, not by auto-unlock.
        {"paidComicDetail", [app](const Value&) { return app().comicDetail("1009"); },
         [](devserver::DevServer& server) { server.context().chapterShop().switchAutoUnlockOff("102", "1009"); }},
        {"strangerHomePage", [app](const Value&) { return app().personalHomePage("105"); }},
        {"circlePage", [](const Value&) -> Screen { return PlazaPersonPageTableVC::create("801"); }},
        {"themePage",
         [](const Value&) -> Screen {
           auto page = PlazaThemeDetailController::create();
           page->setTheme_id("301");
           page->setTheme_name("主题一");
           return page;
         }},
        {"starPage",
         [](const Value&) -> Screen {
           auto page = PlazaStarDetailController::create();
           page->setDashen_id("105");
           page->setDashen_name(devserver::FixtureData::nickname("105"));
           return page;
         }},
        {"following", [](const Value&) -> Screen { return KPMyAttentionViewController::create(); }},
        {"fans", [](const Value&) -> Screen { return FansListViewController::create(); }},
        {"snatchChest", chestOverAReader},
        {"photoPost", [app](const Value&) { return app().photoPost("801", [](bool) {}); }},
        {"changeName", [](const Value&) -> Screen { return ChangeNameViewController::create(); }},
        {"userSex",
         [](const Value&) -> Screen {
           auto screen = UserAttributeViewController::create();
           screen->setType("3");
           return screen;
         }},
    };
    screens.insert(screens.end(), inside.begin(), inside.end());
    return screens;
  }();
  return all;
}

// One use of a starter: what was tapped and sent.
struct Use {
  std::shared_ptr<ui::View> control;
  bool outsideRows = false;
  std::set<std::string> rowTexts;
  std::string title;
  bool selected = false;
  // The row of a control the action went on with (a claim in the list the
  // chest opens).
  std::set<std::string> followRow;
  // Every text shown at some step after the tap, toasts included, that
  // did not show before it.
  std::set<std::string> glimpsed;
  std::vector<std::string> choices;  // the reason alert's choices
  std::string chosen;
  std::vector<devserver::DevServer::Call> sent;  // the POSTs
};

class ActionSweep : public wallettest::WalletFixture, public ::testing::WithParamInterface<std::size_t> {
 public:
  ActionSweep() { resetScreensState(); }
  ~ActionSweep() override {
    resetScreensState();
    FilterListMgr::shareInstance().loadFilterList("<sensitive/>");
    net::ImageViewLoader::setSharedImageDownloader(nullptr);
  }

  void SetUp() override {
    WalletFixture::SetUp();
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
    // As at start-up: the listed words and the device id.
    FilterListMgr::shareInstance().initFilterListArray();
    foundation::UserDefaults::standardUserDefaults().setString("key_My_UUID", kDeviceID);
    _server->keepReplies(true);
    logInWithBills();
    if (screen().prepare) screen().prepare(*_server);
    _bareWindow = _window->subviews();
    _bareNavigation = _navigation->view()->subviews();
  }

  const SweptScreen& screen() const { return sweptScreens()[GetParam()]; }

  bool waitIdle() {
    const auto idle = [] {
      return MHXfrNetworkHandler::sharedInstance()->networkItems().empty() && net::transfersInFlight() == 0;
    };
    for (int round = 0; round < 20; ++round) {
      drain();
      if (!runUntil(idle)) return false;
      drain();
      if (idle()) return true;
    }
    return false;
  }

  void open() {
    resetScreensState();
    _server->clearCalls();
    _opened = screen().make(devserver::ScreenSamples::of(_server->fixtures()));
    _navigation->pushViewController(_opened, false);
    settle();
    waitIdle();
    advance(1);
    waitIdle();
    // A task card the opening earned goes with a tap.
    for (const auto& card : ui::testing::findAll<KPCustomHUDView>(_window)) card->tapGesHandler();
    advance(3);
    waitIdle();
  }
  void leave() {
    for (int alerts = 0; alerts < 3 && ui::testing::isAlertVisible(); ++alerts) {
      if (!ui::testing::pressAlertButton("取消")) ui::testing::pressAlertButton(0L);
      advance(1);
    }
    for (const auto& card : ui::testing::findAll<KPCustomHUDView>(_window)) card->tapGesHandler();
    if (auto presented = _navigation->presentedViewController()) _navigation->dismissViewController(false, nullptr);
    _navigation->popToRootViewController(false);
    settle();
    advance(3);
    waitIdle();
    // What the screen left over the window or the navigation (a sheet the
    // user did not close) goes with it.
    const auto clear = [](const std::shared_ptr<ui::View>& view, const std::vector<std::shared_ptr<ui::View>>& bare) {
      const std::vector<std::shared_ptr<ui::View>> now = view->subviews();
      for (const auto& subview : now) {
        if (std::find(bare.begin(), bare.end(), subview) == bare.end()) subview->removeFromSuperview();
      }
    };
    clear(_window, _bareWindow);
    clear(_navigation->view(), _bareNavigation);
  }

  // The starter's control: on the screen as it opened, else further down
  // its lists, else in a menu of the screen.
  std::shared_ptr<ui::View> reachStarter(const Starter& starter) {
    // Only what the opened screen offers (a scroll may have moved on).
    if (_navigation->topViewController() != _opened) return nullptr;
    if (auto found = findStarter(starter)) return found;
    if (auto found = openMenu(starter)) return found;
    // The screen's lists, largest first: not a text view, not a strip.
    auto lists = ui::testing::findAllVisible<ui::ScrollView>(_window);
    std::erase_if(lists, [](const std::shared_ptr<ui::ScrollView>& list) {
      return dynamic_cast<const ui::TextInput*>(list.get()) || !list->isScrollEnabled() ||
             list->bounds().height() < 200 || list->contentSize().height <= list->bounds().height();
    });
    std::sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) {
      return a->bounds().width() * a->bounds().height() > b->bounds().width() * b->bounds().height();
    });
    for (const auto& list : lists) {
      const ui::Rect bounds = list->bounds();
      for (int page = 1; page <= 6; ++page) {
        const double end = list->contentSize().height + list->contentInset().bottom - bounds.height();
        const double y = std::min(end, list->contentOffset().y + bounds.height() * 0.8);
        if (y <= list->contentOffset().y + 1) break;
        (void)ui::testing::scrollTo(list, {list->contentOffset().x, y});
        waitIdle();
        advance(0.5);
        if (_navigation->topViewController() != _opened) return nullptr;
        if (auto found = findStarter(starter)) return found;
      }
    }
    return nullptr;
  }
  // The starter inside a menu (or bars) that a tap on the screen opens; a
  // second tap when the first took a guide away.
  std::shared_ptr<ui::View> openMenu(const Starter& starter) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      // A view the screen's content covers (a reader's pages) takes the tap too.
      std::shared_ptr<ui::View> menu;
      for (const auto& view : ui::testing::allViews(_window)) {
        const std::string& id = view->accessibilityIdentifier();
        if (!id.empty() && std::regex_match(id, starter.menus) && ui::testing::isVisible(*view)) {
          menu = view;
          break;
        }
      }
      if (!menu) return nullptr;
      ui::testing::tap(menu);
      advance(1);
      if (auto found = findStarter(starter)) return found;
    }
    return nullptr;
  }

  std::shared_ptr<ui::View> findStarter(const Starter& starter) const {
    const ui::testing::SeenViews seen = testsupport::seenViews();
    for (const auto& view : seen.views()) {
      // A badge may stand out of its row, where the list clips it.
      const std::string& id = view.view->accessibilityIdentifier();
      if (id.empty() || !std::regex_match(id, starter.rowShowing) || !ui::testing::isVisible(*view.view)) continue;
      for (auto at = view.view; at; at = at->superview()) {
        if (isTappable(*at) || rowOf(at) == at) return at;
      }
    }
    for (const auto& view : seen.views()) {
      if (!seen.shows(view) || !view.touchable || !isTappable(*view.view)) continue;
      const std::string& id = view.view->accessibilityIdentifier();
      const std::string title = titleOf(*view.view);
      if ((!id.empty() && std::regex_match(id, starter.ids)) ||
          (!title.empty() && std::regex_match(title, starter.titles)) || showsPicture(*view.view, starter.pictures)) {
        return view.view;
      }
    }
    return nullptr;
  }

  // The texts shown, but what is typed, what follows the clock and HUDs.
  std::set<std::string> shownTexts(const std::shared_ptr<ui::View>& within = nullptr) const {
    std::set<std::string> texts;
    const ui::testing::SeenViews seen = testsupport::seenViews();
    for (const auto& view : seen.views()) {
      if (!seen.shows(view) || isInsideTextInput(*view.view)) continue;
      if (within && view.view != within && !view.view->isDescendantOf(within.get())) continue;
      const std::string text = view.view->visibleText();
      if (!text.empty() && !followsTheClock(text)) texts.insert(text);
    }
    return texts;
  }
  // The row (a table or collection cell) the control lies in.
  static std::shared_ptr<ui::View> rowOf(const std::shared_ptr<ui::View>& control) {
    for (auto at = control; at; at = at->superview()) {
      if (std::dynamic_pointer_cast<ui::TableViewCell>(at) || std::dynamic_pointer_cast<ui::CollectionViewCell>(at)) {
        return at;
      }
    }
    return nullptr;
  }
  // The texts a view tree draws (what covers it aside), but the clock's.
  static void treeTexts(const ui::View& view, std::set<std::string>& texts) {
    if (view.isHidden() || view.alpha() <= 0.01 || dynamic_cast<const ui::TextInput*>(&view)) return;
    if (const std::string text = view.visibleText(); !text.empty() && !followsTheClock(text)) texts.insert(text);
    for (const auto& subview : view.subviews()) treeTexts(*subview, texts);
  }
  // Every row on the screen now, by its texts.
  std::vector<std::set<std::string>> rowsShown() const {
    std::vector<std::set<std::string>> rows;
    for (const auto& view : ui::testing::allViews(_window)) {
      if (!std::dynamic_pointer_cast<ui::TableViewCell>(view) && !std::dynamic_pointer_cast<ui::CollectionViewCell>(view)) {
        continue;
      }
      if (!ui::testing::isVisible(*view)) continue;
      std::set<std::string> texts;
      treeTexts(*view, texts);
      rows.push_back(std::move(texts));
    }
    return rows;
  }

  // Uses the starter as a user does; variant picks the reason.
  Use use(const Starter& starter, std::size_t variant) {
    Use made;
    made.control = reachStarter(starter);
    if (!made.control) return made;
    if (auto row = rowOf(made.control)) {
      treeTexts(*row, made.rowTexts);
    } else {
      made.outsideRows = true;
      made.rowTexts = shownTexts();
    }
    made.title = titleOf(*made.control);
    if (auto control = std::dynamic_pointer_cast<ui::Control>(made.control)) made.selected = control->isSelected();
    const std::set<std::string> before = shownTexts();
    const std::size_t asked = _server->calls().size();
    bool typed = false;
    bool paid = false;
    bool claimed = false;
    bool unlocked = false;
    if (starter.typesFirst) {
      for (const auto& [send, field] : kFieldOfSend) {
        if (made.control->accessibilityIdentifier() != send) continue;
        const bool nickname = std::string(send) == "changeName.submit";
        if (auto input = find(field); input && ui::testing::focus(input)) {
          typed = ui::testing::typeText(nickname ? kNickname : kTyped);
        }
      }
    }
    EXPECT_TRUE(ui::testing::tap(made.control)) << screen().name << " " << starter.name;
    // Steps of half a second until two seconds pass with nothing to answer.
    const auto glimpse = [&] {
      for (const auto& hud : ui::testing::visibleHUDs(_window)) {
        if (!hud.text.empty()) made.glimpsed.insert(hud.text);
        if (!hud.details.empty()) made.glimpsed.insert(hud.details);
      }
      for (const std::string& text : shownTexts()) {
        if (!before.count(text)) made.glimpsed.insert(text);
      }
    };
    for (int step = 0, idle = 0; step < 16 && idle < 4; ++step, ++idle) {
      advance(0.25);
      waitIdle();
      glimpse();
      advance(0.25);
      waitIdle();
      glimpse();
      if (auto alert = ui::testing::visibleAlert()) {
        std::vector<std::string> options;
        for (const std::string& button : alert->buttons) {
          if (button != "取消") options.push_back(button);
        }
        if (options.empty()) break;
        if (made.choices.empty() && alert->title.find("举报") != std::string::npos) made.choices = options;
        const std::string& pick = made.choices.empty() ? options.front() : options[std::min(variant, options.size() - 1)];
        if (!made.choices.empty() && made.chosen.empty()) made.chosen = pick;
        ui::testing::pressAlertButton(pick);
        idle = -1;
        continue;
      }
      // The list a chest opens: the first item that can be claimed.
      if (auto claim = ui::testing::findByText(_window, "领奖"); claim && !claimed && ui::testing::isVisible(*claim)) {
        if (auto row = rowOf(claim)) treeTexts(*row, made.followRow);
        claimed = ui::testing::tap(claim);
        idle = -1;
        continue;
      }
      if (auto unlock = find("unlockSubmit"); unlock && !unlocked && ui::testing::isVisible(*unlock)) {
        unlocked = ui::testing::tap(unlock);
        idle = -1;
        continue;
      }
      if (auto pay = find("propsPay"); pay && !paid && ui::testing::isVisible(*pay)) {
        paid = ui::testing::tap(pay);
        idle = -1;
        continue;
      }
      if (!typed && ui::testing::focusedTextInput()) {
        typed = ui::testing::typeText(kTyped);
        for (const auto& [send, field] : kFieldOfSend) {
          if (auto button = find(send); button && ui::testing::isVisible(*button)) {
            ui::testing::tap(button);
            break;
          }
        }
        idle = -1;
        continue;
      }
    }
    waitIdle();
    const auto calls = _server->calls();
    for (std::size_t index = asked; index < calls.size(); ++index) {
      if (calls[index].method == "POST" && calls[index].role != devserver::ServerRole::image &&
          calls[index].role != devserver::ServerRole::upload) {
        made.sent.push_back(calls[index]);
      }
    }
    return made;
  }

  // Every POST action of the stand-in refused with the code and words.
  void refuseEverything(bool refuse, const char* code = "7") {
    for (const auto& route : _server->router().describeRoutes()) {
      if (route.method != "POST") continue;
      const std::string knob = !route.action.empty() ? route.action : route.path;
      if (refuse) {
        _server->context().setSetting(knob + ".refuse", code);
        _server->context().setSetting(knob + ".refuseMsg", kServerWords);
      } else {
        _server->context().clearSetting(knob + ".refuse");
        _server->context().clearSetting(knob + ".refuseMsg");
      }
    }
  }

  // The ids the screen was handed (the samples it opens with) and those it
  // asked its data with before the action.
  std::set<std::string> askedValues(const std::vector<devserver::DevServer::Call>& before) const {
    static const std::set<std::string> notIds = {"userid", "ui", "ui_id", "start", "type", "sign", "c", "a"};
    std::vector<std::string> handed;
    collectStrings(devserver::ScreenSamples::of(_server->fixtures()), handed);
    std::set<std::string> values(handed.begin(), handed.end());
    for (const auto& call : before) {
      for (const auto& [key, value] : call.parameters) {
        if (!notIds.count(key) && !value.empty() && value != "0") values.insert(value);
      }
    }
    return values;
  }
  // Whether a served record with this id shows a text the row shows.
  bool servedRecordShows(const std::string& id, const std::set<std::string>& rowTexts, bool anyRecord = false) const {
    for (const auto& call : _server->calls()) {
      if (call.reply.empty()) continue;
      const auto reply = foundation::parseJSON(call.reply);
      if (!reply) continue;
      std::vector<const Value*> records;
      findRecords(*reply, id, records);
      if (anyRecord && !records.empty()) return true;
      for (const Value* record : records) {
        std::vector<std::string> strings;
        collectStrings(*record, strings);
        for (const std::string& text : strings) {
          // A text of a letter or two matches anything.
          if (text.size() < 4 || text == id) continue;
          for (const std::string& shown : rowTexts) {
            if (shown.find(text) != std::string::npos || (shown.size() >= 6 && text.find(shown) != std::string::npos)) {
              return true;
            }
          }
        }
      }
    }
    return false;
  }

  static std::string knobOf(const devserver::DevServer::Call& call) {
    return !call.action.empty() ? call.action : call.path;
  }

  // What the screen shows after the refusal: the words of kSent's row, no
  // success, and the item as it was: its row among the rows shown, else
  // the control with its title and state.
  void checkRefusal(const std::string& action, const Use& refused, const Refusal& refusal) {
    const auto showsWords = [&](const std::string& words) {
      return std::any_of(refused.glimpsed.begin(), refused.glimpsed.end(),
                         [&](const std::string& text) { return text.find(words) != std::string::npos; });
    };
    const std::string what = screen().name + " " + action + " refused with " + refusal.code;
    switch (refusal.words) {
      case Words::none:
        EXPECT_FALSE(showsWords(kServerWords)) << what << " shows the server's words";
        break;
      case Words::server:
        EXPECT_TRUE(showsWords(kServerWords)) << what << " does not show the server's words";
        break;
      case Words::own:
        EXPECT_TRUE(showsWords(refusal.text)) << what << " does not show \"" << refusal.text << "\"";
        break;
    }
    for (const std::string& text : refused.glimpsed) {
      EXPECT_EQ(text.find("成功"), std::string::npos) << what << " shows a success: \"" << text << "\"";
    }
    advance(3);
    waitIdle();
    const std::set<std::string> itemRow = refused.followRow.empty() ? refused.rowTexts : refused.followRow;
    if (!refused.followRow.empty() && refused.control && ui::testing::isVisible(*refused.control)) {
      // The item lies behind the control (a list it opens): the card that
      // says how it went is closed, and the list opened again.
      advance(1);
      for (const auto& view : ui::testing::allViews(_window)) {
        const std::string& id = view->accessibilityIdentifier();
        if (id.ends_with("Close") && ui::testing::isVisible(*view)) ui::testing::tap(view);
      }
      advance(1);
      ui::testing::tap(refused.control);
      advance(1);
      waitIdle();
    }
    if (refusal.itemGoes) {
      const auto rows = rowsShown();
      EXPECT_TRUE(std::find(rows.begin(), rows.end(), itemRow) == rows.end())
          << what << ": the row " << ::testing::PrintToString(itemRow) << " is still shown";
      return;
    }
    if (!refused.followRow.empty()) {
      const auto rows = rowsShown();
      EXPECT_TRUE(std::find(rows.begin(), rows.end(), itemRow) != rows.end())
          << what << ": the row " << ::testing::PrintToString(itemRow) << " is no longer shown";
    } else if (!refused.outsideRows) {
      const auto rows = rowsShown();
      if (std::find(rows.begin(), rows.end(), refused.rowTexts) == rows.end()) {
        // The row now shown that is nearest to it, to say what changed.
        std::set<std::string> nearest;
        std::size_t shared = 0;
        for (const auto& row : rows) {
          std::vector<std::string> common;
          std::set_intersection(row.begin(), row.end(), refused.rowTexts.begin(), refused.rowTexts.end(),
                                std::back_inserter(common));
          if (common.size() > shared) {
            shared = common.size();
            nearest = row;
          }
        }
        ADD_FAILURE() << what << ": the row " << ::testing::PrintToString(refused.rowTexts)
                      << " is no longer shown as it was; nearest now " << ::testing::PrintToString(nearest);
      }
    } else if (!dynamic_cast<const ui::TextInput*>(refused.control.get())) {
      EXPECT_EQ(titleOf(*refused.control), refused.title) << what << ": the control's title changes";
    }
    // The control itself, while it shows the same item, keeps its state.
    auto control = std::dynamic_pointer_cast<ui::Control>(refused.control);
    std::set<std::string> rowNow;
    if (auto row = rowOf(refused.control)) treeTexts(*row, rowNow);
    if (control && control->window() && (refused.outsideRows || rowNow == refused.rowTexts)) {
      EXPECT_EQ(control->isSelected(), refused.selected) << what << ": the control's state changes";
    }
  }

  // The fields of one sent action against its row of kSent.
  std::string checkFields(const devserver::DevServer::Call& call, const Use& made, const std::set<std::string>& asked,
                          const Starter& starter) const {
    const std::string action = knobOf(call);
    const Sent* expected = sentFor(call.controller, action, screen().name, starter.name);
    if (!expected) return "sends " + action + ", which no row of kSent lists";
    std::string faults;
    const auto fault = [&](const std::string& what) { faults += "\n    " + what; };
    for (const Field& field : expected->fields) {
      if (!call.hasParameter(field.key)) {
        fault(std::string(field.key) + " is not sent");
        continue;
      }
      const std::string value = call.parameter(field.key);
      const std::string shown = std::string(field.key) + "=\"" + value + "\"";
      switch (field.want) {
        case Want::text:
          if (value != field.text) fault(shown + ", not \"" + field.text + "\"");
          break;
        case Want::user:
          if (value != UserManager::userid()) fault(shown + ", not the user " + UserManager::userid());
          break;
        case Want::reason: {
          const auto code = expected->reasons.find(made.chosen);
          if (code == expected->reasons.end()) {
            fault("the reason \"" + made.chosen + "\" has no code");
          } else if (value != code->second) {
            fault(shown + " for \"" + made.chosen + "\", not \"" + code->second + "\"");
          }
          break;
        }
        case Want::typed:
          if (value != kTypedMasked) fault(shown + ", not \"" + kTypedMasked + "\" (\"" + kTyped + "\" masked)");
          break;
        case Want::item:
          // A control outside the rows acts on the screen's own subject; one
          // that opens a list, on the row picked there.
          if (!made.followRow.empty() ? !servedRecordShows(value, made.followRow)
                                      : !servedRecordShows(value, made.rowTexts) &&
                                            !(made.outsideRows && asked.count(value))) {
            fault(shown + " names no record the tapped row shows");
          }
          break;
        case Want::subject:
          if (!asked.count(value)) fault(shown + " is none of the ids the screen asked its data with");
          break;
        case Want::served:
          if (!servedRecordShows(value, {}, true)) fault(shown + " names no record the screen was served");
          break;
        case Want::device:
          if (value != kDeviceID) fault(shown + ", not the device id");
          break;
        case Want::present:
          if (value.empty()) fault(std::string(field.key) + " is empty");
          break;
        case Want::servedList: {
          const auto list = foundation::parseJSON(value);
          if (!list || !list->is_array() || list->empty()) {
            fault(shown + " is no list of ids");
            break;
          }
          for (const Value& id : *list) {
            const std::string text = id.is_string() ? id.get<std::string>() : id.dump();
            if (!servedRecordShows(text, {}, true)) fault(shown + ": " + text + " names no record the screen was served");
          }
          break;
        }
      }
    }
    return faults.empty() ? "" : action + ":" + faults;
  }

 private:
  // The window's and the navigation's own views, before any screen.
  std::vector<std::shared_ptr<ui::View>> _bareWindow;
  std::vector<std::shared_ptr<ui::View>> _bareNavigation;
  std::shared_ptr<ui::ViewController> _opened;
};

// Every starter is found sending somewhere: a lost one fails its screen.
TEST(ActionSweepCoverage, EveryStarterIsOfferedBySomeScreen) {
  std::set<std::string> offered;
  for (const auto& [screen, starters] : kOffers()) offered.insert(starters.begin(), starters.end());
  for (const Starter& starter : starters()) EXPECT_TRUE(offered.count(starter.name)) << starter.name;
  std::set<std::string> swept;
  for (const SweptScreen& screen : sweptScreens()) swept.insert(screen.name);
  for (const auto& [screen, starters] : kOffers()) EXPECT_TRUE(swept.count(screen)) << screen;
}

TEST_P(ActionSweep, EveryActionSendsItsFieldsAndARefusalChangesNothing) {
  std::set<std::string> offered;
  for (const Starter& starter : starters()) {
    SCOPED_TRACE(screen().name + " " + starter.name);
    // Refused first, on the stand-in's data as it was.
    open();
    refuseEverything(true);
    const Use refused = use(starter, 0);
    refuseEverything(false);
    if (!refused.control) {
      leave();
      continue;
    }
    const std::string action = refused.sent.empty() ? "" : knobOf(refused.sent.front());
    if (!action.empty()) offered.insert(starter.name);
    std::cout << "[actions] " << screen().name << " " << starter.name << ": "
              << (action.empty() ? std::string("sends nothing") : action) << "\n";
    const Sent* expected =
        action.empty() ? nullptr : sentFor(refused.sent.front().controller, action, screen().name, starter.name);
    if (expected) checkRefusal(action, refused, expected->refusal);
    leave();
    for (const Refusal& more : expected ? expected->moreRefusals : std::vector<Refusal>{}) {
      open();
      refuseEverything(true, more.code);
      const Use again = use(starter, 0);
      refuseEverything(false);
      if (!again.sent.empty()) checkRefusal(action, again, more);
      leave();
    }

    // Then once for each reason.
    const std::size_t variants = std::max<std::size_t>(1, refused.choices.size());
    for (std::size_t variant = 0; variant < variants; ++variant) {
      open();
      const std::set<std::string> asked = askedValues(_server->calls());
      const Use made = use(starter, variant);
      const std::string what = screen().name + " " + starter.name + (made.chosen.empty() ? "" : " \"" + made.chosen + "\"");
      EXPECT_FALSE(made.sent.empty()) << what << " sends nothing";
      for (const auto& call : made.sent) {
        const std::string faults = checkFields(call, made, asked, starter);
        EXPECT_TRUE(faults.empty()) << what << " " << faults;
      }
      leave();
    }
  }
  const auto listed = kOffers().find(screen().name);
  EXPECT_EQ(offered, listed == kOffers().end() ? std::set<std::string>{} : listed->second)
      << screen().name << " offers other actions than kOffers lists";
}

INSTANTIATE_TEST_SUITE_P(Screens, ActionSweep, ::testing::Range<std::size_t>(0, sweptScreens().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           std::string name = sweptScreens()[info.param].name;
                           name.erase(std::remove_if(name.begin(), name.end(),
                                                     [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                                      name.end());
                           return name + std::to_string(info.param);
                         });

}  // namespace actionsweep
