/*
 * Drives a vertical comic reader on top of a browser child controller, which tracks the current
 * chapter and asks this class for a chapter-end footer. A tap builds or hides the two bars, and
 * refreshBar sets the title and the chapter buttons from the browser's chapter status. When
 * chapter info arrives, the bars are refreshed and the comment count is requested; the reply is
 * kept with its chapter ID, so that a count is not shown for another chapter when the bars open.
 * Bars and footers are held weakly, so each use must lock them and accept null. Leaving through
 * the back button goes by canNaviPopSuccess, which may put a collect prompt in between.
 */
#include "app/BOOK/VertComicReadingViewController/VertComicReadingViewController.h"

#include <algorithm>

#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewController.h"
#include "app/BOOK/KPBRSwithChapterButton.h"
#include "app/BOOK/KPBRVertLastFooterViewController.h"
#include "app/BOOK/KPBRVertNotLastFooterViewController.h"
#include "app/BOOK/KPBookReadingBrowser.h"
#include "app/Barrage/KPBarrageManager.h"
#include "app/General/Categorys/NSStringUtilitys.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppScreens.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrCommentMessageRequests.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

using foundation::Value;

// Sets the enabled flag and the opacity together, so a button that cannot be pressed also looks
// dimmed at 0.5. A null button is ignored, so callers need no check of their own.
template <class ButtonPtr>
void vertReaderSetSwitch(const ButtonPtr& button, bool enabled) {
  if (!button) return;
  button->setEnabled(enabled);
  button->setAlpha(enabled ? 1.0 : VertComicReadingViewController::kDimmedAlpha);
}

}  // namespace

std::shared_ptr<VertComicReadingViewController> VertComicReadingViewController::create() {
  return std::shared_ptr<VertComicReadingViewController>(new VertComicReadingViewController());
}

// Footers are children of the browser, so they are detached first and the browser after them. Each
// may already be gone, which is why every reference is locked and tested.
VertComicReadingViewController::~VertComicReadingViewController() {
  if (auto footer = _notLastFooter.lock()) footer->removeFromParentViewController();
  if (auto footer = _lastFooter.lock()) footer->removeFromParentViewController();
  if (auto browser = browserVC()) browser->removeFromParentViewController();
}

// --- Values ---

std::string VertComicReadingViewController::shareLink() {
  auto browser = browserVC();
  // The browser's chapter wins because it follows the scrolling; the reader's own ID serves only
  // while there is no browser. Book 7 at chapter 12 gives the site root followed by
  // "index.php?m=web_app&c=index&a=show&bid=7&catid=12".
  return foundation::StringFormat::format(
      "%@%@&bid=%@&catid=%@",
      {comicSiteRoot() + "index.php?", kShareQuery, bookID(), browser ? browser->getCurrentChapterID() : currentChapterID()});
}

std::string VertComicReadingViewController::currentChapterEntryTitle() {
  return chapterEntryName(currentChapterEntry());
}

// Gives the stored count only if it belongs to the chapter now being read. After a move from
// chapter 12 to 13 the stored reply still names 12, so the result is 0 until the reply for 13
// arrives.
long VertComicReadingViewController::commentCountOfCurrentChapter() {
  auto browser = browserVC();
  const std::string chapterID = browser ? browser->getCurrentChapterID() : currentChapterID();
  if (foundation::stringValue(_chapterCommentNumberDic, "chapterID") != chapterID) return 0;
  return foundation::intValue(_chapterCommentNumberDic, "count");
}

// --- Screen ---

void VertComicReadingViewController::viewDidLoad() {
  KPBaseReadingViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  view()->setBackgroundColor(graphics::Color::whiteColor());
  // The type is kept on the reader and is also read by canNaviPopSuccess, which hands it to the
  // collect prompt for a guest.
  setView_type("1");
  initContentView();
  auto app = ui::Application::shared();
  app->setStatusBarHidden(true, ui::StatusBarAnimation::fade);
  app->setStatusBarStyle(ui::StatusBarStyle::defaultStyle);
}

