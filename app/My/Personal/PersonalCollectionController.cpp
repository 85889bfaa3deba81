/*
 * Shows two collection grids side by side in a pager and keeps a pair of navigation bar buttons in
 * step with it. The index of the shown page is the shared state: a tap changes it through show(),
 * a completed swipe through didFinishAnimating(), and both then call currentVC() to repaint the
 * buttons. viewDidLoad() builds the pages, buttons and pager, and must run before viewWillAppear()
 * puts the buttons in the bar.
 */
#include "app/My/Personal/PersonalCollectionController.h"

#include <utility>

#include "app/My/Personal/PersonalCollectionGrid.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

std::shared_ptr<PersonalCollectionController> PersonalCollectionController::create() {
  return std::shared_ptr<PersonalCollectionController>(new PersonalCollectionController());
}

// Null for an index other than 0 or 1, which the data source methods use as the end of the pages.
// Before viewDidLoad() the slots themselves are still null.
std::shared_ptr<PersonalCollectionGrid> PersonalCollectionController::page(long index) const {
  return index == 0 || index == 1 ? _pagesArray[static_cast<std::size_t>(index)] : nullptr;
}

void PersonalCollectionController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  // The order fixes the meaning of the index: slot 0 holds comics, slot 1 novels. The target id is
  // copied into the grids here, so a later setTargetID() does not reach them.
  _pagesArray = {PersonalCollectionGrid::create(false, _targetID), PersonalCollectionGrid::create(true, _targetID)};
  const auto makeButton = [this](const char* title, const char* identifier, long index) {
    auto button = ui::Button::create(ui::Rect{0, 0, 65, 30});
    button->setTitle(std::string(title));
    button->titleLabel()->setFont(graphics::Font::systemFont(15));
    button->setTitleColor(changeColorToRGB("5a5a5a"));
    button->layer()->setCornerRadius(15);
    button->setClipsToBounds(true);
    button->setAccessibilityIdentifier(identifier);
    // The handler captures a bare this, so it is tied to the controller's weak pointer; a strong
    // one would form a cycle, as the controller owns the button. A tap on the selected button does
    // nothing.
    button->onClick = foundation::guard(weak_from_this(), [this, index](ui::Control& sender) {
      if (!sender.isSelected()) show(index);
    });
    return button;
  };
  _comicButton = makeButton("漫画", "collection.comicButton", 0);
  _bookButton = makeButton("小说", "collection.novelButton", 1);
  _pageViewController = ui::PageViewController::create(ui::PageViewControllerTransitionStyle::scroll,
                                                       ui::PageViewControllerNavigationOrientation::horizontal, 0);
  _pageViewController->view()->setFrame(view()->bounds());
  _pageViewController->view()->setAccessibilityIdentifier("collection.pager");
  // setIndex() stores its argument unchecked. An index such as 5 would make page() return null and
  // put a null controller into the pager, so it falls back to the comics.
  if (_index != 0 && _index != 1) _index = 0;
  _pageViewController->setViewControllers({page(_index)}, ui::PageViewControllerNavigationDirection::forward, false);
  // The pager is owned by this controller and gets only weak pointers back, so neither keeps the
  // other alive in a cycle.
  auto self = std::static_pointer_cast<PersonalCollectionController>(sharedController());
  _pageViewController->setDataSource(std::weak_ptr<ui::PageViewControllerDataSource>(self));
  _pageViewController->setDelegate(std::weak_ptr<ui::PageViewControllerDelegate>(self));
  // Containment follows the usual order: the child is added, its view is inserted, and then it is
  // told that the move is done.
  addChildViewController(_pageViewController);
  view()->addSubview(_pageViewController->view());
  _pageViewController->didMoveToParentViewController(this);
}

void PersonalCollectionController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  createNavigationBar();
}

// Runs at each appearance, so the left items are rebuilt from the first one instead of being
// appended to. With an item already there, the bar has three left items after the first appearance
// and still three after the next.
void PersonalCollectionController::createNavigationBar() {
  const double spacerWidth = ui::Screen::mainScreen().bounds().width() / 9;
  auto item = navigationItem();
  std::vector<std::shared_ptr<ui::BarButtonItem>> left;
  if (!item->leftBarButtonItems().empty()) left.push_back(item->leftBarButtonItems().front());
  left.push_back(ui::BarButtonItem::createWithCustomView(ui::View::create({0, 0, spacerWidth, 1})));
  left.push_back(ui::BarButtonItem::createWithCustomView(_comicButton));
  item->setLeftBarButtonItems(left);
  item->setRightBarButtonItems({ui::BarButtonItem::createWithCustomView(ui::View::create({0, 0, spacerWidth, 1})),
                                ui::BarButtonItem::createWithCustomView(_bookButton)});
  currentVC();
}

// Derives both buttons from _index alone. The selected flag set here is also what the tap handler
// checks, so it must follow each change of _index.
void PersonalCollectionController::currentVC() {
  const bool comics = _index == 0;
  _comicButton->setSelected(comics);
  _comicButton->setBackgroundColor(changeColorToRGB(comics ? "ffc107" : "ffffff"));
  _bookButton->setSelected(!comics);
  _bookButton->setBackgroundColor(changeColorToRGB(comics ? "ffffff" : "ffc107"));
}

// Switches without animation and repaints the buttons itself instead of waiting for
// didFinishAnimating(). Needs the pager and buttons from viewDidLoad().
void PersonalCollectionController::show(long index) {
  if (index != 0 && index != 1) return;
  _index = index;
  _pageViewController->setViewControllers({page(index)}, ui::PageViewControllerNavigationDirection::forward, false);
  currentVC();
}

// Pages are matched by address; -1 marks a controller that is not one of the two.
long PersonalCollectionController::indexOfViewController(const ui::ViewController& shown) const {
  for (std::size_t index = 0; index < _pagesArray.size(); ++index) {
    if (_pagesArray[index].get() == &shown) return static_cast<long>(index);
  }
  return -1;
}

std::shared_ptr<ui::ViewController> PersonalCollectionController::viewControllerBeforeViewController(
    ui::PageViewController& /*pageViewController*/, ui::ViewController& shown) {
  const long index = indexOfViewController(shown);
  // Covers both the first page and an unknown controller (-1).
  return index <= 0 ? nullptr : page(index - 1);
}

std::shared_ptr<ui::ViewController> PersonalCollectionController::viewControllerAfterViewController(
    ui::PageViewController& /*pageViewController*/, ui::ViewController& shown) {
  const long index = indexOfViewController(shown);
  // An unknown controller must be caught here, since -1 + 1 would give page 0. After the novels,
  // page(2) is null and ends the swiping.
  return index < 0 ? nullptr : page(index + 1);
}

void PersonalCollectionController::didFinishAnimating(ui::PageViewController& pageViewController, bool /*finished*/,
                                                      const Controllers& /*previousViewControllers*/, bool completed) {
  // A swipe that was let go halfway leaves _index and the buttons as they were.
  if (!completed || pageViewController.viewControllers().empty()) return;
  const long index = indexOfViewController(*pageViewController.viewControllers().front());
  if (index < 0) return;
  _index = index;
  currentVC();
}
