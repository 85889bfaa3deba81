/*
 * Loads one board for one period into a table, piece by piece. viewDidLoad builds the table and
 * asks for the first piece; pull-down and pull-up lead to the two download methods, and both go
 * through sendRequest, which picks the API by board. Replies are checked for their period, then
 * for usable data, and only then touch the rows. _end links the pieces: each accepted reply stores
 * it and the next pull-up sends it as the start. The board, bar height and weekly-popularity flag
 * must be set before the view loads, because the table takes them over there.
 */
#include "app/Ranking/NovelRank/NVRankPageController.h"

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Ranking/NovelRank/NVRankTableView.h"
#include "app/Ranking/RankingRows.h"
#include "app/Shared/BookLists/NVHomeParsing.h"
#include "app/Shared/BookLists/NVHomeRankModel.h"
#include "app/Shared/BookLists/NVRankModel.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"

using foundation::Value;

std::shared_ptr<NVRankPageController> NVRankPageController::create(Period period) {
  return std::shared_ptr<NVRankPageController>(new NVRankPageController(std::move(period)));
}

// A page without a board counts as a label rank page.
bool NVRankPageController::isContribution() const {
  return _homeRankModel && _homeRankModel->rank_id == kContributionBoard;
}

void NVRankPageController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  _tableView = NVRankTableView::create(
      {0, 0, RankingRows::screenWidth(), RankingRows::screenHeight() - 64 - _barHeight}, ui::TableViewStyle::plain);
  _tableView->setAccessibilityIdentifier("novelRankTable");
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setIsZhanliRank(isContribution());
  _tableView->setIsYiZhouRenQi(_isYiZhouRenQi);
  // The callbacks capture this, so they are guarded by a weak pointer, which does not make the
  // table an owner of its page.
  RankingRows::addRefreshing(*_tableView,
                             foundation::guard(weak_from_this(), [this] { downloadBookInfoRankData(); }),
                             foundation::guard(weak_from_this(), [this] { downloadMoreBookInfoRankData(); }));
  view()->addSubview(_tableView);
  downloadBookInfoRankData();
}

// Tells whether a reply belongs to this page's period. The total page, for example, takes get_type
// 6 on the contribution board and 2 on the others. With no accepted value set any reply passes,
// even one without get_type; otherwise a missing data object or get_type is a refusal.
bool NVRankPageController::accepts(const Value& reply) const {
  const std::optional<int> accepted = isContribution() ? _period.acceptedContribution : _period.acceptedLabel;
  if (!accepted) return true;
  const Value& data = foundation::dictValue(reply, "data");
  return data.is_object() && data.contains("get_type") && foundation::intValue(data["get_type"]) == *accepted;
}

void NVRankPageController::sendRequest(const std::string& start, MHXfrSuccessBlock success,
                                       MHXfrFailureBlock failure, bool showHUD) {
  // The contribution call carries no board id, only the type and start. The label call sends the
  // board's rank_id as its label, or an empty string when no board is set. Note that start has a
  // different position in the two calls.
  if (isContribution()) {
    NVXfrNetworkAPI::getBookContributeRankByUserid(Value("0"), Value(start), Value(_period.contributionType),
                                                   Value("0"), Value("0"), std::move(success), std::move(failure),
                                                   showHUD);
    return;
  }
  const std::string label = _homeRankModel ? _homeRankModel->rank_id : "";
  NVXfrNetworkAPI::getLabelRankByUserid(Value("0"), Value(label), Value(_period.labelType), Value(start),
                                        Value(_period.labelHome), Value("0"), Value("0"), std::move(success),
                                        std::move(failure), showHUD);
}

void NVRankPageController::downloadBookInfoRankData() {
  // Start "0" asks for the list from its beginning. A network error has no server message, so an
  // empty one is passed on.
  sendRequest("0", foundation::guard(weak_from_this(), [this](Value& reply) { firstPieceArrived(reply); }),
              foundation::guard(weak_from_this(), [this](const net::NetError&) { pieceFailed({}, true); }),
              ReplyStates::waitsUnderSpinner(false, _tableView.get()));
}

void NVRankPageController::downloadMoreBookInfoRankData() {
  auto footer = _tableView->refreshFooter();
  // After the last piece no request is sent: the pull-up only settles the header and the footer's
  // state. Otherwise the kept end becomes the next start, so a reply ending at 20 leads to a
  // request from "20".
  if (MHXfrReply::isLastPage(_end)) {
    if (auto header = _tableView->refreshHeader()) header->endRefreshing();
    RankingRows::showEndOrMore(*_tableView, _end, !_tableView->dataArray().empty());
    return;
  }
  sendRequest(foundation::stringValue(_end),
              foundation::guard(weak_from_this(), [this](Value& reply) { nextPieceArrived(reply); }),
              foundation::guard(weak_from_this(), [this](const net::NetError&) { pieceFailed({}, false); }), false);
}

// The retry handed over asks for the first piece again, whichever piece failed. Whether rows are
// already present is passed along, since it decides where the failure is shown.
void NVRankPageController::pieceFailed(const std::string& serverMessage, bool first) {
  ReplyStates::showListFailure(*this, *_tableView, !_tableView->dataArray().empty(), first, serverMessage,
                               foundation::guard(weak_from_this(), [this] { downloadBookInfoRankData(); }));
}

void NVRankPageController::firstPieceArrived(const Value& reply) {
  // A reply for another period is not this page's: it fills nothing.
  if (MHXfrReply::isCodeZero(reply) && !accepts(reply)) return;
  // The period test above covers only replies with code zero. Any other reply comes straight here,
  // and a refusal goes to pieceFailed with the server's message.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
    pieceFailed(MHXfrReply::message(reply), true);
    return;
  }
  if (auto header = _tableView->refreshHeader()) header->endRefreshing();
  ReplyStates::showContent(*this);
  _end = RankingRows::replyEnd(reply);
  // The first piece replaces the rows, so a pull-down starts the list afresh; nextPieceArrived
  // appends instead.
  _tableView->setDataArray(NVHomeParsing::parsingDataWithResponseAs<NVRankModel>(reply, NVHomeParsing::kRankListType));
  _tableView->reloadData();
  RankingRows::showEndOrMore(*_tableView, _end, !_tableView->dataArray().empty());
}

void NVRankPageController::nextPieceArrived(const Value& reply) {
  if (MHXfrReply::isCodeZero(reply) && !accepts(reply)) return;
  // Leaving before _end is changed keeps the old position, so the next pull-up asks for the same
  // piece again.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
    pieceFailed(MHXfrReply::message(reply), false);
    return;
  }
  auto footer = _tableView->refreshFooter();
  if (footer) {
    footer->endRefreshing();
    RefreshFooterRetry::clearShownFailure(*footer);
  }
  // A piece ending at 0 still shows its rows; the list then stops paging.
  _end = RankingRows::replyEnd(reply);
  auto items = NVHomeParsing::parsingDataWithResponseAs<NVRankModel>(reply, NVHomeParsing::kRankListType);
  // An empty piece leaves the table alone, yet its end has already been stored above.
  if (!items.empty()) {
    auto& rows = _tableView->dataArray();
    rows.insert(rows.end(), items.begin(), items.end());
    _tableView->reloadData();
  }
  // The footer has been settled above, so only the end of the list needs a further change of
  // state.
  if (MHXfrReply::isLastPage(_end)) RankingRows::showEndOrMore(*_tableView, _end, !_tableView->dataArray().empty());
}
