// The reader's tool bars and the actions that lead away from the page:
// back, comments, share, reward and the return from the login screen.
#include "app/General/Categorys/NSStringUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/CustomSharedView.h"
#include "app/NVReader/NVReaderCore/NVReaderAdvanceConfiger.h"
#include "app/NVReader/NVReaderCore/View/KPReloadView.h"
#include "app/NVReader/NVReaderCore/View/NVCustomStateBar.h"
#include "app/NVReader/NVReaderCore/ViewController/E_ReaderViewController.h"
#include "app/NVReader/NVReaderCore/ViewController/NVReaderPageViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Download/NVNovelDownloadBook.h"
#include "app/Shared/Download/NVNovelDownloadChapter.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelReading/E_Paging.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/Reachability.h"
#include "platform/net/Request.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"

using foundation::Value;

namespace {

// The coin value is judged as text: a missing key, null, empty text and exactly "0" refuse
// rewards, and anything else accepts them, so "10" shows the reward button.
bool readerBookAcceptsRewards(const Value& book) {
  const Value* coin = foundation::find(book, "get_coin");
  if (!coin || coin->is_null()) return false;
  const std::string text = foundation::stringValue(*coin);
  return !text.empty() && text != "0";
}

}  // namespace

// --- Taps ---

void NVReaderPageViewController::tapGesHandler(ui::GestureRecognizer& recognizer) {
  // While the top bar is away only the middle half of the width opens the bars: on a 400 wide view
  // x must lie strictly between 100 and 300. The outer quarters are left to the page controller's
  // turning tap, which sees the same touch. With the top bar up, a tap anywhere on the page puts
  // the bars away.
  if (!settingToolBar()) {
    const double x = recognizer.locationInView(view().get()).x;
    const double width = view()->bounds().width();
    if (!(x > width * 0.25 && x < width * 0.75)) return;
  }
  callToolBar();
}

bool NVReaderPageViewController::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& /*recognizer*/,
                                                                    const ui::Touch& touch) {
  // Climbs from the touched view through its superviews and accepts the touch only if the page
  // controller's view is among them. The bars and the reward button are added to the root view
  // beside that view, so a touch on them climbs past it and is refused. viewIfLoaded avoids
  // loading the view just for this test.
  auto pages = pageViewController();
  for (auto view = touch.view(); view; view = view->superview()) {
    if (pages && view == pages->viewIfLoaded()) return true;
  }
  return false;
}

bool NVReaderPageViewController::gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer& /*recognizer*/,
                                                                                ui::GestureRecognizer& /*other*/) {
  return true;
}

// --- Toggling the bars ---

void NVReaderPageViewController::slideAwardButton(bool up) {
  // Sliding up may create the button and gets nullptr for a book without rewards; sliding down
  // looks only for one already shown, so hiding never creates a button.
  auto button = up ? awardBtn() : shownAwardBtn();
  if (!button) return;
  auto root = view();
  const double width = root->bounds().width();
  const double height = root->bounds().height();
  std::weak_ptr<ui::Button> weakButton = button;
  if (up) {
    // The button starts just below the visible area, 10 points from the right edge, and rises
    // until its bottom is 118 points above the view's bottom. With a height of 800 its top starts
    // at 800 and its bottom ends at 682.
    button->setFrame({width - 10 - kAwardSide, height, kAwardSide, kAwardSide});
    root->bringSubviewToFront(button);
    ui::View::animate(kBarAnimationDuration, [weakButton, height] {
      if (auto shown = weakButton.lock()) UIViewFrame::setBottom(*shown, height - 118);
    });
    return;
  }
  // Forgotten before the animation starts, because the completion removes this button from the
  // view. A slide up in the meantime then makes a new button instead of reusing one about to
  // vanish.
  _awardBtn.reset();
  ui::View::animate(
      kBarAnimationDuration,
      [weakButton, height] {
        if (auto shown = weakButton.lock()) UIViewFrame::setTop(*shown, height);
      },
      [weakButton](bool) {
        if (auto shown = weakButton.lock()) shown->removeFromSuperview();
      });
}

