/*
 * Hosts a page browser inside a replaceable content view and passes its callbacks on to the
 * barrage helper and the subclass hooks. initContentView drives a build: it drops the old content
 * and browser, makes a new content view, lets configBrowser create the tap recogniser and the
 * browser from the book fields set so far, then puts the recogniser on the window. Later the
 * delegate calls refill the chapter list and book fields, redraw the title label and restore the
 * saved page. The browser, content view, label and reward button are held weakly, so their users
 * lock and test them first.
 */
#include "app/BOOK/VertComicReadingViewController/KPBaseReadingViewController.h"

#include <algorithm>
#include <cstdlib>

#include "app/BOOK/KPBookReadingBrowser.h"
#include "app/BOOK/KPBookReadingBrowserCell.h"
#include "app/BOOK/VertComicReadingViewController/KPBaseReadingBarrage.h"
#include "app/Barrage/KPBarrageManager.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/CMAnimationView.h"
#include "app/Routes/AppScreens.h"
#include "app/ThirdPart/DataBase.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

namespace {

// Points between the chapter line's text and the sides of its dark box.
constexpr double kChapterTitlePadding = 6;

// Climbs from the touched view through its superviews, so a touch on something nested in the
// animation counts as well as one on the animation itself.
bool isInsideLoadingView(const ui::View& view) {
  for (const ui::View* current = &view; current; current = current->superview().get()) {
    if (dynamic_cast<const CMAnimationView*>(current)) return true;
  }
  return false;
}

}  // namespace

// The constructor is protected, which std::make_shared cannot reach, so the object is made with
// new inside this member.
std::shared_ptr<KPBaseReadingViewController> KPBaseReadingViewController::create() {
  return std::shared_ptr<KPBaseReadingViewController>(new KPBaseReadingViewController());
}

// Null until viewDidLoad has created _barrage; the same holds for the menu manager below.
std::shared_ptr<KPBarrageManager> KPBaseReadingViewController::barrageManager() {
  return _barrage ? _barrage->makeBarrageManager() : nullptr;
}

std::shared_ptr<KPBRBarrageMenuManager> KPBaseReadingViewController::barrageMenuManager() {
  return _barrage ? _barrage->makeBarrageMenuManager() : nullptr;
}

KPBaseReadingViewController::KPBaseReadingViewController() { setHidesBottomBarWhenPushed(true); }

// The window can outlive the reader, so the recogniser has to be taken off it here. _tapGes is
// still alive while this body runs, which lets the loop find it by identity.
KPBaseReadingViewController::~KPBaseReadingViewController() { detachTapFromWindow(); }

// --- The book ---

void KPBaseReadingViewController::setCurrentChapterID(std::string chapterID) {
  _currentChapterID = std::move(chapterID);
  // The lookup uses the id stored just above, together with the book and the user, so both the
  // book id and the new chapter id must be in place before it runs.
  const auto history = DataBase::sharedDataBase().selectHistoryWithBid(_bookID, _currentChapterID, getUserid());
  // The page is kept as text: "7" becomes 7, while a missing row, an empty page or text without a
  // leading number gives 0, which means nothing to restore.
  _currentPageIndex = history && !history->pPage.empty() ? std::strtol(history->pPage.c_str(), nullptr, 10) : 0;
}

std::string KPBaseReadingViewController::chapterTitle() const {
  // Searches by chapter id and not by the browser's index, so a title can be found before any
  // browser exists.
  const auto index = KPBookReadingBrowser::indexOfChapter(_dataSource, _currentChapterID);
  if (index) {
    const std::string name = chapterEntryName(_dataSource[*index]);
    if (!name.empty()) return name;
  }
  return _currentChapterID;
}

// The presence of the key decides, not its content: an entry whose "name" is empty yields an empty
// string even if it has a "title".
std::string KPBaseReadingViewController::chapterEntryName(const foundation::Value& entry) {
  if (foundation::hasKey(entry, "name")) return foundation::stringValue(entry, "name");
  return foundation::stringValue(entry, "title");
}

foundation::Value KPBaseReadingViewController::currentChapterEntry() {
  auto browser = browserVC();
  if (!browser) return foundation::Value::object();
  const long index = browser->getCurrentChapterIndexInDataSource();
  // The sign is tested before the cast to an unsigned type. With an empty list no index passes, so
  // the caller gets the empty object.
  if (index < 0 || static_cast<std::size_t>(index) >= _dataSource.size()) return foundation::Value::object();
  return _dataSource[static_cast<std::size_t>(index)];
}

