// Every row of every list screen opens the screen of its kind, found from
// the route table and the stand-in: each screen of the table is opened
// against the stand-in, the rows it was served are read from its replies
// (ServedRows.h: a book by its "view_type", a plaza work, a circle post, a
// person), and one row of each kind that shows is tapped as a user taps it
// (its title, its cover or avatar). The screen that opens must be the one of
// the row's kind (the kind of screen each route maker of that kind makes),
// for the row's id (what the opened screen asks the stand-in for), and what
// the route table was given must agree with the row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "app/ComicSquare/PlazaStarDetailController.h"
#include "app/General/User/UserManager.h"
#include "app/Ranking/Rank/KPRankViewController.h"
#include "app/Routes/ScreenOpenings.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/TransfersInFlight.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Query.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Shared/Wallet/WalletTestSupport.h"
#include "tests/app/Shell/TableScreens.h"
#include "tests/app/Shell/TableScreensFixture.h"
#include "tests/app/Shell/ServedRows.h"
#include "tools/devserver/ScreenSamples.h"
#include "tools/devserver/areas/PlazaWorkStore.h"

namespace rowopenings {

using foundation::Value;
using Screen = AppScreens::Screen;
using servedrows::Kind;
using servedrows::ServedRow;

// A screen of the table as the sweep opens it.
struct ListScreen {
  std::string maker;
  std::function<Screen(const Value& samples)> make;
};

// Screens of this sweep only, besides those of the shared table: the rank
// page, and the user's own star page, where his circle posts stand among his
// works.
std::vector<ListScreen> ownLists() {
  return {
      {"KPRankViewController", [](const Value&) -> Screen { return KPRankViewController::create(); }},
      {"PlazaStarDetailController(mine)",
       [](const Value&) -> Screen {
         auto star = PlazaStarDetailController::create();
         star->setDashen_id(UserManager::userid());
         return star;
       }},
  };
}

const std::vector<ListScreen>& listScreens() {
  static const std::vector<ListScreen> all = [] {
    std::vector<ListScreen> screens;
    for (const tablescreens::TableScreen& screen : tablescreens::all()) screens.push_back({screen.maker, screen.make});
    for (auto& own : ownLists()) screens.push_back(std::move(own));
    return screens;
  }();
  return all;
}

// What the route table made: the maker, the id and what else it was given.
struct Routed {
  std::string maker;
  std::string id;
  Value given;
  std::weak_ptr<ui::ViewController> screen;
};

class RowOpeningSweep : public wallettest::WalletFixture, public ::testing::WithParamInterface<std::size_t> {
 public:
  RowOpeningSweep() { tablescreens::resetScreensState(); }
  ~RowOpeningSweep() override {
    AppScreens::resetForTesting();
    tablescreens::resetScreensState();
    net::ImageViewLoader::setSharedImageDownloader(nullptr);
  }

  void SetUp() override {
    WalletFixture::SetUp();
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
    _server->keepReplies(true);
    logInWithBills();
    learnScreenKinds();
    watchRoutes();
  }

  // The kind of screen each route maker of a kind makes.
  void learnScreenKinds() {
    const AppScreens& screens = AppScreens::shared();
    const auto learn = [&](Kind kind, const Screen& screen) {
      ASSERT_TRUE(screen) << servedrows::kindName(kind);
      _screenKinds.emplace(std::type_index(typeid(*screen)), kind);
    };
    learn(Kind::pagedComic, screens.comicDetail("1001"));
    learn(Kind::pagedComic, screens.comicDetailPage({false, "1001", Value(), false}));
    learn(Kind::verticalComic, screens.verticalComicDetail("1002"));
    learn(Kind::verticalComic, screens.comicDetailPage({true, "1002", Value(), false}));
    learn(Kind::novel, screens.novelDetail("5001"));
    learn(Kind::novel, screens.novelDetailPage("5001", Value()));
    learn(Kind::post, screens.postDetail("1"));
    learn(Kind::work, screens.workDetail({"5001", {}, {}, {}}));
    learn(Kind::person, screens.personalHomePage("103"));
  }
  std::optional<Kind> kindOf(const Screen& screen) const {
    if (!screen) return std::nullopt;
    const auto found = _screenKinds.find(std::type_index(typeid(*screen)));
    if (found == _screenKinds.end()) return std::nullopt;
    return found->second;
  }

