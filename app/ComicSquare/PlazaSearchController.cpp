/*
 * Runs a search screen with two tabs, works and themes, over four stacked lists of which one shows
 * at a time. viewDidLoad builds the tabs and lists before it asks for home data, since the replies
 * write straight into those lists. A word reaches startSearch from the bar or from a home list's
 * search block; applyFirstPage then turns the tab to its results, and the pull-up footer brings
 * further pages through downloadMoreData and applyNextPage. Each tab keeps its own text, paging
 * position, request tickets and finished flag, so switching tabs restores what that tab had.
 * Stored words go through the static history helpers of PlazaSearchSubController.
 */
#include "app/ComicSquare/PlazaSearchController.h"

#include <cmath>

#include "app/ComicSquare/PlazaSearchSubController.h"
#include "app/ComicSquare/Search/PSHomeThemeTable.h"
#include "app/ComicSquare/Search/PSHomeWorkTable.h"
#include "app/ComicSquare/Search/PSThemeResultsTable.h"
#include "app/ComicSquare/Search/PSWorkResultsTable.h"
#include "app/ComicSquare/Search/PlazaSearchModel.h"
#include "app/ComicSquare/Search/SearchModel.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/Shared/Plaza/Model/PlazaImageServers.h"
#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "app/Shared/Plaza/Model/PlazaModelDashenList.h"
#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"
#include "app/Shared/Plaza/View/PlazaTableCellFrame.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/PlazaCDN.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SearchBar.h"

using foundation::Value;

namespace {

// The tab strip starts at 8 and is 37 high, so it ends at 45, which is where the lists begin.
// Change one of these three and the others must follow, or the strip and the lists overlap or
// drift apart.
constexpr double kSearchTabBarTop = 8;
constexpr double kSearchTabBarHeight = 37;
constexpr double kSearchListsTop = 45;
constexpr double kSearchNavigationHeight = 64;

// Decided by the device's model string, and read again on every call. Only the search bar's width
// and its holder view depend on it.
bool isPadModel() { return foundation::Device::current().model() == "iPad"; }
double searchScreenHeight() { return ui::Screen::mainScreen().bounds().height(); }

}  // namespace

// Uses new rather than make_shared because the constructor is protected and make_shared could not
// reach it. The controller has to live in a shared_ptr: its callbacks are built from
// weak_from_this().
std::shared_ptr<PlazaSearchController> PlazaSearchController::create() {
  return std::shared_ptr<PlazaSearchController>(new PlazaSearchController());
}

// Works before and after the bar exists. The text is kept in the field because createSearchBar
// builds a fresh bar on each appearance and reads it from there.
void PlazaSearchController::setPlaceholder(std::string placeholder) {
  _placeholder = std::move(placeholder);
  if (_searchBar) _searchBar->setPlaceholder(_placeholder);
}

// Without a tab strip, as when the search type is not 0, there is no work button and the works tab
// counts as the open one.
bool PlazaSearchController::worksTabSelected() const { return !_workButton || _workButton->isSelected(); }

// The order matters for type 0: the lists must exist before requestHomeData, whose replies use
// them unchecked, and _homeSearchType must be set before reloadPlazaDataWithType, which picks its
// list by it. Other types get the keyboard observers and the CDN list but no tabs or lists, which
// is why several methods below test _workHomeTableView first.
void PlazaSearchController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  auto& center = foundation::NotificationCenter::defaultCenter();
  // The keyboard's height is rounded down to a whole number before it is taken off the lists, so
  // 335.5 counts as 335.
  _keyboardShow = center.addObserver(ui::Keyboard::kWillShowNotification, [this](const auto& notification) {
    placeListsAboveKeyboard(std::floor(ui::Keyboard::frameEnd(notification).height()));
  });
  // A keyboard height of 0 gives the lists back the full height they had in createLists.
  _keyboardHide = center.addObserver(ui::Keyboard::kWillHideNotification,
                                     [this](const auto&) { placeListsAboveKeyboard(0); });
  if (_searchType == 0) {
    _homeSearchType = kWorksHistoryType;
    _end_theme = "0";
    _end_work = "0";
    createHomeBarView();
    createLists();
    requestHomeData();
    reloadPlazaDataWithType(kWorksHistoryType);
  }
  getCDN();
}

