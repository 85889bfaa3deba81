// The reader's opening, chapters and page turning.
#include "app/NVReader/NVReaderCore/ViewController/NVReaderPageViewController.h"

#include <cstdio>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/NVReader/NVReaderCore/NVReaderAdvanceConfiger.h"
#include "app/NVReader/NVReaderCore/View/KPReloadView.h"
#include "app/NVReader/NVReaderCore/View/NVCustomStateBar.h"
#include "app/NVReader/NVReaderCore/View/ReadingCoverView.h"
#include "app/NVReader/NVReaderCore/ViewController/E_ReaderBackViewController.h"
#include "app/NVReader/NVReaderCore/ViewController/E_ReaderViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Download/NVNovelDownloadBook.h"
#include "app/Shared/Download/NVNovelDownloadChapter.h"
#include "app/Shared/Download/NVNovelDownloadVolume.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelBook/NVNovelBookModel.h"
#include "app/Shared/NovelBook/NVNovelChapterModel.h"
#include "app/Shared/NovelBook/NVNovelVolumeModel.h"
#include "app/Shared/NovelReading/E_Mark.h"
#include "app/Shared/NovelReading/E_Paging.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;
using Direction = ui::PageViewControllerNavigationDirection;

namespace {

bool readerTextIsSet(const Value& value) {
  return value.is_number() || (value.is_string() && !value.get<std::string>().empty());
}

}  // namespace

// --- Making ---

NVReaderPageViewController::NVReaderPageViewController() { setHidesBottomBarWhenPushed(true); }

NVReaderPageViewController::~NVReaderPageViewController() = default;

std::shared_ptr<NVReaderPageViewController> NVReaderPageViewController::self() {
  return std::static_pointer_cast<NVReaderPageViewController>(sharedController());
}

// Anything but an object becomes an empty object, so later look-ups by key still work. The mark
// may be null, and the book then opens at its first chapter.
std::shared_ptr<NVReaderPageViewController> NVReaderPageViewController::getInstanceWithNovelInfoPlistDic(
    const Value& novelInfoPlistDic, const std::shared_ptr<E_Mark>& emark) {
  std::shared_ptr<NVReaderPageViewController> reader(new NVReaderPageViewController());
  reader->_novelInfoPlistDic = novelInfoPlistDic.is_object() ? novelInfoPlistDic : Value::object();
  reader->_pushMark = emark;
  return reader;
}

// A dictionary with no chapters makes viewDidLoad ask for the list; the mark then picks the volume
// and chapter from it.
std::shared_ptr<NVReaderPageViewController> NVReaderPageViewController::getInstanceWithBookID(
    const std::string& bookID, const std::string& volumeID, const std::string& chapterID) {
  auto mark = std::make_shared<E_Mark>();
  mark->bookID = bookID;
  mark->volumeID = volumeID;
  mark->chapterID = chapterID;
  return getInstanceWithNovelInfoPlistDic(Value{{"bookid", bookID}}, mark);
}

void NVReaderPageViewController::refreshNovelInfoPlistDic() {
  // Set before the request so that viewDidLoad, if it runs while the reply is awaited, neither
  // asks again nor builds from the old dictionary.
  _isReloadChapterList = true;
  getChapterList();
}

std::string NVReaderPageViewController::getBookId() const {
  if (const Value* bookid = foundation::find(_novelInfoPlistDic, "bookid"); bookid && readerTextIsSet(*bookid))
    return foundation::stringValue(*bookid);
  if (_pushMark && _pushMark->bookID && !_pushMark->bookID->empty()) return *_pushMark->bookID;
  return foundation::stringValue(_novelInfoPlistDic, "id");
}

// --- Loading ---

void NVReaderPageViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  auto reader = self();
  // The handlers below hold the reader weakly, because the reader keeps the objects that hold
  // them.
  std::weak_ptr<NVReaderPageViewController> weak = reader;
  _loginObservation = foundation::NotificationCenter::defaultCenter().addObserver(
      UserManager::kLoginFinishNotification, [weak](const auto&) {
        if (auto owner = weak.lock()) owner->loginFinish();
      });
  ui::Application::shared()->setStatusBarHidden(true, ui::StatusBarAnimation::fade);
  auto root = view();
  root->setBackgroundColor(graphics::Color::whiteColor());
  const ui::Rect bounds = root->bounds();

  auto pages = ui::PageViewController::create(ui::PageViewControllerTransitionStyle::pageCurl);
  pages->setDoubleSided(true);
  pages->setDataSource(std::static_pointer_cast<ui::PageViewControllerDataSource>(reader));
  pages->setDelegate(std::static_pointer_cast<ui::PageViewControllerDelegate>(reader));
  addChildViewController(pages);
  pages->view()->setFrame(bounds);
  pages->view()->setAccessibilityIdentifier("nvReaderPages");
  root->addSubview(pages->view());
  pages->didMoveToParentViewController(this);
  _pageViewController = pages;

  auto bar = NVCustomStateBar::create({0, 0, bounds.width(), NVCustomStateBar::kHeight});
  root->addSubview(bar);
  _customBar = bar;
  themeColor();

  // Added after the pages and the bar so that it covers both while the first chapter is awaited.
  _reloadView = KPReloadView::create(bounds);
  _reloadView->setBackHandler([weak] {
    if (auto owner = weak.lock()) owner->goBack();
  });
  root->addSubview(_reloadView);
  _reloadView->showHud();

  _fontChangeAnchorJsonIndex = -1;
  _tapGesRec = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
    if (auto owner = weak.lock()) owner->tapGesHandler(recognizer);
  });
  _tapGesRec->setDelegate(std::static_pointer_cast<ui::GestureRecognizerDelegate>(reader));
  root->addGestureRecognizer(_tapGesRec);

  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  // Must agree with the area E_ReaderViewController gives its page view, or the pages would be cut
  // for another size. A 375 by 667 screen gives 335 by 607.
  NVNovelDownloader::shareInstance().setReaderTextSize({screen.width() - 40, screen.height() - 60});
  // Three cases: with no request made and no chapters, the list is asked for; with chapters at
  // hand or a reply already in, the book is built now; with a request still under way nothing
  // happens here, and its reply calls loadChapterList.
  if (!_isReloadChapterList && foundation::arrayValue(_novelInfoPlistDic, "chapters").empty()) {
    // A dictionary without chapters (a route gives the id) asks for them.
    refreshNovelInfoPlistDic();
  } else if (!_isReloadChapterList || _chapterListArrived) {
    loadChapterList();
  }
}

// Picks the chapter to open by trying the mark's volume, then the whole book, then a first
// chapter, and starts its download. failureWords come from the server and are shown if no chapter
// is found.
void NVReaderPageViewController::loadChapterList(const std::string& failureWords) {
  auto book = NVNovelBookModel::getInstanceWithNovelInfo(_novelInfoPlistDic);
  std::shared_ptr<NVNovelVolumeModel> volume;
  std::shared_ptr<NVNovelChapterModel> chapter;
  if (book && !book->volumes.empty()) {
    const std::string volumeID = _pushMark && _pushMark->volumeID ? *_pushMark->volumeID : std::string();
    const std::string chapterID = _pushMark && _pushMark->chapterID ? *_pushMark->chapterID : std::string();
    volume = volumeID.empty() ? nullptr : book->selectVolume(volumeID);
    if (volume && !chapterID.empty()) chapter = volume->selectChapter(chapterID);
    // A chapter filed under another volume than the mark says is still found.
    if (!chapter && !chapterID.empty()) {
      chapter = book->selectChapter(chapterID);
      if (chapter) volume = book->selectVolumeByChapterID(chapterID);
    }
    // A mark the book does not hold opens the first chapter of the book.
    if (!chapter) {
      // A volume the mark did name correctly is kept if it has chapters: when the volume is found
      // but its chapter is not, that volume's first chapter opens.
      if (!volume || volume->chapters.empty()) volume = book->volumes.front();
      if (!volume->chapters.empty()) chapter = volume->chapters.front();
    }
    if (!chapter) {
      for (const auto& candidate : book->volumes) {
        if (candidate->chapters.empty()) continue;
        volume = candidate;
        chapter = candidate->chapters.front();
        break;
      }
    }
    // The chapter differs from the mark's, so the mark's paragraph is dropped; openingPage would
    // otherwise look for it in the wrong text. The mark is shared with whoever passed it in, and
    // they see the change.
    if (chapter && _pushMark && _pushMark->chapterID.value_or("") != chapter->chapterID) {
      _pushMark->chapterID = chapter->chapterID;
      _pushMark->volumeID = volume->volumeID;
      _pushMark->originalParagraphIdx.reset();
    }
  }
  if (!chapter) {
    // No chapter to open: the reload button asks for the chapter list again.
    _advanceConfiger = nullptr;
    _hudChapterID.reset();
    std::weak_ptr<NVReaderPageViewController> weak = self();
    _reloadView->showReloadButtonWithClickHandler(
        [weak] {
          if (auto owner = weak.lock()) {
            owner->_reloadView->showHud();
            owner->getChapterList();
          }
        },
        failureWords);
    UIViewControllerKP_helper::showMessage(*this, failureWords.empty() ? std::string(kFailureToast) : failureWords,
                                           kFailureToastSeconds);
    return;
  }
  _advanceConfiger = NVReaderAdvanceConfiger::getInstanceWithBook(book);
  // The delegate and the awaited id are set before the download starts, because paginater drops a
  // result for a chapter that is not awaited.
  _advanceConfiger->setDelegate(std::static_pointer_cast<E_PagingDelegate>(self()));
  _hudChapterID = chapter->chapterID;
  _advanceConfiger->downloadChapterEntity(chapter->chapterID, true, true);
}

