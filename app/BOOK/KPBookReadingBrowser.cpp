// The page browser's state, start-up, chapter list, requests, downloaded
// chapters and the preparation of the neighbouring chapters. Paging,
// prefetch and chapter switching are in KPBookReadingBrowserPaging.cpp.
#include "app/BOOK/KPBookReadingBrowser.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "app/BOOK/KPBookReadingBrowserCell.h"
#include "app/BOOK/KPSpringCollectionViewFlowLayout.h"
#include "app/BOOK/UIScrollViewRXRRefresh.h"
#include "app/General/Categorys/HudHelpers.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/CMAnimationView.h"
#include "app/Shared/Download/KPComicDownloadChapter.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrBookRequests.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/FileManager.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/net/NetError.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// Page numbers and image ids from a reply name files: digits only.
bool isDigitsOnlyName(const std::string& text) {
  // std::all_of is true for an empty range, so an empty name has to be refused separately.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The two parts are joined as they are, so the slash between them must come from one of them.
std::string browserComicURL(const char* path) { return MHXfrSettings::shared().comicBase() + path; }

}  // namespace

std::shared_ptr<KPBookReadingBrowser> KPBookReadingBrowser::create() {
  return std::shared_ptr<KPBookReadingBrowser>(new KPBookReadingBrowser());
}

// The list is held weakly and may outlive the browser or be gone already. The observation is
// cancelled first, so removing the refresh views can't report an offset to a browser being
// destroyed.
KPBookReadingBrowser::~KPBookReadingBrowser() {
  _offsetObservation.cancel();
  if (auto list = _collectionView.lock()) UIScrollViewRXRRefresh::removeAll(*list);
}

// --- Rules ---

std::string KPBookReadingBrowser::entryID(const Value& entry) {
  // The presence of cid decides, not its value: an entry with an empty cid gives an empty id even
  // if it also has a carid.
  if (foundation::hasKey(entry, "cid")) return foundation::stringValue(entry, "cid");
  return foundation::stringValue(entry, "carid");
}

// Matches either key, so an id finds its chapter both in entries that carry cid and in those that
// carry carid. The first match wins; an unknown id gives nullopt, and the callers choose what that
// means.
std::optional<std::size_t> KPBookReadingBrowser::indexOfChapter(const Chapters& chapters,
                                                                const std::string& chapterID) {
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    const Value& entry = chapters[i];
    if ((foundation::hasKey(entry, "cid") && foundation::stringValue(entry, "cid") == chapterID) ||
        (foundation::hasKey(entry, "carid") && foundation::stringValue(entry, "carid") == chapterID)) {
      return i;
    }
  }
  return std::nullopt;
}

// Fits a page into the bounds without distorting it where its size is known. For orientation 1 and
// direction 1 in 400 by 800 bounds, an 800 by 2000 page gives 800 * 800 / 2000 / 400 = 0.8 and
// becomes 320 by 800; an 800 by 1200 page gives 1.33 and becomes 400 by 600. With another
// direction the width is always filled and the height may pass the screen: the first page becomes
// 400 by 1000.
foundation::Size KPBookReadingBrowser::displaySize(foundation::Size origin, foundation::Size bounds, long orientation,
                                                   long direction) {
  const double w = origin.width;
  const double h = origin.height;
  const double W = bounds.width;
  const double H = bounds.height;
  const bool sizeKnown = w > 0 && h > 0;
  if (orientation == 1) {
    if (direction == 1) {
      // A zero width or height would divide by zero below, so a page of unknown size takes the
      // whole bounds.
      if (!sizeKnown) return {W, H};
      // A page at least as tall as the screen, relative to its width, fits the height.
      if (w * H / h / W <= 1) return {H * w / h, H};
      return {W, W * h / w};
    }
    return {W, sizeKnown ? W * h / w : H};
  }
  // Here a page takes the whole bounds whatever its own shape.
  if (direction == 1) return {W, H};
  return {W, sizeKnown ? W * h / w : H};
}

// Page sizes may be needed before the view exists, so the size falls back from the loaded view to
// the frame given beforehand and then to the screen.
foundation::Size KPBookReadingBrowser::readingBounds() const {
  foundation::Size size = isViewLoaded() ? viewIfLoaded()->bounds().size
                                         : (_viewFrame ? _viewFrame->size : ui::Screen::mainScreen().bounds().size);
  if (_orientation == 3) {
    // Orientation 3 takes the longer side as the width, even while the view still has its upright
    // size: 400 by 800 becomes 800 by 400.
    size = {std::max(size.width, size.height), std::min(size.width, size.height)};
  }
  return size;
}

