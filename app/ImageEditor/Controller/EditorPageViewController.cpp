/*
 * Keeps an ordered list of editor pages and shows one of them at a time in a page container. Pages
 * come in through configBaseEditorVCs or setDataSource, which build the container first;
 * viewWillAppear then attaches it to the screen. Pages call back through the delegate methods to
 * add, delete or turn, and these end in showViewControllerAtIndex, which sets the arrows and the
 * counter. Saving collects a record from each page for ArchiveManager, while publishing asks each
 * page for an image and goes on once there are as many images as pages.
 */
#include "app/ImageEditor/Controller/EditorPageViewController.h"

#include <algorithm>
#include <string>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIColorHelp.h"
#include "app/ImageEditor/Controller/ArchiveManager.h"
#include "app/ImageEditor/Controller/BaseEditorViewController.h"
#include "app/ImageEditor/Controller/SingleEditViewController.h"
#include "app/ImageEditor/Controller/StoryBoardViewController.h"
#include "app/ImageEditor/Controller/View/OperationBarView.h"
#include "app/Routes/AppScreens.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AutoresizingMask.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusHUD.h"

namespace {
constexpr double kToastSeconds = 1.5;
constexpr const char* kPublishNotAvailableText = "发布页即将上线，敬请期待";
}  // namespace

std::shared_ptr<EditorPageViewController> EditorPageViewController::create() {
  return std::shared_ptr<EditorPageViewController>(new EditorPageViewController());
}

const std::vector<std::shared_ptr<BaseEditorViewController>>& EditorPageViewController::editViewControllersArrary()
    const {
  return _editViewControllersArrary;
}

// Below nine pages this posts nothing, so it can only switch the add button off; the opposite
// message, state 1, comes from deleteViewController.
void EditorPageViewController::postPageLimit() {
  if (_editViewControllersArrary.size() < kMaxPageCount) return;
  foundation::NotificationCenter::defaultCenter().postAsync(
      OperationBarView::kAddButtonStateNotification, nullptr, foundation::Value{{"state", 0}});
}

// Replaces the container and its counter label. It relies on sharedController(), so the pager must
// already be owned by a shared_ptr when this runs.
void EditorPageViewController::buildPageContainer() {
  if (_pageViewController) {
    _pageViewController->willMoveToParentViewController(nullptr);
    _pageViewController->view()->removeFromSuperview();
    _pageViewController->removeFromParentViewController();
    // The new container is not attached yet; clearing the flag makes the next viewWillAppear
    // attach it.
    _joined = false;
  }
  _pageViewController = ui::PageViewController::create(ui::PageViewControllerTransitionStyle::pageCurl);
  auto self = std::static_pointer_cast<EditorPageViewController>(sharedController());
  _pageViewController->setDelegate(std::static_pointer_cast<ui::PageViewControllerDelegate>(self));
  _pageViewController->setDataSource(std::static_pointer_cast<ui::PageViewControllerDataSource>(self));
  _pageViewController->view()->setFrame(view()->bounds());
  _pageViewController->view()->setAutoresizingMask(ui::AutoresizingMask::flexibleWidth |
                                                   ui::AutoresizingMask::flexibleHeight);
  // With the container's own gestures off, a touch on a page cannot turn it; turns go through
  // pageTurning and the arrow buttons instead.
  for (const auto& recognizer : _pageViewController->gestureRecognizers()) recognizer->setEnabled(false);
  _pageViewController->view()->setBackgroundColor(graphics::Color::whiteColor());
  const double width = _pageViewController->view()->bounds().width();
  _pageControlLabel = ui::Label::create();
  // Centres the 60-wide counter: in a container 320 wide, x is (320 - 60) / 2 = 130. The x is
  // computed once, from the width at build time.
  _pageControlLabel->setFrame({(width - 60) / 2, 10, 60, 20});
  _pageControlLabel->setBackgroundColor(UIColorHelp::colorWithHex(0x626262));
  _pageControlLabel->setTextColor(graphics::Color::whiteColor());
  _pageControlLabel->setFont(graphics::Font::systemFont(16));
  _pageControlLabel->setTextAlignment(graphics::TextAlignment::center);
  _pageControlLabel->layer()->setCornerRadius(3);
  _pageControlLabel->setClipsToBounds(true);
  _pageControlLabel->setAccessibilityIdentifier("editor.pageCounter");
  _pageViewController->view()->addSubview(_pageControlLabel);
}