// The list arrives later, and until then _cdnArray is the empty array it was declared with.
// worksOf reads it when a page is parsed, so works parsed earlier are not updated by it. The
// callback holds a weak pointer only and does not keep the screen alive.
void PlazaSearchController::getCDN() {
  PlazaCDN::sharedPlazaCDN().downLoadCDNArray(
      foundation::guard(weak_from_this(), [this](const Value& list) { _cdnArray = list; }));
}

// --- The bar, the tabs and the lists ---

void PlazaSearchController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  createSearchBar();
}

void PlazaSearchController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  // Drops the focus so that the keyboard does not stay up over the next screen. The bar is still
  // null if the view never got as far as viewWillAppear.
  if (_searchBar) _searchBar->resignFirstResponder();
}

void PlazaSearchController::createSearchBar() {
  // An empty button as the left item takes the place of the usual back button; the bar's cancel
  // button is the way out.
  navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(ui::Button::create()));
  // On the iPad model the bar is 30 narrower than the screen, so a width of 768 gives a bar of
  // 738. Other models use the full width.
  const double width = ui::Screen::mainScreen().bounds().width() - (isPadModel() ? 30 : 0);
  // A new bar each time, so it is empty again after a pushed page closes.
  _searchBar = ui::SearchBar::create({0, 0, width, 44});
  _searchBar->setAccessibilityIdentifier("plazaSearchBar");
  // The default text is only chosen here, at creation. setPlaceholder on a live bar passes its
  // text through as it is, even when empty.
  _searchBar->setPlaceholder(_placeholder.empty() ? kDefaultPlaceholder : _placeholder);
  _searchBar->setShowsCancelButton(true);
  _searchBar->setCancelButtonTitle("取消");
  // sharedController() returns a base pointer, so it is cast back to this class to reach the
  // SearchBarDelegate side.
  _searchBar->setDelegate(std::static_pointer_cast<PlazaSearchController>(sharedController()));
  // On the iPad model the bar sits inside a plain view of the same size, and that view becomes the
  // title view in its place.
  if (isPadModel()) {
    auto holder = ui::View::create({0, 0, width, 44});
    holder->addSubview(_searchBar);
    navigationItem()->setTitleView(holder);
  } else {
    navigationItem()->setTitleView(_searchBar);
  }
  // Focus is taken and given up at once, so the bar has been first responder but the page does not
  // open in the editing state.
  _searchBar->becomeFirstResponder();
  _searchBar->resignFirstResponder();
}

// Builds the strip with two half-width buttons and one mark under each. The two local lambdas
// capture locals by reference, which is fine because they run only inside this method; the tap
// handlers outlive it and so capture just this, behind a weak guard.
void PlazaSearchController::createHomeBarView() {
  const double width = view()->frame().width();
  auto bar = ui::View::create({0, kSearchTabBarTop, width, kSearchTabBarHeight});
  bar->setBackgroundColor(graphics::Color::whiteColor());
  const auto makeButton = [&](const char* title, long tag, double x, const char* identifier) {
    auto button = ui::Button::create({x, 0, width / 2, kSearchTabBarHeight});
    button->setTag(tag);
    button->setAccessibilityIdentifier(identifier);
    button->setTitle(title);
    button->titleLabel()->setFont(graphics::Font::systemFont(15));
    button->setTitleColor(UIColorUtilitys::changeColorToRGB("b9b8b8"));
    button->setTitleColor(UIColorUtilitys::changeColorToRGB("24262b"), ui::ControlState::selected);
    // The handler gets a plain Control, and the cast down to Button holds because it is attached
    // to this very button. barButtonClick then tells the tabs apart by tag.
    button->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control& sender) {
                        barButtonClick(static_cast<ui::Button&>(sender));
                      }));
    bar->addSubview(button);
    return button;
  };
  const auto makeMark = [&](const std::shared_ptr<ui::Button>& button) {
    // The mark is 13 high and starts at 37 - 13 = 24, so its lower edge meets the bottom of the
    // strip. Only its x is moved afterwards, to the button's centre: in a strip 390 wide the
    // centres are 97.5 and 292.5.
    auto mark = ui::ImageView::create({0, kSearchTabBarHeight - 13, 70, 13});
    mark->setImage(graphics::Image::named("my_palza_03"));
    mark->setContentMode(ui::ContentMode::scaleAspectFit);
    mark->setCenter({button->center().x, mark->center().y});
    bar->addSubview(mark);
    return mark;
  };
  _workButton = makeButton("搜作品", kWorkButtonTag, 0, "plazaSearchWorksTab");
  _themeButton = makeButton("搜圈子", kThemeButtonTag, width / 2, "plazaSearchThemesTab");
  // The works tab must start out selected, because worksTabSelected reads this state to route
  // typing and searches. The mark hidden below and the lists hidden in createLists match this
  // start.
  _workButton->setSelected(true);
  _leftSelectedIV = makeMark(_workButton);
  _rightSelectedIV = makeMark(_themeButton);
  _rightSelectedIV->setHidden(true);
  view()->addSubview(bar);
}

