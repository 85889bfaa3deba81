/*
 * Runs a search screen for one kind of content, fixed by the search type before the view loads. It
 * shows either the stored words of that kind or a single results view, a collection for theme
 * works and a table for the rest. A word goes through startSearchWithContent to sendPage, which
 * picks the request for the type, and applyPage turns the reply into rows; the pull-up footer
 * enters at sendPage with the same word. _end, _searchText and the request ticket tie the pages of
 * one search together. The static history helpers are also used by PlazaSearchController.
 */
#include "app/ComicSquare/PlazaSearchSubController.h"

#include <ctime>

#include "app/ComicSquare/Search/PSHistoryTable.h"
#include "app/ComicSquare/Search/PSSubResultsTable.h"
#include "app/ComicSquare/Search/SearchModel.h"
#include "app/ComicSquare/View/CFCollectionView.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "app/Shared/Plaza/Model/PlazaModelDashenList.h"
#include "app/Shared/Plaza/Model/PlazaModelTheme.h"
#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"
#include "app/Shared/Plaza/Model/PlazaWorkPages.h"
#include "app/Shared/Plaza/Model/SquareModel.h"
#include "app/Shared/Plaza/View/PlazaTableCellFrame.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/PlazaCDN.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SearchBar.h"

using foundation::Value;

namespace {

constexpr const char* kNoResultText = "搜索结果不存在";
constexpr const char* kFailedText = "搜索失败";
constexpr const char* kCodeText = "网络连接失败";
constexpr std::size_t kFullPage = 10;

}  // namespace

std::shared_ptr<PlazaSearchSubController> PlazaSearchSubController::create() {
  return std::shared_ptr<PlazaSearchSubController>(new PlazaSearchSubController());
}

PlazaSearchSubController::PlazaSearchSubController() = default;

// Gives each kind of search its own key in the stored words. An unknown type has no key, and the
// callers then neither read, store nor delete words.
std::optional<std::string> PlazaSearchSubController::historyType(unsigned searchType) {
  switch (searchType) {
    case themes:
      return "3";
    case stars:
      return "5";
    case starWorks:
      return "6";
    case materials:
      return "7";
    case themeWorks:
      return "4";
    default:
      return std::nullopt;
  }
}

// Kept in the field because the bar is only made in viewWillAppear; once it exists it is updated
// directly.
void PlazaSearchSubController::setPlaceholder(std::string placeholder) {
  _placeholder = std::move(placeholder);
  if (_searchBar) _searchBar->setPlaceholder(_placeholder);
}

// May be called before or after the view loads: createResultView passes the stored block to the
// table, and a table that exists already gets it here.
void PlazaSearchSubController::setMaterialBlock(
    std::function<void(const std::shared_ptr<const graphics::Image>&)> block) {
  _materialBlock = std::move(block);
  if (_resultsTable) _resultsTable->setMaterialBlock(_materialBlock);
}

// createResultView copies its frame from the history table, and reloadHistoryData fills that
// table, so createHistoryTable must run first.
void PlazaSearchSubController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  _end = "0";
  _searchText.clear();
  _cdnArray = Value::array();
  // Works parsed before this list arrives are built with the empty array set above.
  PlazaCDN::sharedPlazaCDN().downLoadCDNArray(
      foundation::guard(weak_from_this(), [this](const Value& list) { _cdnArray = list; }));
  createHistoryTable();
  createResultView();
  reloadHistoryData();
}