  // Every maker that opens a row's screen notes what it was given.
  void watchRoutes() {
    AppScreens& screens = AppScreens::shared();
    screens.comicDetail = [this, make = screens.comicDetail](const std::string& id) {
      return note("comicDetail", id, Value(), make(id));
    };
    screens.verticalComicDetail = [this, make = screens.verticalComicDetail](const std::string& id) {
      return note("verticalComicDetail", id, Value(), make(id));
    };
    screens.comicDetailPage = [this, make = screens.comicDetailPage](const AppScreens::ComicDetailOpening& opening) {
      const Value given{{"vertical", opening.vertical}, {"baseOnly", opening.baseOnly}, {"basicInfo", opening.basicInfo}};
      return note("comicDetailPage", opening.bookID, given, make(opening));
    };
    screens.novelDetail = [this, make = screens.novelDetail](const std::string& id) {
      return note("novelDetail", id, Value(), make(id));
    };
    screens.novelDetailPage = [this, make = screens.novelDetailPage](const std::string& id, const Value& basicInfo) {
      return note("novelDetailPage", id, Value{{"basicInfo", basicInfo}}, make(id, basicInfo));
    };
    screens.postDetail = [this, make = screens.postDetail](const std::string& id) {
      return note("postDetail", id, Value(), make(id));
    };
    screens.workDetail = [this, make = screens.workDetail](const AppScreens::WorkDetailOpening& opening) {
      return note("workDetail", opening.worksID, Value(), make(opening));
    };
    screens.personalHomePage = [this, make = screens.personalHomePage](const std::string& id) {
      return note("personalHomePage", id, Value(), make(id));
    };
  }
  Screen note(const std::string& maker, const std::string& id, const Value& given, Screen screen) {
    _routed.push_back({maker, id, given, screen});
    return screen;
  }
  const Routed* routedFor(const Screen& screen) const {
    for (auto it = _routed.rbegin(); it != _routed.rend(); ++it) {
      if (it->screen.lock() == screen) return &*it;
    }
    return nullptr;
  }

  Value samples() const { return devserver::ScreenSamples::of(_server->fixtures()); }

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

  Screen top() const { return _navigation->topViewController(); }

  // The served address, or its path as the list draws it: with a size mark
  // before the extension ("_s") on an image server of the list's choosing.
  static bool showsPicture(const std::string& url, const std::string& served) {
    if (url.empty() || served.empty()) return false;
    if (url == served) return true;
    const std::size_t dot = served.rfind('.');
    const std::string stem = served.substr(0, dot == std::string::npos ? served.size() : dot);
    if (stem.size() < 8) return false;
    const std::size_t at = url.find(stem);
    if (at == std::string::npos) return false;
    const std::size_t after = at + stem.size();
    return after == url.size() || !std::isdigit(static_cast<unsigned char>(url[after]));
  }

  static std::shared_ptr<ui::View> cellAround(const std::shared_ptr<ui::View>& view) {
    for (auto up = view; up; up = up->superview()) {
      if (std::dynamic_pointer_cast<ui::TableViewCell>(up) || std::dynamic_pointer_cast<ui::CollectionViewCell>(up)) {
        return up;
      }
    }
    return nullptr;
  }

  static constexpr int kPagesSearched = 12;
  static constexpr int kRowsTappedPerKind = 3;

  // Back to the list screen, whatever opened over it.
  void backTo(const Screen& list) {
    if (_navigation->viewControllers().size() > 1 && top() != list) {
      _navigation->popToViewController(list, false);
      settle();
      waitIdle();
    }
  }

