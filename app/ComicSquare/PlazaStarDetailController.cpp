/*
 * Loads a star's works page by page into a table and keeps an opened work's row in step with its
 * detail screen. viewDidLoad builds the search bar and the table, asks for the CDN list and then
 * for the first page; a header pull asks for the first page again, a footer pull for the next one,
 * with _end as the cursor between them. Replies go through rowsOf, which wraps the works in
 * frames. The table callbacks index straight into _dataArray, so a change to that list has to be
 * followed by the matching table update.
 */
#include "app/ComicSquare/PlazaStarDetailController.h"

#include "app/ComicSquare/PlazaFollowButton.h"
#include "app/ComicSquare/PlazaSearchBarView.h"
#include "app/ComicSquare/PlazaSearchSubController.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "app/Shared/Plaza/Model/PlazaWorkPages.h"
#include "app/Shared/Plaza/PlazaNavigation.h"
#include "app/Shared/Plaza/View/PlazaTableCell.h"
#include "app/Shared/Plaza/View/PlazaTableCellFrame.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/PlazaCDN.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

constexpr const char* kCellIdentifier = "starcell";

// Gives a null Value when no star is set, so both page requests tell "no star" apart from an empty
// id.
Value optionalStarID(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }

}  // namespace

// The follow button takes a reference to the page, so it is made once the page exists. The
// constructor is protected, hence new instead of make_shared.
std::shared_ptr<PlazaStarDetailController> PlazaStarDetailController::create() {
  auto page = std::shared_ptr<PlazaStarDetailController>(new PlazaStarDetailController());
  page->_follow = PlazaFollowButton::create(*page, "1");
  return page;
}

PlazaStarDetailController::PlazaStarDetailController() = default;

// The follow button gets its target only here, ahead of judgeAttention, so the star id has to be
// set before the view loads.
void PlazaStarDetailController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  _follow->setTargetID(_dashen_id);
  _follow->judgeAttention();
  auto search = PlazaSearchBarView::create(view()->frame().width(), "请输入关键字",
                                           foundation::guard(weak_from_this(), [this] {
                                             auto screen = PlazaSearchSubController::create();
                                             screen->setSearchType(PlazaSearchSubController::starWorks);
                                             // Without a star the search screen keeps its own
                                             // default id, an empty string.
                                             if (_dashen_id) screen->setDashen_id(*_dashen_id);
                                             screen->setPlaceholder("请输入关键字");
                                             if (navigationController()) {
                                               navigationController()->pushViewController(screen, false);
                                             }
                                           }));
  view()->addSubview(search);
  createTablelView();
  // rowsOf reads _cdnArray at the moment a page is turned into rows, so the list is asked for
  // ahead of the first page; until it answers, the array is empty.
  PlazaCDN::sharedPlazaCDN().downLoadCDNArray(
      foundation::guard(weak_from_this(), [this](const Value& list) { _cdnArray = list; }));
  downloadDashenWorksData();
  UIViewControllerKP_helper::isNetError(*this);
}

void PlazaStarDetailController::createTablelView() {
  const double width = view()->frame().width();
  // The table starts kHeight + 5 down and ends 64 short of the screen's height: on a screen 667
  // high its bottom edge lies at 603 in the view. A new top offset has to go into both lines.
  const double height = ui::Screen::mainScreen().bounds().height() - 64 - PlazaSearchBarView::kHeight - 5;
  _tableView = ui::TableView::create({0, PlazaSearchBarView::kHeight + 5, width, height});
  auto self = std::static_pointer_cast<PlazaStarDetailController>(sharedController());
  _tableView->setDataSource(self);
  _tableView->setDelegate(self);
  _tableView->setScrollsToTop(true);
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->registerClass<PlazaTableCell>(kCellIdentifier);
  _tableView->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] {
    downloadDashenWorksData();
    // The request puts up the HUD; after a pull it is taken down at once, which leaves the header
    // as the sign of loading.
    UIViewControllerKP_helper::hideHUD(*this);
  })));
  auto footer =
      ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { downLoadDashenWorksMoreData(); }));
  // Stays hidden until numberOfRowsInSection finds rows, so a page still empty shows no footer.
  footer->setFooterHidden(true);
  _tableView->setRefreshFooter(footer);
  view()->addSubview(_tableView);
}

// Runs on each appearance, so the follow state is asked again after coming back from another
// screen, and the bar gets a newly made button.
void PlazaStarDetailController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  _follow->judgeAttention();
  setATitleView(_dashen_name.value_or("全部大神"));
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(_follow->makeButton()));
}

// Keeps the order starWorks gives. Each work gets a new frame, even one that was listed before,
// and didSelectRowAtIndexPath relies on that frame's pointer as the row's identity.
std::vector<std::shared_ptr<PlazaTableCellFrame>> PlazaStarDetailController::rowsOf(const Value& data) const {
  std::vector<std::shared_ptr<PlazaTableCellFrame>> rows;
  for (auto& work : PlazaWorkPages::starWorks(data, _cdnArray)) {
    auto frame = PlazaTableCellFrame::create();
    frame->setWorkModel(std::move(work));
    rows.push_back(std::move(frame));
  }
  return rows;
}

