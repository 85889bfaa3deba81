/*
 * Shows one list of books whose kind, _typeWay, decides the title, the request and whether there
 * are pages at all. The kind and the values that go with it must be set before the view loads, as
 * viewDidLoad reads them to set the screen up. A paged list goes from loadPage, which turns away
 * what cannot be asked, to sendRequest and on to handleReply or handleFailure. A start of "0"
 * means the first page throughout: it replaces the list, and other starts add to it.
 */
#include "app/Home/MoreComicViewController.h"

#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/Home/HomeBookRoute.h"
#include "app/Home/HomeLists.h"
#include "app/Home/HomeNetErrorView.h"
#include "app/Home/MoreComicCell.h"
#include "app/Shared/BookLists/KPHomeParsing.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

constexpr const char* kMoreComicCellIdentifier = "MoreComicCell";

}  // namespace

std::shared_ptr<MoreComicViewController> MoreComicViewController::create() {
  return std::shared_ptr<MoreComicViewController>(new MoreComicViewController());
}

// The two author lists have fixed titles and ignore _titleName. The update list uses its own only
// when none was given, and the other kinds show _titleName as it is, even if empty.
std::string MoreComicViewController::listTitle() const {
  switch (_typeWay) {
    case kTypeWayAuthorWorks:
      return "该作者的其他作品";
    case kTypeWayAuthorComics:
      return "TA的漫画";
    case kTypeWayUpdates:
      return _titleName.empty() ? "最近更新" : _titleName;
    default:
      return _titleName;
  }
}

// The author's other works are the one kind that is not requested: that list shows what _dataArray
// already holds.
bool MoreComicViewController::requestsPages() const { return _typeWay != kTypeWayAuthorWorks; }

void MoreComicViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView(listTitle());

  _tableView = ui::TableView::create(view()->bounds(), ui::TableViewStyle::plain);
  _tableView->setAccessibilityIdentifier("moreComicTable");
  _tableView->setBackgroundColor(changeColorToRGB("f6f6f6"));
  _tableView->setSeparatorColor(changeColorToRGB("dddddd"));
  _tableView->setRowHeight(MoreComicCell::kRowHeight);
  _tableView->registerClass<MoreComicCell>(kMoreComicCellIdentifier);
  // The table gets weak references, as the controller owns it and shared ones would form a cycle.
  auto self = std::static_pointer_cast<MoreComicViewController>(sharedController());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_tableView);

  // Without requests there is nothing to pull for, so this list gets neither header nor footer and
  // is complete after one reload.
  if (!requestsPages()) {
    _tableView->reloadData();
    updateEmptyView();
    return;
  }
  _tableView->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] {
    loadPage("0");
  })));
  auto footer = ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] {
    // The last reply named no next start, so the footer is told that the list has ended and
    // nothing is sent.
    if (_nextStart.empty()) {
      if (auto footer = _tableView->refreshFooter()) footer->endRefreshingWithNoMoreData();
      return;
    }
    loadPage(_nextStart);
  }));
  // Hidden until a first page has come, since there is nothing to continue from before.
  footer->setFooterHidden(true);
  _tableView->setRefreshFooter(footer);
  loadPage("0");
}

void MoreComicViewController::viewDidLayoutSubviews() {
  FatherViewController::viewDidLayoutSubviews();
  if (_tableView) _tableView->setFrame(view()->bounds());
}

void MoreComicViewController::loadPage(const std::string& start) {
  // The author's comics are looked up by a book of that author. Without its id no request can be
  // made, so the list is left as it is, with the empty picture if it holds nothing.
  if (_typeWay == kTypeWayAuthorComics && _author_bookid.empty()) {
    endRefreshing();
    updateEmptyView();
    return;
  }
  if (HomeLists::isOffline()) {
    HomeLists::showNetworkToast();
    endRefreshing();
    // Rows already shown stay, with just the toast above them; only an empty list is covered by
    // the error view, whose retry asks for the first page.
    if (_dataArray.empty()) {
      HomeNetErrorView::showOnView(view(), foundation::guard(weak_from_this(), [this] { loadPage("0"); }));
    }
    return;
  }
  sendRequest(start);
}

