/*
 * Loads a book's ranking page by page and feeds it to a grouped table. viewDidLoad settles the
 * user id, builds the table and then sends the first request, so the book id, title and novel flag
 * must be set before the view loads. handleReply appends the rows and stores the server's "end"
 * text, which a footer pull sends back as the next start. An own record takes section 0 and moves
 * the ranking to section 1, so the methods that tell sections apart ask hasOwnRecord first.
 */
#include "app/BOOK/BookDetail/KPFansContributionViewController.h"

#include "app/BOOK/BookDetail/KPFansContributionCell.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/BookLists/KPTuhaoRankModel.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

constexpr const char* kFansTopColor = "ffc107";

}  // namespace

std::shared_ptr<KPFansContributionViewController> KPFansContributionViewController::create() {
  return std::shared_ptr<KPFansContributionViewController>(new KPFansContributionViewController());
}

// The order matters: the request needs the user id, and both the footer and the reply handling use
// the table that showUIHUD creates.
void KPFansContributionViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView(_titleName);
  _fansContributionModelArr.clear();
  _myContributionModelArr.clear();
  getUserID();
  showUIHUD();
  setUpRefresh();
  requestByStart("0");
}

void KPFansContributionViewController::getUserID() {
  const std::string userid = UserManager::userid();
  // A blank id becomes "0", so the request carries a user id even when there is no user.
  _userid = isBlankString(userid) ? std::string("0") : userid;
}

void KPFansContributionViewController::showUIHUD() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  view()->setBackgroundColor(changeColorToRGB("f6f6f6"));
  // Keeps the picture's 720 to 532 proportion: a screen 360 wide gives a cover 266 high.
  const double coverHeight = screen.width() * 532 / 720;
  auto cover = ui::ImageView::create(ui::Rect{0, 0, screen.width(), coverHeight});
  cover->setImage(graphics::Image::named("fansContributeCover"));
  cover->setAccessibilityIdentifier("fansContributeCover");
  view()->addSubview(cover);

  // Added after the cover, so the table lies over it; its clear background lets the picture show
  // through.
  _tableView = ui::TableView::create({0, 0, screen.width(), screen.height() - 64}, ui::TableViewStyle::grouped);
  _tableView->setAccessibilityIdentifier("fansContributionTable");
  _tableView->setBackgroundColor(graphics::Color::clear());
  // The inset starts the rows 2 points below the cover, and the matching negative offset scrolls
  // there at once. With a cover of 266 the values are 268 and -268, and the rows slide over the
  // picture when scrolled.
  _tableView->setContentInset({coverHeight + 2, 0, 0, 0});
  _tableView->setContentOffset({0, -(coverHeight + 2)});
  auto self = std::static_pointer_cast<KPFansContributionViewController>(sharedController());
  // The page owns the table, so the table gets weak references back; strong ones would form a
  // cycle that keeps both alive.
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setShowsHorizontalScrollIndicator(false);
  _tableView->setShowsVerticalScrollIndicator(false);
  view()->addSubview(_tableView);
}

void KPFansContributionViewController::setUpRefresh() {
  _tableView->setRefreshFooter(
      ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { refreshFooter(); })));
}

// Asks for the page that starts at the last stored "end", then puts the footer in its no-more-data
// state. handleReply takes it out of that state when the server names a further page.
void KPFansContributionViewController::refreshFooter() {
  requestByStart(_end);
  if (auto footer = _tableView->refreshFooter()) {
    footer->endRefreshing();
    footer->endRefreshingWithNoMoreData();
  }
}

void KPFansContributionViewController::requestByStart(const std::string& start) {
  // Novels and comics use the same path and query, on different base addresses.
  const std::string url = _isStory ? foundation::StringFormat::format("%@/app/?c=BookDetail&a=get_book_coin_rank",
                                                                      {MHXfrSettings::shared().novelBase()})
                                   : MHXfrSettings::shared().comicBase() + "app/?c=BookDetail&a=get_book_coin_rank";
  // The start "0" marks the first page. The flag travels with both callbacks, so that a late
  // failure is still handled as the kind of page it was asked for.
  const bool first = start == "0";
  MHXfrNetworkAPI::getBookCoinRankByUserid(
      Value(_userid), Value(_bookid), Value(start), Value("0"), Value("0"), url,
      foundation::guard(weak_from_this(), [this, first](Value& reply) { handleReply(reply, first); }),
      foundation::guard(weak_from_this(), [this, first](const net::NetError&) { pageFailed({}, first); }),
      first && ReplyStates::waitsUnderSpinner(!_fansContributionModelArr.empty() || hasOwnRecord()));
}

void KPFansContributionViewController::pageFailed(const std::string& serverMessage, bool first) {
  // The own record counts as content too, so a page that shows only that is not treated as empty.
  const bool hasRows = !_fansContributionModelArr.empty() || hasOwnRecord();
  ReplyStates::showListFailure(*this, *_tableView, hasRows, first, serverMessage,
                               foundation::guard(weak_from_this(), [this] { requestByStart("0"); }));
}