// Takes over ready-made pages, replacing the current list. The container has to be built first,
// because showViewControllerAtIndex uses it without a null check. An empty list leaves the
// container without a page.
void EditorPageViewController::configBaseEditorVCs(const std::vector<std::shared_ptr<BaseEditorViewController>>& pages) {
  buildPageContainer();
  _editViewControllersArrary = pages;
  // The cast goes down to the concrete class first, since the controller base and the delegate
  // interface are unrelated types and static_pointer_cast cannot cross between them.
  auto self = std::static_pointer_cast<EditorViewControllerDelegate>(
      std::static_pointer_cast<EditorPageViewController>(sharedController()));
  for (const auto& page : _editViewControllersArrary) page->setDelegate(self);
  if (!_editViewControllersArrary.empty()) {
    showViewControllerAtIndex(0, nullptr, ui::PageViewControllerNavigationDirection::forward, false);
  }
}

// Makes one SingleEditViewController per image, in the order of the images, so image 0 becomes the
// first page shown.
void EditorPageViewController::setDataSource(std::vector<std::shared_ptr<const graphics::Image>> images) {
  _dataSource = std::move(images);
  buildPageContainer();
  auto self = std::static_pointer_cast<EditorViewControllerDelegate>(
      std::static_pointer_cast<EditorPageViewController>(sharedController()));
  for (const auto& image : _dataSource) {
    auto page = SingleEditViewController::create();
    page->setImageData(image);
    page->setDelegate(self);
    _editViewControllersArrary.push_back(page);
  }
  if (!_editViewControllersArrary.empty()) {
    showViewControllerAtIndex(0, nullptr, ui::PageViewControllerNavigationDirection::forward, false);
  }
}

void EditorPageViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // The flag limits this block to once per container; without it each return to this screen would
  // attach the container again and rebuild the title and buttons.
  if (_pageViewController && !_joined) {
    _joined = true;
    addChildViewController(_pageViewController);
    // The container was made before the navigation controller sized this
    // screen under its bar; it takes the size it has now, and the pages with it.
    _pageViewController->view()->setFrame(view()->bounds());
    view()->addSubview(_pageViewController->view());
    // Comes last because the container's view must already be in the hierarchy when it is told
    // that the move is complete; buildPageContainer undoes these steps starting from
    // willMoveToParentViewController.
    _pageViewController->didMoveToParentViewController(this);
    setATitleView(kTitle);
    auto holder = ui::View::create({0, 0, 90, 30});
    holder->setBackgroundColor(graphics::Color::clear());
    const std::pair<const char*, long> buttons[] = {{"存稿", 0}, {"下一步", 1}};
    // The tag is what compeleteButtonAciton switches on: 0 saves a draft, 1 starts publishing. It
    // also picks the x offset and the accessibility identifier.
    for (const auto& [title, tag] : buttons) {
      auto button = ui::Button::create(ui::ButtonType::custom);
      button->setFrame({tag == 0 ? 0.0 : 50.0, 0, 50, 30});
      button->setTitle(title);
      button->setTitleColor(graphics::Color::black());
      button->titleLabel()->setFont(graphics::Font::systemFont(15));
      button->setTag(tag);
      button->setAccessibilityIdentifier(tag == 0 ? "editor.store" : "editor.next");
      // The lambda holds a plain this and the guard gets a weak pointer, so the button does not
      // keep the pager alive.
      button->onClick = foundation::guard(weak_from_this(), [this, tag](ui::Control&) { compeleteButtonAciton(tag); });
      holder->addSubview(button);
      if (tag == 0) _storeButton = button;
    }
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(holder));
    // The box is checked only when the container is attached, so the button's state is not
    // reconsidered on later appearances; archivie makes its own check at the time of saving.
    if (ArchiveManager::shareInstance().searchArchiveFileList().size() >= ArchiveManager::kMaxDraftCount) {
      HudHelpers::show(kBoxFullToast, kToastSeconds);
      _storeButton->setEnabled(false);
      _storeButton->setAlpha(0.6);
    }
  }
  // Outside the block above, so it runs at every appearance, and only for the first page,
  // whichever page is showing.
  if (!_editViewControllersArrary.empty()) _editViewControllersArrary.front()->showCoverView();
}

