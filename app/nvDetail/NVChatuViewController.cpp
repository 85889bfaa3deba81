/*
 * Builds a full-screen, horizontally paging picture viewer. viewDidLoad picks the start page, then
 * lays out the pager with its pages and, for openers from a list, the controls above it. The
 * opener must therefore fill in the picture arrays, the index and the flags before the view loads.
 * _shownPage ties the steps together: it sets the first offset and counter text, and the end of a
 * swipe uses it to find the page left behind before moving on. Subviews are held weakly, as the
 * view tree owns them.
 */
#include "app/nvDetail/NVChatuViewController.h"

#include <algorithm>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "app/nvDetail/Controller/NVDetailViewController.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

using foundation::Value;

// Uses new because the constructor is protected, which std::make_shared could not reach.
std::shared_ptr<NVChatuViewController> NVChatuViewController::create() {
  return std::shared_ptr<NVChatuViewController>(new NVChatuViewController());
}

// Finds a page by the tag layoutUI gave it, so index 2 is looked up as tag 1002. The cast gives
// nullptr if the view found is not a picture page.
std::shared_ptr<ChatuScrollView> NVChatuViewController::pageAt(long index) const {
  auto pager = bigScrollView();
  if (!pager) return nullptr;
  return std::dynamic_pointer_cast<ChatuScrollView>(pager->viewWithTag(kPageTagBase + index));
}

void NVChatuViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  // prefersStatusBarHidden answers with this flag, so it has to change before the update is
  // requested.
  _statusBarHidden = true;
  setNeedsStatusBarAppearanceUpdate();
  // With 5 pictures an index of 7 becomes 4. With no pictures the inner max keeps the upper bound
  // at 0 instead of -1, since std::clamp requires a low bound no greater than the high one.
  // layoutUI and layoutItem both read the result.
  _shownPage = std::clamp(currentIndex, 0L, std::max(0L, pageCount() - 1));
  layoutUI();
  // Runs after layoutUI so that the counter and the button lie above the pager.
  if (isFromChatu) layoutItem();
}

void NVChatuViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void NVChatuViewController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  _statusBarHidden = false;
  setNeedsStatusBarAppearanceUpdate();
}

void NVChatuViewController::layoutUI() {
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  auto pager = ui::ScrollView::create({0, 0, screen.width, screen.height});
  pager->setAccessibilityIdentifier("chatuPager");
  // Three pages on a 375-wide screen make 1125. The zero height leaves nothing to scroll
  // vertically.
  pager->setContentSize({screen.width * static_cast<double>(pageCount()), 0});
  pager->setContentOffset({static_cast<double>(_shownPage) * screen.width, 0}, false);
  pager->setBackgroundColor(UIColorUtilitys::changeColorToRGB("252525"));
  pager->setPagingEnabled(true);
  pager->setShowsHorizontalScrollIndicator(false);
  // The pager and the pages get weak delegates, so the views this controller owns do not keep it
  // alive in turn.
  auto self = std::static_pointer_cast<NVChatuViewController>(sharedController());
  pager->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(std::static_pointer_cast<ui::ScrollViewDelegate>(self)));
  view()->addSubview(pager);
  _bigScrollView = pager;
  for (std::size_t i = 0; i < bigPicArray.size(); ++i) {
    const auto index = static_cast<long>(i);
    auto page = ChatuScrollView::create({static_cast<double>(i) * screen.width, 0, screen.width, screen.height}, index,
                                        bigPicArray, picModelArr);
    page->setChatuDelegate(std::weak_ptr<ChatuScrollViewDelegate>(std::static_pointer_cast<ChatuScrollViewDelegate>(self)));
    page->setTag(kPageTagBase + index);
    pager->addSubview(page);
    _chatuScrollView = page;
  }
}

void NVChatuViewController::layoutItem() {
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  auto counter = ui::Label::create({screen.width / 2 - 30, 20, 60, 25});
  counter->setAccessibilityIdentifier("chatuProgress");
  counter->setBackgroundColor(graphics::Color::black().withAlpha(0.5));
  // Half of the label's height of 25, which makes the ends round.
  counter->layer()->setCornerRadius(12.5);
  counter->setClipsToBounds(true);
  counter->setFont(graphics::Font::boldSystemFont(14));
  counter->setTextColor(UIColorUtilitys::changeColorToRGB("fffffd"));
  counter->setTextAlignment(graphics::TextAlignment::center);
  // _shownPage counts from 0 and the label from 1, so page 2 of 5 pictures reads "3/5".
  counter->setText(foundation::StringFormat::format("%ld/%ld", {Value(_shownPage + 1), Value(pageCount())}));
  view()->addSubview(counter);
  _progressLabel = counter;

  auto all = ui::Button::create({screen.width / 2 - 65, screen.height - 48, 130, 32});
  all->setAccessibilityIdentifier("allChatuButton");
  all->setBackgroundColor(graphics::Color::black().withAlpha(0.5));
  all->layer()->setBorderWidth(1);
  all->layer()->setBorderColor(graphics::Color::whiteColor().withAlpha(0.5));
  all->setTitle("查看全部插图");
  all->setTitleColor(UIColorUtilitys::changeColorToRGB("ffffff"));
  all->titleLabel()->setFont(graphics::Font::systemFont(14));
  all->addTarget(ui::ControlEvents::touchUpInside,
                 foundation::guard(weak_from_this(), [this](ui::Control&) { allChatuBtnClicked(); }));
  view()->addSubview(all);
  _allChatuButton = all;
}

void NVChatuViewController::allChatuBtnClicked() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// With both flags set, pops to the first detail page found in the navigation stack, dropping the
// screens in between; if there is none, the tap does nothing. In the other cases just the viewer
// is popped.
void NVChatuViewController::chatuScrollViewTapBtnActionClicked() {
  auto navigation = navigationController();
  if (!navigation) return;
  if (isFromChatu && isFromXiangqing) {
    for (const auto& screen : navigation->viewControllers()) {
      if (std::dynamic_pointer_cast<NVDetailViewController>(screen)) {
        navigation->popToViewController(screen, true);
        return;
      }
    }
    return;
  }
  navigation->popViewController(true);
}

void NVChatuViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  const double width = ui::Screen::mainScreen().bounds().size.width;
  // Keeps the division below from running with a zero width.
  if (width <= 0) return;
  // An offset of 750 on a 375-wide screen is page 2, shown as 3.
  const auto page = static_cast<long>(scrollView.contentOffset().x / width);
  if (auto counter = progressLabel()) {
    counter->setText(foundation::StringFormat::format("%ld/%ld", {Value(page + 1), Value(pageCount())}));
  }
  // Must run before _shownPage is overwritten, as it still names the page the swipe started from.
  // That page goes back to its normal scale, so it is not found zoomed in on return.
  if (auto left = pageAt(_shownPage)) left->setZoomScale(1);
  _shownPage = page;
}