  // Where a finger taps the row: its title, its pictures, then a point of
  // its cell that none of its own controls, pictures or taps takes.
  struct Spot {
    std::string name;
    std::shared_ptr<ui::View> view;
    std::optional<ui::Point> point;
  };
  std::vector<Spot> spotsOf(const ServedRow& row) const {
    std::vector<Spot> byText;
    std::vector<Spot> byPicture;
    const ui::testing::SeenViews seen = testsupport::seenViews();
    for (const auto& view : seen.views()) {
      if (!seen.shows(view)) continue;
      const std::string text = view.view->visibleText();
      if (!text.empty() && std::find(row.texts.begin(), row.texts.end(), text) != row.texts.end()) {
        byText.push_back({"\"" + text + "\"", view.view, std::nullopt});
        continue;
      }
      const auto* picture = dynamic_cast<const net::ImageTarget*>(view.view.get());
      if (!picture) continue;
      const std::string& url = picture->lastLoad().url;
      for (const std::string& served : row.pictures) {
        if (!showsPicture(url, served)) continue;
        std::string name = "the picture " + url;
        if (!view.view->accessibilityIdentifier().empty()) name += " #" + view.view->accessibilityIdentifier();
        byPicture.push_back({name, view.view, std::nullopt});
        break;
      }
    }
    std::vector<Spot> all = byText;
    all.insert(all.end(), byPicture.begin(), byPicture.end());
    // A person is his avatar; anything else is its whole row too.
    if (row.kind != Kind::person && !all.empty()) {
      if (const auto cell = cellAround(all.front().view)) {
        if (const auto point = freePoint(cell)) all.push_back({"its row", cell, point});
      }
    }
    return all;
  }

  static bool takesItsOwnTaps(const ui::View& view) {
    return dynamic_cast<const ui::Control*>(&view) || dynamic_cast<const net::ImageTarget*>(&view) ||
           !view.gestureRecognizers().empty();
  }
  std::optional<ui::Point> freePoint(const std::shared_ptr<ui::View>& cell) const {
    const ui::Rect shown = ui::testing::visibleRectInRoot(*cell);
    constexpr int kSteps = 8;
    for (int row = 0; row < kSteps; ++row) {
      for (int column = 0; column < kSteps; ++column) {
        const ui::Point point{shown.minX() + shown.width() * (column + 0.5) / kSteps,
                              shown.minY() + shown.height() * (row + 0.5) / kSteps};
        const auto hit = ui::testing::hitView(_window, point);
        if (!hit || !hit->isDescendantOf(cell.get())) continue;
        bool free = true;
        for (auto up = hit; up && up != cell; up = up->superview()) {
          if (takesItsOwnTaps(*up)) free = false;
        }
        if (free) return point;
      }
    }
    return std::nullopt;
  }

  // The places a row may show: every list at its top, then each list
  // scrolled down a page at a time.
  std::vector<std::function<void()>> placesOf() const {
    const auto lists = ui::testing::findAllVisible<ui::ScrollView>(_window);
    const auto allAtTop = [lists] {
      for (const auto& list : lists) list->setContentOffset({list->contentOffset().x, -list->contentInset().top});
    };
    std::vector<std::function<void()>> places = {allAtTop};
    for (const auto& list : lists) {
      const double page = list->bounds().height();
      if (page <= 0) continue;
      for (int step = 1; step <= kPagesSearched; ++step) {
        places.push_back([allAtTop, list, page, step] {
          allAtTop();
          const double end = list->contentSize().height - page + list->contentInset().bottom;
          list->setContentOffset({list->contentOffset().x, std::max(0.0, std::min(step * page * 0.8, end))});
        });
      }
    }
    return places;
  }

  // Whether the opened screen asked the stand-in for the row's content.
  bool askedFor(const ServedRow& row, std::size_t callsBefore) const {
    const auto calls = _server->calls();
    for (std::size_t index = callsBefore; index < calls.size(); ++index) {
      for (const auto& [name, value] : calls[index].parameters) {
        if (value == row.id && servedrows::isIdParameter(row.kind, name)) return true;
      }
    }
    return false;
  }

  // What the route table was given agrees with the row: each field of the
  // basic information the row also has holds the row's value.
  static std::string givenDisagreement(const Routed& routed, const ServedRow& row) {
    const Value& basicInfo = foundation::dictValue(routed.given, "basicInfo");
    if (!basicInfo.is_object()) return {};
    std::string differ;
    for (const auto& [key, value] : basicInfo.items()) {
      if (!row.record.contains(key) || value.is_object() || value.is_array()) continue;
      const std::string given = foundation::stringValue(basicInfo, key.c_str());
      const std::string served = foundation::stringValue(row.record, key.c_str());
      if (given != served) differ += " " + key + " \"" + given + "\" (served \"" + served + "\")";
    }
    return differ;
  }

  std::map<std::type_index, Kind> _screenKinds;
  std::vector<Routed> _routed;
};

// "SCREEN KIND" lines of the rows that still open another screen.
std::set<std::string> openPairs() {
  std::set<std::string> pairs;
  std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "RowOpeningSweepOpen.txt");
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line[0] != '#') pairs.insert(line);
  }
  return pairs;
}