void NVReaderPageViewController::callToolBar() {
  auto app = ui::Application::shared();
  // The second bar is closed by itself: callSettingView has already put the top and bottom bars
  // away, so the next call opens those. The reward button stayed on screen through that change and
  // leaves here.
  if (auto second = secondBottomBar()) {
    second->hideSecondBar();
    _secondBottomBar.reset();
    app->setStatusBarHidden(true, ui::StatusBarAnimation::fade);
    slideAwardButton(false);
    return;
  }
  auto root = view();
  const double width = root->bounds().width();
  const double height = root->bounds().height();
  auto chapter = getCurrentPageVCDisplayOrHudingChapterEntity();
  auto top = settingToolBar();
  // A bar that still exists but is hidden counts as absent and is replaced by a new one.
  if (!top || top->isHidden()) {
    if (auto bar = customBar()) bar->hideStateBarAnimation(true);
    top = E_SettingTopBar::initWithFrame({0, -E_SettingTopBar::kHeight, width, E_SettingTopBar::kHeight});
    root->addSubview(top);
    top->setDelegate(std::static_pointer_cast<E_SettingTopBarDelegate>(self()));
    // The field is weak; the root view owns the bar once it is added, and removing it there ends
    // its life.
    _settingToolBar = top;
    auto reader = currentReadVC();
    auto page = reader ? reader->pageInfo() : nullptr;
    // A bookmark needs a text page holding more than the chapter title, with no reload view
    // showing. A missing title compares as empty text, so an untitled page with no text cannot be
    // marked either. This test also guarantees that page is not null where it is dereferenced
    // below.
    const bool canMark = page && page->type == PageModel::text && page->title.value_or("") != page->value() &&
                         !reloadViewIsShowing();
    auto mark = top->markBookBtn();
    mark->setHidden(!canMark);
    if (canMark) mark->setSelected(pageIsBookmarked(chapter, *page));
    top->showToolBar();
    top->setTitle(chapter ? chapter->chapterTitle : std::string());
    if (readerBookAcceptsRewards(_novelInfoPlistDic)) slideAwardButton(true);
    app->setStatusBarHidden(false, ui::StatusBarAnimation::fade);
    app->setStatusBarStyle(ui::StatusBarStyle::lightContent);
  } else {
    slideAwardButton(false);
    top->hideToolBar();
    // Cleared at once rather than when the bar has gone, so tapGesHandler goes back to its
    // middle-half rule and the next call builds a fresh bar.
    _settingToolBar.reset();
    if (auto bar = customBar()) bar->showStateBar();
    app->setStatusBarHidden(true, ui::StatusBarAnimation::fade);
  }

  // The bottom bar is toggled by its own state, not by the branch taken above for the top bar.
  if (auto bottom = settingBottomBar(); bottom && !bottom->isHidden()) {
    bottom->hideToolBar();
    _settingBottomBar.reset();
    return;
  }
  auto bottom = E_SettingBottomBar::initWithFrame({0, height, width, E_SettingBottomBar::kHeight});
  root->addSubview(bottom);
  _settingBottomBar = bottom;
  const long pageCount = chapter ? static_cast<long>(chapter->paginater()->pageCount()) : 0;
  // The bar receives the page count less one, the highest page index: 12 pages give 11, and no
  // chapter gives -1. refreshTopAndBottomBar must pass the same form.
  bottom->setChapterTotalPage(pageCount - 1);
  auto reader = currentReadVC();
  bottom->setChapterCurrentPage(reader ? reader->readPage : 0);
  bottom->setChapterName(chapter ? chapter->chapterTitle : std::string());
  bottom->setThemeBtnSelected(NVNovelDownloader::shareInstance().themeType() != 0);
  bottom->setDelegate(std::static_pointer_cast<E_SettingBottomBarDelegate>(self()));
  bottom->showToolBar();
}

