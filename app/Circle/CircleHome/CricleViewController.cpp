#include "app/Circle/CircleHome/CricleViewController.h"

#include "app/Circle/CircleHome/CircleHomeViewController.h"
#include "app/Circle/CircleHome/CirclePostListActions.h"
#include "app/Circle/CircleHome/CricleHotViewController.h"
#include "app/Circle/CircleHome/ZibbQuanCommentListViewController.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Views/ZYButton.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Messages/MessageCenter.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarItem.h"

namespace {

using foundation::Value;

graphics::Color tabHex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }

constexpr long kHotTag = 1000;
constexpr long kMineTag = 1001;

}  // namespace

std::shared_ptr<CricleViewController> CricleViewController::create(Presentation presentation) {
  auto screen = std::shared_ptr<CricleViewController>(new CricleViewController(presentation));
  screen->setHidesBottomBarWhenPushed(presentation == Presentation::pushed);
  return screen;
}

void CricleViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  _unreadObservation = MessageCenter::sharedMessageCenter().plazaCommentNum().observe(
      foundation::guard(weak_from_this(), [this](const std::int64_t&, const std::int64_t&) { refreshCircleRedPoint(); }));
  createNavView();
  createBigScrollView();
  addChildVC();
}

void CricleViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  requestPlazaCommentNumber();
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void CricleViewController::createNavView() {
  const double width = ui::Screen::mainScreen().bounds().width();
  _navView = ui::View::create({0, 0, width, 64});
  _navView->setBackgroundColor(graphics::Color::whiteColor());
  view()->addSubview(_navView);
  const auto titleButton = [this](const char* title, long tag, double x) {
    auto button = ui::Button::create({x, 35, 40, 15});
    button->setAccessibilityIdentifier(tag == kHotTag ? "circleHotTab" : "circleMineTab");
    button->setTitle(std::string(title));
    button->titleLabel()->setFont(graphics::Font::systemFont(15));
    button->setTitleColor(tabHex("999999"));
    button->setTitleColor(tabHex("333333"), ui::ControlState::selected);
    button->setTag(tag);
    button->addTarget(ui::ControlEvents::touchUpInside,
                      foundation::guard(weak_from_this(), [this, tag](ui::Control&) { navButtonClick(tag); }));
    _navView->addSubview(button);
    return button;
  };
  _hotButton = titleButton("热门", kHotTag, (width - 20 - 80) * 0.5);
  _hotButton->setSelected(true);
  _zibbQuanButton = titleButton("我的", kMineTag, _hotButton->frame().maxX() + 20);
  _underlineView = ui::View::create({_hotButton->frame().x() + 8.5, 59.5, 23, 4});
  _underlineView->setBackgroundColor(tabHex("ffc107"));
  _underlineView->layer()->setCornerRadius(2);
  _navView->addSubview(_underlineView);
  auto line = ui::View::create({0, 63.5, width, 0.5});
  line->setBackgroundColor(tabHex("b2b2b2"));
  _navView->addSubview(line);
  auto message = ZYButton::create({width - 34, 32.5, 21, 21});
  message->setAccessibilityIdentifier("circleMessageButton");
  message->setImage(graphics::Image::named("cricleMessage_03"));
  message->setEnlargeEdgeWithTop(2, 20, 2, 20);
  message->addTarget(ui::ControlEvents::touchUpInside,
                     foundation::guard(weak_from_this(), [this](ui::Control&) { messageButtonClick(); }));
  _messageButton = message;
  _navView->addSubview(_messageButton);
  if (_presentation == Presentation::pushed) {
    auto back = ZYButton::create({16, 30, 22, 22});
    back->setAccessibilityIdentifier("backButton");
    back->setImage(graphics::Image::named("icon_navi_back"));
    back->setEnlargeEdgeWithTop(20, 30, 30, 15);
    back->addTarget(ui::ControlEvents::touchUpInside,
                    foundation::guard(weak_from_this(), [this](ui::Control&) { doBack(); }));
    _backButton = back;
    _navView->addSubview(_backButton);
  }
  _redView = ui::View::create({width - 17, 28, 7.5, 7.5});
  _redView->setAccessibilityIdentifier("circleRedPoint");
  _redView->setBackgroundColor(tabHex("ff6261"));
  _redView->layer()->setCornerRadius(3.75);
  _redView->setHidden(true);
  _navView->addSubview(_redView);
}