void PlazaSearchSubController::createHistoryTable() {
  const double width = view()->frame().width();
  const double screenWidth = ui::Screen::mainScreen().bounds().width();
  // The table takes the screen height less 64, so 844 gives 780. The results view later takes over
  // this same frame.
  const double height = ui::Screen::mainScreen().bounds().height() - 64;
  _historyTable = PSHistoryTable::create({0, 0, width, height});
  _historyTable->setAccessibilityIdentifier("plazaHistoryTable");
  _historyTable->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _historyTable->setBackgroundColor(graphics::Color::clear());
  // A word from the history list takes the same path as one typed into the bar.
  _historyTable->setSearchBlock(
      foundation::guard(weak_from_this(), [this](const std::string& word) { startSearchWithContent(word); }));
  auto footer = ui::View::create(ui::Rect{0, 0, screenWidth, 44});
  // Centred in the footer: with a screen width of 390 the button starts at (390 - 150) / 2 = 120.
  auto clear = ui::Button::create(ui::Rect{(screenWidth - 150) / 2, 0, 150, 44});
  clear->setAccessibilityIdentifier("plazaClearHistory");
  clear->setTitle("清空历史");
  clear->setTitleColor(UIColorUtilitys::changeColorToRGB("5c5c5c"));
  clear->setImage(graphics::Image::named("icon_square_delete"));
  clear->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  clear->setImageEdgeInsets({12, -15, 12, 0});
  clear->addTarget(ui::ControlEvents::touchUpInside,
                   foundation::guard(weak_from_this(), [this](ui::Control&) { deleteThemeHistory(); }));
  footer->addSubview(clear);
  _historyTable->setTableFooterView(footer);
  view()->addSubview(_historyTable);
}

// Creates exactly one results view, and the rest of the class relies on that: when
// _resultsCollectionView is null, the table is the one in use. Both kinds start hidden beneath the
// same footer logic, and the type must not change afterwards.
void PlazaSearchSubController::createResultView() {
  const ui::Rect frame = _historyTable->frame();
  auto footer = ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { sendPage(false); }));
  if (_searchType == themeWorks) {
    _layout = CFCollectionViewLayout::create();
    // The side margins scale with the view: a width of 360 gives 360 / 36 = 10 on each side.
    _layout->setSectionInset({0, frame.width() / 36, 0, frame.width() / 36});
    _resultsCollectionView = CFCollectionView::create(frame, _layout, CFCollectionView::themeHeader);
    _resultsCollectionView->setScrollsToTop(false);
    _resultsCollectionView->setBackgroundColor(graphics::Color::clear());
    // Handed over once, here, so _theme_id has to be set before the view loads.
    _resultsCollectionView->setTheme_id(_theme_id);
    _resultsCollectionView->setHidden(true);
    _resultsCollectionView->setRefreshFooter(footer);
    view()->addSubview(_resultsCollectionView);
    return;
  }
  _resultsTable = PSSubResultsTable::initWithFrame(frame, ui::TableViewStyle::plain, _searchType);
  _resultsTable->setAccessibilityIdentifier("plazaResultsTable");
  _resultsTable->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _resultsTable->setBackgroundColor(graphics::Color::clear());
  _resultsTable->setHidden(true);
  // The table has no navigation controller of its own, so it passes the screen to open back to
  // this controller. A null screen is ignored.
  _resultsTable->setPushBlock(
      foundation::guard(weak_from_this(), [this](const std::shared_ptr<ui::ViewController>& screen, long) {
        if (screen && navigationController()) navigationController()->pushViewController(screen, true);
      }));
  _resultsTable->setMaterialBlock(_materialBlock);
  _resultsTable->setRefreshFooter(footer);
  view()->addSubview(_resultsTable);
}

// Lets callers hide the view or reach its footer without knowing which kind was made. The result
// is null before viewDidLoad has built one.
std::shared_ptr<ui::ScrollView> PlazaSearchSubController::resultView() const {
  if (_resultsCollectionView) return _resultsCollectionView;
  return _resultsTable;
}

void PlazaSearchSubController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(ui::Button::create()));
  const double screenWidth = ui::Screen::mainScreen().bounds().width();
  // The bar is made once and then reused, so its text is still there after a pushed screen closes.
  // PlazaSearchController, in contrast, starts with a fresh bar each time.
  if (!_searchBar) {
    _searchBar = ui::SearchBar::create({0, 0, screenWidth, 44});
    _searchBar->setAccessibilityIdentifier("plazaSearchBar");
    _searchBar->setPlaceholder(_placeholder);
    _searchBar->setShowsCancelButton(true);
    _searchBar->setCancelButtonTitle("取消");
    _searchBar->setDelegate(std::static_pointer_cast<PlazaSearchSubController>(sharedController()));
  }
  navigationItem()->setTitleView(_searchBar);
  _searchBar->becomeFirstResponder();
}