// All four lists get the same frame and lie on top of each other, with only the works home visible
// at first; showTab changes that later. On a screen 844 high each list is 844 - 64 - 45 = 735
// high.
void PlazaSearchController::createLists() {
  const ui::Rect frame{0, kSearchListsTop, view()->frame().width(),
                       searchScreenHeight() - kSearchNavigationHeight - kSearchListsTop};
  // Shared set-up for the four lists. It also adds the list to the view, so each call comes after
  // the list's footer and blocks are in place.
  const auto prepare = [&](const std::shared_ptr<ui::TableView>& list, const char* identifier, bool hidden) {
    list->setAccessibilityIdentifier(identifier);
    list->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
    list->setBackgroundColor(graphics::Color::clear());
    list->setHidden(hidden);
    view()->addSubview(list);
  };
  _workHomeTableView = PSHomeWorkTable::initWithFrame(frame);
  _workHomeTableView->setTableFooterView(footerWithHomeTable(kWorksHistoryType));
  // The word is saved as the tab's text before the search starts, so that barButtonClick can put
  // it back in the bar after a visit to the other tab. Unlike a search from the bar, this path
  // does not store the word in the history.
  _workHomeTableView->setSearchBlock(foundation::guard(weak_from_this(), [this](const std::string& word) {
    _workSearchText = word;
    startSearch(true, word);
  }));
  prepare(_workHomeTableView, "plazaWorksHome", false);

  _themeHomeTableView = PSHomeThemeTable::initWithFrame(frame);
  _themeHomeTableView->setTableFooterView(footerWithHomeTable(kThemesHistoryType));
  _themeHomeTableView->setSearchBlock(foundation::guard(weak_from_this(), [this](const std::string& word) {
    _themeSearchText = word;
    startSearch(false, word);
  }));
  prepare(_themeHomeTableView, "plazaThemesHome", true);

  _workResultsTableView = PSWorkResultsTable::initWithFrame(frame);
  // The word for the next page is read from the bar at the moment of the pull, not when the footer
  // is made, as bars are replaced on each appearance. With no bar the word is an empty string.
  auto workFooter = ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] {
    downloadMoreData(true, _searchBar ? _searchBar->text() : std::string());
  }));
  workFooter->setHidden(true);
  _workResultsTableView->setRefreshFooter(workFooter);
  prepare(_workResultsTableView, "plazaWorkResults", true);

  _themeResultsTableView = PSThemeResultsTable::initWithFrame(frame);
  // Same arrangement as the works footer, but with the themes tab's position and tickets, so
  // paging in one tab leaves the other's state alone.
  auto themeFooter = ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] {
    downloadMoreData(false, _searchBar ? _searchBar->text() : std::string());
  }));
  themeFooter->setHidden(true);
  _themeResultsTableView->setRefreshFooter(themeFooter);
  prepare(_themeResultsTableView, "plazaThemeResults", true);
}

// Makes the clear button below a home list, centred on the screen: at a width of 390 it starts at
// (390 - 150) / 2 = 120. The history type also ends the accessibility identifier, so the two tabs'
// buttons can be told apart.
std::shared_ptr<ui::View> PlazaSearchController::footerWithHomeTable(const std::string& historyType) {
  const double width = ui::Screen::mainScreen().bounds().width();
  auto footer = ui::View::create({0, 0, width, 44});
  auto clear = ui::Button::create({(width - 150) / 2, 0, 150, 44});
  clear->setAccessibilityIdentifier("plazaClearHistory" + historyType);
  clear->setTitle("清空历史");
  clear->setTitleColor(UIColorUtilitys::changeColorToRGB("5c5c5c"));
  clear->setImage(graphics::Image::named("icon_square_delete"));
  clear->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  clear->setImageEdgeInsets({12, -15, 12, 0});
  // historyType is captured by value because the parameter is a reference and the button outlives
  // this call.
  clear->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this, historyType](ui::Control&) {
                     deleteHistory(historyType);
                   }));
  footer->addSubview(clear);
  return footer;
}