void VertComicReadingViewController::viewWillAppear(bool animated) {
  KPBaseReadingViewController::viewWillAppear(animated);
  if (auto content = contentView()) content->setBackgroundColor(graphics::Color::clear());
  refreshBar();
}

void VertComicReadingViewController::viewDidAppear(bool animated) {
  KPBaseReadingViewController::viewDidAppear(animated);
  // The reader can reappear with its bars still open. The status bar is visible together with
  // them, so it is hidden again only when there is no top bar.
  if (!topBar()) {
    auto app = ui::Application::shared();
    app->setStatusBarHidden(true, ui::StatusBarAnimation::fade);
    app->setStatusBarStyle(ui::StatusBarStyle::defaultStyle);
  }
  if (auto navigation = navigationController()) CustomNavigationController::setPopGesDelegate(*navigation);
}

void VertComicReadingViewController::configBrowser() {
  KPBaseReadingViewController::configBrowser();
  auto browser = browserVC();
  if (!browser) return;
  // The browser keeps the closure below and the reader keeps the browser, so a strong capture
  // would form a cycle and the reader would never be destroyed.
  std::weak_ptr<VertComicReadingViewController> weak =
      std::static_pointer_cast<VertComicReadingViewController>(sharedController());
  // Double taps on a chapter-end footer do not zoom.
  browser->setDoubleGesIgnoreClass({[weak](const ui::View& touched) {
    auto self = weak.lock();
    if (!self) return false;
    for (const auto& footer : {self->_notLastFooter.lock(), self->_lastFooter.lock()}) {
      // Asking for the view only if it is loaded keeps a mere touch test from building a footer's
      // view.
      auto footerView = footer ? footer->viewIfLoaded() : nullptr;
      if (!footerView) continue;
      // The touched view is usually a label or button deep inside the footer, so the test climbs
      // from it through its superviews until it meets the footer view or runs out of parents.
      for (const ui::View* current = &touched; current; current = current->superview().get()) {
        if (current == footerView.get()) return true;
      }
    }
    return false;
  }});
}

// --- Bars ---

foundation::Rect VertComicReadingViewController::barrageMnuFrame() {
  auto content = contentView();
  const foundation::Rect bound = content ? content->bounds() : selfViewBound();
  // Places the square 20 points from the right edge and 20 points above the strip that the bottom
  // bar fills, so the bar does not cover it. With a width of 375 and a side of 40, x would be 375
  // - 20 - 40 = 315.
  return {bound.width() - 20 - kBarrageMenuSide, bound.height() - KPVCBottomSettingBar::kHeight - 20 - kBarrageMenuSide,
          kBarrageMenuSide, kBarrageMenuSide};
}

void VertComicReadingViewController::refreshBar() {
  // The two bars are handled separately: the title is updated even if the bottom bar or the
  // browser is missing, while the chapter buttons need both.
  if (auto top = topBar()) {
    top->titleLabel()->setText(currentChapterEntryTitle());
    top->setNeedsLayout();
    top->layoutIfNeeded();
  }
  auto bottom = bottomBar();
  auto browser = browserVC();
  if (!bottom || !browser) return;
  // The status tells where the chapter stands: 0 has no neighbour, 1 is the first, 2 has one on
  // both sides and 3 is the last. Other values leave the buttons as they were.
  switch (browser->getCurrentChapterStatus()) {
    case 0:
      vertReaderSetSwitch(bottom->preBtn(), false);
      vertReaderSetSwitch(bottom->nextBtn(), false);
      break;
    case 1:
      vertReaderSetSwitch(bottom->preBtn(), false);
      vertReaderSetSwitch(bottom->nextBtn(), true);
      break;
    case 2:
      vertReaderSetSwitch(bottom->preBtn(), true);
      vertReaderSetSwitch(bottom->nextBtn(), true);
      break;
    case 3:
      vertReaderSetSwitch(bottom->preBtn(), true);
      vertReaderSetSwitch(bottom->nextBtn(), false);
      break;
    default:
      break;
  }
}