// The history lookup in setCurrentChapterID uses this id, so reading without a login is looked up
// under "0".
std::string KPBaseReadingViewController::getUserid() const {
  const std::string userid = UserManager::userid();
  return userid.empty() ? "0" : userid;
}

// --- Geometry, content view and browser ---

foundation::Rect KPBaseReadingViewController::selfViewBound() const {
  // Before the view is loaded the main screen's size stands in for it.
  const foundation::Size size = viewIfLoaded() ? viewIfLoaded()->bounds().size : ui::Screen::mainScreen().bounds().size;
  // Only orientation 3 reorders the sides: a size of 390 by 844 becomes 844 wide and 390 high, and
  // one that is already wide stays as it is. Other values take the size unchanged.
  if (orientation() == 3) {
    return {0, 0, std::max(size.width, size.height), std::min(size.width, size.height)};
  }
  return {0, 0, size.width, size.height};
}

// The label lives in the content view and is held only weakly here. Once a rebuild has released
// the old content and its label, the lock fails and the next call makes a new label in the new
// content.
std::shared_ptr<ui::Label> KPBaseReadingViewController::chapterTitleLabel() {
  if (auto label = _chapterTitleLabel.lock()) return label;
  auto content = contentView();
  if (!content) return nullptr;
  auto label = ui::Label::create();
  label->setTextAlignment(graphics::TextAlignment::center);
  label->setTextColor(graphics::Color::whiteColor());
  label->setFont(graphics::Font::systemFont(15));
  label->setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.6));
  label->setAccessibilityIdentifier("readerChapterTitle");
  content->addSubview(label);
  _chapterTitleLabel = label;
  return label;
}

void KPBaseReadingViewController::refreshChapterTitleLabel() {
  auto browser = browserVC();
  auto content = contentView();
  auto label = chapterTitleLabel();
  if (!browser || !content || !label) return;
  // location counts from zero, so location 4 with length 20 is shown as "5/20". An index outside
  // the list leaves the name empty and only the position is shown.
  const auto pages = browser->getCurrentChapterPageInfo();
  const long index = browser->getCurrentChapterIndexInDataSource();
  std::string name;
  if (index >= 0 && static_cast<std::size_t>(index) < _dataSource.size()) {
    name = chapterEntryName(_dataSource[static_cast<std::size_t>(index)]);
  }
  const std::string position = foundation::StringFormat::format("%lu/%lu", {pages.location + 1, pages.length});
  label->setText(foundation::StringFormat::format("%@ %@", {name, position}));
  // Fitting comes first because the padding is added to the fitted width: text 80 points wide
  // gives a box of 92.
  label->sizeToFit();
  foundation::Rect frame = label->frame();
  // The box stands at the left edge; its centred text keeps a margin in it.
  frame.size.width += 2 * kChapterTitlePadding;
  // Puts the box's bottom edge on the content's bottom edge: a box 18 high in content 800 high
  // starts at y 782.
  frame.origin = {0, content->bounds().height() - frame.height()};
  label->setFrame(frame);
}

// Expects _contentView to be set already, since the browser's view goes into it, and falls back to
// the reader's own view otherwise. The handler captures the reader weakly because the reader owns
// the recogniser; a strong capture would form a cycle that keeps both alive.
void KPBaseReadingViewController::configBrowser() {
  std::weak_ptr<KPBaseReadingViewController> weak =
      std::static_pointer_cast<KPBaseReadingViewController>(sharedController());
  _tapGes = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
    if (auto self = weak.lock()) self->tapGesHandler(recognizer);
  });
  _tapGes->setDelegate(std::static_pointer_cast<KPBaseReadingViewController>(sharedController()));

  auto browser = KPBookReadingBrowser::create();
  // The member is only a weak reference. The local pointer keeps the browser alive until
  // addChildViewController takes it as a child.
  _browserVC = browser;
  // An empty _view_type converts to 0, the same type as "0".
  browser->setBookType(static_cast<unsigned long>(std::strtoul(_view_type.c_str(), nullptr, 10)));
  browser->setBookID(_bookID);
  browser->setBookTitle(_bookTitle);
  browser->setSingeTapGes(_tapGes);
  // The data, ids, delegate and frame are all handed over before browser->view() is asked for
  // below, so the browser is fully set up by then.
  browser->setDataSource(_dataSource);
  browser->setDirection(watchModel());
  browser->setQuality(imageQuality());
  browser->setOrientation(orientation());
  browser->setOriginChapterID(_currentChapterID);
  browser->setDelegate(std::static_pointer_cast<KPBaseReadingViewController>(sharedController()));
  browser->setViewFrame(selfViewBound());
  addChildViewController(browser);
  auto content = contentView();
  (content ? content : view())->addSubview(browser->view());
  // Closes the containment sequence: the child is added, its view is placed, and only then is it
  // told that the move is done.
  browser->didMoveToParentViewController(this);
}

