#include "app/BOOK/VertComicReadingViewController/KPBaseReadingViewController.h"

#include <algorithm>
#include <cstdlib>

#include "app/AppDelegate.h"
#include "app/BOOK/KPBookReadingBrowser.h"
#include "app/BOOK/KPBookReadingBrowserCell.h"
#include "app/General/Views/CMAnimationView.h"
#include "app/General/Categorys/HudHelpers.h"
#include "app/My/KPLoginViewController.h"
#include "app/My/UserManager.h"
#include "app/BookCase/BookCaseItem.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrBookRequests.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

namespace {

// The chapter entry's name: "name", else "title".
std::string readerChapterName(const foundation::Value& entry) {
  if (foundation::hasKey(entry, "name")) return foundation::stringValue(entry, "name");
  return foundation::stringValue(entry, "title");
}

bool isInsideLoadingView(const ui::View& view) {
  for (const ui::View* current = &view; current; current = current->superview().get()) {
    if (dynamic_cast<const CMAnimationView*>(current)) return true;
  }
  return false;
}

}  // namespace

std::shared_ptr<KPBaseReadingViewController> KPBaseReadingViewController::create() {
  return std::shared_ptr<KPBaseReadingViewController>(new KPBaseReadingViewController());
}

KPBaseReadingViewController::KPBaseReadingViewController() { setHidesBottomBarWhenPushed(true); }

KPBaseReadingViewController::~KPBaseReadingViewController() { detachTapFromWindow(); }

// --- The book ---

void KPBaseReadingViewController::setCurrentChapterID(std::string chapterID) {
  _currentChapterID = std::move(chapterID);
  const auto history = DataBase::sharedDataBase().selectHistoryWithBid(_bookID, _currentChapterID, getUserid());
  _currentPageIndex = history && !history->pPage.empty() ? std::strtol(history->pPage.c_str(), nullptr, 10) : 0;
}

std::string KPBaseReadingViewController::chapterTitle() const {
  const auto index = KPBookReadingBrowser::indexOfChapter(_dataSource, _currentChapterID);
  if (index) {
    const std::string name = readerChapterName(_dataSource[*index]);
    if (!name.empty()) return name;
  }
  return _currentChapterID;
}

std::string KPBaseReadingViewController::getUserid() const {
  const std::string userid = UserManager::userid();
  return userid.empty() ? "0" : userid;
}

// --- Geometry, content view and browser ---

foundation::Rect KPBaseReadingViewController::selfViewBound() const {
  const foundation::Size size = viewIfLoaded() ? viewIfLoaded()->bounds().size : ui::Screen::mainScreen().bounds().size;
  if (orientation() == 3) {
    return {0, 0, std::max(size.width, size.height), std::min(size.width, size.height)};
  }
  return {0, 0, size.width, size.height};
}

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
  const auto pages = browser->getCurrentChapterPageInfo();
  const long index = browser->getCurrentChapterIndexInDataSource();
  std::string name;
  if (index >= 0 && static_cast<std::size_t>(index) < _dataSource.size()) {
    name = readerChapterName(_dataSource[static_cast<std::size_t>(index)]);
  }
  const std::string position = foundation::StringFormat::format("%lu/%lu", {pages.location + 1, pages.length});
  label->setText(foundation::StringFormat::format("%@ %@", {name, position}));
  label->sizeToFit();
  foundation::Rect frame = label->frame();
  frame.origin = {0, content->bounds().height() - frame.height()};
  label->setFrame(frame);
}

void KPBaseReadingViewController::configBrowser() {
  std::weak_ptr<KPBaseReadingViewController> weak =
      std::static_pointer_cast<KPBaseReadingViewController>(sharedController());
  _tapGes = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
    if (auto self = weak.lock()) self->tapGesHandler(recognizer);
  });
  _tapGes->setDelegate(std::static_pointer_cast<KPBaseReadingViewController>(sharedController()));

  auto browser = KPBookReadingBrowser::create();
  _browserVC = browser;
  browser->setBookType(static_cast<unsigned long>(std::strtoul(_view_type.c_str(), nullptr, 10)));
  browser->setBookID(_bookID);
  browser->setBookTitle(_bookTitle);
  browser->setSingeTapGes(_tapGes);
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
  browser->didMoveToParentViewController(this);
}

void KPBaseReadingViewController::initContentView() {
  if (auto old = contentView()) old->removeFromSuperview();
  // The browser of an earlier build leaves with its content view.
  if (auto oldBrowser = browserVC()) oldBrowser->removeFromParentViewController();
  auto content = ui::View::create(selfViewBound());
  content->setAccessibilityIdentifier("readerContentView");
  view()->addSubview(content);
  _contentView = content;
  configBrowser();
  attachTapToWindow();
  auto browser = browserVC();
  if (auto label = chapterTitleLabel()) {
    // The pages lie under the title label and the bars.
    content->insertSubviewBelow(browser->view(), label);
  }
}

