// Every screen a sweep over the app's screens takes: those of the route table
// (and the tab roots) as ScreenOpenings opens them, with what a row hands
// over taken from the stand-in's samples, and the screens no route reaches,
// opened from inside their areas as the screens that show them open them.
// A screen added to the route table, or to the list below, joins every
// sweep that takes its screens from here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Circle/CircleHome/PlazaPersonPageTableVC.h"
#include "app/Circle/CircleHome/ZibbQuanCommentListViewController.h"
#include "app/Circle/CircleHome/ZibbQuanRankViewController.h"
#include "app/Circle/CircleManage/ContributionViewController.h"
#include "app/ComicSquare/PlazaStarDetailController.h"
#include "app/ComicSquare/PlazaThemeDetailController.h"
#include "app/ImageEditor/Controller/FanMaterialListViewController.h"
#include "app/MessageCenter/PalzaComment/MyPalzaCommentViewController.h"
#include "app/MessageCenter/ViewController/CommentMessageViewController.h"
#include "app/MessageCenter/ViewController/KPCommentPraisedViewController.h"
#include "app/MessageCenter/ViewController/NotificationViewController.h"
#include "app/My/CenterList/ViewController/TokenBillDetailViewController.h"
#include "app/My/Fans/FansListViewController.h"
#include "app/My/Fans/KPMyAttentionViewController.h"
#include "app/My/Opinion/OpinionListViewController.h"
#include "app/NVWorksDetail/ViewController/PraisePersonListViewController.h"
#include "app/Routes/ScreenOpenings.h"

namespace tablescreens {

using Screen = AppScreens::Screen;
using Samples = foundation::Value;

struct TableScreen {
  // The maker's name in the route table, or the class of a screen no route reaches.
  std::string maker;
  std::function<Screen(const Samples& samples)> make;
};

// The screens no route reaches: the message centre's lists, the circles'
// own lists and pages, the plaza's star and theme pages, the bills of the
// recharge page, the fans and followings, the plaza comment messages, the
// feedback list and the editor's material list.
inline std::vector<TableScreen> insideScreens() {
  const auto sample = [](const Samples& samples, const char* key) { return foundation::stringValue(samples, key); };
  return {
      {"FansListViewController", [](const Samples&) -> Screen { return FansListViewController::create(); }},
      {"KPMyAttentionViewController", [](const Samples&) -> Screen { return KPMyAttentionViewController::create(); }},
      {"ZibbQuanRankViewController", [](const Samples&) -> Screen { return ZibbQuanRankViewController::create(); }},
      {"NotificationViewController", [](const Samples&) -> Screen { return NotificationViewController::create(); }},
      {"CommentMessageViewController[comic]",
       [](const Samples&) -> Screen { return CommentMessageViewController::create(true); }},
      {"CommentMessageViewController[novel]",
       [](const Samples&) -> Screen { return CommentMessageViewController::create(false); }},
      {"KPCommentPraisedViewController[comic]",
       [](const Samples&) -> Screen { return KPCommentPraisedViewController::create(0); }},
      {"KPCommentPraisedViewController[novel]",
       [](const Samples&) -> Screen { return KPCommentPraisedViewController::create(1); }},
      {"ZibbQuanCommentListViewController",
       [](const Samples&) -> Screen { return ZibbQuanCommentListViewController::create(); }},
      {"PlazaPersonPageTableVC", [](const Samples&) -> Screen { return PlazaPersonPageTableVC::create("801"); }},
      {"ContributionViewController", [](const Samples&) -> Screen { return ContributionViewController::create(); }},
      {"PlazaStarDetailController",
       [sample](const Samples& samples) -> Screen {
         auto page = PlazaStarDetailController::create();
         page->setDashen_id(sample(samples, "person"));
         return page;
       }},
      {"PlazaThemeDetailController",
       [](const Samples&) -> Screen {
         auto page = PlazaThemeDetailController::create();
         page->setTheme_id("301");
         return page;
       }},
      {"PraisePersonListViewController",
       [sample](const Samples& samples) -> Screen {
         auto list = PraisePersonListViewController::create();
         list->setWork_id(sample(samples, "work"));
         return list;
       }},
      {"TokenBillDetailViewController", [](const Samples&) -> Screen { return TokenBillDetailViewController::create(); }},
      {"MyPalzaCommentViewController", [](const Samples&) -> Screen { return MyPalzaCommentViewController::create(); }},
      {"OpinionListViewController", [](const Samples&) -> Screen { return OpinionListViewController::create(); }},
      {"FanMaterialListViewController",
       [](const Samples&) -> Screen { return FanMaterialListViewController::create(); }},
  };
}

inline const std::vector<TableScreen>& all() {
  static const std::vector<TableScreen> screens = [] {
    std::vector<TableScreen> found;
    for (const ScreenOpenings::Opening& opening : ScreenOpenings::all()) found.push_back({opening.maker, opening.make});
    for (TableScreen& inside : insideScreens()) found.push_back(std::move(inside));
    return found;
  }();
  return screens;
}

}  // namespace tablescreens