void MoreComicViewController::sendRequest(const std::string& start) {
  // A first page starts the list again: replies for the list before are dropped.
  const auto ticket = start == "0" ? _pages.next() : _pages.current();
  // start is captured because the handlers must know which page the answer belongs to; _nextStart
  // may have moved on by then.
  auto onReply =
      ticket.keep(foundation::guard(weak_from_this(), [this, start](Value& reply) { handleReply(start, reply); }));
  auto onFailure = ticket.keep(foundation::guard(weak_from_this(), [this, start](const net::NetError&) {
    // Nothing shown yet: the list's own picture for a network that failed.
    if (!_dataArray.empty()) {
      handleFailure(start, {});
      return;
    }
    endRefreshing();
    HomeNetErrorView::showOnView(view(), foundation::guard(weak_from_this(), [this] { loadPage("0"); }));
  }));
  const std::string base = MHXfrSettings::shared().comicBase();
  const Value userid(UserManager::userid());
  // Worked out once, before the request goes out, from whether rows are shown and from the table;
  // the four calls below share it.
  const bool showHUD = ReplyStates::waitsUnderSpinner(!_dataArray.empty(), _tableView.get());
  switch (_typeWay) {
    case kTypeWayUpdates:
      MHXfrNetworkAPI::getMainUpdateByUserId(userid, Value(start), Value("0"), base + "get_main_update.php?", onReply,
                                             onFailure, showHUD);
      break;
    case kTypeWayAuthorComics:
      // The empty values hold the places of arguments this list does not use; start is the fourth
      // argument here, not the second or third as in the other calls.
      MHXfrNetworkAPI::getAuthorBooksByBid(Value(_author_bookid), Value(), Value(), Value(start), userid, Value("0"),
                                           Value("0"), base + "app/?c=BookDetail&a=get_author_books", onReply,
                                           onFailure, showHUD);
      break;
    case kTypeWayTopic:
      // The same call as the default case with the same arguments; only the address differs, so a
      // change to one most likely belongs in both.
      MHXfrNetworkAPI::getMainRecommendByUserId(userid, Value(_requestType), Value(start), Value("0"), Value("0"),
                                                base + "app/?c=MainRecommend&a=get_topic_info&", onReply, onFailure,
                                                showHUD);
      break;
    default:
      MHXfrNetworkAPI::getMainRecommendByUserId(userid, Value(_requestType), Value(start), Value("0"), Value("0"),
                                                base + "app/?c=MainRecommend&a=get_main_recommend&", onReply,
                                                onFailure, showHUD);
      break;
  }
}

void MoreComicViewController::handleReply(const std::string& start, const Value& reply) {
  // A reply can arrive and still carry no page of data. It is then treated as a failure, with the
  // server's own message passed on.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
    handleFailure(start, MHXfrReply::message(reply));
    return;
  }
  ReplyStates::showContent(*this);
  std::vector<Value> books = KPHomeParsing::booksInReply(reply);
  // For example, 20 books for "0" and 20 for the next start make 40 rows; a pull then asks for "0"
  // again and the list falls back to the books of that reply.
  if (start == "0") {
    _dataArray = std::move(books);
  } else {
    for (Value& book : books) _dataArray.push_back(std::move(book));
  }
  // Set before endRefreshing, which tells the footer from it whether more can follow. An empty
  // value ends the list.
  _nextStart = KPHomeParsing::nextStartInReply(reply);
  HomeNetErrorView::removeFromView(view());
  _tableView->reloadData();
  endRefreshing();
  // A page has arrived, so a failure the footer still shows from an earlier try no longer holds.
  if (auto footer = _tableView->refreshFooter()) RefreshFooterRetry::clearShownFailure(*footer);
  // Comes after the list has changed, so the empty picture goes when books came in and appears
  // when the first page brought none.
  updateEmptyView();
}

// Leaves _dataArray and _nextStart untouched, so the rows stay and the footer can ask for the same
// page again. The retry handed over here begins at the first page, whichever page failed.
void MoreComicViewController::handleFailure(const std::string& start, const std::string& serverMessage) {
  ReplyStates::showListFailure(*this, *_tableView, !_dataArray.empty(), start == "0", serverMessage,
                               foundation::guard(weak_from_this(), [this] { loadPage("0"); }));
}

void MoreComicViewController::endRefreshing() {
  if (_tableView) HomeLists::endRefreshing(*_tableView, _dataArray.empty(), !_nextStart.empty());
}

void MoreComicViewController::updateEmptyView() {
  // Walks a copy of the subviews, since removing one changes the table's own list during the loop.
  // Old pictures are removed before a new one is added, so repeated calls do not stack them.
  for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(_tableView->subviews())) {
    if (std::dynamic_pointer_cast<KPShowEmptyImgageView>(subview)) subview->removeFromSuperview();
  }
  if (_dataArray.empty()) KPShowEmptyImgageView::showEmptyImageViewToView(_tableView);
}

long MoreComicViewController::numberOfRowsInSection(ui::TableView& /*tableView*/, long /*section*/) {
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::TableViewCell> MoreComicViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<MoreComicCell>(tableView.dequeueReusableCell(kMoreComicCellIdentifier, indexPath));
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row beyond the list gets the cell as dequeued, because the table must be given one.
  if (row < _dataArray.size()) cell->setBook(_dataArray[row]);
  return cell;
}

double MoreComicViewController::heightForRowAtIndexPath(ui::TableView& /*tableView*/,
                                                        const ui::IndexPath& /*indexPath*/) {
  // The same constant as the row height set in viewDidLoad; the two must agree.
  return MoreComicCell::kRowHeight;
}

void MoreComicViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The cast makes a negative row huge, so this single test keeps out both kinds of invalid row.
  if (row < _dataArray.size()) HomeBookRoute::openBook(_dataArray[row], sharedController());
}