// Finds a page by object identity. The result is -1 for a page outside the list, such as the
// placeholder, and callers must handle that before using it as an index.
long EditorPageViewController::indexOfPage(const ui::ViewController& page) const {
  for (std::size_t i = 0; i < _editViewControllersArrary.size(); ++i) {
    if (_editViewControllersArrary[i].get() == &page) return static_cast<long>(i);
  }
  return -1;
}

// The common way to put a listed page on screen. An index out of range returns without calling
// completion, so a caller that depends on completion must check the range first, as pageTurning
// does.
void EditorPageViewController::showViewControllerAtIndex(long index, std::function<void(bool)> completion,
                                                         ui::PageViewControllerNavigationDirection direction,
                                                         bool animated) {
  postPageLimit();
  if (index < 0 || index >= static_cast<long>(_editViewControllersArrary.size())) return;
  const auto& page = _editViewControllersArrary[index];
  const long last = static_cast<long>(_editViewControllersArrary.size()) - 1;
  // The arrows are set again each time a page is shown, because adding or deleting neighbours
  // changes which page is first or last. With a single page, index 0 is both and both arrows are
  // hidden.
  page->rightButton()->setHidden(index == last);
  page->leftButton()->setHidden(index == 0);
  _pageViewController->setViewControllers({page}, direction, animated, std::move(completion));
  refreshPageControlLabel(index);
}

// Takes a zero-based index and shows it one-based: index 0 of 3 pages reads "1/3". A negative
// index stands for an empty work.
void EditorPageViewController::refreshPageControlLabel(long index) {
  postPageLimit();
  if (!_pageControlLabel) return;
  if (index < 0) {
    _pageControlLabel->setText("0/0");
    return;
  }
  _pageControlLabel->setText(
      foundation::StringFormat::format("%d/%lu", {index + 1, _editViewControllersArrary.size()}));
}

void EditorPageViewController::inActiveAllTool() {
  for (const auto& page : _editViewControllersArrary) page->setActive(false);
}

std::shared_ptr<StoryBoardViewController> EditorPageViewController::placeHoldViewController() {
  if (_placeHoldViewController) return _placeHoldViewController;
  _placeHoldViewController = StoryBoardViewController::create();
  _placeHoldViewController->contentWindow()->setHidden(true);
  _placeHoldViewController->leftButton()->setHidden(true);
  _placeHoldViewController->rightButton()->setHidden(true);
  _placeHoldViewController->operationBar()->disEnableAllButtonExceptAddButton();
  _placeHoldViewController->setDelegate(std::static_pointer_cast<EditorViewControllerDelegate>(
      std::static_pointer_cast<EditorPageViewController>(sharedController())));
  return _placeHoldViewController;
}