// Asks the server for the chapters and merges them into the held dictionary. A good reply, a bad
// reply and an error all end in build, so a failed request can still open the chapters already
// held.
void NVReaderPageViewController::getChapterList() {
  std::weak_ptr<NVReaderPageViewController> weak =
      std::static_pointer_cast<NVReaderPageViewController>(sharedController());
  const std::string bookID = getBookId();
  auto build = [weak](const std::string& failureWords) {
    auto owner = weak.lock();
    if (!owner) return;
    // Before the view loads, viewDidLoad builds the book.
    owner->_chapterListArrived = true;
    if (owner->isViewLoaded()) owner->loadChapterList(failureWords);
  };
  NVXfrNetworkAPI::getChapterListByUserid(
      Value("0"), Value(bookID), Value("0"), Value("0"),
      [weak, build, bookID](Value& reply) {
        auto owner = weak.lock();
        if (!owner) return;
        if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
          // The book held before (a stored copy) still opens.
          build(MHXfrReply::message(reply));
          return;
        }
        const Value& data = foundation::dictValue(reply, "data");
        {
          Value fresh = data;
          // The reply keeps its list under data within data; it moves to chapters, the key
          // viewDidLoad looks at.
          fresh["chapters"] = foundation::arrayValue(data, "data");
          fresh.erase("data");
          for (const char* key : {"thumb", "title"}) {
            if (!fresh.contains(key) && owner->_novelInfoPlistDic.contains(key))
              fresh[key] = owner->_novelInfoPlistDic[key];
          }
          const bool collected =
              !NVDataBase::dataBase().selectNVDataWithItemBid(bookID, NVNovelDownloader::userID()).empty();
          // For a collected book the stored dictionary is refreshed first and then read back, and
          // it replaces the fresh one if it is found.
          if (collected) {
            NVNovelDownloader::refreshNovelInfoPlist(fresh, bookID);
            if (auto stored = NVNovelDownloader::selectCollectionDicByBookID(bookID)) fresh = *stored;
          }
          owner->_novelInfoPlistDic = fresh;
        }
        build({});
      },
      [build](const auto&) { build({}); }, false);
}

// --- Waiting and failure ---

bool NVReaderPageViewController::reloadViewIsShowing() const { return _reloadView && !_reloadView->isHidden(); }

bool NVReaderPageViewController::isPaginated(const std::shared_ptr<NVNovelDownloadChapter>& chapter) const {
  return chapter && chapter->pagingState == 4 && chapter->paginater()->state() == E_Paging::kPaged;
}

