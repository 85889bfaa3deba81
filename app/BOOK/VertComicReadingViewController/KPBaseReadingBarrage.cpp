/*
 * Runs the moving comments over a comic reader's pages, from fetching them to sending new ones.
 * Scrolling to a page or finishing its image looks up a cached page model; stored comments go
 * straight to the engine, otherwise a request is sent and its reply starts them if that page is
 * still on screen. The engine, menu and input sheet are built on demand and held weakly here, so
 * the reader's view tree decides how long they live. Calls that must not build an engine use the
 * weak pointer, while those that need one ask the reader.
 */
#include "app/BOOK/VertComicReadingViewController/KPBaseReadingBarrage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/BOOK/KPBookReadingBrowser.h"
#include "app/BOOK/KPBookReadingChpaterModel.h"
#include "app/BOOK/KPBookReadingPageModel.h"
#include "app/BOOK/VertComicReadingViewController/KPBaseReadingViewController.h"
#include "app/Barrage/BarrageItem.h"
#include "app/Barrage/KPBarrageChapterModel.h"
#include "app/Barrage/KPBarrageDownloader.h"
#include "app/Barrage/KPBarrageManager.h"
#include "app/Barrage/KPBarragePageModel.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "app/XFR/MHXfrBookRequests.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"

namespace {

constexpr const char* kBarrageSendFailed = "发送弹幕失败";
constexpr const char* kBarrageButtonEvent = "漫画阅读页_弹幕按钮";
constexpr double kBarrageMenuRightMargin = 20;

// The colour text of the input sheet ("0xFFFFFF") as a number.
std::uint32_t barrageColorNumber(const std::string& colorStr) {
  // Reads hex digits from the left after an optional 0x: "0xFFC107" becomes 0xFFC107. Reading
  // stops at the first other character and keeps what came before it, so text without leading hex
  // digits gives 0 (black).
  std::string_view text = colorStr;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
  std::uint32_t value = 0;
  for (const char c : text) {
    const int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
    if (digit < 0) break;
    value = (value << 4) | static_cast<std::uint32_t>(digit);
  }
  return value;
}

// Where the menu rests while the bars are hidden: just below the screen.
foundation::Rect barrageMenuRestingFrame(const foundation::Rect& bounds) {
  // The top edge sits exactly on the bottom edge of the bounds, so nothing shows; in bounds 375
  // wide the menu's right edge is at 355.
  const double side = KPBRBarrageMenuManager::kSide;
  return {bounds.width() - kBarrageMenuRightMargin - side, bounds.height(), side, side};
}

}  // namespace

// The object must live in a shared_ptr, because weak_from_this supplies the delegates and the
// reply callbacks.
std::shared_ptr<KPBaseReadingBarrage> KPBaseReadingBarrage::create(std::weak_ptr<KPBaseReadingViewController> reader) {
  return std::shared_ptr<KPBaseReadingBarrage>(new KPBaseReadingBarrage(std::move(reader)));
}

// --- The reader's objects ---

std::shared_ptr<KPBarrageManager> KPBaseReadingBarrage::readerBarrageManager() const {
  // Going through the reader lets a subclass answer with no engine. The call may also build one,
  // so code that should just touch an existing engine locks _barrageManager instead.
  auto reader = _reader.lock();
  return reader ? reader->barrageManager() : nullptr;
}

std::shared_ptr<KPBRBarrageMenuManager> KPBaseReadingBarrage::readerBarrageMenuManager() const {
  auto reader = _reader.lock();
  return reader ? reader->barrageMenuManager() : nullptr;
}

