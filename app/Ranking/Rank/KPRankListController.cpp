/*
 * Runs a paged list whose subclasses supply the request and the kind of rows. Each request carries
 * a start position: "0" for the first piece, then the "end" of the last good reply. Replies go
 * through firstPieceArrived or nextPieceArrived, which update _end and the rows held by the table
 * itself. The table must be created before any download, because the replies and the paging code
 * use it unchecked.
 */
#include "app/Ranking/Rank/KPRankListController.h"

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Ranking/Rank/KPRankModel.h"
#include "app/Ranking/Rank/KPRankTableView.h"
#include "app/Ranking/RankingRows.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"

using foundation::Value;

void KPRankListController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  createTableView();
  downloadComicInfoRankData();
}

// createTableView reads this once, so setBarHeight must come before the view loads; a later change
// does not resize the table.
double KPRankListController::tableHeight() const { return RankingRows::screenHeight() - 64 - _barHeight; }

void KPRankListController::createTableView() {
  // A second call does nothing, so the list never gets two tables or loses its rows.
  if (_tableView) return;
  _tableView = KPRankTableView::create({0, 0, RankingRows::screenWidth(), tableHeight()}, ui::TableViewStyle::plain);
  _tableView->setAccessibilityIdentifier("rankTable");
  _tableView->setBackgroundColor(graphics::Color::clear());
  configureTable(*_tableView);
  RankingRows::addRefreshing(*_tableView,
                             foundation::guard(weak_from_this(), [this] { downloadComicInfoRankData(); }),
                             foundation::guard(weak_from_this(), [this] { downloadComicInfoRankDataMore(); }));
  view()->addSubview(_tableView);
}

void KPRankListController::downloadComicInfoRankData() {
  // _end and the rows stay as they are until a good reply comes, so a failed refresh leaves the
  // list able to page on from where it was.
  sendRequest("0", foundation::guard(weak_from_this(), [this](Value& reply) { firstPieceArrived(reply); }),
              foundation::guard(weak_from_this(), [this](const net::NetError&) { pieceFailed({}, true); }),
              ReplyStates::waitsUnderSpinner(false, _tableView.get()));
}

void KPRankListController::downloadComicInfoRankDataMore() {
  auto footer = _tableView->refreshFooter();
  if (MHXfrReply::isLastPage(_end)) {
    RankingRows::showEndOrMore(*_tableView, _end, _tableView->numberOfRowsInSection(0) > 0);
    return;
  }
  // The stored end becomes the next start as text: after a reply ending at 20 this asks from "20".
  sendRequest(foundation::stringValue(_end),
              foundation::guard(weak_from_this(), [this](Value& reply) { nextPieceArrived(reply); }),
              foundation::guard(weak_from_this(), [this](const net::NetError&) { pieceFailed({}, false); }), false);
}

void KPRankListController::takeItems(const Value& items, bool replace) {
  // A reference to the table's own rows; the controller keeps no second copy, so the changes show
  // after the caller reloads the table.
  auto& rows = _tableView->dataArray();
  if (replace) rows.clear();
  for (const Value& item : items) rows.push_back(KPRankModel::initWithDic(item));
}

void KPRankListController::pieceFailed(const std::string& serverMessage, bool first) {
  ReplyStates::showListFailure(*this, *_tableView, !_tableView->dataArray().empty(), first, serverMessage,
                               foundation::guard(weak_from_this(), [this] { downloadComicInfoRankData(); }));
}

void KPRankListController::firstPieceArrived(const Value& reply) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
    pieceFailed(MHXfrReply::message(reply), true);
    return;
  }
  if (auto header = _tableView->refreshHeader()) header->endRefreshing();
  ReplyStates::showContent(*this);
  _end = RankingRows::replyEnd(reply);
  takeItems(RankingRows::replyItems(reply), true);
  _tableView->reloadData();
  // Comes after the reload because the footer's state depends on the row count the table now
  // reports.
  RankingRows::showEndOrMore(*_tableView, _end, _tableView->numberOfRowsInSection(0) > 0);
}

void KPRankListController::nextPieceArrived(const Value& reply) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
    pieceFailed(MHXfrReply::message(reply), false);
    return;
  }
  auto footer = _tableView->refreshFooter();
  if (footer) {
    footer->endRefreshing();
    // Removes the retry that an earlier failed piece may have left at the end of the list.
    RefreshFooterRetry::clearShownFailure(*footer);
  }
  // A piece ending at 0 still shows its rows; the list then stops paging.
  _end = RankingRows::replyEnd(reply);
  const Value items = RankingRows::replyItems(reply);
  // An empty piece leaves the rows alone and skips the reload, yet its end has already been taken
  // over and decides whether paging goes on.
  if (!items.empty()) {
    takeItems(items, false);
    _tableView->reloadData();
  }
  if (MHXfrReply::isLastPage(_end)) RankingRows::showEndOrMore(*_tableView, _end, _tableView->numberOfRowsInSection(0) > 0);
}