// Puts the reader into waiting: the HUD goes up and the chapter becomes the awaited one. The wait
// ends in paginater.
void NVReaderPageViewController::showHudWithChapterID(const std::optional<std::string>& chapterID) {
  if (!chapterID) return;
  _reloadView->showHud();
  // While this is set, pageBeside gives out no pages and paginater accepts this chapter alone.
  _hudChapterID = chapterID;
  foundation::debugLog("showhud ：" + *chapterID);
  if (_advanceConfiger) _advanceConfiger->downloadChapterEntity(*chapterID, false, false);
}

void NVReaderPageViewController::reloadDataArrayWithChapterID(const std::string& chapterID) { showFailure(chapterID); }

// Swaps the HUD for the reload button. The chapter id is copied into the handler, so a tap retries
// this chapter even if the awaited id has changed since.
void NVReaderPageViewController::showFailure(const std::string& chapterID) {
  std::weak_ptr<NVReaderPageViewController> weak = self();
  _reloadView->showReloadButtonWithClickHandler([weak, chapterID] {
    auto owner = weak.lock();
    if (!owner) return;
    owner->showHudWithChapterID(chapterID);
    // Without a configer there is no book to download from, so the chapter list is fetched
    // instead.
    if (owner->_novelInfoPlistDic.is_object() && owner->_advanceConfiger) {
      owner->_advanceConfiger->downloadChapterEntity(chapterID, true, true);
    } else {
      owner->getChapterList();
    }
  });
  // Hidden pages make currentReadVC answer null; awaitedChapterPaginated and turnToChapter show
  // them again.
  if (auto pages = pageViewController()) pages->view()->setHidden(true);
  UIViewControllerKP_helper::showMessage(*this, kFailureToast, kFailureToastSeconds);
}

// --- End of a chapter pass ---

void NVReaderPageViewController::paginater(E_Paging& paginater, bool finished,
                                           const std::optional<E_PagingError>& error) {
  // A pass may end for a chapter that is not awaited, and that one is left alone.
  if (!_hudChapterID || !_advanceConfiger || paginater.chapterID() != *_hudChapterID) return;
  auto chapter = _advanceConfiger->getDownloadChapterEntity(*_hudChapterID);
  // The id alone is not enough: another paginater for the same chapter could report, and its pages
  // would not be the ones the chapter holds now.
  if (!chapter || chapter->paginater().get() != &paginater) return;
  if (error || !finished) {
    showFailure(*_hudChapterID);
    return;
  }
  awaitedChapterPaginated(chapter);
}

// Chooses the page in rising priority: page 0, the mark's position, then the paragraph kept across
// a font change.
long NVReaderPageViewController::openingPage(const std::shared_ptr<NVNovelDownloadChapter>& chapter) {
  auto paginater = chapter->paginater();
  long page = 0;
  if (_pushMark) {
    if (_pushMark->originalParagraphIdx && !_pushMark->originalParagraphIdx->empty()) {
      // The sign tells the kind: "-3" looks for image index 3, "12" for original paragraph 12.
      // Text that is not a number reads as 0 and looks for paragraph 0.
      const long index = std::atol(_pushMark->originalParagraphIdx->c_str());
      page = index < 0 ? paginater->locatingPageOfIamgeIndex(static_cast<std::size_t>(-index))
                       : paginater->locatingPageOfOriginalParagraphIndex(static_cast<std::size_t>(index));
    }
    // Used once, so a chapter awaited later does not open at the mark's place.
    _pushMark = nullptr;
  }
  if (_fontChangeAnchorJsonIndex != -1)
    page = paginater->locatingPageOfOriginalParagraphIndex(static_cast<std::size_t>(_fontChangeAnchorJsonIndex));
  return page;
}

void NVReaderPageViewController::awaitedChapterPaginated(const std::shared_ptr<NVNovelDownloadChapter>& chapter) {
  // Cleared first, since configReaderControllerWithPage sets it again when the page could not be
  // located; the test below relies on that.
  _hudChapterID.reset();
  auto reader = dequeueReusableReaderVC();
  const long page = openingPage(chapter);
  if (auto pages = pageViewController()) pages->view()->setHidden(false);
  recordChapterRead(chapter);
  if (configReaderControllerWithPage(page, chapter, reader)) showReaderViewController(reader, Direction::forward, false);
  // If it is set again the reload button is up, so the reload view must stay visible and the guide
  // must wait.
  if (!_hudChapterID) {
    _guideOffered = true;
    // A null cover means that no guide is due, and guideDidGo runs at once instead of on exit, so
    // what follows the guide happens either way.
    if (auto cover = ReadingCoverView::getInstanceWithCoverIamgesKey(ReadingCoverView::kNovelReadingKey)) {
      std::weak_ptr<NVReaderPageViewController> weak = self();
      cover->onExit = [weak] {
        if (auto owner = weak.lock()) owner->guideDidGo();
      };
      view()->addSubview(cover);
      _guide = cover;
    } else {
      guideDidGo();
    }
    _reloadView->setHidden(true);
  }
}

