/*
 * Runs a sectioned table from a list of section states. Loading the view fills the states from
 * cached replies and requests the stale ones; a pull, a retry and the error picture's tap also end
 * in request(), which opens a numbered batch. Replies update their section and count the batch
 * down, and its end stops the pull and shows or removes the error picture. The table's callbacks
 * count sections among the shown ones, so their numbers are not indexes into _sections.
 */
#include "app/Home/HomeRecommendPageController.h"

#include <algorithm>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Home/HomeBookRoute.h"
#include "app/Home/HomeBookRowCell.h"
#include "app/Home/HomeLists.h"
#include "app/Home/HomeNetErrorView.h"
#include "app/Home/HomeSectionHeaderView.h"
#include "app/Home/MoreComicViewController.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

using foundation::Value;

namespace {

constexpr const char* kCellIdentifier = "HomeBookRow";
constexpr double kSectionGap = 8;
// A section that failed: its words and retry in its place.
constexpr double kFailedSectionHeight = 60;

}  // namespace

std::shared_ptr<HomeRecommendPageController> HomeRecommendPageController::create() {
  return std::shared_ptr<HomeRecommendPageController>(new HomeRecommendPageController());
}

void HomeRecommendPageController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(UIColorUtilitys::changeColorToRGB("efefef"));
  _userid = UserManager::userid();
  // The same id serves the cache lookups and the requests, so it is settled before either starts.
  if (_userid.empty()) _userid = "0";
  for (const auto& section : KPHomeParsing::recommendSections()) {
    // Vertical sections are left out of this page.
    if (section.kind != KPHomeParsing::SectionKind::vertical) _sections.push_back({section, {}, std::nullopt});
  }

  _tableView = ui::TableView::create(view()->bounds(), ui::TableViewStyle::plain);
  _tableView->setAccessibilityIdentifier("homeRecommendTable");
  _tableView->setBackgroundColor(view()->backgroundColor());
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setShowsVerticalScrollIndicator(true);
  // Applies a value that setScrollViewToTop may have stored before the table existed.
  _tableView->setScrollsToTop(_scrollViewToTop);
  _tableView->registerClass<HomeBookRowCell>(kCellIdentifier);
  auto self = std::static_pointer_cast<HomeRecommendPageController>(sharedController());
  // Weak pointers, because the controller owns the table and strong ones would close a cycle.
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  _tableView->setRefreshHeader(
      ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { refreshAll(); })));
  view()->addSubview(_tableView);

  std::vector<std::size_t> stale;
  // The table has to exist by now: when offline, request() goes straight to batchFinished(), which
  // uses it. Cached books are put up before the requests go out.
  replayCache(stale);
  _tableView->reloadData();
  // With nothing stale no batch is opened, since online a batch ends through its replies and an
  // empty one would get none.
  if (!stale.empty()) request(stale);
}

void HomeRecommendPageController::viewDidLayoutSubviews() {
  ui::ViewController::viewDidLayoutSubviews();
  if (_tableView) _tableView->setFrame(view()->bounds());
}

void HomeRecommendPageController::setScrollViewToTop(bool scrollsToTop) {
  _scrollViewToTop = scrollsToTop;
  if (_tableView) _tableView->setScrollsToTop(scrollsToTop);
}

// Makes two separate checks for each section. A stale reply still fills its section and is also
// listed for a request, so old books stay visible until new ones arrive. A section without a
// cached reply keeps its empty list.
void HomeRecommendPageController::replayCache(std::vector<std::size_t>& staleSections) {
  const foundation::TimeInterval now = foundation::RunLoop::main().now();
  for (std::size_t i = 0; i < _sections.size(); ++i) {
    const Value cached = KPHomeParsing::cachedSection(_sections[i].section, _userid);
    if (!cached.is_null()) _sections[i].books = KPHomeParsing::booksInReply(cached);
    if (!KPHomeParsing::isFreshResponse(cached, now)) staleSections.push_back(i);
  }
}

