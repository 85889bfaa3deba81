/*
 * Builds a book's tail page from fields its creator fills in before the view loads: a title, two
 * navigation buttons and a child footer controller that covers the page. viewDidLoad reads the
 * fields once, so a later change to the title, status or reward switch does not reach the screen.
 * The share and collection answers are built from the fields at the moment they are asked for.
 */
#include "app/BOOK/KPMarkStarViewController.h"

#include <cstdlib>

#include "app/BOOK/KPBRComicFooterViewController.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

// The protected constructor rules out std::make_shared. The page must be held by a shared_ptr,
// because viewDidLoad and createCustomBackItem cast sharedController().
std::shared_ptr<KPMarkStarViewController> KPMarkStarViewController::create() {
  return std::shared_ptr<KPMarkStarViewController>(new KPMarkStarViewController());
}

void KPMarkStarViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  // The footer starts under the navigation bar.
  setEdgesForExtendedLayout(ui::RectEdge::none);
  setATitleView(bookTitle);
  createCustomBackItem();
  // The text counts from 1 and the footer's status from 0, so "1" becomes 0 and "3" becomes 2. The
  // empty text is caught first and also gives 0.
  const unsigned long status =
      status_bz.empty() ? 0 : static_cast<unsigned long>(std::strtol(status_bz.c_str(), nullptr, 10) - 1);
  const bool rewardEnable = foundation::boolValue(foundation::Value(get_coin));
  auto footer = KPBRComicFooterViewController::initWithBook(
      bookid, {}, status, rewardEnable, std::static_pointer_cast<KPMarkStarViewController>(sharedController()));
  // Containment order matters: the controller becomes a child before its view is added, and is
  // told of the move after. The child list keeps the footer alive, as _footer is only a weak
  // reference.
  addChildViewController(footer);
  footer->view()->setFrame(view()->bounds());
  view()->addSubview(footer->view());
  footer->didMoveToParentViewController(this);
  _footer = footer;
}

void KPMarkStarViewController::createCustomBackItem() {
  // The page owns its navigation item, which holds the buttons and their handlers. A strong
  // capture would close that ring and keep the page from being freed.
  std::weak_ptr<KPMarkStarViewController> weak = std::static_pointer_cast<KPMarkStarViewController>(sharedController());
  auto back = ui::Button::create({0, 0, 22, 22}, ui::ButtonType::custom);
  back->setImage(graphics::Image::named("icon_navi_back"));
  back->setAccessibilityIdentifier("tailBackButton");
  back->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->backVC();
  });
  navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(back));

  auto home = ui::Button::create({40, 12, 20, 20}, ui::ButtonType::custom);
  home->setImage(graphics::Image::named("nv_icon_goHome"));
  // Equal and opposite left and right insets move the picture 3 points to the right without
  // changing its size.
  home->setImageEdgeInsets({0, 3, 0, -3});
  home->titleLabel()->setFont(graphics::Font::systemFont(10));
  home->setAccessibilityIdentifier("tailHomeButton");
  home->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->backToHomeViewController();
  });
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(home));
}

void KPMarkStarViewController::backVC() {
  AnalyticsEvents::kp_eventWithEventID("event_ordinarycartoon_tail_return_button");
  // The event is recorded even when there is no navigation controller to pop.
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void KPMarkStarViewController::backToHomeViewController() {
  AnalyticsEvents::kp_eventWithEventID("event_ordinarycartoon_tail_tohome_button");
  if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}

foundation::Value KPMarkStarViewController::getShareInfo() {
  // No separator is added after the base address, so it has to bring its own. With bookid "12" the
  // link ends in "index.php?m=web_app&c=index&a=show&bid=12".
  const std::string link = foundation::StringFormat::format(
      "%@%@&bid=%@", {MHXfrSettings::shared().comicBase() + "index.php?", kShareQuery, bookid});
  return foundation::Value{{"sharedUrl", link}, {"bookTitle", bookTitle}, {"coverUrl", coverUrl}};
}

foundation::Value KPMarkStarViewController::getCollectionInfo() {
  return foundation::Value{{"thumb", coverUrl}, {"title", bookTitle}, {"updatetime", updateTime}};
}