// --- Showing pages ---

std::string NVReaderPageViewController::percentText(long page, std::size_t pageCount) {
  // The divisor below needs at least two pages: 1 - 1 is 0, and 0 - 1 wraps round to a huge
  // number.
  if (pageCount <= 1) return "100%";
  char text[32];
  // Pages count from 0 and the last index is the divisor, so the last page reads 100%. Page 3 of
  // 11 pages gives 3 / 10, or 30%, and page 1 of 4 rounds to 33%.
  std::snprintf(text, sizeof text, "%.f%%", static_cast<double>(page) / static_cast<double>(pageCount - 1) * 100);
  return text;
}

std::string NVReaderPageViewController::currentVolumeTitle(const std::shared_ptr<NVNovelDownloadChapter>& chapter) const {
  if (!_advanceConfiger || !chapter) return {};
  auto volume = _advanceConfiger->getBookEntity()->selectVolume(chapter->volumeID);
  return volume ? volume->volumeTitle : std::string();
}

// Loads one page into a pooled controller and says whether it may be shown. On false the caller
// must not show the reader, which has not been given the new page.
bool NVReaderPageViewController::configReaderControllerWithPage(
    long page, const std::shared_ptr<NVNovelDownloadChapter>& chapter,
    const std::shared_ptr<E_ReaderViewController>& reader) {
  if (!chapter || !reader) return false;
  // A negative page is tested before the cast below, which would turn it into a huge number. It is
  // handled as a failed chapter, with the id set so that awaitedChapterPaginated leaves the reload
  // button up.
  if (page < 0) {
    _hudChapterID = chapter->chapterID;
    showFailure(chapter->chapterID);
    return false;
  }
  auto paginater = chapter->paginater();
  const std::size_t count = paginater->pageCount();
  if (static_cast<std::size_t>(page) >= count) return false;
  reader->chapterID = chapter->chapterID;
  reader->readPage = page;
  // Hands over count - 1, the last page index, along with the font, colours and titles as they are
  // now, so a reused controller does not keep old ones.
  reader->configWithTotalPage(count - 1, paginater->infoOfPage(static_cast<std::size_t>(page)),
                              NVNovelDownloader::shareInstance().fontSize(), fontColor(), currentVolumeTitle(chapter),
                              chapter->chapterTitle, themeColor(), chapter->chapterFilePath());
  // The slider runs from 0 to 1: page 5 of 21 gives 5 / 20 = 0.25, and a single page gives 0.
  if (auto bottom = settingBottomBar(); bottom && !bottom->isHidden())
    bottom->changeSliderRatioNum(count > 1 ? static_cast<double>(page) / static_cast<double>(count - 1) : 0);
  return true;
}

void NVReaderPageViewController::updateStatusLine(const std::shared_ptr<E_ReaderViewController>& reader) {
  auto bar = customBar();
  if (!bar || !reader || !_advanceConfiger) return;
  auto chapter = _advanceConfiger->getDownloadChapterEntity(reader->chapterID);
  if (!chapter) return;
  bar->setTitle(chapter->chapterTitle);
  bar->setPercentText(percentText(reader->readPage, chapter->paginater()->pageCount()));
}

void NVReaderPageViewController::showReaderViewController(const std::shared_ptr<E_ReaderViewController>& reader,
                                                          Direction direction, bool animated) {
  // Cleared before the pages are set, because pageBeside refuses requests while a chapter is
  // awaited.
  _hudChapterID.reset();
  auto pages = pageViewController();
  if (!pages || !reader) return;
  // Tells pageBeside that requests made during the call come from code, so it leaves the bars and
  // the font anchor alone.
  _showingByCode = true;
  pages->setViewControllers({reader}, direction, animated);
  _showingByCode = false;
  _lastShownChapterID = reader->chapterID;
  updateStatusLine(reader);
  refreshTopAndBottomBar();
}