std::shared_ptr<KPBarrageManager> KPBaseReadingBarrage::makeBarrageManager() {
  // An engine that is still alive is reused as it is; its geometry and row count are worked out
  // once, when it is made.
  if (auto engine = _barrageManager.lock()) return engine;
  auto reader = _reader.lock();
  // While the display switch is off no engine is made, so callers must expect null.
  if (!reader || !barrageFoundationEnable()) return nullptr;
  auto engine = KPBarrageManager::create();
  _barrageManager = engine;
  reader->addChildViewController(engine);
  const double bottomMargin = reader->orientation() == 1 ? kPortraitBottomMargin : kLandscapeBottomMargin;
  const foundation::Rect bounds = reader->selfViewBound();
  auto overlay = engine->view();
  // The overlay leaves room above and below: with bounds 667 high in portrait it is 667 - 64 - 99
  // = 504 high, and with 375 in landscape 375 - 64 - 50 = 261.
  overlay->setFrame({0, kEngineTop, bounds.width(), bounds.height() - kEngineTop - bottomMargin});
  overlay->setAccessibilityIdentifier("barrageOverlay");
  engine->setColorEnable(true);
  auto browser = reader->browserVC();
  auto browserView = browser ? browser->viewIfLoaded() : nullptr;
  if (browserView && browserView->superview()) {
    // Placed directly above the page browser, the comments cover the pages but stay under views
    // that already lie higher. Without a browser view in place, the overlay goes on top of the
    // reader's view.
    browserView->superview()->insertSubviewAbove(overlay, browserView);
  } else {
    reader->view()->addSubview(overlay);
  }
  engine->didMoveToParentViewController(reader.get());
  const graphics::Font font = graphics::Font::systemFont(kFontSize);
  engine->setFont(font);
  double rows = overlay->bounds().height() / font.lineHeight();
  // The cap comes before the division and the minimum after it, so a large divisor cannot push the
  // count below five. With a height of 504 and a line height of 20, 25.2 rows become 15; a divisor
  // of 2 then gives 7.5, cut to 7, while a divisor of 4 gives 3.75, raised to 5.
  rows = std::min(rows, kMostRows) / static_cast<double>(_divisorOfCountOfRow);
  rows = std::max(rows, kFewestRows);
  engine->setCountOfRow(static_cast<unsigned long>(std::trunc(rows)));
  return engine;
}

std::shared_ptr<KPBRBarrageMenuManager> KPBaseReadingBarrage::makeBarrageMenuManager() {
  if (auto menu = _barrageMenuManager.lock()) return menu;
  auto reader = _reader.lock();
  if (!reader) return nullptr;
  // The menu starts at its resting place so that barsWillShow has somewhere to slide it up from.
  auto menu = KPBRBarrageMenuManager::initWithFrame(barrageMenuRestingFrame(reader->selfViewBound()),
                                                    reader->orientation());
  menu->setDelegate(weak_from_this());
  // The display button's selected state means that comments are off, the reverse of the switch.
  if (auto display = menu->displayBtn()) display->setSelected(!barrageFoundationEnable());
  // Must be stored before refrshBarrageMenu, which finds the menu through this pointer and would
  // otherwise leave the number unset.
  _barrageMenuManager = menu;
  refrshBarrageMenu();
  reader->view()->addSubview(menu);
  return menu;
}

std::shared_ptr<KPBRCommentManager> KPBaseReadingBarrage::commentManager() {
  if (auto sheet = _commentManager.lock()) {
    // A sheet that was merely hidden comes back as the same object instead of being rebuilt.
    if (auto root = sheet->viewIfLoaded(); root && root->isHidden()) root->setHidden(false);
    return sheet;
  }
  auto reader = _reader.lock();
  if (!reader) return nullptr;
  auto sheet = KPBRCommentManager::create();
  _commentManager = sheet;
  sheet->view()->setFrame(reader->selfViewBound());
  reader->addChildViewController(sheet);
  reader->view()->addSubview(sheet->view());
  sheet->setDelegate(weak_from_this());
  sheet->didMoveToParentViewController(reader.get());
  return sheet;
}

// --- Switches ---

bool KPBaseReadingBarrage::barrageFoundationEnable() const {
  return APPSetManager::sharedAPPSetManager().appBarrageOpenedByDefault();
}