void HomeRecommendPageController::refreshAll() {
  std::vector<std::size_t> all(_sections.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  // The toast belongs to this path and not to request(), so the first load and a section's retry
  // do not raise it when offline.
  if (HomeLists::isOffline()) HomeLists::showNetworkToast();
  request(all);
}

// Opens a batch for the given indexes into _sections. A newer batch takes over from one still
// running, whose late replies are then dropped. Offline, nothing is sent: the batch ends at once
// and _batch keeps its number.
void HomeRecommendPageController::request(const std::vector<std::size_t>& sections) {
  if (HomeLists::isOffline()) {
    _pending = 0;
    _batchGotReply = false;
    batchFinished();
    return;
  }
  const unsigned batch = ++_batch;
  // Set before the loop, so that any reply counts down from the full number: with three sections
  // it goes 3, 2, 1, 0.
  _pending = sections.size();
  _batchGotReply = false;
  for (std::size_t index : sections) {
    KPHomeParsing::requestSection(_sections[index].section, _userid,
                                  foundation::guard(weak_from_this(), [this, batch, index](bool ok, const Value& reply) {
                                    // The block holds its batch's number by value; a mismatch
                                    // means request() has opened another batch since.
                                    if (batch == _batch) sectionAnswered(index, ok, reply);
                                  }));
  }
}

// Takes one reply of the current batch. Success replaces the books and clears the failure, so a
// good reply without books makes the section vanish from the table. Failure changes the section
// when it has no books to keep showing.
void HomeRecommendPageController::sectionAnswered(std::size_t index, bool ok, const Value& reply) {
  SectionState& state = _sections[index];
  if (ok) {
    _batchGotReply = true;
    state.books = KPHomeParsing::booksInReply(reply);
    state.failure.reset();
  } else if (state.books.empty()) {
    // Books shown stay; a section without any says in its place that it failed.
    state.failure = MHXfrReply::message(reply);
    _failureMessage = *state.failure;
  }
  _tableView->reloadData();
  // The count can already be 0 here: an offline request() clears it without changing _batch, so an
  // earlier batch's reply still gets through. Without the test the unsigned count would wrap
  // around.
  if (_pending > 0) --_pending;
  if (_pending == 0) batchFinished();
}

// Decides between the page and the error picture. One good reply in the batch, or books left from
// the cache or an earlier load, is enough to keep the page.
void HomeRecommendPageController::batchFinished() {
  if (auto header = _tableView->refreshHeader()) header->endRefreshing();
  if (_batchGotReply || showsAnything()) {
    HomeNetErrorView::removeFromView(view());
    return;
  }
  // Nothing came: the page's own failure view, with the server's words.
  if (!_failureMessage.empty()) UIViewControllerKP_helper::showMessage(*this, _failureMessage);
  // Cleared after showing, so that a later offline end does not repeat old words.
  _failureMessage.clear();
  HomeNetErrorView::showOnView(view(), foundation::guard(weak_from_this(), [this] {
    // Online, the picture goes before the new requests start. Offline it stays, and refreshAll()
    // shows the toast and comes back through batchFinished(), which puts a new picture in its
    // place.
    if (!HomeLists::isOffline()) HomeNetErrorView::removeFromView(view());
    refreshAll();
  }));
}

// Maps table sections to states, counting failed sections without books too. If the second of
// three states has neither books nor a failure, table section 1 is _sections[2]. The pointers lead
// into _sections, so they hold as long as that vector is not resized; it is filled in
// viewDidLoad().
std::vector<const HomeRecommendPageController::SectionState*> HomeRecommendPageController::shownSections() const {
  std::vector<const SectionState*> shown;
  for (const auto& state : _sections) {
    if (!state.books.empty() || state.failure) shown.push_back(&state);
  }
  return shown;
}

// Counts books and not failures, so a page made up of failed sections still gets the full error
// picture.
bool HomeRecommendPageController::showsAnything() const {
  return std::any_of(_sections.begin(), _sections.end(), [](const auto& state) { return !state.books.empty(); });
}

// Finds the section by tag, because its place in the table shifts as other sections appear or
// vanish. The braces make a list holding the single index i. An unknown tag requests nothing.
void HomeRecommendPageController::retrySection(int tag) {
  for (std::size_t i = 0; i < _sections.size(); ++i) {
    if (_sections[i].section.tag == tag) request({i});
  }
}

// Gives the full list of the first section with the tag, before the table's cut to
// kBooksPerSection, or an empty list for an unknown tag.
std::vector<Value> HomeRecommendPageController::booksOfSection(int tag) const {
  for (const auto& state : _sections) {
    if (state.section.tag == tag) return state.books;
  }
  return {};
}

// The section's kind picks the type way, with kTypeWaySection for kinds not named here. Type and
// title are set before the push, so the new page has them when it appears.
void HomeRecommendPageController::openMore(const KPHomeParsing::Section& section) {
  if (HomeLists::isOffline()) {
    HomeLists::showNetworkToast();
    return;
  }
  auto more = MoreComicViewController::create();
  switch (section.kind) {
    case KPHomeParsing::SectionKind::updates:
      more->setTypeWay(MoreComicViewController::kTypeWayUpdates);
      break;
    case KPHomeParsing::SectionKind::topic:
      more->setTypeWay(MoreComicViewController::kTypeWayTopic);
      break;
    default:
      more->setTypeWay(MoreComicViewController::kTypeWaySection);
      break;
  }
  more->setRequestType(section.type);
  more->setTitleName(section.title);
  if (auto navigation = navigationController()) navigation->pushViewController(more, true);
}

void HomeRecommendPageController::openBook(const Value& book) { HomeBookRoute::openBook(book, sharedController()); }

// Table.

long HomeRecommendPageController::numberOfSectionsInTableView(ui::TableView& /*tableView*/) {
  return static_cast<long>(shownSections().size());
}

long HomeRecommendPageController::numberOfRowsInSection(ui::TableView& /*tableView*/, long section) {
  const auto shown = shownSections();
  if (section < 0 || static_cast<std::size_t>(section) >= shown.size()) return 0;
  if (shown[static_cast<std::size_t>(section)]->books.empty()) return 1;  // the failure in its place
  const std::size_t books = std::min(kBooksPerSection, shown[static_cast<std::size_t>(section)]->books.size());
  // Rounds up to whole rows: with three tiles a row, 4 books give (4 + 2) / 3 = 2 rows, and 8
  // books are first cut to 6, giving 2.
  return static_cast<long>((books + HomeBookRowCell::kTilesPerRow - 1) / HomeBookRowCell::kTilesPerRow);
}

std::shared_ptr<ui::TableViewCell> HomeRecommendPageController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const auto shown = shownSections();
  if (indexPath.section >= 0 && static_cast<std::size_t>(indexPath.section) < shown.size()) {
    const SectionState& failed = *shown[static_cast<std::size_t>(indexPath.section)];
    if (failed.books.empty() && failed.failure) {
      // A new cell instead of a dequeued one, so the failure view never ends up inside a reused
      // book cell.
      auto cell = ui::TableViewCell::create();
      // Copied out for the retry block, which runs later, when the state may have changed.
      const int tag = failed.section.tag;
      cell->contentView()->addSubview(ReplyStates::sectionFailureView(
          {0, 0, tableView.bounds().width(), kFailedSectionHeight}, *failed.failure,
          foundation::guard(weak_from_this(), [this, tag] { retrySection(tag); }), "home" + std::to_string(tag)));
      return cell;
    }
  }
  auto cell = std::static_pointer_cast<HomeBookRowCell>(tableView.dequeueReusableCell(kCellIdentifier, indexPath));
  // A cell has to be returned even for a section out of range, so it goes back without books.
  if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= shown.size()) return cell;
  const SectionState& state = *shown[static_cast<std::size_t>(indexPath.section)];
  const std::size_t limit = std::min(kBooksPerSection, state.books.size());
  // With three tiles a row, row 1 starts at book 3; of five books it takes 3 and 4, and the last
  // tile gets none.
  const std::size_t first = static_cast<std::size_t>(indexPath.row) * HomeBookRowCell::kTilesPerRow;
  std::vector<Value> books;
  for (std::size_t i = first; i < limit && i < first + HomeBookRowCell::kTilesPerRow; ++i) {
    books.push_back(state.books[i]);
  }
  cell->setBooks(books, state.section.kind == KPHomeParsing::SectionKind::updates);
  cell->onSelectBook = foundation::guard(weak_from_this(), [this](const Value& book) { openBook(book); });
  return cell;
}