void KPBaseReadingViewController::initContentView() {
  if (auto old = contentView()) old->removeFromSuperview();
  // The browser of an earlier build leaves with its content view.
  if (auto oldBrowser = browserVC()) oldBrowser->removeFromParentViewController();
  auto content = ui::View::create(selfViewBound());
  content->setAccessibilityIdentifier("readerContentView");
  view()->addSubview(content);
  // Must be set before configBrowser and chapterTitleLabel, which both find their parent view
  // through contentView().
  _contentView = content;
  configBrowser();
  // Has to follow configBrowser, which creates the recogniser attached here.
  attachTapToWindow();
  auto browser = browserVC();
  // Asking for the label also creates it in the new content, so it exists before the browser's
  // view is placed beneath it.
  if (auto label = chapterTitleLabel()) {
    // The pages lie under the title label and the bars.
    content->insertSubviewBelow(browser->view(), label);
  }
}

void KPBaseReadingViewController::takeDownBarrage() {
  if (_barrage) _barrage->takeDown();
  if (auto award = _awardBtn.lock()) award->removeFromSuperview();
  // Cleared even if something else still holds the button, so a later hideTopBottorBar does not
  // animate the removed one.
  _awardBtn.reset();
}

// Detaching first keeps a rebuild from leaving two recognisers on the window. The application
// delegate's window is preferred, with the key window as fallback.
void KPBaseReadingViewController::attachTapToWindow() {
  detachTapFromWindow();
  auto app = ui::Application::shared()->delegate();
  std::shared_ptr<ui::View> window = app ? app->window() : nullptr;
  if (!window) window = ui::Application::shared()->keyWindow();
  if (!window || !_tapGes) return;
  window->addGestureRecognizer(_tapGes);
  // Remembers the window actually used, because the key window may be a different one by the time
  // the recogniser is removed.
  _tapWindow = window;
}

// In a rebuild configBrowser has already replaced _tapGes while the previous recogniser is still
// on the window. That one no longer matches by identity and is found through its delegate, which
// is this reader.
void KPBaseReadingViewController::detachTapFromWindow() {
  auto window = _tapWindow.lock();
  if (!window) return;
  for (const auto& recognizer : window->gestureRecognizers()) {
    // Only this reader's recognisers leave the window.
    if (recognizer == _tapGes || recognizer->delegate().get() == static_cast<ui::GestureRecognizerDelegate*>(this)) {
      window->removeGestureRecognizer(recognizer);
      // Ends the walk right after the removal, so the loop does not go on over a list that has
      // just changed.
      break;
    }
  }
  _tapWindow.reset();
}

// --- Taps ---

bool KPBaseReadingViewController::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& /*recognizer*/,
                                                                      const ui::Touch& touch) {
  if (auto sheet = _barrage ? _barrage->existingCommentManager() : nullptr) {
    // While the barrage sheet is open a tap only closes the keyboard.
    if (auto sheetView = sheet->viewIfLoaded()) sheetView->endEditing(true);
    return false;
  }
  auto touched = touch.view();
  // A touch without a view gives nothing to filter by, so it is accepted.
  if (!touched) return true;
  if (isInsideLoadingView(*touched)) return false;
  // Tests only the touched view itself, unlike the loading check, which climbs the superviews. A
  // touch on a view inside a cell therefore goes on to the subclass hook.
  if (dynamic_cast<const KPBookReadingBrowserCell*>(touched.get())) return false;
  // Asked last, so a reader's override can refuse further taps but cannot bring back one refused
  // above.
  return tapGesShoudResponse(*touched);
}

// --- Bars (the base's part) ---

