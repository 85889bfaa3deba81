/*
 * Builds the download manager page as a fixed chain in viewDidLoad: edit button, title strip,
 * scroll view, child list, then the button's visibility. Each step relies on the ones before it.
 * Afterwards the button's selected flag is the edit mode: a tap flips it, a drag of the scroll
 * view clears it, and both then hand the button to the child page again. The flag's change
 * callback only resizes the button.
 */
#include "app/Shared/Download/KPDownloadBookcaseViewController.h"

#include "app/General/Utility/AnalyticsEvents.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Download/DownloadEditablePage.h"
#include "app/Shared/Download/KPDownloadEditButton.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace {

void downloadBookcaseEvent(const std::string& pv, const std::string& uv, const std::string& text) {
  AnalyticsEvents::kp_eventPV(pv, uv, foundation::Value{{text, text}});
}

}  // namespace

std::shared_ptr<KPDownloadBookcaseViewController> KPDownloadBookcaseViewController::create() {
  // The constructor is protected, which std::make_shared could not reach, hence the plain new.
  return std::shared_ptr<KPDownloadBookcaseViewController>(new KPDownloadBookcaseViewController());
}

void KPDownloadBookcaseViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  setATitleView("下载管理");
  createEditButton();
  createScrollView();
  createChildCollectViewControler();
  // Has to follow the creation of the child page, because without a page the button gets hidden.
  isHiddenEditBtn();
  if (auto button = editBtn()) {
    button->onSelectedChanged =
        foundation::guard(weak_from_this(), [this](bool selected) { editBtnSelected(selected); });
  }
  downloadBookcaseEvent("event_cartoon_download_manage_home_pv", "event_cartoon_download_manage_home_uv",
                        "进入下载管理页");
}

void KPDownloadBookcaseViewController::createEditButton() {
  auto button = KPDownloadEditButton::create({0, 0, 23, 20});
  button->setAccessibilityIdentifier("downloadManagerEdit");
  button->setImage(graphics::Image::named("downloadManager_delete"));
  button->setImage(graphics::Image::named("icon_collect_edit_complete"), ui::ControlState::selected);
  // The combined state gets the same image, so a selected button keeps its icon while it is
  // pressed.
  button->setImage(graphics::Image::named("icon_collect_edit_complete"),
                   ui::ControlState::selected | ui::ControlState::highlighted);
  button->titleLabel()->setFont(graphics::Font::systemFont(15));
  button->addTarget(ui::ControlEvents::touchUpInside,
                    foundation::guard(weak_from_this(), [this](ui::Control& control) {
                      editBtnClick(static_cast<ui::Button&>(control));
                    }));
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(button));
  _editBtn = button;
  _editButtonKeeper = button;
}

std::shared_ptr<KPNaviBar> KPDownloadBookcaseViewController::naviBar() {
  // The member is weak, so a strip is reused only while something still holds it; once it is gone,
  // the next call builds and adds another.
  if (auto bar = _naviBar.lock()) return bar;
  auto bar = KPNaviBar::initWithTitles({"漫画"});
  bar->setBackgroundColor(graphics::Color::whiteColor());
  auto self = std::static_pointer_cast<KPDownloadBookcaseViewController>(sharedController());
  bar->setDelegate(std::weak_ptr<KPNaviBarDelegate>(self));
  bar->setSelectIndex(0);
  view()->addSubview(bar);
  _naviBar = bar;
  return bar;
}

void KPDownloadBookcaseViewController::createScrollView() {
  auto bar = naviBar();
  const double top = bar->frame().origin.y + bar->frame().size.height;
  const double width = ui::Screen::mainScreen().bounds().size.width;
  // What remains of the screen below the strip and the 64 points of bars: a screen 667 high with a
  // strip 40 high leaves 667 - 40 - 64 = 563.
  const double height = ui::Screen::mainScreen().bounds().size.height - bar->frame().size.height - kBarsHeight;
  auto scroll = ui::ScrollView::create({0, top, width, height});
  scroll->setPagingEnabled(true);
  scroll->setShowsHorizontalScrollIndicator(false);
  scroll->setShowsVerticalScrollIndicator(true);
  scroll->setBounces(false);
  scroll->setScrollsToTop(false);
  auto self = std::static_pointer_cast<KPDownloadBookcaseViewController>(sharedController());
  scroll->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(self));
  view()->addSubview(scroll);
  _baseScrollView = scroll;
}

void KPDownloadBookcaseViewController::createChildCollectViewControler() {
  // createScrollView() must have run, since the scroll view is dereferenced below.
  auto scroll = baseScrollView();
  auto manager = AppScreens::shared().downloadManagerPage();
  if (!manager) return;
  manager->view()->setFrame({0, 0, scroll->bounds().size.width, scroll->bounds().size.height});
  addChildViewController(manager);
  // Stored before downloadPage() is called, which reads this pointer; the other way round the page
  // would not receive the button.
  _downloadVC = manager;
  if (auto page = downloadPage()) page->setEditBtn(editBtn());
  scroll->addSubview(manager->view());
}

// Null when there is no child page or when it is not a DownloadEditablePage, so callers test the
// result before using it.
std::shared_ptr<DownloadEditablePage> KPDownloadBookcaseViewController::downloadPage() const {
  return std::dynamic_pointer_cast<DownloadEditablePage>(downloadVC());
}

// Sets the visibility rather than reporting it. The row count is read at the moment of the call,
// so a list that fills or empties later needs another call.
void KPDownloadBookcaseViewController::isHiddenEditBtn() {
  auto page = downloadPage();
  if (auto button = editBtn()) button->setHidden(!page || !page->hasRows());
}

// Reached through the button's onSelectedChanged, so it covers taps and closeEditMode() alike. The
// origin stays; only the size switches between 29x15 and 23x20.
void KPDownloadBookcaseViewController::editBtnSelected(bool selected) {
  auto button = editBtn();
  if (!button) return;
  auto frame = button->frame();
  frame.size = selected ? ui::Size{29, 15} : ui::Size{23, 20};
  button->setFrame(frame);
}

void KPDownloadBookcaseViewController::editBtnClick(ui::Button& button) {
  // Tested before the flip, so the event counts entering edit mode and not leaving it.
  if (!button.isSelected()) {
    downloadBookcaseEvent("event_cartoon_download_manage_del_pv", "event_cartoon_download_manage_del_uv",
                          "下载管理页_删除按钮");
  }
  button.setSelected(!button.isSelected());
  if (auto page = downloadPage()) page->setEditBtn(editBtn());
}

// Also runs when edit mode is already off: the page is then handed the button again, but the
// unchanged flag causes no resize.
void KPDownloadBookcaseViewController::closeEditMode() {
  auto button = editBtn();
  if (!button) return;
  button->setSelected(false);
  if (auto page = downloadPage()) page->setEditBtn(button);
}

void KPDownloadBookcaseViewController::didSelectBtnAtIndex(long) {}

void KPDownloadBookcaseViewController::scrollViewWillBeginDragging(ui::ScrollView&) { closeEditMode(); }