void PlazaSearchSubController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  if (_searchBar) _searchBar->resignFirstResponder();
}

// The history and the results are shown in turn, never both.
void PlazaSearchSubController::showHistory(bool show) {
  _historyTable->setHidden(!show);
  if (auto results = resultView()) results->setHidden(show);
}

// --- Search bar ---

bool PlazaSearchSubController::searchBarShouldBeginEditing(ui::SearchBar&) { return true; }

void PlazaSearchSubController::textDidChange(ui::SearchBar&, const std::string& searchText) {
  // Typing alone does not search. Only an empty bar has an effect: it brings the history back, and
  // a page still on its way will not replace it, as applyPage checks the bar's text.
  if (searchText.empty()) showHistory(true);
}

void PlazaSearchSubController::searchBarSearchButtonClicked(ui::SearchBar& searchBar) {
  if (isBlankString(searchBar.text())) return;
  startSearchWithContent(searchBar.text());
}

void PlazaSearchSubController::searchBarCancelButtonClicked(ui::SearchBar& searchBar) {
  searchBar.resignFirstResponder();
  if (navigationController()) navigationController()->popViewController(false);
}

// --- Searching ---

void PlazaSearchSubController::startSearchWithContent(const std::string& word) {
  // Needs the bar, which exists from the first viewWillAppear. _searchText must be set before
  // sendPage, since the first page and each later one take the word from it, not from the bar.
  _searchBar->setText(word);
  _searchText = word;
  _searchBar->resignFirstResponder();
  // When offline, the word stays in the bar but is neither searched nor stored.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  if (auto results = resultView()) {
    // The search before may have ended the footer for good; it is reopened here, before the
    // request, so that applyPage can end it again for the new word.
    if (auto footer = results->refreshFooter()) footer->resetNoMoreData();
  }
  sendPage(true);
  addPlazaHisDataWithStr(word);
}

// Counts the rows held by whichever results view exists. For stars this number is the position of
// the next page.
std::size_t PlazaSearchSubController::shownRowCount() const {
  if (_resultsCollectionView) return _resultsCollectionView->dataArray().size();
  return _resultsTable ? _resultsTable->dataArray().size() : 0;
}

// With true the footer also stops offering more pages until startSearchWithContent resets it; with
// false only its spinner ends.
void PlazaSearchSubController::endFooter(bool noMoreData) {
  auto results = resultView();
  auto footer = results ? results->refreshFooter() : nullptr;
  if (!footer) return;
  if (noMoreData) {
    footer->endRefreshingWithNoMoreData();
  } else {
    footer->endRefreshing();
  }
}

// Sends the first page of a new search or the next page of the current one. For stars with 20 rows
// shown the next page starts at "20"; other kinds send the last _end, and a first page starts at
// "0".
void PlazaSearchSubController::sendPage(bool firstPage) {
  if (firstPage) UIViewControllerKP_helper::showHUD(*this);
  // Star results carry no paging position: the next page starts after the rows shown.
  const Value start(firstPage ? std::string("0") : _searchType == stars ? std::to_string(shownRowCount()) : _end);
  const Value content(_searchText);
  // A new word starts the results again: replies for the word before are dropped.
  const auto ticket = firstPage ? _results.next() : _results.current();
  // Both callbacks remember whether they belong to a first page, which decides between HUD and
  // footer when they run.
  auto success =
      ticket.keep(foundation::guard(weak_from_this(), [this, firstPage](Value& reply) { applyPage(reply, firstPage); }));
  // A failed later page shows no message and leaves _end alone, so the next pull asks for the same
  // page.
  auto failure = ticket.keep(foundation::guard(weak_from_this(), [this, firstPage](const net::NetError&) {
    if (firstPage) {
      UIViewControllerKP_helper::hideHUD(*this);
      UIViewControllerKP_helper::showMessage(*this, kFailedText);
      return;
    }
    endFooter(false);
  }));
  // The requests take the word and the start position in different orders, and both are plain
  // values, so a swap would still compile. Check the order when touching a case.
  switch (_searchType) {
    case themes:
      MHXfrNetworkAPI::searchPlazaThemeListByUserid(Value("0"), content, start, Value("0"), Value("0"), "", success,
                                                    failure, false);
      return;
    case stars:
      MHXfrNetworkAPI::getPlazaStarHotUserListByUserid(Value("0"), start, content, Value("0"), Value("0"), "",
                                                       success, failure, false);
      return;
    case starWorks:
      MHXfrNetworkAPI::getPlazaDashenWorksByUserid(Value("0"), Value(_dashen_id), content, start, Value("0"),
                                                   Value("0"), "", success, failure, false);
      return;
    case materials:
      MHXfrNetworkAPI::searchPlazaComicByUserid(Value("0"), content, start, Value("0"), Value("0"), "", success,
                                                failure, false);
      return;
    case themeWorks:
      MHXfrNetworkAPI::getPlazaThemeWorksByUserid(Value("0"), start, Value(_theme_id), content, Value("0"),
                                                  Value("0"), "", success, failure, false);
      return;
    default:
      // No request goes out for an unknown type, so no reply would hide the HUD shown above.
      if (firstPage) UIViewControllerKP_helper::hideHUD(*this);
      return;
  }
}

