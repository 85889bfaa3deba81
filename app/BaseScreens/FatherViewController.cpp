/*
 * Gives screens their common behaviour through the appearance hooks: each hook runs the platform's
 * first, then sets up the bar and back item, reports the page view or clears the progress display.
 * The back item's tap leads to doBack, which subclasses can override, as they can
 * createCustomBackItem and pageName. The rest are helpers for titles, blank texts, colours and
 * picture addresses that keep no state of their own.
 */
#include "app/BaseScreens/FatherViewController.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "app/General/Categorys/NSStringHelper.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Views/KPNaigationBarBackView.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/View.h"

namespace {

constexpr double kTitleWidth = 200;
constexpr double kTitleHeight = 44;

}  // namespace

std::shared_ptr<FatherViewController> FatherViewController::create(std::string title) {
  std::shared_ptr<FatherViewController> controller(new FatherViewController());
  if (!title.empty()) controller->setTitle(std::move(title));
  return controller;
}

FatherViewController::FatherViewController() { setHidesBottomBarWhenPushed(true); }

void FatherViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(changeColorToRGB("f6f6f6"));
}

// The bar is shown again on each appearance because another screen of the same stack may have
// hidden it. The back item is also built anew each time, replacing the former one, since only now
// is the screen's place in the stack known.
void FatherViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) {
    navigation->setNavigationBarHidden(false, animated);
    if (!isRootOfNavigation()) createCustomBackItem();
  }
}

void FatherViewController::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  sdk::Analytics::shared().beginLogPageView(pageName());
}

void FatherViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  ui::StatusHUD::dismiss();
  // Leaving for good, the screen takes its loading spinner with it; covered
  // by the next screen, it leaves that screen's spinner up.
  if (isMovingFromParentViewController() || isBeingDismissed()) ui::StatusHUD::hideWaiting();
}

// Ends the page view begun in viewDidAppear. Both ask pageName(), so an override must return the
// same name in both calls or the pair will not match.
void FatherViewController::viewDidDisappear(bool animated) {
  ui::ViewController::viewDidDisappear(animated);
  sdk::Analytics::shared().endLogPageView(pageName());
}

// A screen without a navigation controller, or with an empty stack, counts as root: there is
// nothing to go back to, so it gets no back item.
bool FatherViewController::isRootOfNavigation() const {
  auto navigation = navigationController();
  if (!navigation || navigation->viewControllers().empty()) return true;
  return navigation->viewControllers().front().get() == this;
}

void FatherViewController::createCustomBackItem() {
  auto backView = KPNaigationBarBackView::create();
  auto button = backView->backButton();
  button->setImage(graphics::Image::named("icon_navi_back"));
  // The screen owns its navigation item and through it the button, so a strong capture would form
  // a cycle and the screen would never be freed. The weak pointer is of the base type
  // ui::Responder, hence the cast after locking.
  std::weak_ptr<ui::Responder> weakSelf = weak_from_this();
  button->onClick = [weakSelf](ui::Control&) {
    if (auto self = std::static_pointer_cast<FatherViewController>(weakSelf.lock())) self->doBack();
  };
  navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(backView));
}

void FatherViewController::doBack() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

std::shared_ptr<ui::Label> FatherViewController::setATitleView(const std::string& title) {
  return setATitleView(title, std::string(), std::nullopt);
}

std::shared_ptr<ui::Label> FatherViewController::setATitleView(const std::string& title, const std::string& /*font*/,
                                                               const std::optional<graphics::Color>& color) {
  const double screenWidth = ui::Screen::mainScreen().bounds().width();
  // On a screen 375 points wide the label starts at (375 - 200) / 2 = 87.5.
  auto label = ui::Label::create({(screenWidth - kTitleWidth) / 2, 0, kTitleWidth, kTitleHeight});
  label->setText(title);
  label->setFont(graphics::Font::systemFont(17));
  label->setTextColor(color.value_or(graphics::Color::black()));
  label->setTextAlignment(graphics::TextAlignment::center);
  label->setAdjustsFontSizeToFitWidth(true);
  navigationItem()->setTitleView(label);
  return label;
}

// Only null and strings can be blank here; a number, a boolean, a list or a dictionary gives
// false, even when it is 0 or empty.
bool FatherViewController::isBlankString(const foundation::Value& value) {
  if (value.is_null()) return true;
  if (!value.is_string()) return false;
  return isBlankString(value.get_ref<const std::string&>().c_str());
}

bool FatherViewController::isBlankString(const std::string& text) { return isBlankString(text.c_str()); }

bool FatherViewController::isBlankString(const std::optional<std::string>& text) {
  return !text || isBlankString(text->c_str());
}

// The other overloads end here with a C string, so a text that contains a zero byte is judged only
// up to that byte.
bool FatherViewController::isBlankString(const char* text) {
  if (text == nullptr) return true;
  const std::string_view whole(text);
  // Compared before trimming and with case: "null" is blank, but " null " and "NULL" are not.
  if (whole == "(null)" || whole == "null" || whole == "<null>") return true;
  return foundation::text::trim(whole, foundation::text::TrimSet::SpacesAndTabs).empty();
}

graphics::Color FatherViewController::changeColorToRGB(std::string_view hex) {
  return UIColorUtilitys::changeColorToRGB(hex);
}

std::optional<std::string> FatherViewController::md5(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return NSStringHelper::md5(*text);
}

// The text is cut at its first dot: base "b/" with "x/1.jpg" gives "b/x/1_s.jpg", and "x.1.jpg"
// gives "b/x_s.1.jpg". Without a dot the whole text is the head and the tail is empty, so "x"
// gives "b/x_s.".
std::string FatherViewController::getThumb_sURL(const std::string& base, const std::string& thumbUrl) {
  const auto dot = thumbUrl.find('.');
  const std::string head = thumbUrl.substr(0, dot);
  const std::string tail = dot == std::string::npos ? std::string() : thumbUrl.substr(dot + 1);
  return base + head + "_s." + tail;
}

// typeid of the object itself yields the class it was created as, so subclasses report their own
// names without an override. If the name cannot be demangled, the raw one is used.
std::string FatherViewController::pageName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
  // __cxa_demangle allocates its result with malloc, so it is released with free, after the copy
  // into name; on failure the pointer is null, which free accepts.
  std::free(demangled);
  return name;
}