// Inserts the page right behind the given one: after index 1 it lands at 2 and is shown with an
// animation. If the given page is not in the list, the new one goes to the end.
void EditorPageViewController::addViewController(const std::shared_ptr<BaseEditorViewController>& page,
                                                 BaseEditorViewController& after) {
  if (!page) return;
  if (!_editViewControllersArrary.empty()) {
    const long at = indexOfPage(after);
    const long insert = at < 0 ? static_cast<long>(_editViewControllersArrary.size()) : at + 1;
    _editViewControllersArrary.insert(_editViewControllersArrary.begin() + insert, page);
    page->setDelegate(std::static_pointer_cast<EditorViewControllerDelegate>(
        std::static_pointer_cast<EditorPageViewController>(sharedController())));
    showViewControllerAtIndex(insert, nullptr, ui::PageViewControllerNavigationDirection::forward, true);
  } else {
    // With an empty list the page asking is not a listed one, so its position is not looked up;
    // the new page becomes page 0 and replaces what is shown without animation.
    _editViewControllersArrary.push_back(page);
    page->setDelegate(std::static_pointer_cast<EditorViewControllerDelegate>(
        std::static_pointer_cast<EditorPageViewController>(sharedController())));
    showViewControllerAtIndex(0, nullptr, ui::PageViewControllerNavigationDirection::forward, false);
  }
}

void EditorPageViewController::deleteViewController(BaseEditorViewController& page) {
  long index = indexOfPage(page);
  if (index < 0) return;
  // The list may hold the last owning pointer to this page, and the method was given only a
  // reference; this copy keeps the page alive until the method returns.
  auto protector = _editViewControllersArrary[index];
  _editViewControllersArrary.erase(_editViewControllersArrary.begin() + index);
  if (!_editViewControllersArrary.empty()) {
    // The page that moved into the gap is shown, or the new last one if the end was deleted:
    // removing index 2 of 3 gives min(2, 1) = 1, removing index 0 keeps 0.
    index = std::min(index, static_cast<long>(_editViewControllersArrary.size()) - 1);
    showViewControllerAtIndex(index, nullptr, ui::PageViewControllerNavigationDirection::reverse, true);
  } else {
    // showViewControllerAtIndex cannot serve here, since the placeholder has no index, so the
    // container and the counter are set directly.
    _pageViewController->setViewControllers({placeHoldViewController()},
                                            ui::PageViewControllerNavigationDirection::reverse, false);
    refreshPageControlLabel(-1);
  }
  // True only on the step from nine pages to eight, the one deletion that lifts the limit;
  // deletions below that need no message.
  if (_editViewControllersArrary.size() == kMaxPageCount - 1) {
    foundation::NotificationCenter::defaultCenter().postAsync(
        OperationBarView::kAddButtonStateNotification, nullptr, foundation::Value{{"state", 1}});
  }
}

// Turns to the neighbour of the given page: tag 0 goes back, another tag goes forward. The
// button's selected state is cleared on every path, at once when no turn happens and otherwise
// when the turn completes.
void EditorPageViewController::pageTurning(ui::Button& button, BaseEditorViewController& page) {
  const long index = indexOfPage(page);
  if (index < 0) {
    button.setSelected(false);
    return;
  }
  // Held weakly because the button may be gone by the time the turn completes.
  const std::weak_ptr<ui::Button> weakButton = std::static_pointer_cast<ui::Button>(button.shared_from_this());
  auto release = [weakButton](bool) {
    if (auto turned = weakButton.lock()) turned->setSelected(false);
  };
  const long target = button.tag() == 0 ? index - 1 : index + 1;
  if (target < 0 || target >= static_cast<long>(_editViewControllersArrary.size())) {
    button.setSelected(false);
    return;
  }
  showViewControllerAtIndex(target, release,
                            button.tag() == 0 ? ui::PageViewControllerNavigationDirection::reverse
                                              : ui::PageViewControllerNavigationDirection::forward,
                            true);
}