void KPFansContributionViewController::handleReply(const Value& reply, bool first) {
  // Tested before anything is stored: a reply without the list leaves the rows and _end alone, so
  // the next pull asks for the same page again.
  if (!MHXfrReply::listIn(reply, "rank")) {
    pageFailed(MHXfrReply::message(reply), first);
    return;
  }
  ReplyStates::showContent(*this);
  const Value& data = foundation::dictValue(reply, "data");
  _end = foundation::stringValue(data, "end");
  const Value& rank = foundation::arrayValue(data, "rank");
  // A last page ("end" 0) still brings its items; paging stops after them.
  for (const Value& item : rank) _fansContributionModelArr.push_back(KPTuhaoRankModel::modelWithDictionary(item));
  // The own record is optional. Only the front of this vector is read, so the first one received
  // stays the one shown.
  const Value& own = foundation::dictValue(data, "self");
  if (!own.empty()) _myContributionModelArr.push_back(KPTuhaoRankModel::modelWithDictionary(own));
  // Reloads after both vectors are filled, because the own record also changes the number of
  // sections.
  _tableView->reloadData();
  auto footer = _tableView->refreshFooter();
  if (footer) RefreshFooterRetry::clearShownFailure(*footer);
  // "0" is the server's mark for the last page, and the same text as the first page's start. The
  // message appears only if this page also brought no ranking rows.
  if (_end == "0") {
    if (footer) {
      footer->endRefreshing();
      footer->endRefreshingWithNoMoreData();
    }
    if (rank.empty()) UIViewControllerKP_helper::showMessage(*this, kNoMoreText);
  } else if (footer) {
    // More pages follow, so the footer must accept pulls again after refreshFooter closed it.
    footer->resetNoMoreData();
  }
}

long KPFansContributionViewController::numberOfSectionsInTableView(ui::TableView& /*tableView*/) {
  return hasOwnRecord() ? 2 : 1;
}

long KPFansContributionViewController::numberOfRowsInSection(ui::TableView& /*tableView*/, long section) {
  // Section 0 is the own row only when that record exists; otherwise the same number means the
  // ranking.
  if (hasOwnRecord() && section == 0) return 1;
  return static_cast<long>(_fansContributionModelArr.size());
}

double KPFansContributionViewController::heightForRowAtIndexPath(ui::TableView& /*tableView*/,
                                                                 const ui::IndexPath& /*indexPath*/) {
  return KPFansContributionCell::kRowHeight;
}

double KPFansContributionViewController::heightForHeaderInSection(ui::TableView& /*tableView*/, long section) {
  // Without an own record there is one section with a hairline header. With it, the first section
  // has no header and the second gets a 10 point gap between the own row and the ranking.
  if (!hasOwnRecord()) return 0.5;
  return section == 0 ? 0 : 10;
}

std::shared_ptr<ui::View> KPFansContributionViewController::viewForHeaderInSection(ui::TableView& /*tableView*/,
                                                                                   long /*section*/) {
  auto header = ui::View::create();
  // The gap takes the page's grey, while the thin header of a lone ranking stays clear.
  header->setBackgroundColor(hasOwnRecord() ? changeColorToRGB("f6f6f6") : graphics::Color::clear());
  return header;
}

double KPFansContributionViewController::heightForFooterInSection(ui::TableView& /*tableView*/, long /*section*/) {
  return 0.1;
}

std::shared_ptr<ui::TableViewCell> KPFansContributionViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // The cast gives null both when no cell can be reused and when it has another type; either way a
  // new one is made.
  auto cell = std::dynamic_pointer_cast<KPFansContributionCell>(tableView.dequeueReusableCell(kCellIdentifier));
  if (!cell) {
    cell = KPFansContributionCell::initWithStyle(ui::TableViewCellStyle::defaultStyle, kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  }
  cell->setBackgroundColor(changeColorToRGB("f6f6f6"));
  const bool ownRow = hasOwnRecord() && indexPath.section == 0;
  std::shared_ptr<KPTuhaoRankModel> model;
  bool top = false;
  if (ownRow) {
    model = _myContributionModelArr.front();
    // The own row goes by its rank number, since its position says nothing: "3" is gold, "4" is
    // grey.
    top = foundation::intValue(Value(model->rank_id)) <= 3;
  } else {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row past the end leaves the model null, and setModel accepts that.
    if (row < _fansContributionModelArr.size()) model = _fansContributionModelArr[row];
    // Ranking rows go by position, counted from 0, so rows 0, 1 and 2 are gold.
    top = row <= 2;
    if (auto contribution = cell->contributeLabel()) {
      contribution->setFont(graphics::Font::systemFont(row == 0 ? 25 : 20));
    }
  }
  cell->setModel(model);
  const graphics::Color gold = changeColorToRGB(kFansTopColor);
  // Both outcomes are written to the three labels, because a reused cell still has the colours of
  // its last row.
  if (auto rank = cell->indexLabel()) rank->setTextColor(top ? gold : changeColorToRGB("666666"));
  if (auto contribution = cell->contributeLabel()) contribution->setTextColor(top ? gold : changeColorToRGB("999999"));
  if (auto word = cell->contriLabel()) word->setTextColor(top ? gold : changeColorToRGB("999999"));
  return cell;
}

void KPFansContributionViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                               const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  std::shared_ptr<KPTuhaoRankModel> record;
  if (hasOwnRecord() && indexPath.section == 0) {
    // Must pick the record by the same section rule as cellForRowAtIndexPath, or a tap would open
    // another reader than the one shown.
    record = _myContributionModelArr.front();
  } else if (static_cast<std::size_t>(indexPath.row) < _fansContributionModelArr.size()) {
    record = _fansContributionModelArr[static_cast<std::size_t>(indexPath.row)];
  }
  // A row without a record, such as one past the end of the list, is deselected and opens nothing.
  if (!record) return;
  auto home = AppScreens::shared().personalHomePage(record->userid);
  if (auto navigation = navigationController()) navigation->pushViewController(home, true);
}