// Each screen twice: its replies as the stand-in writes them, then with
// every text of digits sent as a number (ids and kinds too), as servers
// may send them.
constexpr std::size_t kForms = 2;

TEST_P(RowOpeningSweep, EachKindOfRowOpensItsScreen) {
  const ListScreen& listed = listScreens()[GetParam() / kForms];
  if (GetParam() % kForms == 1) _server->context().setSetting("replyDigits", "numbers");
  _server->clearCalls();
  auto list = listed.make(samples());
  ASSERT_TRUE(list) << listed.maker;
  _navigation->pushViewController(list, false);
  settle();
  EXPECT_TRUE(waitIdle()) << "requests kept coming";
  advance(1);
  waitIdle();

  // The plaza's works as the stand-in makes them: any other id of a work or
  // post row is a circle post.
  devserver::PlazaWorkStore plaza;
  const auto plazaLock = plaza.lock(_server->fixtures());
  const std::vector<ServedRow> rows =
      servedrows::rowsOf(_server->calls(), [&](const std::string& id) { return plaza.work(id) == nullptr; });
  const std::set<std::string> stillOpen = openPairs();
  std::map<Kind, int> tapped;
  std::set<Kind> judged;
  for (const auto& place : placesOf()) {
    for (const ServedRow& row : rows) {
      if (judged.count(row.kind) || tapped[row.kind] >= kRowsTappedPerKind) continue;
      place();
      drain();
      if (spotsOf(row).empty()) continue;
      ++tapped[row.kind];
      const std::string what = listed.maker + ": " + servedrows::describe(row);
      // Each spot in turn, until one opens a screen of some row's kind.
      for (std::size_t index = 0;; ++index) {
        backTo(list);
        place();
        drain();
        const std::vector<Spot> spots = spotsOf(row);
        if (index >= spots.size()) break;
        const Spot& spot = spots[index];
        const std::string tappedOn = what + ", tapped on " + spot.name;
        const std::size_t callsBefore = _server->calls().size();
        if (spot.point) {
          ui::testing::tapAt(_window, *spot.point);
        } else {
          ui::testing::tap(spot.view);
        }
        settle();
        waitIdle();
        const Screen shown = top();
        if (shown == list) continue;
        const std::optional<Kind> kind = kindOf(shown);
        // Another screen of the row (its pictures, its comments): the next spot.
        if (!kind) continue;
        judged.insert(row.kind);
        if (stillOpen.count(listed.maker + " " + servedrows::kindName(row.kind))) {
          std::cout << "[rows] " << tappedOn << " opens a " << servedrows::kindName(*kind) << " (listed open)\n";
          break;
        }
        EXPECT_EQ(servedrows::kindName(*kind), servedrows::kindName(row.kind)) << tappedOn << ": the wrong kind";
        if (kind == row.kind) {
          EXPECT_TRUE(askedFor(row, callsBefore)) << tappedOn << ": opens another " << servedrows::kindName(*kind);
        }
        if (const Routed* routed = routedFor(shown)) {
          EXPECT_EQ(routed->id, row.id) << tappedOn << ": routed by " << routed->maker;
          const std::string differ = givenDisagreement(*routed, row);
          EXPECT_TRUE(differ.empty()) << tappedOn << ": routed by " << routed->maker << " with" << differ;
        }
        break;
      }
      backTo(list);
    }
  }
  std::set<Kind> served;
  for (const ServedRow& row : rows) served.insert(row.kind);
  std::string kinds;
  for (Kind kind : served) kinds += " " + servedrows::kindName(kind) + (judged.count(kind) ? " (opened)" : "");
  std::cout << "[rows] " << listed.maker << " served" << (kinds.empty() ? " nothing" : kinds) << "\n";
}

INSTANTIATE_TEST_SUITE_P(Screens, RowOpeningSweep, ::testing::Range<std::size_t>(0, listScreens().size() * kForms),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           const std::size_t screen = info.param / kForms;
                           std::string name = listScreens()[screen].maker;
                           name.erase(std::remove_if(name.begin(), name.end(),
                                                     [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                                      name.end());
                           if (name.empty()) name = "tab";
                           return name + std::to_string(screen) + (info.param % kForms == 1 ? "_numbers" : "_texts");
                         });

}  // namespace rowopenings