std::shared_ptr<ui::ViewController> EditorPageViewController::viewControllerBeforeViewController(
    ui::PageViewController&, ui::ViewController& page) {
  const long index = indexOfPage(page);
  // Covers both the first page and an unknown one (-1), neither of which has a predecessor.
  // Otherwise the counter is moved to the page handed out.
  if (index <= 0) return nullptr;
  refreshPageControlLabel(index - 1);
  return _editViewControllersArrary[index - 1];
}

std::shared_ptr<ui::ViewController> EditorPageViewController::viewControllerAfterViewController(
    ui::PageViewController&, ui::ViewController& page) {
  const long index = indexOfPage(page);
  // The separate test for a negative index matters: for an unknown page, index + 1 would be 0 and
  // the first page would be returned as its successor.
  if (index < 0 || index + 1 >= static_cast<long>(_editViewControllersArrary.size())) return nullptr;
  refreshPageControlLabel(index + 1);
  return _editViewControllersArrary[index + 1];
}

void EditorPageViewController::didFinishAnimating(ui::PageViewController&, bool finished,
                                                  const ui::PageViewController::Controllers&, bool) {
  if (finished) inActiveAllTool();
}

// Gives the folder this work is saved in. A path set by setFilePathForDraft is returned as it is,
// so a reopened draft is written back to its own folder and the counter stays untouched.
std::string EditorPageViewController::getFilePath() {
  if (_filePath) return *_filePath;
  // A new folder is named after the current run loop time, printed with six decimals, so 12.5
  // would give "12.500000".
  const std::string path = (ArchiveManager::archiveRoot() /
                            foundation::StringFormat::format("%f", {foundation::RunLoop::main().now()}))
                               .string();
  // Remembered so that later saves from this pager go to the same folder instead of making a new
  // one.
  _filePath = path;
  if (!foundation::FileManager::exists(path)) {
    const std::int64_t counter = ArchiveManager::shareInstance().cacheArchiveCountChangeVithDigital(1);
    if (foundation::FileManager::createDirectory(path)) {
      // Stores the advanced counter value as decimal text inside the new folder.
      foundation::FileManager::writeAtomically(std::filesystem::path(path) / "archiveIndex.idx",
                                               std::to_string(counter));
    } else {
      foundation::FileManager::createDirectory(path);
    }
  }
  return path;
}

// The position is passed to each page, so the records follow the order of the list at the moment
// of the call.
std::vector<DraftPageRecord> EditorPageViewController::draftPages() {
  std::vector<DraftPageRecord> pages;
  for (std::size_t i = 0; i < _editViewControllersArrary.size(); ++i) {
    pages.push_back(_editViewControllersArrary[i]->archiveWithPath(i));
  }
  return pages;
}

// Saves on the user's request and reports the result in an alert. The HUD goes up before the box
// is checked, so each way out has to dismiss it.
void EditorPageViewController::archivie() {
  const std::string folder = getFilePath();
  ui::StatusHUD::show();
  if (ArchiveManager::shareInstance().searchArchiveFileList().size() >= ArchiveManager::kMaxDraftCount) {
    ui::StatusHUD::dismiss();
    // The text has the limit of 12 written out; it must be changed together with
    // ArchiveManager::kMaxDraftCount.
    showNotice("草稿箱已满", "最多保存12份草稿");
    return;
  }
  // The HUD goes even when the pager has gone meanwhile.
  ArchiveManager::shareInstance().writeDraft(folder, draftPages(), [weak = weak_from_this()](bool written) {
    ui::StatusHUD::dismiss();
    if (auto self = std::dynamic_pointer_cast<EditorPageViewController>(weak.lock())) {
      self->showNotice(written ? "保存到草稿箱成功" : "保存到草稿箱失败", "");
    }
  });
}

// Saves without the box limit check and without a notice. It does not show the HUD itself but
// dismisses it when the write ends, so the caller is expected to have put it up.
void EditorPageViewController::forcedArchive() {
  const std::string folder = getFilePath();
  ArchiveManager::shareInstance().writeDraft(folder, draftPages(), [](bool) { ui::StatusHUD::dismiss(); });
}