// Recomputes the height of all four lists, hidden ones too, so a tab switch while the keyboard is
// up needs no layout. With a screen of 844 and a keyboard of 336 the lists become 844 - 45 - 64 -
// 336 = 399 high; their top and width stay the same.
void PlazaSearchController::placeListsAboveKeyboard(double keyboardHeight) {
  // The four lists are created together, so testing one is enough. Types other than 0 have none,
  // yet still observe the keyboard.
  if (!_workHomeTableView) return;
  const double height = searchScreenHeight() - kSearchListsTop - kSearchNavigationHeight - keyboardHeight;
  _workHomeTableView->setFrame({0, kSearchListsTop, _workHomeTableView->frame().width(), height});
  _workResultsTableView->setFrame({0, kSearchListsTop, _workResultsTableView->frame().width(), height});
  _themeHomeTableView->setFrame(_workHomeTableView->frame());
  _themeResultsTableView->setFrame(_workResultsTableView->frame());
}

// --- Home data ---

void PlazaSearchController::requestHomeData() {
  // Sends four independent requests: hot words for each tab, then themes and stars that both home
  // lists share. They may answer in any order, since each reply fills its own array and reloads. A
  // failure is ignored and leaves that part of the home as it was.
  requestHotWords(kWorksHistoryType);
  requestHotWords(kThemesHistoryType);
  MHXfrNetworkAPI::getPlazaThemeHomeByUserid(
      Value("0"), Value("0"), Value("2"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          const auto themes = PlazaModelThemeList::listOfReply(reply);
                          // A reply that yields no list changes nothing, so what the home lists
                          // already show is kept.
                          if (!themes) return;
                          _workHomeTableView->setThemeArray(*themes);
                          _themeHomeTableView->setThemeArray(*themes);
                          _workHomeTableView->reloadData();
                          _themeHomeTableView->reloadData();
                        }),
      [](const net::NetError&) {}, false);
  // The stars go into both home lists as well, under the name of work array, next to the themes
  // from the request above.
  MHXfrNetworkAPI::getPlazaStarHotHomeByUserid(
      Value("0"), Value("2"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          const auto stars = PlazaModelDashenList::listOfReply(reply);
                          if (!stars) return;
                          _workHomeTableView->setWorkArray(*stars);
                          _themeHomeTableView->setWorkArray(*stars);
                          _workHomeTableView->reloadData();
                          _themeHomeTableView->reloadData();
                        }),
      [](const net::NetError&) {}, false);
}

// The history type doubles as the type sent to the server: "1" asks for the works tab's words and
// "2" for the themes tab's. It is captured by value so that the reply still knows which list to
// fill.
void PlazaSearchController::requestHotWords(const std::string& type) {
  MHXfrNetworkAPI::getPlazaHotSearchByUserid(
      Value("0"), Value(type), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, type](Value& reply) {
                          // A non-zero code, or data that is not an array, leaves the list's hot
                          // words untouched. An empty array does get through and clears them.
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          const Value* list = foundation::find(reply, "data");
                          if (!list || !list->is_array()) return;
                          std::vector<std::shared_ptr<PlazaSearchModel>> words;
                          for (const Value& entry : *list) words.push_back(PlazaSearchModel::create(entry));
                          // The two home lists are different classes, so a conditional expression
                          // over their pointers would not compile. A pointer to the common base is
                          // set to one and swapped for the other; the same pattern returns below.
                          std::shared_ptr<PSHomeTable> home = _workHomeTableView;
                          if (type == kThemesHistoryType) home = _themeHomeTableView;
                          home->setHotSearArray(std::move(words));
                          home->reloadData();
                        }),
      [](const net::NetError&) {}, false);
}

// --- Tabs ---