void KPBaseReadingViewController::attachTapToWindow() {
  detachTapFromWindow();
  auto app = AppDelegate::delegate();
  std::shared_ptr<ui::View> window = app ? app->window() : nullptr;
  if (!window) window = ui::Application::shared()->keyWindow();
  if (!window || !_tapGes) return;
  window->addGestureRecognizer(_tapGes);
  _tapWindow = window;
}

void KPBaseReadingViewController::detachTapFromWindow() {
  auto window = _tapWindow.lock();
  if (!window) return;
  for (const auto& recognizer : window->gestureRecognizers()) {
    // Only this reader's recognisers leave the window.
    if (recognizer == _tapGes || recognizer->delegate().get() == static_cast<ui::GestureRecognizerDelegate*>(this)) {
      window->removeGestureRecognizer(recognizer);
      break;
    }
  }
  _tapWindow.reset();
}

// --- Taps ---

bool KPBaseReadingViewController::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& /*recognizer*/,
                                                                      const ui::Touch& touch) {
  auto touched = touch.view();
  if (!touched) return true;
  if (isInsideLoadingView(*touched)) return false;
  if (dynamic_cast<const KPBookReadingBrowserCell*>(touched.get())) return false;
  return tapGesShoudResponse(*touched);
}

// --- Bars (the base's part) ---

void KPBaseReadingViewController::showTopBottorBar() {
  std::weak_ptr<KPBaseReadingViewController> weak =
      std::static_pointer_cast<KPBaseReadingViewController>(sharedController());
  _barAnimationEnd = foundation::Timer::once(kBarAnimationDuration, [weak] {
    if (auto self = weak.lock()) self->bottomAndTopBarDidShow();
  });
}

void KPBaseReadingViewController::hideTopBottorBar() {
  _barAnimationEnd.invalidate();
  ui::Application::shared()->setStatusBarHidden(true, ui::StatusBarAnimation::fade);
}

void KPBaseReadingViewController::pushToVC(const std::shared_ptr<ui::ViewController>& controller) {
  if (auto navigation = navigationController()) navigation->pushViewController(controller, true);
}

void KPBaseReadingViewController::dismissViewController() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// --- Collecting ---

void KPBaseReadingViewController::collectionByBtnState(ui::Button& button) {
  std::weak_ptr<ui::Button> weakButton = std::static_pointer_cast<ui::Button>(button.sharedView());
  const std::string userid = getUserid();
  if (std::strtoll(userid.c_str(), nullptr, 10) == 0) {
    auto& database = DataBase::sharedDataBase();
    if (database.selectAllDataWithLocalTable().size() >= kLocalCollectionLimit) {
      HudHelpers::show("已到达收藏上限", 1);
      return;
    }
    if (foundation::stringValue(database.selectDataWithItemBid(_bookID), "bookid") == _bookID) {
      database.deleteCollectLocalDataWithBid(_bookID);
      button.setSelected(false);
      return;
    }
    if (_coverUrl.empty() || _updateTime.empty()) {
      HudHelpers::show("收藏失败:获取书籍的基本信息失败", 1);
      return;
    }
    BookCaseItem item;
    item.bid = _bookID;
    item.title = _bookTitle;
    item.thumb = _coverUrl;
    item.updatetime = _updateTime;
    item.view_type = _view_type;
    database.addCollectLoaclDataWithItem(item);
    button.setSelected(true);
    return;
  }
  const bool collected = button.isSelected();
  std::weak_ptr<KPBaseReadingViewController> weak =
      std::static_pointer_cast<KPBaseReadingViewController>(sharedController());
  // Turning the update notices off is how a logged-in user uncollects.
  MHXfrBookRequests::setUpdateTipComicCollectByUserid(
      foundation::Value(userid), foundation::Value(collected ? "0" : "1"), foundation::Value("1"),
      foundation::Value(foundation::writeJSON(foundation::Value::array({_bookID}), foundation::JSONStyle::Pretty)),
      foundation::Value("0"), foundation::Value("0"), {},
      [weak, weakButton, collected, userid](foundation::Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        if (foundation::intValue(reply, "code") != 0) {
          const std::string message = foundation::stringValue(reply, "msg");
          if (!message.empty()) HudHelpers::show(message, 1);
          return;
        }
        if (auto button = weakButton.lock()) button->setSelected(!collected);
        auto& database = DataBase::sharedDataBase();
        if (collected) {
          self->_bPush = false;
          database.deleteCollectUserDataWithBid(self->_bookID, userid);
          MHXfrBookRequests::delComicCollectByUserid(foundation::Value(userid), foundation::Value(self->_bookID),
                                                     foundation::Value("bookredingvc"), foundation::Value("0"), {},
                                                     nullptr, nullptr, false);
        } else {
          self->_bPush = true;
          BookCaseItem item;
          item.bid = self->_bookID;
          item.userid = userid;
          item.title = self->_bookTitle;
          item.thumb = self->_coverUrl;
          item.updatetime = self->_updateTime;
          item.view_type = self->_view_type;
          item.bpush = "1";
          database.deleteCollectUserDataWithBid(self->_bookID, userid);
          database.addCollectUserDataWithItem(item);
        }
      },
      nullptr, false);
}

// --- History ---