// The front page on screen, or null while the pages are hidden. The cast skips back sides.
std::shared_ptr<E_ReaderViewController> NVReaderPageViewController::currentReadVC() const {
  auto pages = pageViewController();
  if (!pages || pages->view()->isHidden()) return nullptr;
  for (const auto& page : pages->viewControllers()) {
    if (auto front = std::dynamic_pointer_cast<E_ReaderViewController>(page)) return front;
  }
  return nullptr;
}

std::string NVReaderPageViewController::getCurrentPageVCDisplayChapterID() const {
  auto pages = pageViewController();
  if (!pages) return {};
  for (const auto& page : pages->viewControllers()) {
    if (auto front = std::dynamic_pointer_cast<E_ReaderViewController>(page)) return front->chapterID;
  }
  return {};
}

std::shared_ptr<NVNovelDownloadChapter> NVReaderPageViewController::getCurrentPageVCDisplayOrHudingChapterEntity() {
  if (!_advanceConfiger) return nullptr;
  if (auto reader = currentReadVC()) return _advanceConfiger->getDownloadChapterEntity(reader->chapterID);
  if (_hudChapterID) return _advanceConfiger->getDownloadChapterEntity(*_hudChapterID);
  return nullptr;
}

void NVReaderPageViewController::recordChapterRead(const std::shared_ptr<NVNovelDownloadChapter>& chapter) {
  if (!chapter) return;
  NVDataBase::dataBase().addNVLocalReadedWithBookid(chapter->bookID, chapter->volumeID, chapter->chapterID);
}

// --- Pools ---

std::shared_ptr<E_ReaderViewController> NVReaderPageViewController::dequeueReusableReaderVC() {
  // The pool fills up first; after that its controllers are handed out in turn.
  if (_reusableERVCQueue.size() < kPoolSize) {
    _reusableERVCQueue.push_back(E_ReaderViewController::create());
    _currentReuseIndex = static_cast<std::int64_t>(_reusableERVCQueue.size()) - 1;
    return _reusableERVCQueue.back();
  }
  auto onScreen = currentReadVC();
  _currentReuseIndex = (_currentReuseIndex + 1) % static_cast<std::int64_t>(kPoolSize);
  // The page on screen is passed over, since reconfiguring it would change what the user is
  // looking at. With a pool of 3 and index 2, the next is 0, or 1 if 0 is on screen.
  if (_reusableERVCQueue[static_cast<std::size_t>(_currentReuseIndex)] == onScreen)
    _currentReuseIndex = (_currentReuseIndex + 1) % static_cast<std::int64_t>(kPoolSize);
  return _reusableERVCQueue[static_cast<std::size_t>(_currentReuseIndex)];
}

std::shared_ptr<E_ReaderBackViewController> NVReaderPageViewController::dequeueReusableReaderBackViewVC() {
  std::shared_ptr<E_ReaderBackViewController> back;
  if (_backVCs.size() <= kPoolSize) {
    back = E_ReaderBackViewController::create();
    _backVCs.push_back(back);
    _backReuseIndex = static_cast<std::int64_t>(_backVCs.size()) - 1;
  } else {
    _backReuseIndex = (_backReuseIndex + 1) % static_cast<std::int64_t>(kPoolSize);
    back = _backVCs[static_cast<std::size_t>(_backReuseIndex)];
  }
  // Coloured at every dequeue, because the theme may have changed since the controller was last
  // used.
  back->view()->setBackgroundColor(themeColor());
  return back;
}

// --- Turning pages ---

void NVReaderPageViewController::putBarsAway() {
  if (auto second = secondBottomBar()) second->hideSecondBar();
  if (auto bottom = settingBottomBar()) bottom->hideToolBar();
  if (auto top = settingToolBar()) top->hideToolBar();
  if (auto award = shownAwardBtn()) slideAwardButton(false);
  _secondBottomBar.reset();
  _settingBottomBar.reset();
  _settingToolBar.reset();
  if (auto bar = customBar()) bar->showStateBar();
  ui::Application::shared()->setStatusBarHidden(true, ui::StatusBarAnimation::fade);
}