// --- Screen ---

void KPBookReadingBrowser::loadView() {
  auto zoom = ui::ScrollView::create(_viewFrame.value_or(ui::Screen::mainScreen().bounds()));
  // The scroll view is the controller's root view, so viewDidLoad can rely on it being there.
  _bgScrollView = zoom;
  setView(zoom);
}

// Starts the browser by one of three ways: from the downloaded pages, from a chapter list set
// beforehand, or by asking for the list. The loading view is put up first, because all three ways
// show or hide it.
void KPBookReadingBrowser::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  auto zoom = bgScrollView();
  zoom->setScrollsToTop(false);
  zoom->setBounces(false);
  zoom->setBouncesZoom(false);
  zoom->setContentSize(zoom->bounds().size);
  zoom->setDecelerationRate(1.0);
  zoom->setDelegate(std::static_pointer_cast<KPBookReadingBrowser>(sharedController()));
  zoom->setBackgroundColor(_bookType == 0 ? graphics::Color::black() : graphics::Color::whiteColor());
  // With direction 1 the outer scroll view neither drags nor zooms, which leaves those gestures to
  // the views inside it.
  if (_direction == 1) {
    zoom->panGestureRecognizer()->setEnabled(false);
    zoom->pinchGestureRecognizer()->setEnabled(false);
  }

  auto loading = CMAnimationView::create();
  loading->setFrame(zoom->bounds());
  zoom->addSubview(loading);
  loading->startAnimating();
  _cmAnimatiomView = loading;
  // The loading view keeps its blocks and is itself kept by the browser's view, so the blocks hold
  // the browser weakly.
  std::weak_ptr<KPBookReadingBrowser> weak = std::static_pointer_cast<KPBookReadingBrowser>(sharedController());
  loading->setBackButtonBlock([weak](ui::Button&) {
    auto self = weak.lock();
    if (!self) return;
    // With pages to read, back only uncovers them; without any it leaves the reader.
    if (self->_currentChapter && self->_currentChapter->hasPages()) {
      if (auto view = self->cmAnimatiomView()) view->setHidden(true);
    } else {
      self->popHost();
    }
  });
  loading->setTimeOutBlock([](const std::optional<std::string>&) {},
                           [weak] {
                             if (auto self = weak.lock()) self->reloadRequest();
                           });

  // Has to come before the choice below, which reads the current chapter's id. It also fills the
  // chapter list from the downloads if no list was set.
  makeCurrentChapter(_originChapterID);
  const auto downloaded = downloadedPages(_currentChapter->chapterID());
  if (downloaded && !downloaded->empty()) {
    hideLoadingView();
    showDownloadedChapter(*downloaded);
    prepareNextChapter();
    preparePreChapter();
    // Still asked for, so the online list can replace the downloaded one. Its reply finds pages on
    // the current chapter and leaves them on screen.
    requestChapterList();
  } else if (!_dataSource.empty()) {
    loadCurrentOnlineWithNeighbours();
  } else {
    requestChapterList();
  }
}

void KPBookReadingBrowser::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  // Shakes are delivered to the first responder, so motionEnded would not get them without this.
  becomeFirstResponder();
}

void KPBookReadingBrowser::motionEnded(ui::MotionType motion, const ui::Event* event) {
  if (motion == ui::MotionType::shake) {
    if (auto host = delegate()) host->shakeGestureHandler();
    // A shake ends here, with or without a host; other motions go on to the base class.
    return;
  }
  ui::ViewController::motionEnded(motion, event);
}

void KPBookReadingBrowser::popHost() {
  // The browser usually sits inside a host controller, and leaving means popping that host. Its
  // own navigation controller is used when there is no parent.
  auto host = parentViewController();
  auto navigation = host ? host->navigationController() : navigationController();
  if (navigation) navigation->popViewController(true);
}

// --- Chapters ---