// Stores the switch both in the user defaults and in the app settings; barrageFoundationEnable
// reads the latter. Switching on restarts the current page's comments, switching off takes the
// engine off the reader.
void KPBaseReadingBarrage::setBarrageFoundationEnable(bool enable) {
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  if (enable) {
    defaults.setObject(kDanmuIsOpenKey, foundation::Value("1"));
    // Has to precede the engine lookup below, since makeBarrageManager refuses to build while the
    // switch is off.
    APPSetManager::sharedAPPSetManager().setAppBarrageOpenedByDefault(true);
    auto engine = readerBarrageManager();
    if (engine && _currentBarrgePage) {
      engine->prepareForNewDataSoure(_currentBarrgePage->barrageItems().value_or(BarrageItemList()),
                                     _currentBarrgePage->imageID(), true);
    }
    return;
  }
  // The weak pointer is used here so that switching off never builds an engine just to remove it.
  if (auto engine = _barrageManager.lock()) {
    if (auto overlay = engine->viewIfLoaded()) overlay->removeFromSuperview();
    engine->removeFromParentViewController();
  }
  defaults.setObject(kDanmuIsOpenKey, foundation::Value("0"));
  APPSetManager::sharedAPPSetManager().setAppBarrageOpenedByDefault(false);
}

void KPBaseReadingBarrage::setBarrageColorEnable(bool enable) {
  foundation::UserDefaults::standardUserDefaults().setObject(kDanmuColorKey, foundation::Value(enable ? "1" : "0"));
}

void KPBaseReadingBarrage::refrshBarrageMenu() {
  auto menu = _barrageMenuManager.lock();
  auto number = menu ? menu->numberBtn() : nullptr;
  if (!number) return;
  // Without a current page the button shows 0. A count of 99 is shown as it is, 100 and above as
  // "99+".
  const std::size_t count = _currentBarrgePage ? _currentBarrgePage->itemCount() : 0;
  number->setTitle(count < 100 ? std::to_string(count) : std::string("99+"), ui::ControlState::normal);
}

// --- Models ---

std::shared_ptr<KPBarrageChapterModel> KPBaseReadingBarrage::selectChapterModel(const std::string& chapterID) {
  // Finds or creates, so a chapter ID keeps one model while the cache lasts. That matters because
  // the page models reached through it carry the loaded, waiting and empty states between calls.
  for (const auto& chapter : _barrageChapters) {
    if (chapter->chapterID() == chapterID) return chapter;
  }
  auto chapter = KPBarrageChapterModel::getInstanceWithChapterID(chapterID);
  _barrageChapters.push_back(chapter);
  return chapter;
}

std::shared_ptr<KPBarragePageModel> KPBaseReadingBarrage::selectPageModel(const std::string& imageID,
                                                                          const std::string& pageIndex,
                                                                          KPBarrageChapterModel& chapter) {
  return chapter.pageModel(imageID, pageIndex);
}

void KPBaseReadingBarrage::runPage(const std::shared_ptr<KPBarragePageModel>& page, bool needRun) {
  auto engine = readerBarrageManager();
  if (!engine || !page) return;
  // A page without a stored list hands the engine an empty one. needRun carries the reader's word
  // on whether comments may move now.
  engine->prepareForNewDataSoure(page->barrageItems().value_or(BarrageItemList()), page->imageID(), needRun);
}

void KPBaseReadingBarrage::clearEngine() {
  if (auto engine = readerBarrageManager()) engine->invalidAllBH();
}

// Fetches one page's comments. With run false the reply is just stored, which serves prefetching;
// with run true it may also start the engine.
void KPBaseReadingBarrage::requesetBarrageInfoWithPage(const std::shared_ptr<KPBarragePageModel>& page,
                                                       const std::string& chapterID, bool run) {
  auto reader = _reader.lock();
  if (!reader || !page) return;
  std::weak_ptr<KPBaseReadingBarrage> weak = weak_from_this();
  // Held weakly so that a reply for a page dropped from the cache is ignored and does not keep the
  // model alive.
  std::weak_ptr<KPBarragePageModel> weakPage = page;
  KPBarrageDownloader::getDanmuByImageID(
      page->imageID(), page->pageIndex(), reader->bookID(), chapterID,
      [weak, weakPage, run](const foundation::Value& reply) {
        auto self = weak.lock();
        auto page = weakPage.lock();
        if (!self || !page) return;
        // The reply is stored before the display checks, so comments that arrive too late to be
        // shown are still ready for the next visit.
        const bool stored = page->takeReply(reply);
        if (page == self->_currentBarrgePage) self->refrshBarrageMenu();
        auto reader = self->_reader.lock();
        auto browser = reader ? reader->browserVC() : nullptr;
        // The user may have scrolled on while the request was under way, so the page must still be
        // the browser's current image before its comments start.
        if (!stored || !run || !browser || page->imageID() != browser->getCurrentIamgeID()) return;
        self->_currentBarrgePage = page;
        self->runPage(page, reader->canRunBarrageNow());
      },
      nullptr);
}