// Turns a page number that may lie one outside the chapter into a page to show. In a chapter of 10
// pages, forward to page 10 becomes page 0 of the next chapter, and backward to page -1 becomes
// the last page of the one before, if that is paginated.
std::shared_ptr<ui::ViewController> NVReaderPageViewController::frontPageFor(const std::string& chapterID, long page,
                                                                            bool forward) {
  if (!_advanceConfiger) return nullptr;
  auto chapter = _advanceConfiger->getDownloadChapterEntity(chapterID);
  if (!chapter) return nullptr;
  const auto count = static_cast<long>(chapter->paginater()->pageCount());
  if (forward && page >= count) {
    auto next = _advanceConfiger->getDownloadChapterEntityAfter(chapterID);
    // With no chapter after this one the recommend screen is pushed, and null stops the turn.
    if (!next) {
      pushToRecommendViewController();
      return nullptr;
    }
    chapter = next;
    page = 0;
    _advanceConfiger->downloadChapterEntityAfter(next->chapterID);
  } else if (!forward && page < 0) {
    auto previous = _advanceConfiger->getDownloadChapterEntityBefore(chapterID);
    if (!previous) return nullptr;
    chapter = previous;
    _advanceConfiger->downloadChapterEntityBefore(previous->chapterID);
    // The 0 is a placeholder: a chapter not yet paginated leaves through the waiting path below,
    // which does not read page.
    page = isPaginated(previous) ? static_cast<long>(previous->paginater()->pageCount()) - 1 : 0;
  }
  if (isPaginated(chapter)) {
    auto reader = dequeueReusableReaderVC();
    return configReaderControllerWithPage(page, chapter, reader) ? reader : nullptr;
  }
  // Read before showHudWithChapterID, which itself asks for the chapter and may change the state.
  const bool fetchAgain = chapter->pagingState == 0;
  showHudWithChapterID(chapter->chapterID);
  if (fetchAgain) _advanceConfiger->downloadChapterEntity(chapter->chapterID, !forward, forward);
  return nullptr;
}

std::shared_ptr<ui::ViewController> NVReaderPageViewController::viewControllerAfterViewController(
    ui::PageViewController& /*pageViewController*/, ui::ViewController& viewController) {
  return pageBeside(viewController, true);
}

std::shared_ptr<ui::ViewController> NVReaderPageViewController::viewControllerBeforeViewController(
    ui::PageViewController& /*pageViewController*/, ui::ViewController& viewController) {
  return pageBeside(viewController, false);
}

// Fronts and backs alternate, and a back carries its front's number both ways. Forward, front 5
// gives back 5 and that gives front 6; backward, front 5 gives back 5 and that gives front 4.
std::shared_ptr<ui::ViewController> NVReaderPageViewController::pageBeside(ui::ViewController& viewController,
                                                                          bool forward) {
  // While the chapter on screen is paginated again, pages wait for it.
  if (_hudChapterID) return nullptr;
  // A request from the user's own turn hides the bars and drops the font anchor; one caused by
  // showReaderViewController does neither.
  if (!_showingByCode) {
    putBarsAway();
    _fontChangeAnchorJsonIndex = -1;
  }
  if (auto* front = dynamic_cast<E_ReaderViewController*>(&viewController)) {
    auto back = dequeueReusableReaderBackViewVC();
    back->chapterID = front->chapterID;
    back->readPage = front->readPage;
    return back;
  }
  auto* back = dynamic_cast<E_ReaderBackViewController*>(&viewController);
  if (!back) return nullptr;
  return frontPageFor(back->chapterID, back->readPage + (forward ? 1 : -1), forward);
}

void NVReaderPageViewController::willTransitionToViewControllers(ui::PageViewController& /*pageViewController*/,
                                                                 const Controllers& pendingViewControllers) {
  // A double-sided turn can bring a back side along, so the front is picked out and remembered for
  // didFinishAnimating.
  for (const auto& pending : pendingViewControllers) {
    if (auto front = std::dynamic_pointer_cast<E_ReaderViewController>(pending)) _trasitionReaderVC = front;
  }
}