const KPBookReadingBrowser::Chapters& KPBookReadingBrowser::chapterList() {
  // The online list wins as soon as it has entries. Until then the downloaded rows are read from
  // the database and kept; while there are none, every call asks the database again. The result
  // refers to a member, so its contents change when that member does.
  if (!_dataSource.empty()) return _dataSource;
  if (_downloadDataSource.empty()) {
    const Value rows = DataBase::sharedDataBase().selectDownLoadStateWithBid(_bookID, "YES");
    if (rows.is_array()) {
      for (const Value& row : rows) _downloadDataSource.push_back(row);
    }
    if (!_downloadDataSource.empty()) {
      // The host is told once, when the rows are first found, and gets them with the image host
      // known at that time.
      if (auto host = delegate()) host->refreshDataSource(_downloadDataSource, _host);
    }
  }
  return _downloadDataSource;
}

// Makes a fresh model without pages; the caller decides whether they come from the downloads or
// from a request.
KPBookReadingBrowser::ChapterPtr KPBookReadingBrowser::chapterFromEntry(const Value& entry) const {
  auto chapter = KPBookReadingChpaterModel::create();
  chapter->setChapterID(entryID(entry));
  chapter->setChapterIndex(foundation::stringValue(entry, "page"));
  chapter->setChapterTititle(foundation::stringValue(entry, "name"));
  chapter->setLockStatus(static_cast<unsigned>(foundation::intValue(entry, "lock_type")));
  return chapter;
}

// The id is passed by value because the list's reply hands over the current chapter's own id, and
// the first line replaces that chapter. The new model has no pages yet.
void KPBookReadingBrowser::makeCurrentChapter(std::string chapterID) {
  _currentChapter = KPBookReadingChpaterModel::create();
  _currentChapter->setChapterID(chapterID);
  const Chapters& list = chapterList();
  const std::size_t index = indexOfChapter(list, chapterID).value_or(0);
  // An empty list also ends up with index 0; this check leaves the chapter with its id alone until
  // a list arrives.
  if (index < list.size()) {
    const Value& entry = list[index];
    _currentChapter->setChapterIndex(foundation::stringValue(entry, "page"));
    _currentChapter->setChapterTititle(foundation::stringValue(entry, "name"));
    _currentChapter->setLockStatus(static_cast<unsigned>(foundation::intValue(entry, "lock_type")));
    refreshPullTitles();
  }
}

std::string KPBookReadingBrowser::currentUserid() const {
  const std::string userid = UserManager::userid();
  // "0" stands for a reader who isn't logged in, both in the requests and in isLoggedIn.
  return userid.empty() ? "0" : userid;
}

// strtoll gives 0 for text that doesn't start with a number, so such an id counts as not logged
// in.
bool KPBookReadingBrowser::isLoggedIn() const { return std::strtoll(currentUserid().c_str(), nullptr, 10) != 0; }

// --- Downloaded chapters ---

std::optional<std::vector<BookDetailItem>> KPBookReadingBrowser::downloadedPages(const std::string& chapterID) const {
  // The result can be nullopt or an empty list; callers that want pages to show test for both.
  return KPComicDownloader::selectDownLoadPicStateWithBid(_bookID, chapterID);
}

// Turns the download records into page models and replaces the chapter's pages in one step at the
// end. A page whose path or file can't be had still gets a model, so the number of pages stays
// that of the records.
void KPBookReadingBrowser::buildDownloadedPages(KPBookReadingChpaterModel& chapter,
                                                const std::vector<BookDetailItem>& items) const {
  KPBookReadingChpaterModel::Pages pages;
  pages.reserve(items.size());
  // Read once, so the pages of a chapter are all measured against the same bounds.
  const foundation::Size bounds = readingBounds();
  for (const BookDetailItem& item : items) {
    auto page = KPBookReadingPageModel::create();
    const auto path =
        KPComicDownloadChapter::creatSandBoxPathURLWithPageIndex(item.page, _bookID, chapter.chapterID(), item.picid);
    page->uri = path ? path->string() : std::string();
    // The page's size comes from its file's header; its pixels are decoded when it shows.
    if (const auto bytes = path ? foundation::FileManager::readFile(*path) : std::nullopt) {
      const std::span<const std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
      if (const auto stored = graphics::ImageCodec::storedSize(file)) {
        page->originSize = {static_cast<double>(stored->width), static_cast<double>(stored->height)};
      }
    }
    page->pageIndex = item.page;
    page->imageID = item.picid;
    // Needs originSize from the step above. If the file gave none, displaySize falls back to its
    // rule for unknown sizes.
    page->size = displaySize(page->originSize, bounds, _orientation, _direction);
    pages.push_back(std::move(page));
  }
  chapter.setPages(std::move(pages));
}