// Has to agree with cellForRowAtIndexPath() on which sections are failures, or the failure view
// and the book tiles would get each other's height.
double HomeRecommendPageController::heightForRowAtIndexPath(ui::TableView& tableView,
                                                            const ui::IndexPath& indexPath) {
  const auto shown = shownSections();
  if (indexPath.section >= 0 && static_cast<std::size_t>(indexPath.section) < shown.size() &&
      shown[static_cast<std::size_t>(indexPath.section)]->books.empty()) {
    return kFailedSectionHeight;
  }
  return HomeBookRowCell::rowHeight(tableView.bounds().width());
}

double HomeRecommendPageController::heightForHeaderInSection(ui::TableView& /*tableView*/, long /*section*/) {
  return HomeSectionHeaderView::kHeight;
}

double HomeRecommendPageController::heightForFooterInSection(ui::TableView& /*tableView*/, long /*section*/) {
  return kSectionGap;
}

std::shared_ptr<ui::View> HomeRecommendPageController::viewForHeaderInSection(ui::TableView& /*tableView*/,
                                                                            long section) {
  const auto shown = shownSections();
  if (section < 0 || static_cast<std::size_t>(section) >= shown.size()) return nullptr;
  // A copy, so the header's block can run long after this list of shown sections is gone.
  const KPHomeParsing::Section sectionInfo = shown[static_cast<std::size_t>(section)]->section;
  auto header = HomeSectionHeaderView::create(sectionInfo.title, sectionInfo.tag);
  header->onMore = foundation::guard(weak_from_this(), [this, sectionInfo] { openMore(sectionInfo); });
  return header;
}

std::shared_ptr<ui::View> HomeRecommendPageController::viewForFooterInSection(ui::TableView& tableView,
                                                                            long /*section*/) {
  auto gap = ui::View::create({0, 0, tableView.bounds().width(), kSectionGap});
  gap->setBackgroundColor(tableView.backgroundColor());
  return gap;
}