void PlazaSearchController::barButtonClick(ui::Button& button) {
  // A tap on the tab that is already open does nothing, so its text and results are not reloaded.
  if (button.isSelected()) return;
  const bool works = button.tag() == kWorkButtonTag;
  _workButton->setSelected(works);
  _themeButton->setSelected(!works);
  _leftSelectedIV->setHidden(!works);
  _rightSelectedIV->setHidden(works);
  // Must be set before reloadPlazaDataWithType at the end, which chooses the list to fill by this
  // field.
  _homeSearchType = works ? kWorksHistoryType : kThemesHistoryType;
  if (_searchBar) _searchBar->setText(works ? _workSearchText : _themeSearchText);
  // The tab's finished flag decides between its results and its home. A tab whose search was
  // answered comes back with its results, and one whose bar was emptied comes back at its home.
  showTab(works, works ? _workDownloadFinish : _themeDownloadFinish);
  reloadPlazaDataWithType(_homeSearchType);
}

// Exactly one of the four lists is visible after a call, as the four conditions exclude each
// other. For works = true and results = false, only the works home is shown. All four lists must
// exist.
void PlazaSearchController::showTab(bool works, bool results) {
  _workHomeTableView->setHidden(!(works && !results));
  _workResultsTableView->setHidden(!(works && results));
  _themeHomeTableView->setHidden(!(!works && !results));
  _themeResultsTableView->setHidden(!(!works && results));
}

// --- The search bar ---

void PlazaSearchController::textDidChange(ui::SearchBar&, const std::string& searchText) {
  // Each edit is saved for the open tab, so the text survives a tab switch even when it was never
  // searched. Only emptying the bar goes on to change the lists.
  const bool works = worksTabSelected();
  (works ? _workSearchText : _themeSearchText) = searchText;
  if (!searchText.empty() || !_workHomeTableView) return;
  // The tab returns to its home and its finished flag is cleared, or the next tab switch would
  // bring the old results back. The HUD goes as well, because a search may still be running; its
  // reply then finds the bar empty and shows nothing.
  showTab(works, false);
  (works ? _workDownloadFinish : _themeDownloadFinish) = false;
  UIViewControllerKP_helper::hideHUD(*this);
}

void PlazaSearchController::searchBarSearchButtonClicked(ui::SearchBar& searchBar) {
  // A blank word is neither stored nor searched. Otherwise the word is stored first, so it enters
  // the history even when startSearch stops because the device is offline.
  const std::string word = searchBar.text();
  if (isBlankString(word) || !_workHomeTableView) return;
  const bool works = worksTabSelected();
  addPlazaHisDataWithStr(word, works ? kWorksHistoryType : kThemesHistoryType);
  startSearch(works, word);
}

void PlazaSearchController::searchBarCancelButtonClicked(ui::SearchBar& searchBar) {
  // Popping may release the last outside reference to this controller while its own method is
  // still running. This local shared_ptr keeps it alive until the method returns.
  auto protector = sharedController();
  searchBar.resignFirstResponder();
  searchBar.setHidden(true);
  if (navigationController()) navigationController()->popViewController(false);
}

// --- Searching ---

void PlazaSearchController::startSearch(bool works, const std::string& word) {
  if (_searchBar) _searchBar->resignFirstResponder();
  // A network status of 0 means offline. The check comes before the ticket is renewed, so an
  // offline attempt does not cancel a search that is already under way.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  if (_searchBar) _searchBar->setText(word);
  // A new search pages again even after the last one ran out.
  std::shared_ptr<ui::TableView> results = _workResultsTableView;
  if (!works) results = _themeResultsTableView;
  if (auto footer = results ? results->refreshFooter() : nullptr) footer->resetNoMoreData();
  // Shown before the request and hidden by whichever callback of this search runs. When a newer
  // search drops this one's callbacks, the newer one's own reply hides it.
  UIViewControllerKP_helper::showHUD(*this);
  // A new word starts the tab's results again: replies for the word before are dropped.
  const auto ticket = searchesOf(works).next();
  auto success =
      ticket.keep(foundation::guard(weak_from_this(), [this, works](Value& reply) { applyFirstPage(works, reply); }));
  // Only the newest search of the tab gets to report failure, because the ticket wraps this
  // callback as well as the success one.
  auto failure = ticket.keep(foundation::guard(weak_from_this(), [this](const net::NetError&) {
    UIViewControllerKP_helper::hideHUD(*this);
    UIViewControllerKP_helper::showMessage(*this, kNoResultText);
  }));
  if (works) {
    // The third argument is the paging position: "0" here for the first page, _end_work in
    // downloadMoreData for later ones.
    MHXfrNetworkAPI::searchPlazaWorkByUserid(Value("0"), Value(word), Value("0"), Value("0"), Value("0"), "", success,
                                             failure, false);
  } else {
    MHXfrNetworkAPI::searchPlazaThemeListByUserid(Value("0"), Value(word), Value("0"), Value("0"), Value("0"), "",
                                                  success, failure, false);
  }
}

