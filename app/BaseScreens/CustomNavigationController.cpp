/*
 * Attaches a behaviour object to a plain platform navigation controller instead of subclassing it.
 * The controller holds the behaviour as an associated object, and the behaviour points back weakly
 * and answers for the swipe-back gesture. One bar look is shared by all of them: each behaviour
 * joins a list when it is made, so setting the look later also restyles the controllers that
 * already exist.
 */
#include "app/BaseScreens/CustomNavigationController.h"

#include <algorithm>
#include <vector>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"

namespace {

constexpr const char* kBehaviourKey = "CustomNavigationController";

struct BarAppearance {
  bool installed = false;
  graphics::Color barTint = graphics::Color::whiteColor();
  graphics::Color title = graphics::Color::black();
  // The controllers made so far, to restyle when the look is set.
  std::vector<std::weak_ptr<CustomNavigationController>> live;
};

// A local static gives the whole program one look, built on first use.
BarAppearance& barAppearance() {
  static BarAppearance appearance;
  return appearance;
}

}  // namespace

std::shared_ptr<ui::NavigationController> CustomNavigationController::create(std::shared_ptr<ui::ViewController> root) {
  auto navigation = ui::NavigationController::create(std::move(root));
  std::shared_ptr<CustomNavigationController> behaviour(new CustomNavigationController());
  // Held weakly, because the navigation controller owns the behaviour and a strong pointer back
  // would keep both alive for ever.
  behaviour->_navigation = navigation;
  navigation->setAssociatedObject(kBehaviourKey, behaviour);
  // Must follow setAssociatedObject: the delegate is looked up through of(), which finds nothing
  // before that.
  setPopGesDelegate(*navigation);

  auto& live = barAppearance().live;
  // Drops the entries of controllers that are gone, so the list does not grow with every stack
  // presented.
  live.erase(std::remove_if(live.begin(), live.end(), [](const auto& weak) { return weak.expired(); }), live.end());
  live.push_back(behaviour);
  behaviour->applyBarAppearance();
  return navigation;
}

std::shared_ptr<CustomNavigationController> CustomNavigationController::of(const ui::NavigationController& navigation) {
  // The unchecked cast relies on this key being used for no other type of object.
  return std::static_pointer_cast<CustomNavigationController>(navigation.associatedObject(kBehaviourKey));
}

void CustomNavigationController::setupBarAppearance() {
  BarAppearance& appearance = barAppearance();
  appearance.installed = true;
  appearance.barTint = graphics::Color::whiteColor();
  appearance.title = UIColorUtilitys::changeColorToRGB("333333");
  for (const auto& weak : appearance.live) {
    if (auto behaviour = weak.lock()) behaviour->applyBarAppearance();
  }
}

void CustomNavigationController::setPopGesDelegate(ui::NavigationController& navigation) {
  if (auto behaviour = of(navigation)) navigation.interactivePopGestureRecognizer()->setDelegate(behaviour);
}

// The root screen has nothing below it to pop to, and a pop begun during a transition would work
// on a stack that is still changing, so both are refused before the top screen is asked.
bool CustomNavigationController::gestureRecognizerShouldBegin(ui::GestureRecognizer& /*recognizer*/) {
  auto navigation = navigationController();
  if (!navigation || navigation->viewControllers().size() <= 1 || navigation->isTransitioning()) return false;
  if (auto decider = std::dynamic_pointer_cast<NaviPopDecider>(navigation->topViewController())) {
    return decider->canNaviPopSuccess();
  }
  return true;
}

void CustomNavigationController::applyBarAppearance() {
  const BarAppearance& appearance = barAppearance();
  auto navigation = navigationController();
  // Before setupBarAppearance has run this leaves the bar alone; the controller is then styled
  // from the live list.
  if (!appearance.installed || !navigation) return;
  auto bar = navigation->navigationBar();
  bar->setTranslucent(false);
  bar->setBarTintColor(appearance.barTint);
  bar->setTitleColor(appearance.title);
}