// Asks with the cursor "0" and replaces the rows by the answer. A reply with a non-zero code, or
// one without a list, leaves the old rows in place.
void PlazaStarDetailController::downloadDashenWorksData() {
  UIViewControllerKP_helper::showHUD(*this);
  MHXfrNetworkAPI::getPlazaDashenWorksByUserid(
      Value(UserManager::userid()), optionalStarID(_dashen_id), Value(), Value("0"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // The HUD, the header and the footer's no-more state are settled before
                          // the code is checked, so a refused reply ends the pull too. The reset
                          // also has to come before showEnd below, or it would undo the end mark.
                          UIViewControllerKP_helper::hideHUD(*this);
                          if (auto pull = _tableView->refreshHeader()) pull->endRefreshing();
                          if (auto pull = _tableView->refreshFooter()) pull->resetNoMoreData();
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          const Value& data = foundation::dictValue(reply, "data");
                          _end = foundation::stringValue(data, "end");
                          const Value* list = foundation::find(data, "data");
                          if (!list || !list->is_array()) return;
                          _dataArray = rowsOf(data);
                          _tableView->reloadData();
                          // A first page that is the whole list says so at its end.
                          auto footer = _tableView->refreshFooter();
                          if (footer && MHXfrReply::isLastPage(_end)) RefreshFooterEnd::showEnd(*footer, !_dataArray.empty());
                        }),
      // Every exit ends the pull.
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          UIViewControllerKP_helper::hideHUD(*this);
                          if (auto pull = _tableView->refreshHeader()) pull->endRefreshing();
                        }),
      false);
}

// Asks for the page after _end and appends it. When the request fails or the code is not zero,
// _end stays as it was, so the next pull asks for the same page again.
void PlazaStarDetailController::downLoadDashenWorksMoreData() {
  MHXfrNetworkAPI::getPlazaDashenWorksByUserid(
      Value(UserManager::userid()), optionalStarID(_dashen_id), Value(), Value(_end), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          auto footer = _tableView->refreshFooter();
                          if (footer) footer->endRefreshing();
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          const Value& data = foundation::dictValue(reply, "data");
                          const Value* end = foundation::find(data, "end");
                          // A missing end is handed on as a null Value. The next line reads *end
                          // only when this is false, so it relies on isLastPage counting null as a
                          // last page.
                          const bool lastPage = MHXfrReply::isLastPage(end ? *end : Value());
                          if (!lastPage) _end = foundation::stringValue(*end);
                          // The page that ends the list shows its works too.
                          const Value* list = foundation::find(data, "data");
                          if (list && list->is_array()) {
                            for (auto& row : rowsOf(data)) _dataArray.push_back(row);
                            _tableView->reloadData();
                          }
                          if (footer && lastPage) RefreshFooterEnd::showEnd(*footer, !_dataArray.empty());
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          if (auto footer = _tableView->refreshFooter()) footer->endRefreshing();
                        }),
      false);
}

void PlazaStarDetailController::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  _follow->judgeAttention();
  downloadDashenWorksData();
}

// Has a side effect: a non-empty list brings out the footer that createTablelView hid.
long PlazaStarDetailController::numberOfRowsInSection(ui::TableView&, long) {
  if (!_dataArray.empty()) {
    if (auto footer = _tableView->refreshFooter()) footer->setFooterHidden(false);
  }
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::TableViewCell> PlazaStarDetailController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                    const ui::IndexPath& indexPath) {
  // The cast rests on createTablelView registering PlazaTableCell under this identifier.
  auto cell = std::static_pointer_cast<PlazaTableCell>(tableView.dequeueReusableCell(kCellIdentifier, indexPath));
  cell->setMyNewCellFrame(_dataArray[static_cast<std::size_t>(indexPath.row)]);
  return cell;
}

double PlazaStarDetailController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  return _dataArray[static_cast<std::size_t>(indexPath.row)]->cellHeightF;
}

void PlazaStarDetailController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto row = _dataArray[static_cast<std::size_t>(indexPath.row)];
  // The callbacks find the row by its record, so a list changed meanwhile
  // never updates another row.
  std::weak_ptr<PlazaTableCellFrame> weakRow = row;
  // Gives the row's present index, or none when the list no longer holds the frame. For a work
  // opened at row 3, with row 1 deleted since, it gives 2. After a first-page reload the frames
  // are new, so the old one is not found and the callback does nothing.
  auto rowIndex = [this](const std::shared_ptr<PlazaTableCellFrame>& frame) -> std::optional<long> {
    for (std::size_t index = 0; index < _dataArray.size(); ++index) {
      if (_dataArray[index] == frame) return static_cast<long>(index);
    }
    return std::nullopt;
  };
  AppScreens::WorkDetailOpening opening;
  opening.worksID = row->workModel()->ID;
  opening.praised = foundation::guard(weak_from_this(), [this, weakRow, rowIndex](long long praise) {
    auto frame = weakRow.lock();
    // An expired record locks to null, which matches no row, as rowsOf stores only created frames.
    // A found index therefore also means that frame may be dereferenced.
    const auto index = rowIndex(frame);
    if (!index) return;
    frame->workModel()->praise = praise;
    frame->workModel()->praised = "1";
    _tableView->reloadRowsAtIndexPaths({ui::IndexPath::forRow(*index, 0)}, ui::TableViewRowAnimation::none);
  });
  opening.shared = foundation::guard(weak_from_this(), [this, weakRow, rowIndex](long long shares) {
    auto frame = weakRow.lock();
    const auto index = rowIndex(frame);
    if (!index) return;
    frame->workModel()->share_count = shares;
    _tableView->reloadRowsAtIndexPaths({ui::IndexPath::forRow(*index, 0)}, ui::TableViewRowAnimation::none);
  });
  opening.deleted = foundation::guard(weak_from_this(), [this, weakRow, rowIndex](const std::string&) {
    const auto index = rowIndex(weakRow.lock());
    if (!index) return;
    // The record leaves the list before the row leaves the table, so numberOfRowsInSection already
    // gives the smaller count if the table asks during the deletion.
    _dataArray.erase(_dataArray.begin() + *index);
    _tableView->deleteRowsAtIndexPaths({ui::IndexPath::forRow(*index, 0)}, ui::TableViewRowAnimation::automatic);
  });
  PlazaNavigation::openWorkDetail(sharedController(), opening);
}