void PlazaSearchSubController::applyPage(Value& reply, bool firstPage) {
  // Ends the waiting state first, so that every return below leaves neither the HUD nor a spinning
  // footer behind.
  if (firstPage) {
    UIViewControllerKP_helper::hideHUD(*this);
  } else {
    endFooter(false);
  }
  if (!MHXfrReply::isCodeZero(reply)) {
    // Only materials and theme works report a bad code; the other kinds stay silent and keep what
    // they show.
    if (_searchType == materials || _searchType == themeWorks) UIViewControllerKP_helper::showMessage(*this, kCodeText);
    return;
  }
  const Value& data = foundation::dictValue(reply, "data");
  const Value* end = foundation::find(data, "end");
  // A page that ends the list shows its rows too, then the end; a first
  // page too, or a pull would bring it again.
  const bool lastPage = _searchType != stars && MHXfrReply::isLastPage(end ? *end : Value());
  // Comes after the plain endRefreshing above, so the footer finishes in its no-more state.
  if (lastPage) endFooter(true);
  // The position moves only when the reply names one and is not the last. Stars are left out
  // because they page by row count.
  if (_searchType != stars && end && !lastPage) _end = foundation::stringValue(*end);

  // For stars the array sits directly under "data"; for the other kinds it is one level deeper,
  // beside "end" and the rest of the page's values.
  const Value* list = _searchType == stars ? foundation::find(reply, "data") : foundation::find(data, "data");
  if (!list || !list->is_array()) {
    if (_searchType == materials && firstPage) UIViewControllerKP_helper::showMessage(*this, kNoResultText);
    return;
  }
  std::size_t count = 0;
  // Each Item has four slots, one per model kind, and every case below fills exactly one. Theme
  // works go to the collection view and so use the separate vector.
  std::vector<PSSubResultsTable::Item> rows;
  std::vector<std::shared_ptr<PlazaModelTheme>> works;
  switch (_searchType) {
    case themes:
      for (const Value& entry : *list) {
        auto theme = PlazaModelThemeList::create(entry);
        // The cdn value is given once per page, so it is copied into each theme.
        theme->setValueForKey(Value(foundation::stringValue(data, "cdn")), "cdn");
        rows.push_back({theme, nullptr, nullptr, nullptr});
      }
      break;
    case stars:
      for (const Value& entry : *list) rows.push_back({nullptr, PlazaModelDashenList::create(entry), nullptr, nullptr});
      break;
    case starWorks:
      for (auto& work : PlazaWorkPages::starWorks(data, _cdnArray)) {
        auto frame = PlazaTableCellFrame::create();
        frame->setWorkModel(std::move(work));
        rows.push_back({nullptr, nullptr, frame, nullptr});
      }
      break;
    case materials:
      for (const Value& entry : *list) rows.push_back({nullptr, nullptr, nullptr, SquareModel::create(entry)});
      break;
    default:
      works = PlazaWorkPages::themeWorks(data, _cdnArray, true);
      break;
  }
  // Only one of the two vectors can hold anything, depending on the type, so the count is read
  // from that one.
  count = _searchType == themeWorks ? works.size() : rows.size();
  // An empty page that ends a list of results finds nothing amiss.
  if (count == 0 && (firstPage || (_searchType != stars && !lastPage))) {
    // An empty first page gets the message for every kind. An empty later page gets it only if the
    // kind is not stars and the reply did not mark the end.
    UIViewControllerKP_helper::showMessage(*this, kNoResultText);
  }
  // A short page is the last: the first page of any kind, every page of stars.
  if ((firstPage || _searchType == stars) && count < kFullPage) endFooter(true);
  // A reply that comes after the user emptied the bar shows nothing.
  if (_searchBar->text().empty()) return;
  // The history gives way only here, once there is a reply to show and the bar still holds text.
  showHistory(false);
  if (_resultsCollectionView) {
    auto& shown = _resultsCollectionView->dataArray();
    // A first page replaces the old rows, while a later one adds to them. The old rows thus stay
    // until the new reply is in.
    if (firstPage) shown.clear();
    shown.insert(shown.end(), works.begin(), works.end());
    _resultsCollectionView->reloadData();
    return;
  }
  auto& shown = _resultsTable->dataArray();
  // Same rule as for the collection view: 10 rows and a second page of 10 make 20, and a new first
  // page starts over. For stars this total also sets the next start position.
  if (firstPage) shown.clear();
  shown.insert(shown.end(), rows.begin(), rows.end());
  _resultsTable->reloadData();
}