void NVReaderPageViewController::callSettingView() {
  if (secondBottomBar()) return;
  if (auto bottom = settingBottomBar()) bottom->hideToolBar();
  if (auto top = settingToolBar()) top->hideToolBar();
  // Both references are dropped so that, once the second bar is closed, callToolBar finds no bars
  // and opens new ones.
  _settingBottomBar.reset();
  _settingToolBar.reset();
  auto root = view();
  auto second = E_SettingBottomSecondBar::initWithFrame(
      {0, root->bounds().height(), root->bounds().width(), E_SettingBottomSecondBar::kHeight});
  root->addSubview(second);
  second->setDelegate(std::static_pointer_cast<E_SettingBottomSecondBarDelegate>(self()));
  // The slider starts from the screen's present brightness, so opening the settings changes
  // nothing by itself.
  second->setLightSilderValue(ui::Screen::mainScreen().brightness());
  _secondBottomBar = second;
  second->showSecondBar();
  // With the top bar gone the reader's own status line returns and the system one hides, as during
  // plain reading.
  if (auto bar = customBar()) bar->showStateBar();
  ui::Application::shared()->setStatusBarHidden(true, ui::StatusBarAnimation::fade);
}

// Brings bars already on screen in line with the page now shown, and creates none; with no bars up
// it changes nothing.
void NVReaderPageViewController::refreshTopAndBottomBar() {
  auto chapter = getCurrentPageVCDisplayOrHudingChapterEntity();
  auto reader = currentReadVC();
  if (auto top = settingToolBar()) {
    auto page = reader ? reader->pageInfo() : nullptr;
    auto mark = top->markBookBtn();
    // No page on screen hides the mark button just as a page of another type does. The null test
    // must come first, since pageIsBookmarked takes the page by reference.
    if (!page || page->type != PageModel::text) {
      mark->setHidden(true);
    } else {
      mark->setHidden(false);
      mark->setSelected(pageIsBookmarked(chapter, *page));
    }
    top->setTitle(chapter ? chapter->chapterTitle : std::string());
  }
  if (auto bottom = settingBottomBar()) {
    const long pageCount = chapter ? static_cast<long>(chapter->paginater()->pageCount()) : 0;
    bottom->setChapterTotalPage(pageCount - 1);
    bottom->setChapterCurrentPage(reader ? reader->readPage : 0);
    bottom->setChapterName(chapter ? chapter->chapterTitle : std::string());
  }
}

// --- Leaving the page ---

void NVReaderPageViewController::goBack() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// The menu is the screen below the reader in the navigation stack, so asking for it is the same
// pop as going back.
void NVReaderPageViewController::callMemuView() { goBack(); }

void NVReaderPageViewController::commentAction(ui::Button& /*button*/) {
  auto navigation = navigationController();
  if (!navigation) return;
  AppScreens::NovelCommentsOpening opening;
  // Only the book is passed on, so the comments opened are not tied to the chapter on screen.
  opening.bookID = getBookId();
  navigation->pushViewController(AppScreens::shared().novelComments(opening), true);
}

void NVReaderPageViewController::shareAction(ui::Button& /*button*/) {
  // The panel is set up with its platforms first; link, texts and image follow only if the chapter
  // on screen can be found.
  auto panel = CustomSharedView::CustomSharedViewcreateSharedViewWithFrame(view()->frame());
  std::vector<std::string> platforms = {panel->ShareToSina(),   panel->ShareToWechatTimeline(),
                                              panel->ShareToWechatSession(), panel->ShareToQzone(),
                                              panel->ShareToQQ(),     panel->ShareToCopyLink()};
  panel->createSharedViewWithViewController(self(), platforms);
  const std::string chapterID = getCurrentPageVCDisplayChapterID();
  if (chapterID.empty() || !_advanceConfiger) return;
  auto chapter = _advanceConfiger->getDownloadChapterEntity(chapterID);
  if (!chapter) return;
  const std::string bookID = getBookId();
  const std::string bookTitle = foundation::stringValue(_novelInfoPlistDic, "title");
  // The placeholders are filled in list order, so scrollid carries the volume id and chapterid the
  // chapter id.
  const std::string url = foundation::StringFormat::format(
      "%@/index.php?m=web_app&c=index&a=release&bid=%@&scrollid=%@&chapterid=%@",
      {MHXfrSettings::shared().novelBase(), bookID, chapter->volumeID, chapter->chapterID});
  panel->setUrl(url);
  panel->setText(foundation::StringFormat::format(
      "在 #Brimel漫画# 发现了一部超赞小说 # %@ # %@,快吃我安利!!  阅读请戳: %@ @Brimel_漫画",
      {bookTitle, chapter->chapterTitle, url}));
  panel->setTitle(
      foundation::StringFormat::format("%@ %@ %@", {bookTitle, currentVolumeTitle(chapter), chapter->chapterTitle}));
  net::Request request(
      NSStringUtilitys::replaceSmallPicUrlWithUrlStr(foundation::stringValue(_novelInfoPlistDic, "thumb"), "l"));
  request.setHeader("Accept", "image/*");
  // Only the image cache is consulted, so sharing never waits for a download; a cover not cached
  // is replaced by the bundled icon.
  auto cover = net::ImageDownloader::defaultInstance()->imageCache()->image(request);
  panel->setImage(cover ? cover : graphics::Image::named("icon_cover_home03"));
  // The block holds the reader weakly and the book id by value, so an open panel does not keep a
  // closed reader alive.
  std::weak_ptr<NVReaderPageViewController> weak = self();
  panel->setShareTypeBlock([weak, bookID](const std::string& platform) {
    if (auto owner = weak.lock()) UIViewControllerKP_helper::sharedSuceessPostToGetSocre(*owner, platform, bookID);
  });
}