std::vector<std::shared_ptr<PlazaTableCellFrame>> PlazaSearchController::worksOf(const Value& data,
                                                                                 bool withHead) const {
  // Wraps each entry of a page in a work model and then in a cell frame, in the server's order.
  // withHead copies the page's shared head value into each work. When no server in _cdnArray
  // matches src_server_id, the model keeps the cdn it was created with.
  std::vector<std::shared_ptr<PlazaTableCellFrame>> frames;
  for (const Value& entry : foundation::arrayValue(data, "data")) {
    auto work = PlazaModelDashen::create(entry);
    if (withHead) work->setValueForKey(Value(foundation::stringValue(data, "head")), "head");
    if (auto cdn = PlazaImageServers::cdnForServer(_cdnArray, work->src_server_id)) work->cdn = *cdn;
    auto frame = PlazaTableCellFrame::create();
    frame->setWorkModel(std::move(work));
    frames.push_back(std::move(frame));
  }
  return frames;
}

// Replaces the tab's rows with the first page of a new search. The HUD is hidden before anything
// can return, so no outcome leaves it hanging.
void PlazaSearchController::applyFirstPage(bool works, Value& reply) {
  UIViewControllerKP_helper::hideHUD(*this);
  if (!MHXfrReply::isCodeZero(reply)) {
    UIViewControllerKP_helper::showMessage(*this, kNoResultText);
    return;
  }
  const Value& data = foundation::dictValue(reply, "data");
  (works ? _end_work : _end_theme) = foundation::stringValue(data, "end");
  // By now the paging position is already taken from the reply. A missing list ends here without a
  // message, while an empty one shows the no-result text and then carries on to clear the old
  // rows.
  const Value* list = foundation::find(data, "data");
  if (!list || !list->is_array()) return;
  if (list->empty()) UIViewControllerKP_helper::showMessage(*this, kNoResultText);
  // A page that comes after the user emptied the bar shows nothing.
  if (!_searchBar || _searchBar->text().empty()) return;
  showTab(works, true);
  if (works) {
    // Set only once the results are really shown, so that barButtonClick does not open a results
    // list for a reply that was ignored.
    _workDownloadFinish = true;
    const auto frames = worksOf(data, false);
    _workResultsTableView->setDataArray(frames);
    _workResultsTableView->reloadData();
    // The list is reused between searches, so it is scrolled back to the top; otherwise new
    // results would open at the old position.
    _workResultsTableView->setContentOffset({0, 0});
    // Fewer than ten works means there is nothing more to pull: 7 frames hide the footer, 10 leave
    // it as it is. Themes have no such size test and rely on the end value below.
    if (frames.size() < kFullPage) _workResultsTableView->refreshFooter()->setHidden(true);
  } else {
    _themeDownloadFinish = true;
    _themeResultsTableView->setDataArray(PlazaModelThemeList::listOfData(data));
    _themeResultsTableView->reloadData();
    _themeResultsTableView->setContentOffset({0, 0});
  }
  // A first page that ends the list says so; a pull would bring it again.
  if (MHXfrReply::isLastPage(works ? _end_work : _end_theme)) {
    std::shared_ptr<ui::TableView> results = _workResultsTableView;
    if (!works) results = _themeResultsTableView;
    results->refreshFooter()->endRefreshingWithNoMoreData();
  }
}

// Tickets are kept per tab, so a new search among works does not drop a reply that the themes tab
// still waits for.
MHXfrNewestRequest& PlazaSearchController::searchesOf(bool works) { return works ? _workSearches : _themeSearches; }