// Builds a new pair of bars on each call and overwrites the weak references, so it should run only
// while no bars are shown; tapGesHandler checks this through topBar(). The collect state is
// refreshed first because the bottom bar is created with bPush().
void VertComicReadingViewController::showTopBottorBar() {
  KPBaseReadingViewController::showTopBottorBar();
  refreshCollectionButtonState();
  auto content = contentView();
  if (!content) return;
  auto self = std::static_pointer_cast<VertComicReadingViewController>(sharedController());
  const double width = content->bounds().width();
  const double height = content->bounds().height();
  // Both starting frames lie outside the content: the top bar ends at y = 0, and the bottom bar
  // begins one bar height below the lower edge.
  _topBar = KPVCTopBar::showWithFrame({0, -KPVCTopBar::kHeight, width, KPVCTopBar::kHeight}, content,
                                      currentChapterEntryTitle(), std::weak_ptr<KPVCTopBarDelegate>(self));
  _bottomBar = KPVCBottomSettingBar::showWithFrame(
      {0, height + KPVCBottomSettingBar::kHeight, width, KPVCBottomSettingBar::kHeight}, content, bPush(),
      commentCountOfCurrentChapter(), std::weak_ptr<KPVCBottomSettingBarDelegate>(self));
  // Must follow both assignments, since refreshBar reaches the bars through _topBar and _bottomBar
  // and would otherwise leave the chapter buttons unset.
  refreshBar();
  auto app = ui::Application::shared();
  app->setStatusBarHidden(false, ui::StatusBarAnimation::fade);
  app->setStatusBarStyle(ui::StatusBarStyle::defaultStyle);
}

// Can be called with no bars open, as beginScroll does at every scroll. The weak references are
// not cleared here; topBar() turns null once the bar itself has been released.
void VertComicReadingViewController::hideTopBottorBar() {
  KPBaseReadingViewController::hideTopBottorBar();
  if (auto top = topBar()) top->animationHide(true);
  if (auto bottom = bottomBar()) bottom->animationHide(true);
}

void VertComicReadingViewController::tapGesHandler(ui::GestureRecognizer& /*recognizer*/) {
  if (!topBar()) {
    showTopBottorBar();
    return;
  }
  hideTopBottorBar();
}

void VertComicReadingViewController::beginScroll() {
  KPBaseReadingViewController::beginScroll();
  hideTopBottorBar();
}

// --- Collecting ---

void VertComicReadingViewController::refreshCollectionButtonState() {
  // User ID "0" means nobody is signed in, and the row is then looked up by book alone. For a
  // signed-in user the row must also carry that user's ID.
  const std::string userid = getUserid();
  auto& database = DataBase::sharedDataBase();
  if (userid == "0") {
    const Value row = database.selectDataWithItemBid(bookID());
    // The check for an empty book ID matters: a missing row yields an empty "bookid", which would
    // equal an empty ID and mark the book as collected.
    setBPush(!bookID().empty() && foundation::stringValue(row, "bookid") == bookID());
  } else {
    const Value row = database.selectDataWithItemBid(bookID(), userid);
    setBPush(!bookID().empty() && foundation::stringValue(row, "bookid") == bookID() &&
             foundation::stringValue(row, "userid") == userid);
  }
  if (auto bottom = bottomBar()) bottom->collectionBtn()->setSelected(bPush());
}

void VertComicReadingViewController::setCollectionBtnSelected(bool selected) {
  if (auto bottom = bottomBar()) bottom->collectionBtn()->setSelected(selected);
}

// Passes the result on to the delegate as well, so the screen that opened the reader can follow
// the change. The button is touched only while the bottom bar exists.
void VertComicReadingViewController::didFinishedCollected(bool collected) {
  if (auto bottom = bottomBar()) bottom->collectionBtn()->setSelected(collected);
  if (auto owner = delegate()) owner->didCollectedStateChanged(collected);
}

// --- Chapters ---