void KPBookReadingBrowser::showDownloadedChapter(const std::vector<BookDetailItem>& items) {
  hideLoadingView();
  _currentChapter->setIsDownload(true);
  buildDownloadedPages(*_currentChapter, items);
  // The first page speaks for the whole chapter: without an image id there, the ids are requested
  // and the files renamed. The pages are shown under their present names meanwhile.
  if (!items.empty() && items.front().picid.empty()) renameOldDownloads(_currentChapter);
  reloadPages();
}

// Pages saved before image ids were kept: the chapter's page list names
// them, and the files get the names that carry the ids.
void KPBookReadingBrowser::renameOldDownloads(const ChapterPtr& chapter) {
  std::weak_ptr<KPBookReadingBrowser> weak = std::static_pointer_cast<KPBookReadingBrowser>(sharedController());
  // The reader may have moved on by the time the reply comes. The chapter's id is copied, so the
  // files can still be renamed after its model is gone.
  std::weak_ptr<KPBookReadingChpaterModel> weakChapter = chapter;
  const std::string chapterID = chapter->chapterID();
  MHXfrBookRequests::getChapterByRequestUrl(
      browserComicURL(kChapterPagesPath), Value(currentUserid()), Value(chapterID),
      [weak, weakChapter, chapterID](Value& reply) {
        auto self = weak.lock();
        if (!self || !MHXfrReply::isCodeZero(reply)) return;
        const Value& data = foundation::dictValue(reply, "data");
        // A reply with pop_data is that of a locked chapter and has no page list to take ids from;
        // the files keep their names.
        if (foundation::hasKey(data, "pop_data")) return;
        self->setHost(foundation::stringValue(data, "cdn"));
        for (const Value& item : foundation::arrayValue(data, "data")) {
          const std::string page = foundation::stringValue(item, "page");
          const std::string imageID = foundation::stringValue(item, "id");
          // One unusable entry is skipped and the others are still renamed.
          if (!isDigitsOnlyName(page) || !isDigitsOnlyName(imageID)) continue;
          KPComicDownloadChapter::renamePageIndex(page, self->_bookID, chapterID, imageID);
        }
        // The pages name the files by their new names from now on.
        auto renamed = weakChapter.lock();
        // Read again after the renaming, so the records are not those from before it.
        const auto items = self->downloadedPages(chapterID);
        if (!renamed || !items || items->empty()) return;
        self->buildDownloadedPages(*renamed, *items);
        // A chapter that is no longer current just gets its new pages; the list on screen shows
        // another one and is left alone.
        if (renamed == self->_currentChapter) {
          if (auto list = self->collectionView()) {
            if (auto layout = std::dynamic_pointer_cast<KPSpringCollectionViewFlowLayout>(list->collectionViewLayout())) {
              // The layout needs the new sizes before the reload asks it where the cells go.
              layout->setLayoutSizes(self->layoutSizes());
            }
            list->reloadData();
          }
        }
      },
      MHXfrFailureBlock::nothingWaits(), false);
}

// --- Neighbours ---

void KPBookReadingBrowser::prepareNeighbour(ChapterPtr& slot, long index) {
  // Fills the slot for the chapter at index. Beyond either end of the list the slot keeps what it
  // had, so callers can pass index + 1 without checking.
  const Chapters& list = chapterList();
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
  slot = chapterFromEntry(list[static_cast<std::size_t>(index)]);
  const auto items = downloadedPages(slot->chapterID());
  if (items && !items->empty()) {
    // A downloaded neighbour is complete at once and needs no request.
    slot->setIsDownload(true);
    buildDownloadedPages(*slot, *items);
    return;
  }
  // No blocks are passed with the request that may follow: its reply puts the pages into the
  // model, and nothing on screen waits for them.
  slot->setIsDownload(false);
  // A locked chapter is asked for only when the reader tries to enter it.
  if (slot->lockStatus() != KPChapterLockStatusLocked) downChapterImagesInfoWithChapterModel(slot, nullptr, nullptr);
}