// --- Reward ---

std::shared_ptr<ui::Button> NVReaderPageViewController::awardBtn() {
  // Returns the button already on screen or makes one at the origin; slideAwardButton gives it its
  // real position.
  if (auto button = _awardBtn.lock()) return button;
  if (!readerBookAcceptsRewards(_novelInfoPlistDic)) return nullptr;
  auto button = ui::Button::create({0, 0, kAwardSide, kAwardSide}, ui::ButtonType::custom);
  button->setImage(graphics::Image::named("icon_KPReader_award"));
  button->setAccessibilityIdentifier("nvReaderAwardButton");
  // The reader's view owns the button, so a strong capture here would form a cycle and the reader
  // would never be freed.
  std::weak_ptr<NVReaderPageViewController> weak = self();
  button->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto owner = weak.lock()) owner->awardBtnHandler();
  });
  view()->addSubview(button);
  _awardBtn = button;
  return button;
}

void NVReaderPageViewController::awardBtnHandler() {
  // The network is checked before the account, so an offline user gets the message and not the
  // login screen.
  if (UIViewControllerKP_helper::getNetWorkStaus() == net::Reachability::NotReachable) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  const std::string userid = UserManager::userid();
  // An empty id and "0" both mean nobody is logged in. The login screen is pushed and the reward
  // sheet is not opened afterwards; the reader has to tap the button again.
  if (userid.empty() || userid == "0") {
    if (auto navigation = navigationController())
      navigation->pushViewController(AppScreens::shared().login(), true);
    return;
  }
  auto sheet = PropsSheet::initWithUserID(userid, 1, getBookId(), 1, foundation::stringValue(_novelInfoPlistDic, "author"));
  sheet->setDelegate(std::static_pointer_cast<PropsSheetDelegate>(self()));
  sheet->showInView(self());
  _propssheet = sheet;
}

void NVReaderPageViewController::needPushToChargeVC(const std::shared_ptr<ui::ViewController>& chargeScreen) {
  // The reader pushes the screen on the sheet's behalf; without a navigation controller or a
  // screen the request is dropped.
  if (auto navigation = navigationController(); navigation && chargeScreen)
    navigation->pushViewController(chargeScreen, true);
}

void NVReaderPageViewController::propsSheetWillDisappear(PropsSheet& /*sheet*/) {}

// --- Back from the login screen ---

void NVReaderPageViewController::loginFinish() {
  // This is a toggle: bars left up when the login screen opened are put away, but with none up it
  // would open them.
  callToolBar();
  if (!_advanceConfiger) return;
  // The user id is read now, after the login, so the lookup is made for the account just entered.
  // A book with no row there is flagged as cache data, and one with a row is not.
  const bool collected =
      !NVDataBase::dataBase().selectNVDataWithItemBid(getBookId(), NVNovelDownloader::userID()).empty();
  _advanceConfiger->getBookEntity()->setIsCacheData(!collected);
}