// --- Browser delegate steps ---

void KPBaseReadingBarrage::scrollToImageID(const std::string& imageID, const std::string& chapterID) {
  // Makes the page current and picks one of three paths: wait for the image, run the stored
  // comments, or clear the engine and request them.
  auto reader = _reader.lock();
  auto browser = reader ? reader->browserVC() : nullptr;
  if (!browser) return;
  const std::string pageIndex = browser->getPageIndexWithImageID(imageID).value_or(std::string());
  auto page = selectPageModel(imageID, pageIndex, *selectChapterModel(chapterID));
  _currentBarrgePage = page;
  refrshBarrageMenu();
  // Marks the page as waiting for its comments. If the image is not loaded yet, the mark stays set
  // and imageDidCompleteLoadImageID picks the work up from there.
  page->setIsNeedDisplay(true);
  if (!page->isIamgeLoadFinish()) {
    // Removes the previous page's comments so that they do not drift over a page still loading.
    clearEngine();
    return;
  }
  if (page->hasItems()) {
    auto engine = readerBarrageManager();
    // Reporting the same image again does not restart comments that are already running for it.
    if (engine && engine->currentAnimatingIdentifier() != imageID) runPage(page, reader->canRunBarrageNow());
    page->setIsNeedDisplay(false);
    return;
  }
  clearEngine();
  // A page known to have no comments is not requested again.
  if (!page->isEmpty()) requesetBarrageInfoWithPage(page, chapterID, true);
}

void KPBaseReadingBarrage::imageDidCompleteLoadImageID(const std::string& imageID, const std::string& pageIndex,
                                                       const std::string& chapterID) {
  auto reader = _reader.lock();
  if (!reader) return;
  auto page = selectPageModel(imageID, pageIndex, *selectChapterModel(chapterID));
  // Recorded even for pages nobody is waiting for, so that a later scroll to this page can start
  // its comments at once.
  page->setIsIamgeLoadFinish(true);
  // Images also finish loading for pages not yet scrolled to; those must not replace the current
  // page.
  if (!page->isNeedDisplay()) return;
  _currentBarrgePage = page;
  if (page->hasItems()) {
    runPage(page, reader->canRunBarrageNow());
    page->setIsNeedDisplay(false);
  } else if (page->isEmpty()) {
    clearEngine();
  } else {
    requesetBarrageInfoWithPage(page, chapterID, true);
  }
}

// Prefetches comments for a chapter whose page list has arrived. Null entries, pages that already
// have comments and pages known to be empty are skipped.
void KPBaseReadingBarrage::didRequestedIamgesInfoAndConvertToChapterModel(const KPBookReadingChpaterModel& chapter) {
  if (!chapter.pages()) return;
  auto chapterModel = selectChapterModel(chapter.chapterID());
  for (const auto& browserPage : *chapter.pages()) {
    if (!browserPage) continue;
    auto page = selectPageModel(browserPage->imageID, browserPage->pageIndex, *chapterModel);
    if (!page->hasItems() && !page->isEmpty()) requesetBarrageInfoWithPage(page, chapter.chapterID(), false);
  }
}

void KPBaseReadingBarrage::beginScroll() {
  // Touches an existing engine only; scrolling alone does not create one.
  if (auto engine = _barrageManager.lock()) engine->resume();
}

void KPBaseReadingBarrage::shakeGestureHandler() { clearEngine(); }