void VertComicReadingViewController::hadRequestChapterInfo() {
  // The title and the chapter buttons are brought up to date at once; the comment count follows
  // when its request is answered.
  refreshBar();
  requestChapterCommentCount();
}

// Asks for the count of the browser's current chapter and does nothing without a browser. A failed
// request is dropped silently, and the previously stored count stays in place.
void VertComicReadingViewController::requestChapterCommentCount() {
  auto browser = browserVC();
  if (!browser) return;
  std::weak_ptr<VertComicReadingViewController> weak =
      std::static_pointer_cast<VertComicReadingViewController>(sharedController());
  MHXfrCommentMessageRequests::getTiaomanChapterCommentCountByUserid(
      Value(UserManager::userid()), Value(bookID()), Value(browser->getCurrentChapterID()), Value("0"), Value("0"),
      MHXfrSettings::shared().comicBase() + kCommentCountPath,
      [weak](Value& reply) {
        auto self = weak.lock();
        const Value* code = foundation::find(reply, "code");
        // A reply counts only with a numeric "code" of 0. If the code is missing, is text or has
        // another value, the stored count is not replaced.
        if (!self || !code || !code->is_number() || foundation::integerValue(*code) != 0) return;
        const Value& data = foundation::dictValue(reply, "data");
        // The chapter ID comes from the reply and not from the browser, which may have moved on
        // meanwhile. commentCountOfCurrentChapter relies on this to recognise a count for another
        // chapter.
        self->_chapterCommentNumberDic = Value{{"count", data.value("comment_num", Value(""))},
                                               {"chapterID", data.value("chapterid", Value(""))}};
        // Only an open bottom bar needs the update; one opened later gets the stored count from
        // showTopBottorBar.
        if (auto bottom = self->bottomBar()) bottom->refreshCommentCount(foundation::intValue(data, "comment_num"));
      },
      MHXfrFailureBlock::nothingWaits(), false);
}

// Answers a choice made in the chapter list. Without a browser the ID is only stored, and methods
// such as shareLink fall back on it.
void VertComicReadingViewController::detailVCHasSelectedChapter(const std::string& chapterID) {
  if (auto browser = browserVC()) {
    resumeChapter(chapterID, 0);
    browser->switchToChapter(chapterID);
  } else {
    setCurrentChapterID(chapterID);
  }
  refreshBar();
}

// The reader and the browser each hold a chapter list, so a new one has to go to both or they
// would disagree about neighbouring chapters.
void VertComicReadingViewController::refreshDataArray(const std::vector<foundation::Value>& chapters) {
  setDataSource(chapters);
  if (auto browser = browserVC()) browser->setDataSource(chapters);
}

// --- Footers ---