void KPBaseReadingViewController::showTopBottorBar() {
  if (_barrage) _barrage->barsWillShow(kBarAnimationDuration);
  const foundation::Rect bound = selfViewBound();
  std::weak_ptr<ui::Button> weakAward;
  if (auto award = awardBtn()) {
    // The starting position of the slide. With bounds of 390 by 844 the button starts at x 312 and
    // y 786, its lower edge on the bottom of the screen.
    award->setFrame({bound.width() - 20 - kBarrageMenuSide, bound.height() - kBarrageMenuSide, kBarrageMenuSide,
                     kBarrageMenuSide});
    weakAward = award;
  }
  const double menuTop = barrageMnuFrame().origin.y;
  std::weak_ptr<KPBaseReadingViewController> weak =
      std::static_pointer_cast<KPBaseReadingViewController>(sharedController());
  ui::View::animate(kBarAnimationDuration, [weakAward, menuTop] {
    // The button comes to rest 24 points above the barrage menu: a menu top at 700 puts the
    // button's bottom at 676.
    if (auto award = weakAward.lock()) UIViewFrame::setBottom(*award, menuTop - 24);
  });
  // The timer runs as long as the animation and stands in for its end. It is kept in a member so
  // that hideTopBottorBar can cancel it.
  _barAnimationEnd = foundation::Timer::once(kBarAnimationDuration, [weak, weakAward] {
    auto self = weak.lock();
    if (!self) return;
    if (auto award = weakAward.lock()) {
      foundation::DebugLog::writef(__FILE__, __LINE__, "self.awardBtn.bottom  = %f", UIViewFrame::bottom(*award));
    }
    self->bottomAndTopBarDidShow();
  });
}

void KPBaseReadingViewController::hideTopBottorBar() {
  if (_barrage) _barrage->barsWillHide(kBarAnimationDuration);
  // Without this, hiding the bars during the show animation would still let bottomAndTopBarDidShow
  // run afterwards.
  _barAnimationEnd.invalidate();
  // Reads the weak member and not awardBtn(), which would create a button just to hide it.
  if (auto award = _awardBtn.lock()) {
    const double height = selfViewBound().height();
    std::weak_ptr<ui::Button> weakAward = award;
    ui::View::animate(
        kBarAnimationDuration,
        [weakAward, height] {
          // A top equal to the reader's height places the button just below the visible area; the
          // completion block then removes it.
          if (auto shown = weakAward.lock()) UIViewFrame::setTop(*shown, height);
        },
        [weakAward](bool) {
          if (auto shown = weakAward.lock()) shown->removeFromSuperview();
        });
  }
  ui::Application::shared()->setStatusBarHidden(true, ui::StatusBarAnimation::fade);
}

void KPBaseReadingViewController::pushToVC(const std::shared_ptr<ui::ViewController>& controller) {
  if (auto navigation = navigationController()) navigation->pushViewController(controller, true);
}

void KPBaseReadingViewController::dismissViewController() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// --- Browser delegate ---

void KPBaseReadingViewController::refreshCdn(const std::string& cdn) { _cdn = cdn; }

void KPBaseReadingViewController::refreshDataSource(const std::vector<foundation::Value>& chapters,
                                                    const std::string& cdn) {
  _dataSource = chapters;
  _cdn = cdn;
  // The label takes the chapter name from _dataSource, so a new list can change its text.
  refreshChapterTitleLabel();
}

void KPBaseReadingViewController::requestedBookInfo(const foundation::Value& bookInfo) {
  // A cover the opener supplied is kept. Otherwise view type "1" takes "thumb_2", while "0" or an
  // empty type takes "thumb".
  if (_coverUrl.empty()) {
    _coverUrl = foundation::stringValue(bookInfo, _view_type != "0" && !_view_type.empty() ? "thumb_2" : "thumb");
  }
  // The author and status_bz are overwritten by each reply, whereas the cover and update time are
  // filled only while empty.
  _authorName = foundation::stringValue(bookInfo, "author");
  // A value of "0" counts as unset just like an empty one, so the reply replaces it; "5" from the
  // opener stays.
  if (_get_coin.empty() || foundation::intValue(foundation::Value(_get_coin)) == 0) {
    _get_coin = foundation::stringValue(bookInfo, "get_coin");
  }
  _status_bz = foundation::stringValue(bookInfo, "status_bz");
  if (_updateTime.empty()) _updateTime = foundation::stringValue(bookInfo, "updatetime");
}

void KPBaseReadingViewController::scrollToImageID(const std::string& imageID, const std::string& chapterID) {
  refreshBar();
  refreshChapterTitleLabel();
  if (_barrage) _barrage->scrollToImageID(imageID, chapterID);
}