// --- Bars and lifecycle ---

void KPBaseReadingBarrage::barsWillShow(double duration) {
  auto reader = _reader.lock();
  if (!reader) return;
  // Pausing comes before the menu lookup, so comments stand still even in a reader that has no
  // menu.
  if (auto engine = _barrageManager.lock()) engine->pasume();
  auto menu = readerBarrageMenuManager();
  if (!menu) return;
  // The animation holds both objects weakly, so it cannot prolong the life of a reader being
  // closed.
  std::weak_ptr<KPBRBarrageMenuManager> weakMenu = menu;
  std::weak_ptr<KPBaseReadingViewController> weakReader = _reader;
  ui::View::animate(duration, [weakMenu, weakReader] {
    auto menu = weakMenu.lock();
    auto reader = weakReader.lock();
    if (menu && reader) menu->setFrame(reader->barrageMnuFrame());
  });
}

void KPBaseReadingBarrage::barsWillHide(double duration) {
  // Comments stand still while the bars show; however the bars go, they
  // move again, never left frozen over the page.
  if (auto engine = _barrageManager.lock()) engine->resume();
  auto reader = _reader.lock();
  auto menu = _barrageMenuManager.lock();
  if (!reader || !menu) return;
  // Worked out before the animation starts, so the block needs no reader.
  const foundation::Rect resting = barrageMenuRestingFrame(reader->selfViewBound());
  std::weak_ptr<KPBRBarrageMenuManager> weakMenu = menu;
  ui::View::animate(
      duration,
      [weakMenu, resting] {
        if (auto menu = weakMenu.lock()) menu->setFrame(resting);
      },
      [weakMenu](bool) {
        // Once out of the view tree the menu may be released, as this class holds it weakly; the
        // next barsWillShow then gets a new one from makeBarrageMenuManager.
        if (auto menu = weakMenu.lock()) menu->removeFromSuperview();
      });
}

// Hiding and showing the overlay keeps the engine and its comments in place while another screen
// covers the reader.
void KPBaseReadingBarrage::viewWillAppear() {
  auto engine = _barrageManager.lock();
  if (auto overlay = engine ? engine->viewIfLoaded() : nullptr) overlay->setHidden(false);
}

void KPBaseReadingBarrage::viewWillDisappear() {
  auto engine = _barrageManager.lock();
  if (auto overlay = engine ? engine->viewIfLoaded() : nullptr) overlay->setHidden(true);
}

void KPBaseReadingBarrage::didReceiveMemoryWarning() {
  // Later lookups build fresh page models and fetch again. The current page survives, because
  // _currentBarrgePage owns it separately.
  _barrageChapters.clear();
  if (auto engine = _barrageManager.lock()) {
    if (auto overlay = engine->viewIfLoaded()) overlay->removeFromSuperview();
    engine->removeFromParentViewController();
  }
}

// Uses the weak pointers throughout, so nothing is built merely to be removed, and viewIfLoaded
// avoids loading a view for the same reason.
void KPBaseReadingBarrage::takeDown() {
  if (auto engine = _barrageManager.lock()) {
    if (auto overlay = engine->viewIfLoaded()) overlay->removeFromSuperview();
    engine->removeFromParentViewController();
  }
  if (auto menu = _barrageMenuManager.lock()) menu->removeFromSuperview();
  if (auto sheet = _commentManager.lock()) {
    if (auto sheetView = sheet->viewIfLoaded()) sheetView->removeFromSuperview();
    sheet->removeFromParentViewController();
  }
  // Cleared explicitly, because another holder could keep an old object alive and the make
  // functions would then return it instead of building one over the new content.
  _barrageManager.reset();
  _barrageMenuManager.reset();
  _commentManager.reset();
}

// --- Menu ---