void KPBookReadingBrowser::prepareNextChapter() {
  // An id that isn't in the list counts as index 0, so the chapter prepared is then the second
  // one.
  const long index = static_cast<long>(indexOfChapter(chapterList(), _currentChapter->chapterID()).value_or(0));
  prepareNeighbour(_nextChapter, index + 1);
}

void KPBookReadingBrowser::preparePreChapter() {
  const long index = static_cast<long>(indexOfChapter(chapterList(), _currentChapter->chapterID()).value_or(0));
  // The first chapter has none before it, and _preChapter is left as it is.
  if (index > 0) prepareNeighbour(_preChapter, index - 1);
}

// --- Requests ---

void KPBookReadingBrowser::requestChapterList() {
  // Words from an earlier failure must not show up with this request's outcome.
  _failureWords.clear();
  std::weak_ptr<KPBookReadingBrowser> weak = std::static_pointer_cast<KPBookReadingBrowser>(sharedController());
  MHXfrBookRequests::getChapterInfoByBookID(
      Value(_bookID), Value(std::to_string(_bookType)), Value(currentUserid()), Value("0"), Value("0"),
      browserComicURL(kChapterListPath),
      [weak](Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        // A reply without the expected list is handled as a failure and passes on the server's own
        // message.
        if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
          self->chapterListFailed(MHXfrReply::message(reply));
          return;
        }
        const Value& data = foundation::dictValue(reply, "data");
        Chapters sorted;
        for (const Value& entry : foundation::arrayValue(data, "data")) sorted.push_back(entry);
        // Pages are compared as numbers, so 9 comes before 10, where text order would turn them
        // round. The stable sort keeps entries with the same page in the order of the reply.
        std::stable_sort(sorted.begin(), sorted.end(), [](const Value& left, const Value& right) {
          return foundation::intValue(left, "page") < foundation::intValue(right, "page");
        });
        // Taken before the steps below, since makeCurrentChapter replaces the model and a chapter
        // already on screen would lose its pages.
        const bool hadPages = self->_currentChapter && self->_currentChapter->hasPages();
        // Stored before makeCurrentChapter runs, which then finds the title, the index and the
        // lock state in the new list.
        self->_dataSource = sorted;
        if (!hadPages) {
          self->makeCurrentChapter(self->_currentChapter ? self->_currentChapter->chapterID() : self->_originChapterID);
          self->loadCurrentOnlineWithNeighbours();
        }
        // Told in either case, so the host has the online list even when downloaded pages stay on
        // screen.
        if (auto host = self->delegate()) host->refreshDataSource(self->_dataSource, foundation::stringValue(data, "cdn"));
      },
      [weak](const net::NetError&) {
        // A network failure brings no message, so the loading view is given empty words.
        if (auto self = weak.lock()) self->chapterListFailed({});
      },
      false);
  // Sent without waiting for the list; its outcome goes to the host and doesn't affect the
  // chapters.
  requestBookInfo();
}

// Without the list no online chapter can load: the loading view fails, and
// its tap asks for the list again. A chapter shown from the downloads stays.
void KPBookReadingBrowser::chapterListFailed(const std::string& words) {
  if (!_dataSource.empty() || (_currentChapter && _currentChapter->hasPages())) return;
  // loadingFailed reads these words, so they are set first.
  _failureWords = words;
  loadingFailed();
}

void KPBookReadingBrowser::requestBookInfo() {
  std::weak_ptr<KPBookReadingBrowser> weak = std::static_pointer_cast<KPBookReadingBrowser>(sharedController());
  MHXfrBookRequests::getBookInfoByBookID(
      Value(_bookID), Value("0"), Value("0"), Value("0"), browserComicURL(kBookInfoPath),
      [weak](Value& reply) {
        auto self = weak.lock();
        // A failed reply is dropped silently: reading can go on without the book's details.
        if (!self || !MHXfrReply::isCodeZero(reply)) return;
        if (auto host = self->delegate()) host->requestedBookInfo(foundation::dictValue(reply, "data"));
      },
      MHXfrFailureBlock::nothingWaits(), false);
}

// Keeps the image host for later calls and passes it to the delegate at once. Page replies come
// through here before their pages are built or shown.
void KPBookReadingBrowser::setHost(const std::string& host) {
  _host = host;
  if (auto owner = delegate()) owner->refreshCdn(host);
}