void KPBaseReadingViewController::addHistory() {
  auto browser = browserVC();
  if (!browser) return;
  const std::string chapterID = browser->getCurrentChapterID();
  const std::string position = browser->getCurrentChapterIndex();
  if (_bookID.empty() || chapterID.empty() || _bookTitle.empty() || _coverUrl.empty() || position.empty()) return;
  const auto index = KPBookReadingBrowser::indexOfChapter(_dataSource, chapterID);
  const std::size_t chapterIndex = index.value_or(0);
  const float share = _dataSource.empty()
                          ? 1.0f
                          : std::min(1.0f, static_cast<float>(chapterIndex + 1) / static_cast<float>(_dataSource.size()));
  BookDetailItem item;
  item.userid = getUserid();
  item.bookid = _bookID;
  item.carid = chapterID;
  item.proportion = foundation::StringFormat::format("%f", {static_cast<double>(share)});
  item.title = _bookTitle;
  item.page = position;
  item.thumb = _coverUrl;
  item.pPage = foundation::StringFormat::format("%lu", {browser->getCurrentChapterPageInfo().location});
  item.view_type = _view_type;
  if (chapterIndex < _dataSource.size()) item.chapter_title = readerChapterName(_dataSource[chapterIndex]);
  DataBase::sharedDataBase().addDataWithHistory(item, item.pPage);
}

void KPBaseReadingViewController::addReadHistory() {
  auto browser = browserVC();
  if (!browser || _bookID.empty()) return;
  BookDetailItem item;
  item.bookid = _bookID;
  DataBase::sharedDataBase().addDataWithReadedHistory(item, browser->getCurrentChapterID());
}

// --- Browser delegate ---

void KPBaseReadingViewController::refreshCdn(const std::string& cdn) { _cdn = cdn; }

void KPBaseReadingViewController::refreshDataSource(const std::vector<foundation::Value>& chapters,
                                                    const std::string& cdn) {
  _dataSource = chapters;
  _cdn = cdn;
  refreshChapterTitleLabel();
}

void KPBaseReadingViewController::requestedBookInfo(const foundation::Value& bookInfo) {
  if (_coverUrl.empty()) {
    _coverUrl = foundation::stringValue(bookInfo, _view_type != "0" && !_view_type.empty() ? "thumb_2" : "thumb");
  }
  _authorName = foundation::stringValue(bookInfo, "author");
  if (_get_coin.empty() || foundation::intValue(foundation::Value(_get_coin)) == 0) {
    _get_coin = foundation::stringValue(bookInfo, "get_coin");
  }
  _status_bz = foundation::stringValue(bookInfo, "status_bz");
  if (_updateTime.empty()) _updateTime = foundation::stringValue(bookInfo, "updatetime");
}

void KPBaseReadingViewController::scrollToImageID(const std::string& /*imageID*/, const std::string& /*chapterID*/) {
  refreshBar();
  refreshChapterTitleLabel();
}

void KPBaseReadingViewController::didRequestedIamgesInfoAndConvertToChapterModel(
    const std::shared_ptr<KPBookReadingChpaterModel>& /*chapter*/) {
  addReadHistory();
  hadRequestChapterInfo();
}

void KPBaseReadingViewController::imageDidCompleteLoadImageID(const std::string& /*imageID*/,
                                                              const std::string& /*page*/,
                                                              const std::string& /*chapterID*/) {
  if (_currentPageIndex < 1) return;
  const long page = _currentPageIndex;
  // Restored once, at the first image after the chapter was set.
  _currentPageIndex = 0;
  if (auto browser = browserVC()) browser->scrollToPage(static_cast<unsigned long>(page));
}

void KPBaseReadingViewController::pushToLoginVC() { pushToVC(KPLoginViewController::loginVCWithLocalData()); }

// --- Screen ---

void KPBaseReadingViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(graphics::Color::black());
  std::weak_ptr<KPBaseReadingViewController> weak =
      std::static_pointer_cast<KPBaseReadingViewController>(sharedController());
  auto& center = foundation::NotificationCenter::defaultCenter();
  _observations.push_back(center.addObserver(kBookCollectionStatusChanged, [weak](const auto& notification) {
    auto self = weak.lock();
    if (!self || foundation::stringValue(notification.userInfo, "bookID") != self->_bookID) return;
    self->setCollectionBtnSelected(
        foundation::boolValue(foundation::Value(foundation::stringValue(notification.userInfo, "collected"))));
  }));
  _observations.push_back(center.addObserver(UserManager::kLoginFinishNotification, [weak](const auto&) {
    if (auto self = weak.lock()) self->refreshCollectionButtonState();
  }));
}

void KPBaseReadingViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
  if (_tapGes) _tapGes->setEnabled(true);
}

void KPBaseReadingViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  if (_tapGes) _tapGes->setEnabled(false);
  ui::Screen::mainScreen().setBrightness(foundation::UserDefaults::standardUserDefaults().floatForKey(kSystemLightKey));
  _observations.clear();
  addHistory();
  auto app = ui::Application::shared();
  app->setStatusBarHidden(false, ui::StatusBarAnimation::fade);
  app->setStatusBarStyle(ui::StatusBarStyle::defaultStyle);
}