void PlazaSearchController::downloadMoreData(bool works, const std::string& text) {
  // Takes the current ticket instead of a new one: the page belongs to the search on show. If
  // another search starts first, this page is dropped and cannot be appended to the wrong word's
  // rows.
  const auto ticket = searchesOf(works).current();
  auto success =
      ticket.keep(foundation::guard(weak_from_this(), [this, works](Value& reply) { applyNextPage(works, reply); }));
  // On failure only the footer stops. The paging position has not moved, so the next pull asks for
  // the same page again.
  auto failure = ticket.keep(foundation::guard(weak_from_this(), [this, works](const net::NetError&) {
    std::shared_ptr<ui::ScrollView> list = _workResultsTableView;
    if (!works) list = _themeResultsTableView;
    list->refreshFooter()->endRefreshing();
  }));
  if (works) {
    MHXfrNetworkAPI::searchPlazaWorkByUserid(Value("0"), Value(text), Value(_end_work), Value("0"), Value("0"), "",
                                             success, failure, false);
  } else {
    MHXfrNetworkAPI::searchPlazaThemeListByUserid(Value("0"), Value(text), Value(_end_theme), Value("0"), Value("0"),
                                                  "", success, failure, false);
  }
}

// Appends a further page to the tab's rows and moves its paging position.
void PlazaSearchController::applyNextPage(bool works, Value& reply) {
  std::shared_ptr<ui::TableView> list = _workResultsTableView;
  if (!works) list = _themeResultsTableView;
  auto footer = list->refreshFooter();
  // Done before the code is checked, so that a reply with an error also frees the footer for
  // another pull.
  footer->endRefreshing();
  if (!MHXfrReply::isCodeZero(reply)) return;
  const Value& data = foundation::dictValue(reply, "data");
  // A missing end is passed to isLastPage as a null value. If the page is not the last, the
  // position moves to the given end, or to "0" when there is none; on the last page the old
  // position is kept.
  const Value* end = foundation::find(data, "end");
  const bool lastPage = MHXfrReply::isLastPage(end ? *end : Value());
  if (!lastPage) (works ? _end_work : _end_theme) = end ? foundation::stringValue(*end) : std::string("0");
  // The page that ends the list shows its rows too.
  const Value* items = foundation::find(data, "data");
  if (items && items->is_array()) {
    if (works) {
      for (auto& frame : worksOf(data, true)) _workResultsTableView->dataArray().push_back(std::move(frame));
    } else {
      for (auto& theme : PlazaModelThemeList::listOfData(data)) {
        _themeResultsTableView->dataArray().push_back(std::move(theme));
      }
    }
    // The rows are added in either case, but the list is redrawn only while the bar holds text,
    // since an empty bar means the tab is back at its home.
    if (_searchBar && !_searchBar->text().empty()) list->reloadData();
  }
  // Comes after the rows are added, because the footer's end state depends on whether the list has
  // any rows at all.
  if (lastPage) RefreshFooterEnd::showEnd(*footer, list->numberOfRowsInSection(0) > 0);
}

// --- History ---

void PlazaSearchController::addPlazaHisDataWithStr(const std::string& word, const std::string& type) {
  // Types "1" and "2" are used here and "3" to "7" by PlazaSearchSubController, so the shared
  // store keeps the screens' words apart.
  PlazaSearchSubController::storeHistoryWord(type, word);
  reloadPlazaDataWithType(type);
}

void PlazaSearchController::reloadPlazaDataWithType(const std::string& type) {
  // The words are chosen by type but the list by the open tab. The callers pass the open tab's
  // type, so the two agree, and new callers have to do the same.
  std::shared_ptr<PSHomeTable> home = _workHomeTableView;
  if (_homeSearchType != kWorksHistoryType) home = _themeHomeTableView;
  if (!home) return;
  home->setHistoryArray(PlazaSearchSubController::storedWords(type));
  home->reloadData();
}

void PlazaSearchController::deleteHistory(const std::string& type) {
  // Clears the store and then the array on show, without reading the store again. Here the list
  // follows the given type and not the open tab, as each clear button is bound to its own type.
  DataBase::sharedDataBase().deletePlazaSearchHisWithType(type);
  std::shared_ptr<PSHomeTable> home = _workHomeTableView;
  if (type == kThemesHistoryType) home = _themeHomeTableView;
  home->historyArray().clear();
  home->reloadData();
}