// Expects an array, which the caller has checked. The order of the reply is kept, and each page
// gets its display size for the current bounds, orientation and direction.
KPBookReadingChpaterModel::Pages KPBookReadingBrowser::pagesFromReply(const Value& items) const {
  KPBookReadingChpaterModel::Pages pages;
  pages.reserve(items.size());
  const foundation::Size bounds = readingBounds();
  for (const Value& item : items) {
    auto page = KPBookReadingPageModel::modelWithPageItem(item);
    page->size = displaySize(page->originSize, bounds, _orientation, _direction);
    pages.push_back(std::move(page));
  }
  return pages;
}

// Asks for a chapter's pages and puts them into the model it was given, which need not be the
// current chapter. Either block may be null. The failure block gets the server's code for a
// refused request, 0 for a locked chapter, kMalformedPagesCode for a reply without a page array
// and -1 for a network failure. If the browser is gone, neither block runs.
void KPBookReadingBrowser::downChapterImagesInfoWithChapterModel(const ChapterPtr& chapter, PagesBlock success,
                                                                 FailureBlock failure) {
  std::weak_ptr<KPBookReadingBrowser> weak = std::static_pointer_cast<KPBookReadingBrowser>(sharedController());
  MHXfrBookRequests::getChapterByRequestUrl(
      browserComicURL(kChapterPagesPath), Value(currentUserid()), Value(chapter->chapterID()),
      [weak, chapter, success, failure](Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        const long code = foundation::intValue(reply, "code");
        // These words are shared by the browser's requests; clearing them here keeps an old
        // message from going with this reply.
        self->_failureWords.clear();
        if (!MHXfrReply::isCodeZero(reply)) {
          self->_failureWords = MHXfrReply::message(reply);
          if (failure) failure(code);
          return;
        }
        const Value& data = foundation::dictValue(reply, "data");
        if (foundation::hasKey(data, "pop_data")) {
          // The chapter is locked for this user: code 0 on the failure block.
          chapter->takeLockedReply(foundation::dictValue(data, "pop_data"));
          if (failure) failure(0);
          return;
        }
        // Getting pages shows that the chapter is open to this user, so one that isn't free is
        // marked unlocked.
        if (chapter->lockStatus() != KPChapterLockStatusFree) chapter->setLockStatus(KPChapterLockStatusUnlocked);
        // Answering this request has just bought the chapter.
        if (foundation::hasKey(data, "is_reduce")) HudHelpers::show(kUnlockedText, kUnlockedTextSeconds);
        // The delegate gets the image host before the success block can put the pages on screen.
        self->setHost(foundation::stringValue(data, "cdn"));
        const Value* items = foundation::find(data, "data");
        if (!items || !items->is_array()) {
          if (failure) failure(kMalformedPagesCode);
          return;
        }
        // Set before the success block runs, as the current chapter's block reloads the list from
        // the model.
        chapter->setPages(self->pagesFromReply(*items));
        if (success) success(*items);
      },
      [weak, failure](const net::NetError&) {
        auto self = weak.lock();
        if (!self) return;
        self->_failureWords.clear();
        if (failure) failure(-1);
      },
      false);
}

void KPBookReadingBrowser::requestImagesWithChapterID(const std::string& chapterID) {
  requestImagesWithChapterID(chapterID, nullptr, nullptr);
}

// The id isn't read: the pages are loaded for _currentChapter, so the caller has to make the
// wanted chapter current first.
void KPBookReadingBrowser::requestImagesWithChapterID(const std::string& /*chapterID*/, PagesBlock success,
                                                      FailureBlock failure) {
  _currentChapter->setIsDownload(false);
  if (auto list = collectionView()) list->setHidden(true);
  showLoadingView();
  // With no pages the back button of the loading view leaves the reader, and a chapter list that
  // fails may show its failure.
  _currentChapter->setPages(std::nullopt);
  armLoadTimeOut();
  _failureWords.clear();
  // Numbers the loads so that only the newest may touch the screen. If load 4 is still open when
  // load 5 starts, the reply to 4 finds 4 != 5 and is dropped. A time-out doesn't raise the
  // number, so a late reply still passes.
  const unsigned long generation = ++_loadGeneration;
  const ChapterPtr chapter = _currentChapter;
  std::weak_ptr<KPBookReadingBrowser> weak = std::static_pointer_cast<KPBookReadingBrowser>(sharedController());
  downChapterImagesInfoWithChapterModel(
      chapter,
      [weak, generation, chapter, success](const Value& pages) {
        auto self = weak.lock();
        // The chapter is compared as well, because the current one can change without a new load
        // having raised the number.
        if (!self || generation != self->_loadGeneration || chapter != self->_currentChapter) return;
        self->_loadTimeOut.invalidate();
        self->reloadPages();
        if (success) success(pages);
      },
      [weak, generation, chapter, failure](long code) {
        auto self = weak.lock();
        if (!self || generation != self->_loadGeneration || chapter != self->_currentChapter) return;
        // Also stops the timer, so the success path has to do that itself. It runs before the
        // caller's block, which can then change what is shown.
        self->loadingFailed();
        if (failure) failure(code);
      });
}