void KPBaseReadingBarrage::numberBtnClick(ui::Button& button) {
  AnalyticsEvents::kp_eventPV("event_cartoon_details_barrage_pv", "event_cartoon_details_barrage_uv",
                              foundation::Value{{kBarrageButtonEvent, kBarrageButtonEvent}});
  auto reader = _reader.lock();
  if (!reader) return;
  // The user ID "0" stands for a logged-out user, who is sent to log in with the button left as it
  // was.
  if (reader->getUserid() == "0") {
    reader->pushToLoginVC();
    return;
  }
  // The new state decides the action below: selected opens the menu, unselected closes it.
  button.setSelected(!button.isSelected());
  auto menu = _barrageMenuManager.lock();
  if (!menu) return;
  if (button.isSelected()) {
    menu->showMenu();
  } else {
    menu->hideMenu();
  }
}

void KPBaseReadingBarrage::displayBtnClick(ui::Button& button) {
  // Keeps this object alive while the calls below run through the reader.
  auto protector = shared_from_this();
  button.setSelected(!button.isSelected());
  if (auto reader = _reader.lock()) reader->hideTopBottorBar();
  // A tap that selects the button passes false and turns comments off; the next tap passes true.
  setBarrageFoundationEnable(!button.isSelected());
}

void KPBaseReadingBarrage::editBtnClick(ui::Button& /*button*/) { commentManager(); }

// --- Sending ---

void KPBaseReadingBarrage::submitText(const std::string& text, const std::string& colorStr) {
  auto reader = _reader.lock();
  auto browser = reader ? reader->browserVC() : nullptr;
  if (!reader || !browser || _sending) return;
  auto protector = shared_from_this();
  reader->hideTopBottorBar();
  if (auto engine = _barrageManager.lock()) engine->invalidAllBH();
  // The sheet keeps the text until the server has answered.
  _sending = true;
  const std::uint32_t rgb = barrageColorNumber(colorStr);
  const std::string device = foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID");
  // A reader whose hook declines the chapter ID sends an empty value in its place.
  const foundation::Value chapterID =
      reader->shouWriteBarrageNeedPostChapterID() ? foundation::Value(browser->getCurrentChapterID()) : foundation::Value();
  std::weak_ptr<KPBaseReadingBarrage> weak = weak_from_this();
  // Shared by a refusing reply and a network error. Clearing _sending allows another try, and the
  // sheet stays open with its text.
  const auto failed = [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->_sending = false;
    if (auto reader = self->_reader.lock()) UIViewControllerKP_helper::showMessage(*reader, kBarrageSendFailed);
  };
  MHXfrBookRequests::writeDanmuByCid(
      foundation::Value(browser->getCurrentIamgeID()), foundation::Value(reader->getUserid()),
      foundation::Value(reader->bookID()), chapterID, foundation::Value(text), foundation::Value(rgb),
      foundation::Value(0), foundation::Value(0), foundation::Value(0), foundation::Value(0),
      device.empty() ? foundation::Value() : foundation::Value(device),
      MHXfrSettings::shared().comicBase() + "write_danmu.php",
      [weak, text, rgb, failed](foundation::Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        if (!MHXfrReply::isCodeZero(reply)) {
          failed();
          return;
        }
        self->_sending = false;
        // Closed on success only, after the reply code has been checked.
        if (auto sheet = self->_commentManager.lock()) sheet->close();
        // The typed text is shown as typed, not decoded as a server text.
        auto item = BarrageItem::create(text, graphics::Color::hex(rgb));
        // The border sets the user's own new comment apart from the others.
        item->setBorderColor(UIColorUtilitys::changeColorToRGB(kSentBorderColor));
        if (auto page = self->_currentBarrgePage) {
          // The list is copied, extended and stored back, so the comment is shown again when the
          // page is replayed and counts in its total.
          BarrageItemList items = page->barrageItems().value_or(BarrageItemList());
          items.push_back(item);
          page->setBarrageItems(std::move(items));
        }
        auto reader = self->_reader.lock();
        auto engine = self->_barrageManager.lock();
        // Adds just the new item to the engine. If the reader does not allow running now, the
        // stored copy appears when the page is next run.
        if (reader && engine && reader->canRunBarrageNow()) engine->rerunWhenDataSourceModified({item});
      },
      [failed](const net::NetError&) { failed(); }, false);
}