void EditorPageViewController::compeleteButtonAciton(long tag) {
  // Also protects handOff: without pages no image would ever come back, and its HUD would stay up.
  if (_editViewControllersArrary.empty()) {
    HudHelpers::show(kEmptyWorkText, kToastSeconds);
    return;
  }
  if (tag == 0) {
    archivie();
  } else if (tag == 1) {
    handOff();
  }
}

// Asks each page for its image; the answers arrive in callbackSynthesisNewImage, which dismisses
// the HUD and does the rest.
void EditorPageViewController::handOff() {
  ui::StatusHUD::show();
  // Images left from an earlier attempt would be counted and upset the comparison with the number
  // of pages.
  _images.clear();
  _handOffStopped = false;
  // A copy, so the loop stays valid if a page's answer leads to a change of the list.
  const auto pages = _editViewControllersArrary;
  for (const auto& page : pages) {
    page->hideMoreButtonAndAddbutton();
    page->synthesisNewImage();
    // A page can answer with a null image before its call returns; the remaining pages are then
    // not asked, so they cannot add images to an attempt that has ended.
    if (_handOffStopped) break;
  }
}

void EditorPageViewController::callbackSynthesisNewImage(std::shared_ptr<const graphics::Image> image) {
  if (!image) {
    _handOffStopped = true;
    ui::StatusHUD::dismiss();
    _images.clear();
    showNotice("请至少创作一页", "");
    return;
  }
  _images.push_back(std::move(image));
  // With three pages the first two images stop here and the third goes on to publishing.
  if (_images.size() != _editViewControllersArrary.size()) return;
  const auto images = _images;
  _images.clear();
  ui::StatusHUD::dismiss();
  const std::weak_ptr<ui::Responder> weakPager = weak_from_this();
  // The closure saves the draft only when the publishing screen calls it, and then returns its
  // folder. It holds the pager weakly and returns an empty string once the pager is gone.
  auto publish = AppScreens::shared().publishWork(images, [weakPager]() -> std::string {
    auto pager = std::static_pointer_cast<EditorPageViewController>(weakPager.lock());
    if (!pager) return std::string();
    ui::StatusHUD::show();
    pager->forcedArchive();
    return pager->getFilePath();
  });
  if (!publish) {
    HudHelpers::show(kPublishNotAvailableText, kToastSeconds);
    return;
  }
  if (auto navigation = navigationController()) navigation->pushViewController(publish, true);
}

// Asks before leaving. The watch for taps behind the alert is removed for either answer; the
// cancel button then just stays, while the other closes the screen the way it was opened, by
// dismissing or popping.
void EditorPageViewController::doBack() {
  auto alert = ui::AlertView::create("本次编辑还未完成，是否退出", "", {}, std::string("否"), {"是"});
  alert->onClick = foundation::guard(weak_from_this(), [this](ui::AlertView& shown, long index) {
    _tapBehind.remove();
    if (index == shown.cancelButtonIndex()) return;
    if (presentingViewController()) {
      dismissViewController(true);
    } else if (auto navigation = navigationController()) {
      navigation->popViewController(true);
    }
  });
  _alert = alert;
  showAlert();
}

void EditorPageViewController::showNotice(const std::string& title, const std::string& message) {
  auto alert = ui::AlertView::create(title, message, {}, std::string("知道了"));
  alert->onClick = foundation::guard(weak_from_this(), [this](ui::AlertView&, long) { _tapBehind.remove(); });
  // The member is weak, so the local pointer is what keeps the alert alive until showAlert has
  // locked it.
  _alert = alert;
  showAlert();
}

// Does nothing if the alert no longer exists. The tap watch starts after the alert is shown, and
// the click handlers set in doBack and showNotice remove it.
void EditorPageViewController::showAlert() {
  auto shown = _alert.lock();
  if (!shown) return;
  shown->show();
  _tapBehind.watch(shown);
}