void NVReaderPageViewController::didFinishAnimating(ui::PageViewController& /*pageViewController*/, bool /*finished*/,
                                                    const Controllers& /*previousViewControllers*/, bool completed) {
  // A turn let go half-way leaves the old page in place, so nothing is recorded.
  if (!completed) return;
  auto reader = _trasitionReaderVC.lock();
  if (!reader || !_advanceConfiger) return;
  updateStatusLine(reader);
  _fontChangeAnchorJsonIndex = -1;
  // Turns inside one chapter skip the database; crossing into another records it once.
  if (reader->chapterID != _lastShownChapterID) {
    recordChapterRead(_advanceConfiger->getDownloadChapterEntity(reader->chapterID));
    _lastShownChapterID = reader->chapterID;
  }
}

// --- Chapter buttons and the slider ---

void NVReaderPageViewController::turnToChapter(bool previous) {
  // The anchor belongs to the old chapter and would send openingPage to a wrong page in the new
  // one.
  _fontChangeAnchorJsonIndex = -1;
  if (!_advanceConfiger) return;
  // The awaited chapter comes before the shown one, so a second tap moves on from where the first
  // was heading: with chapter 5 on screen and 6 awaited, next goes to 7.
  const std::string from = _hudChapterID ? *_hudChapterID : getCurrentPageVCDisplayChapterID();
  auto target = from.empty() ? nullptr
                             : (previous ? _advanceConfiger->getDownloadChapterEntityBefore(from)
                                         : _advanceConfiger->getDownloadChapterEntityAfter(from));
  if (!target) {
    UIViewControllerKP_helper::showMessage(*this, previous ? "已经是第一卷第一章" : "没有更多了");
    return;
  }
  if (reloadViewIsShowing()) _reloadView->setHidden(true);
  if (auto pages = pageViewController()) pages->view()->setHidden(false);
  // Dequeued after the pages are shown again, so that currentReadVC can name the page on screen
  // and the pool passes it over.
  auto reader = dequeueReusableReaderVC();
  if (previous) {
    _advanceConfiger->downloadChapterEntityBefore(target->chapterID);
  } else {
    _advanceConfiger->downloadChapterEntityAfter(target->chapterID);
  }
  if (isPaginated(target)) {
    if (configReaderControllerWithPage(0, target, reader))
      showReaderViewController(reader, previous ? Direction::reverse : Direction::forward, false);
    recordChapterRead(target);
    return;
  }
  if (target->pagingState != 0) {
    refreshTopAndBottomBar();
    showHudWithChapterID(target->chapterID);
  } else {
    showHudWithChapterID(target->chapterID);
    refreshTopAndBottomBar();
  }
}

void NVReaderPageViewController::clickTurnToPreChapter() { turnToChapter(true); }

void NVReaderPageViewController::clickTurnToNextChapter() { turnToChapter(false); }

void NVReaderPageViewController::sliderToChapterPage(std::int64_t page) {
  // Ignored while the HUD or the reload button is up, because the page is covered or hidden then.
  if (reloadViewIsShowing() || !_advanceConfiger) return;
  _fontChangeAnchorJsonIndex = -1;
  auto current = currentReadVC();
  if (!current) return;
  auto chapter = _advanceConfiger->getDownloadChapterEntity(current->chapterID);
  auto reader = dequeueReusableReaderVC();
  // A page past the end gives false, and the current page stays.
  if (configReaderControllerWithPage(static_cast<long>(page), chapter, reader))
    showReaderViewController(reader, Direction::forward, false);
}

// --- End of the book ---

void NVReaderPageViewController::pushToRecommendViewController() {
  auto navigation = navigationController();
  if (!navigation) return;
  std::string bookID;
  // The book of the chapter on screen or awaited is preferred; getBookId covers the case with no
  // chapter.
  if (auto chapter = getCurrentPageVCDisplayOrHudingChapterEntity()) bookID = chapter->bookID;
  auto recommend = AppScreens::shared().novelRecommend(bookID.empty() ? getBookId() : bookID, _novelInfoPlistDic);
  navigation->pushViewController(recommend, true);
}