// Loads the current chapter's pages without hiding the list, dropping the old pages, starting the
// timer or raising the load number. Showing the pages is left to the caller's success block; a
// failure still puts up the failed loading view.
void KPBookReadingBrowser::chapterListViewRequestImagesWithChapterID(const std::string& /*chapterID*/,
                                                                      PagesBlock success, FailureBlock failure) {
  std::weak_ptr<KPBookReadingBrowser> weak = std::static_pointer_cast<KPBookReadingBrowser>(sharedController());
  downChapterImagesInfoWithChapterModel(_currentChapter, std::move(success), [weak, failure](long code) {
    if (auto self = weak.lock()) self->loadingFailed();
    if (failure) failure(code);
  });
}

void KPBookReadingBrowser::reloadRequest() {
  // With no online list, no pages and no download record there may be nothing known but an id, so
  // the list is asked for first and its reply loads the chapter. Otherwise the chapter is
  // requested directly.
  if (_dataSource.empty() && !_currentChapter->hasPages() && !downloadedPages(_currentChapter->chapterID())) {
    showLoadingView();
    requestChapterList();
    return;
  }
  requestImagesWithChapterID(_currentChapter->chapterID());
}

void KPBookReadingBrowser::loadCurrentOnlineWithNeighbours() {
  // Goes first, so the chapter being read is requested ahead of its neighbours. makeCurrentChapter
  // must have run before this.
  requestImagesWithChapterID(_currentChapter->chapterID());
  prepareNextChapter();
  preparePreChapter();
}

// --- The loading view ---

void KPBookReadingBrowser::showLoadingView() {
  auto loading = cmAnimatiomView();
  if (!loading) return;
  // The fade in hideLoadingView may have left the view nearly transparent.
  loading->setAlpha(1);
  loading->setHidden(false);
  loading->startAnimating();
}

void KPBookReadingBrowser::hideLoadingView() {
  // Stopped before the early return below, so the timer can't report a failure over pages already
  // shown even when the loading view is hidden.
  _loadTimeOut.invalidate();
  // Undoes the hiding done when an online load starts.
  if (auto list = collectionView()) list->setHidden(false);
  auto loading = cmAnimatiomView();
  if (!loading || loading->isHidden()) return;
  std::weak_ptr<CMAnimationView> weakLoading = loading;
  ui::View::animate(
      kLoadingFadeDuration, 0, ui::AnimationOptions::curveEaseOut, [loading] { loading->setAlpha(0.1); },
      [weakLoading](bool) {
        auto view = weakLoading.lock();
        if (!view) return;
        view->setHidden(true);
        // Full opacity comes back only after the view is hidden, so it doesn't flash, and the next
        // use starts opaque.
        view->setAlpha(1);
      });
}

void KPBookReadingBrowser::loadingFailed() {
  // A failure that comes before the time is up must not be followed by a second one from the
  // timer.
  _loadTimeOut.invalidate();
  if (auto loading = cmAnimatiomView()) loading->showTimeOutImageView(_failureWords);
}

// Each online load gives up after the loading view's own time, however its
// reply goes.
void KPBookReadingBrowser::armLoadTimeOut() {
  std::weak_ptr<KPBookReadingBrowser> weak = std::static_pointer_cast<KPBookReadingBrowser>(sharedController());
  // The new timer takes the place of the one kept before, and the weak pointer lets the browser go
  // away while it runs.
  _loadTimeOut = foundation::Timer::once(CMAnimationView::kTimeOut, [weak] {
    if (auto self = weak.lock()) self->loadingFailed();
  });
}