std::shared_ptr<ui::View> VertComicReadingViewController::footerViewIfBookTypeEqualTypeVC(long status) {
  refreshCollectionButtonState();
  auto browser = browserVC();
  if (!browser) return nullptr;
  const std::string chapterID = browser->getCurrentChapterID();
  // Turns the one-based status text into a zero-based number: "1" gives 0 and "3" gives 2. Empty
  // text and "0" also give 0, because the clamp runs before the cast to unsigned, where -1 would
  // become a huge value.
  const unsigned long footerStatus =
      status_bz().empty() ? 0 : static_cast<unsigned long>(std::max<long long>(0, foundation::integerValue(Value(status_bz())) - 1));
  const bool rewardEnable = foundation::boolValue(Value(get_coin()));
  const bool last = status == 0 || status == 3;
  // A reference to the member, so that dropFooter and the assignment further down change
  // _lastFooter or _notLastFooter itself.
  std::weak_ptr<KPBRFooterViewController>& slot = last ? _lastFooter : _notLastFooter;
  // A footer is reused only for the chapter it was built for. Otherwise it is taken down first,
  // which keeps at most one footer of each kind.
  if (auto held = slot.lock(); held && held->chapterID() != chapterID) dropFooter(slot);
  auto footer = std::dynamic_pointer_cast<KPBRVertBaseFooterViewController>(slot.lock());
  if (!footer) {
    auto self = std::static_pointer_cast<VertComicReadingViewController>(sharedController());
    std::weak_ptr<KPBRFooterViewControllerDelegate> host = self;
    if (last) {
      footer = KPBRVertLastFooterViewController::initWithBook(bookID(), chapterID, footerStatus, rewardEnable, host);
    } else {
      footer = KPBRVertNotLastFooterViewController::initWithBook(bookID(), chapterID, footerStatus, rewardEnable, host);
    }
    // The slot is weak, so the local pointer alone keeps the new footer alive until the browser
    // adopts it as a child. The calls follow the usual containment order: add the child, load its
    // view, then report the move.
    slot = footer;
    browser->addChildViewController(footer);
    footer->loadViewIfNeeded();
    footer->didMoveToParentViewController(browser.get());
  }
  auto switchBar = footer->swithChapterView();
  auto previous = switchBar->preBtn();
  auto next = switchBar->nextBtn();
  // The next button is hidden, not dimmed, where no later chapter exists (0 and 3). Status 3 does
  // not touch the previous button.
  switch (status) {
    case 1:
      vertReaderSetSwitch(previous, false);
      break;
    case 2:
      vertReaderSetSwitch(previous, true);
      break;
    case 0:
      vertReaderSetSwitch(previous, false);
      next->setHidden(true);
      break;
    case 3:
      next->setHidden(true);
      break;
    default:
      break;
  }
  return footer->view();
}

// Takes the view off the screen before releasing the controller from its parent. The local strong
// reference keeps the footer alive through both steps, and the slot ends up empty even if the
// footer had already gone.
void VertComicReadingViewController::dropFooter(std::weak_ptr<KPBRFooterViewController>& footer) {
  if (auto held = footer.lock()) {
    held->view()->removeFromSuperview();
    held->removeFromParentViewController();
  }
  footer.reset();
}

foundation::Value VertComicReadingViewController::getShareInfo() {
  auto browser = browserVC();
  const Value entry = currentChapterEntry();
  // The entry holds a relative picture path, so the content host is put in front before the size
  // suffix is added.
  const std::string cover =
      NSStringUtilitys::addExtentionPicUrlWithUrlStr(cdn() + foundation::stringValue(entry, "thumb"), "s");
  return Value{{"sharedUrl", shareLink()},
               {"bookTitle", bookTitle()},
               {"chapterTitle", chapterEntryName(entry)},
               {"coverUrl", cover},
               {"chapterID", browser ? browser->getCurrentChapterID() : currentChapterID()}};
}

foundation::Value VertComicReadingViewController::getCollectionInfo() {
  return Value{{"thumb", coverUrl()}, {"title", bookTitle()}, {"updatetime", updateTime()}};
}

void VertComicReadingViewController::adjustFrame() {
  // A footer calls this through its delegate, and the browser then refreshes the footer it is
  // showing.
  if (auto browser = browserVC()) browser->refreshFooterView();
}

// Stops the reader's tap recogniser while a mask covers the page, since a tap would otherwise
// toggle the bars beneath it. maskViewDidDisappear has to follow, or the bars could no longer be
// opened by a tap.
void VertComicReadingViewController::maskViewDidAppear() {
  if (tapGes()) tapGes()->setEnabled(false);
}

void VertComicReadingViewController::maskViewDidDisappear() {
  if (tapGes()) tapGes()->setEnabled(true);
}

// --- Top bar ---

void VertComicReadingViewController::backBtnClicked(ui::Button& /*button*/) {
  // On false the prompt is already showing, and its callbacks do the popping, so nothing more may
  // happen here.
  if (canNaviPopSuccess()) popReader();
}