void CricleViewController::createBigScrollView() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  // A pushed page has no tab bar under it.
  const double tabBar = _presentation == Presentation::tabRoot ? 49 : 0;
  _scrollView = ui::ScrollView::create({0, 64, screen.width(), screen.height() - tabBar - 64});
  _scrollView->setAccessibilityIdentifier("circlePager");
  _scrollView->setPagingEnabled(true);
  _scrollView->setShowsHorizontalScrollIndicator(false);
  _scrollView->setContentSize({screen.width() * 2, 0});
  _scrollView->setDelegate(std::dynamic_pointer_cast<ui::ScrollViewDelegate>(shared_from_this()));
  view()->addSubview(_scrollView);
}

void CricleViewController::addChildVC() {
  const ui::Size page = _scrollView->bounds().size;
  _hotPage = CricleHotViewController::create();
  _hotPage->view()->setFrame({0, 0, page.width, page.height});
  addChildViewController(_hotPage);
  _scrollView->addSubview(_hotPage->view());
  _hotPage->setRetryAlso(foundation::guard(weak_from_this(), [this] {
    requestPlazaCommentNumber();
    _circlesPage->requestFailedLists();
  }));
  _circlesPage = CircleHomeViewController::create();
  _circlesPage->view()->setFrame({page.width, 0, page.width, page.height});
  addChildViewController(_circlesPage);
  _scrollView->addSubview(_circlesPage->view());
}

void CricleViewController::requestPlazaCommentNumber() {
  MHXfrNetworkAPI::getCircleCommentNewStateByUserid(
      Value(UserManager::userid()), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          const bool unread = foundation::integerValue(foundation::dictValue(reply, "data"), "new_num") > 0;
                          showRedPoint(unread);
                          setTabIcon(unread);
                        }),
      [](const net::NetError&) {}, false);
}

void CricleViewController::refreshCircleRedPoint() {
  showRedPoint(MessageCenter::sharedMessageCenter().plazaCommentNum().get() > 0);
}

void CricleViewController::showRedPoint(bool unread) { _redView->setHidden(!unread); }

void CricleViewController::setTabIcon(bool unread) {
  if (_presentation != Presentation::tabRoot) return;
  auto navigation = navigationController();
  auto item = navigation ? navigation->tabBarItem() : nullptr;
  if (!item) return;
  // The tab keeps its item (title, colours, badge); only its pictures change.
  item->setImage(graphics::Image::named(unread ? "icon_tabBar_circle_b" : "icon_tabBar_circle_a"));
  item->setSelectedImage(graphics::Image::named(unread ? "icon_tabBar_circle_b_new" : "icon_tabBar_circle_a_new"));
}

void CricleViewController::navButtonClick(long tag) {
  _index = tag - kHotTag;
  changeButtonByIndex(_index);
  moveLineByIndex(_index);
}

void CricleViewController::changeButtonByIndex(long index) {
  const double width = ui::Screen::mainScreen().bounds().width();
  if (index == 1) {
    _scrollView->setContentOffset({width, 0}, false);
    _zibbQuanButton->setSelected(true);
    _hotButton->setSelected(false);
    AnalyticsEvents::kp_eventPV("event_plaza_circle_my_pv", "event_plaza_circle_my_uv", Value{{"广场_我的", "广场_我的"}});
  } else {
    _scrollView->setContentOffset({0, 0}, false);
    _hotButton->setSelected(true);
    _zibbQuanButton->setSelected(false);
    AnalyticsEvents::kp_eventPV("event_plaza_circle_home_hot_pv", "event_plaza_circle_home_hot_uv",
                                Value{{"广场_热门页", "广场_热门页"}});
  }
}

void CricleViewController::moveLineByIndex(long index) {
  const double x = (index == 0 ? _hotButton : _zibbQuanButton)->frame().x() + 8.5;
  std::weak_ptr<ui::View> line = _underlineView;
  ui::View::animate(0.1, [line, x] {
    if (auto shown = line.lock()) shown->setFrame({x, 60, 23, 4});
  });
}

void CricleViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  if (&scrollView != _scrollView.get() || scrollView.bounds().width() <= 0) return;
  _index = static_cast<long>(scrollView.contentOffset().x / scrollView.bounds().width());
  moveLineByIndex(_index);
  changeButtonByIndex(_index);
}

void CricleViewController::messageButtonClick() {
  AnalyticsEvents::kp_eventPV("event_plaza_msg_pv", "event_plaza_msg_uv", Value{{"广场_消息", "广场_消息"}});
  if (UserManager::userid() == "0") {
    CirclePostListActions::pushScreen(*this, AppScreens::shared().login());
    return;
  }
  showRedPoint(false);
  setTabIcon(false);
  CirclePostListActions::pushScreen(*this, ZibbQuanCommentListViewController::create());
}