void KPBaseReadingViewController::didRequestedIamgesInfoAndConvertToChapterModel(
    const std::shared_ptr<KPBookReadingChpaterModel>& chapter) {
  // The history entry and the subclass hook do not depend on the chapter model; only the barrage
  // call is skipped when it is null.
  addReadHistory();
  hadRequestChapterInfo();
  if (_barrage && chapter) _barrage->didRequestedIamgesInfoAndConvertToChapterModel(*chapter);
}

void KPBaseReadingViewController::imageDidCompleteLoadImageID(const std::string& imageID, const std::string& page,
                                                              const std::string& chapterID) {
  if (_currentPageIndex >= 1) {
    // The page is copied and the member zeroed before scrolling. With a saved page of 7, the
    // browser is sent to 7 once, and any image callback that follows finds 0 and leaves the
    // position alone.
    const long savedPage = _currentPageIndex;
    // Restored once, at the first image after the chapter was set.
    _currentPageIndex = 0;
    if (auto browser = browserVC()) browser->scrollToPage(static_cast<unsigned long>(savedPage));
  }
  if (_barrage) _barrage->imageDidCompleteLoadImageID(imageID, page, chapterID);
}

void KPBaseReadingViewController::beginScroll() {
  if (_barrage) _barrage->beginScroll();
}

void KPBaseReadingViewController::shakeGestureHandler() {
  if (_barrage) _barrage->shakeGestureHandler();
}

void KPBaseReadingViewController::pushToLoginVC() { pushToVC(AppScreens::shared().login()); }

// --- Screen ---

void KPBaseReadingViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(graphics::Color::black());
  // Done here and not in the constructor, because sharedController() needs the shared pointer that
  // create() makes only after construction.
  _barrage = KPBaseReadingBarrage::create(std::static_pointer_cast<KPBaseReadingViewController>(sharedController()));
  std::weak_ptr<KPBaseReadingViewController> weak =
      std::static_pointer_cast<KPBaseReadingViewController>(sharedController());
  auto& center = foundation::NotificationCenter::defaultCenter();
  _observations.push_back(center.addObserver(kBookCollectionStatusChanged, [weak](const auto& notification) {
    auto self = weak.lock();
    // The notification goes to all its observers, so one about another book is ignored.
    if (!self || foundation::stringValue(notification.userInfo, "bookID") != self->_bookID) return;
    // "collected" is read as text first and then converted to a bool for the button.
    self->setCollectionBtnSelected(
        foundation::boolValue(foundation::Value(foundation::stringValue(notification.userInfo, "collected"))));
  }));
  _observations.push_back(center.addObserver(UserManager::kLoginFinishNotification, [weak](const auto&) {
    if (auto self = weak.lock()) self->refreshCollectionButtonState();
  }));
  sendReadCounter();
}

void KPBaseReadingViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
  if (_barrage) _barrage->viewWillAppear();
  // A reward sheet hidden by viewWillDisappear is shown again. The window-wide recogniser stays
  // off while it is present, so taps on the sheet do not also reach the reader.
  if (auto sheet = _propssheet.lock()) {
    sheet->setHidden(false);
    if (_tapGes) _tapGes->setEnabled(false);
  } else if (_tapGes) {
    _tapGes->setEnabled(true);
  }
  requestReadingPoints();
}

void KPBaseReadingViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  if (auto sheet = _propssheet.lock()) sheet->setHidden(true);
  // The recogniser sits on the window, not on this view, so it would keep receiving taps meant for
  // the next screen.
  if (_tapGes) _tapGes->setEnabled(false);
  if (_barrage) _barrage->viewWillDisappear();
  ui::Screen::mainScreen().setBrightness(foundation::UserDefaults::standardUserDefaults().floatForKey(kSystemLightKey));
  _observations.clear();
  // Runs on each disappearance, so the position is recorded when another screen is pushed on top
  // as well as when the reader is closed.
  addHistory();
  auto app = ui::Application::shared();
  // Brings back the status bar that hideTopBottorBar hides, for the screen that follows.
  app->setStatusBarHidden(false, ui::StatusBarAnimation::fade);
  app->setStatusBarStyle(ui::StatusBarStyle::defaultStyle);
}

void KPBaseReadingViewController::didReceiveMemoryWarning() {
  ui::ViewController::didReceiveMemoryWarning();
  if (_barrage) _barrage->didReceiveMemoryWarning();
}