void VertComicReadingViewController::chapterBtnClicked(ui::Button& /*button*/) {
  auto navigation = navigationController();
  if (!navigation) return;
  // With a delegate, the list belongs to a screen that is already below, so the reader pops and
  // then asks for the list. Without one, a detail page is pushed with this reader as its delegate,
  // and the choice comes back through detailVCHasSelectedChapter.
  if (auto owner = delegate()) {
    navigation->popViewController(true);
    owner->goToBroweChapterList();
    return;
  }
  auto detail = TMBookDetailViewController::createWithBookId(bookID());
  auto self = std::static_pointer_cast<VertComicReadingViewController>(sharedController());
  detail->setDelegate(std::weak_ptr<TMBookDetailViewControllerDelegate>(self));
  navigation->pushViewController(detail, true);
}

// --- Bottom bar ---

void VertComicReadingViewController::shareBtnClicked(ui::Button& /*button*/) { socialShareHanlerWithUrl(shareLink()); }

void VertComicReadingViewController::commentBtnClicked(ui::Button& /*button*/) {
  auto browser = browserVC();
  const Value entry = currentChapterEntry();
  AppScreens::VerticalCommentsOpening opening;
  opening.bookID = bookID();
  opening.bookTitle = bookTitle();
  opening.chapterID = browser ? browser->getCurrentChapterID() : currentChapterID();
  opening.chapterTitle = chapterEntryName(entry);
  opening.chapterThumb = cdn() + foundation::stringValue(entry, "thumb");
  opening.chapterCommentNum = foundation::stringValue(_chapterCommentNumberDic, "count");
  opening.selectIndex = 0;
  opening.loadType = 1;
  pushToVC(AppScreens::shared().verticalComments(opening));
}

void VertComicReadingViewController::collectionBtnClicked(ui::Button& button) { collectionByBtnState(button); }

void VertComicReadingViewController::preBtnClicked(ui::Button& /*button*/) {
  if (auto browser = browserVC()) browser->clickTurnToPreChapter();
}

void VertComicReadingViewController::nextBtnClicked(ui::Button& /*button*/) {
  if (auto browser = browserVC()) browser->clickTurnToNextChapter();
}

// --- Leaving ---

void VertComicReadingViewController::popReader() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// Returns true if the caller may pop at once. False means that the collect prompt was shown and
// the pop will come later from one of its callbacks, so a caller must not pop as well.
bool VertComicReadingViewController::canNaviPopSuccess() {
  Value info = Value::object();
  if (getUserid() == "0") {
    // For a guest the prompt is given the book's details here. If one of these four is empty, the
    // prompt is skipped and the reader may leave.
    if (coverUrl().empty() || updateTime().empty() || bookTitle().empty() || bookID().empty()) return true;
    info = Value{{"title", bookTitle()}, {"view_type", view_type()}, {"updatetime", updateTime()}, {"thumb", coverUrl()}};
  }
  if (!AppScreens::shared().remindCollectionDue(bookID(), "1", info)) return true;
  // Taps are switched off so they cannot toggle the bars behind the prompt; both callbacks switch
  // them on again.
  if (tapGes()) tapGes()->setEnabled(false);
  auto self = std::static_pointer_cast<VertComicReadingViewController>(sharedController());
  std::weak_ptr<VertComicReadingViewController> weak = self;
  AppScreens::shared().showRemindCollection(
      self, 1,
      [weak] {
        auto reader = weak.lock();
        if (!reader) return;
        if (reader->tapGes()) reader->tapGes()->setEnabled(true);
        reader->refreshCollectionButtonState();
        if (AppScreens::shared().permitPushDue()) {
          std::weak_ptr<VertComicReadingViewController> again = reader;
          // Handed over twice, so the reader leaves whichever way the second prompt is answered.
          // It captures weakly because the reader may be gone by then.
          auto pop = [again] {
            if (auto shown = again.lock()) shown->popReader();
          };
          AppScreens::shared().showPermitPush(reader, 1, pop, pop);
        } else {
          reader->popReader();
        }
      },
      [weak] {
        auto reader = weak.lock();
        if (!reader) return;
        reader->refreshCollectionButtonState();
        // The local strong reference keeps the reader alive past the pop, so its recogniser can
        // still be reached on the next line.
        reader->popReader();
        if (reader->tapGes()) reader->tapGes()->setEnabled(true);
      });
  return false;
}