// --- History ---

void PlazaSearchSubController::storeHistoryWord(const std::string& type, const std::string& word) {
  auto& database = DataBase::sharedDataBase();
  const std::string time = std::to_string(static_cast<long>(foundation::RunLoop::main().now()));
  // The store returns the words oldest first, so the last one is the newest. Searching that word
  // again adds nothing, but an older word is added a second time: after a, b, a search for a gives
  // a, b, a.
  const Value words = database.selectPlazaSearchHisWithType(type);
  if (!words.empty() && foundation::stringValue(words.back(), "content") == word) return;
  database.addPlazaSearchHisWithContent(word, type, time);
  // A call adds one word at most, so removing the first one is enough to get back to the limit.
  if (database.selectPlazaSearchHisWithType(type).size() > kHistoryLimit) {
    database.deletePlazaSearchHisWithFirstWithType(type);
  }
}

// Reads the store backwards, so the newest word heads the list. No stored words give an empty
// vector.
std::vector<std::shared_ptr<SearchModel>> PlazaSearchSubController::storedWords(const std::string& type) {
  const Value words = DataBase::sharedDataBase().selectPlazaSearchHisWithType(type);
  std::vector<std::shared_ptr<SearchModel>> newestFirst;
  for (auto it = words.rbegin(); it != words.rend(); ++it) newestFirst.push_back(SearchModel::create(*it));
  return newestFirst;
}

// Stores the word and then rereads the whole list, so the table also reflects a skipped repeat or
// a removed old word.
void PlazaSearchSubController::addPlazaHisDataWithStr(const std::string& word) {
  const auto type = historyType(_searchType);
  if (!type) return;
  storeHistoryWord(*type, word);
  reloadHistoryData();
}

// Needs the history table, so it must not run before createHistoryTable.
void PlazaSearchSubController::reloadHistoryData() {
  const auto type = historyType(_searchType);
  if (!type) return;
  _historyTable->setHistoryArray(storedWords(*type));
  _historyTable->reloadData();
}

// The array on show is emptied directly instead of being read back. This happens even for a type
// without a key, for which nothing is deleted from the store.
void PlazaSearchSubController::deleteThemeHistory() {
  if (const auto type = historyType(_searchType)) DataBase::sharedDataBase().deletePlazaSearchHisWithType(*type);
  _historyTable->historyArray().clear();
  _historyTable->reloadData();
}
